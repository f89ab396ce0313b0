# Two commands set everything up on a fresh Debian machine:
#   make run   builds the program and starts it in ./run (its data folder)
#   make test  builds and runs every test
BUILD     ?= build
CMAKEFLAGS ?=
PACKAGES  := g++ make cmake pkg-config libncurses-dev libgtest-dev tmux
JOBS      := $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test build deps install clean

run: build
	@mkdir -p run
	cd run && ../$(BUILD)/zelvan

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKEFLAGS)
	cmake --build $(BUILD) -j $(JOBS)

install: build
	install -D -m 755 $(BUILD)/zelvan /usr/local/bin/zelvan

deps:
	@missing=""; for p in $(PACKAGES); do \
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

clean:
	rm -rf $(BUILD) build-asan
