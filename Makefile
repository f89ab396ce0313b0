# Two commands set everything up on a fresh Debian machine:
#   make run   builds the program and starts it in ./run (its data folder)
#   make test  builds and runs every test
# make install / make uninstall honour PREFIX (default /usr/local) and DESTDIR;
# make install and make deb build the optimised program in ./build-release.
# make fuzz  builds the fuzz targets with clang and runs each FUZZ_SECONDS seconds.
# make bench builds the benchmarks optimised and runs them.
BUILD      ?= build
CMAKEFLAGS ?=
PREFIX     ?= /usr/local
DESTDIR    ?=
JOBS       := $(shell nproc 2>/dev/null || echo 2)

# The program alone needs these (fontconfig finds the DejaVu faces of the PDF
# pages of the printouts, zlib compresses them; the oblique faces of italic
# print are in the extra package); the tests also GoogleTest, tmux and the
# PDF tools of poppler-utils, which read those pages back, and python3, whose
# csv module reads the CSV export back as a spreadsheet would.
PROGRAM_PACKAGES := g++ make cmake pkg-config libncurses-dev libfontconfig-dev zlib1g-dev fonts-dejavu-core fonts-dejavu-extra
TEST_PACKAGES    := $(PROGRAM_PACKAGES) libgtest-dev tmux poppler-utils python3
# libFuzzer comes with clang's runtime libraries, which clang only recommends.
FUZZ_PACKAGES    := clang libclang-rt-dev make cmake pkg-config libncurses-dev libfontconfig-dev zlib1g-dev
BENCH_PACKAGES   := $(PROGRAM_PACKAGES) libbenchmark-dev
# CPack's Debian packager finds the libraries' packages with dpkg-shlibdeps,
# and tells programs from libraries with file.
DEB_PACKAGES     := $(PROGRAM_PACKAGES) dpkg-dev file

# The same, where there is no Debian package list to ask (see need-tools.sh).
PROGRAM_TOOLS := cmd:cmake c++ cmd:pkg-config pc:ncursesw pc:fontconfig pc:zlib font:DejaVu_Sans_Mono font:DejaVu_Sans_Mono:style=Oblique
TEST_TOOLS    := $(PROGRAM_TOOLS) pc:gtest pc:gtest_main cmd:tmux cmd:pdftotext cmd:pdfinfo cmd:pdffonts cmd:pdftoppm cmd:python3
FUZZ_TOOLS    := cmd:clang++ cmd:cmake cmd:pkg-config pc:ncursesw pc:fontconfig pc:zlib
BENCH_TOOLS   := $(PROGRAM_TOOLS) pc:benchmark

FUZZ_BUILD   := build-fuzz
BENCH_BUILD  := build-bench
FUZZ_SECONDS ?= 30
RELEASE      ?= build-release

CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKEFLAGS)

.PHONY: run test program tests release fuzz bench deb deps-program deps-test deps-fuzz deps-bench deps-deb install uninstall clean

run: program
	@mkdir -p run
	cd run && "$(abspath $(BUILD))/zelvan"

test: tests
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# By hand, not part of make test: the monkey tests alone, with millions of keys
# (their timeout grows with the keys, see tests/monkey/timeouts.cmake.in).
.PHONY: monkey
monkey: tests
	cd $(BUILD) && ZELVAN_MONKEY_KEYS=$${ZELVAN_MONKEY_KEYS:-3000000} ZELVAN_MONKEY_RUN_KEYS=$${ZELVAN_MONKEY_RUN_KEYS:-20000} \
	  ctest -V -j $(JOBS) -R '^Monkey\.'

program: deps-program
	$(CONFIGURE) -DZELVAN_TESTS=OFF
	cmake --build $(BUILD) --target zelvan -j $(JOBS)

tests: deps-test
	$(CONFIGURE) -DZELVAN_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)

# The fuzz build folder is always configured with clang; its crash inputs,
# logs and grown corpora stay inside it.
fuzz: deps-fuzz
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVAN_TESTS=OFF -DZELVAN_FUZZ=ON
	cmake --build $(FUZZ_BUILD) --target fuzz_targets -j $(JOBS)
	sh fuzz/run.sh "$(abspath $(FUZZ_BUILD))" $(FUZZ_SECONDS)

# By hand, not part of make test: the benchmarks, optimised, beside cat.
bench: deps-bench
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DZELVAN_TESTS=OFF -DZELVAN_BENCH=ON
	cmake --build $(BENCH_BUILD) --target zelvan_bench -j $(JOBS)
	"$(abspath $(BENCH_BUILD))/zelvan_bench"

# What is installed or packaged is the optimised program, without the
# debugging information of the developers' build in $(BUILD).
release: deps-program
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DZELVAN_TESTS=OFF $(CMAKEFLAGS)
	cmake --build $(RELEASE) -j $(JOBS)

install: release
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --prefix "$(PREFIX)" --strip

uninstall:
	rm -f "$(DESTDIR)$(PREFIX)/bin/zelvan" "$(DESTDIR)$(PREFIX)/share/man/man1/zelvan.1.gz" \
	  "$(DESTDIR)$(PREFIX)/share/man/man1/zelvan.1" "$(DESTDIR)$(PREFIX)/share/doc/zelvan/README.md"
	rmdir "$(DESTDIR)$(PREFIX)/share/doc/zelvan" 2>/dev/null || true

# The Debian package, zelvan_<version>_<architecture>.deb in $(RELEASE).
deb: deps-deb release
	cd $(RELEASE) && cpack -G DEB

# On Debian, missing packages are installed when run as root; otherwise the
# exact command is printed and the build stops before it fails halfway.
# Elsewhere the tools and libraries themselves are looked for and the
# missing ones named.
need-packages = missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y$$missing; \
	  else \
	    echo "Missing build packages. Please run:"; \
	    echo "  sudo apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

need = if command -v dpkg-query >/dev/null 2>&1; then $(call need-packages,$(1)); \
	else sh tools/need-tools.sh $(2); fi

deps-program:
	@$(call need,$(PROGRAM_PACKAGES),$(PROGRAM_TOOLS))

deps-test:
	@$(call need,$(TEST_PACKAGES),$(TEST_TOOLS))

deps-fuzz:
	@$(call need,$(FUZZ_PACKAGES),$(FUZZ_TOOLS))

deps-bench:
	@$(call need,$(BENCH_PACKAGES),$(BENCH_TOOLS))

deps-deb:
	@if command -v dpkg-query >/dev/null 2>&1; then $(call need-packages,$(DEB_PACKAGES)); \
	else echo "make deb makes a Debian package and needs Debian's dpkg tools; elsewhere use make install."; exit 1; fi

clean:
	rm -rf $(sort $(BUILD) build build-asan build-ci build-ci-asan build-ci-release $(RELEASE) $(FUZZ_BUILD) $(BENCH_BUILD))
