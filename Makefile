# SPDX-License-Identifier: GPL-3.0-or-later
# One command builds and starts the game (make run); one builds and passes
# every test (make test). Both install missing Debian packages first.
BUILD ?= build
JOBS ?= $(shell nproc)
WERROR ?= $(if $(CI),ON,OFF)
CMAKE_FLAGS ?=
# Tests run on a D-Bus session bus of their own, ended with them: none of
# the caller's, and none started on the fly (dbus-launch --autolaunch) to
# outlive them. The checks that start the program on a display make their
# own session besides (tests/lib/session.sh).
OWN_BUS := dbus-run-session --

.PHONY: all deps build run test test-core test-window soak test-sanitize test-memcheck install-check package package-check bench clean translations-update translations-release

all: build

deps:
	@scripts/install-deps.sh core gui

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVLETS_WERROR=$(WERROR) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/bin/tovlets

# The program's texts into translations/tovlets_<code>.ts (lupdate: new texts
# come in unfinished, texts gone are dropped), and the .ts files compiled into
# $(BUILD)/share/tovlets/translations (lrelease; every build does this too).
translations-update: build
	cmake --build $(BUILD) --target update_translations
translations-release: build
	cmake --build $(BUILD) --target release_translations

# The table's rules alone, built without the toolkit (the install checks run
# with the whole program, once their tools are installed).
test-core:
	@scripts/install-deps.sh core
	cmake -S . -B $(BUILD)-core -DTOVLETS_GUI=OFF -DTOVLETS_WERROR=$(WERROR)
	cmake --build $(BUILD)-core -j $(JOBS)
	ctest --test-dir $(BUILD)-core --output-on-failure -j $(JOBS) -LE 'soak|install'

# Every test: the rules without the toolkit, the whole program's tests with
# the install checks and the house style, the Debian package, the sanitizer
# build and memcheck. A warning fails the tests' builds.
test test-core test-window test-sanitize: WERROR = ON
test: test-core test-window package-check test-sanitize test-memcheck
	@echo "make test: every test passed"

test-window: build
	@scripts/install-deps.sh check
	$(OWN_BUS) ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE soak

# The long random play of the table (CTest label soak), left out of make test.
soak:
	@scripts/install-deps.sh core
	cmake -S . -B $(BUILD)-core -DTOVLETS_GUI=OFF -DTOVLETS_WERROR=$(WERROR)
	cmake --build $(BUILD)-core -j $(JOBS)
	ctest --test-dir $(BUILD)-core --output-on-failure -L soak

# The validators, the installed layout and the package's contents.
install-check: build
	@scripts/install-deps.sh check
	$(OWN_BUS) ctest --test-dir $(BUILD) --output-on-failure -L install

# The Debian package: $(BUILD)/tovlets_<version>_<arch>.deb.
package: build
	@scripts/install-deps.sh check
	rm -f $(BUILD)/tovlets_*.deb
	cmake --build $(BUILD) --target package

# Checks the package's files and Depends. In CI, as root, it also installs the
# package with apt-get and removes it again, which changes the machine.
TOVLETS_VERSION := $(shell sed -n 's/^project[(]tovlets VERSION \([0-9.]*\).*[)]$$/\1/p' CMakeLists.txt)
APT_CHECK := $(if $(and $(filter true,$(CI)),$(filter 0,$(shell id -u))),--install)
package-check: package
	tests/install/check-package.sh $(APT_CHECK) $(BUILD)/tovlets_*.deb $(TOVLETS_VERSION) ON $(BUILD) .

# Every test but the soak, built with AddressSanitizer and
# UndefinedBehaviorSanitizer in $(BUILD)-asan. The install checks trace the
# program with strace, where the leak checker cannot work, so they run
# without it.
SANITIZE_ENV := UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
test-sanitize:
	@scripts/install-deps.sh core gui check
	cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVLETS_SANITIZE=ON -DTOVLETS_WERROR=$(WERROR) $(CMAKE_FLAGS)
	cmake --build $(BUILD)-asan -j $(JOBS)
	$(SANITIZE_ENV) $(OWN_BUS) ctest --test-dir $(BUILD)-asan --output-on-failure -j $(JOBS) -LE 'soak|install|style'
	$(SANITIZE_ENV):detect_leaks=0 $(OWN_BUS) ctest --test-dir $(BUILD)-asan --output-on-failure -L install

# A whole scripted session of the window under valgrind's memcheck: any
# invalid access or definite leak fails it.
test-memcheck: build
	@scripts/install-deps.sh check
	QT_QPA_PLATFORM=offscreen $(OWN_BUS) valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
		--show-leak-kinds=definite --errors-for-leak-kinds=definite --num-callers=30 \
		./$(BUILD)/bin/window_game

# Start-up, memory and idle cost beside a bare Qt window, and the table's own
# speed; installs what is missing and builds Release in build-bench.
bench:
	bench/run.sh

clean:
	rm -rf $(BUILD) $(BUILD)-core $(BUILD)-asan
