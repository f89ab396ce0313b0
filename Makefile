# Two commands set everything up on a fresh Debian machine:
#   make run   builds the program and starts it in ./run (its data folder)
#   make test  builds and runs every test
# make install / make uninstall honour PREFIX (default /usr/local) and DESTDIR.
# make fuzz  builds the fuzz targets with clang and runs each FUZZ_SECONDS seconds.
# make bench builds the benchmarks optimised and runs them.
BUILD      ?= build
CMAKEFLAGS ?=
PREFIX     ?= /usr/local
DESTDIR    ?=
JOBS       := $(shell nproc 2>/dev/null || echo 2)

# The program alone needs these (fontconfig finds the DejaVu face of the PDF
# pages of the printouts, zlib compresses them); the tests also GoogleTest,
# tmux and the PDF tools of poppler-utils, which read those pages back.
PROGRAM_PACKAGES := g++ make cmake pkg-config libncurses-dev libfontconfig-dev zlib1g-dev fonts-dejavu-core
TEST_PACKAGES    := $(PROGRAM_PACKAGES) libgtest-dev tmux poppler-utils
# libFuzzer comes with clang's runtime libraries, which clang only recommends.
FUZZ_PACKAGES    := clang libclang-rt-dev make cmake pkg-config libncurses-dev libfontconfig-dev zlib1g-dev
BENCH_PACKAGES   := $(PROGRAM_PACKAGES) libbenchmark-dev

FUZZ_BUILD   := build-fuzz
BENCH_BUILD  := build-bench
FUZZ_SECONDS ?= 30

CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKEFLAGS)

.PHONY: run test program tests fuzz bench deps-program deps-test deps-fuzz deps-bench install uninstall clean

run: program
	@mkdir -p run
	cd run && "$(abspath $(BUILD))/zelvan"

test: tests
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# By hand, not part of make test: the monkey tests alone, with millions of keys.
.PHONY: monkey
monkey: tests
	cd $(BUILD) && ZELVAN_MONKEY_KEYS=$${ZELVAN_MONKEY_KEYS:-3000000} ZELVAN_MONKEY_RUN_KEYS=$${ZELVAN_MONKEY_RUN_KEYS:-20000} \
	  ctest -V -j $(JOBS) -R '^Monkey\.' --timeout 3000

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

install: program
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	rm -f "$(DESTDIR)$(PREFIX)/bin/zelvan"

# Missing Debian packages are installed when run as root; otherwise the
# exact command is printed and the build stops before it fails halfway.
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

deps-program:
	@$(call need-packages,$(PROGRAM_PACKAGES))

deps-test:
	@$(call need-packages,$(TEST_PACKAGES))

deps-fuzz:
	@$(call need-packages,$(FUZZ_PACKAGES))

deps-bench:
	@$(call need-packages,$(BENCH_PACKAGES))

clean:
	rm -rf $(sort $(BUILD) build build-asan build-ci build-ci-asan $(FUZZ_BUILD) $(BENCH_BUILD))
