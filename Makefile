# One command builds and starts the game (make run); one builds and passes
# every test (make test). Both install missing Debian packages first.
BUILD ?= build
JOBS ?= $(shell nproc)
WERROR ?= $(if $(CI),ON,OFF)
CMAKE_FLAGS ?=

.PHONY: all deps build run test test-core clean

all: build

deps:
	@scripts/install-deps.sh core gui

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVLETS_WERROR=$(WERROR) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/bin/tovlets

# The table's rules alone, built without the toolkit.
test-core:
	@scripts/install-deps.sh core
	cmake -S . -B $(BUILD)-core -DTOVLETS_GUI=OFF -DTOVLETS_WERROR=$(WERROR)
	cmake --build $(BUILD)-core -j $(JOBS)
	ctest --test-dir $(BUILD)-core --output-on-failure -j $(JOBS)

test: test-core build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(BUILD)-core
