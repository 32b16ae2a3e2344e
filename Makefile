# SPDX-License-Identifier: GPL-3.0-or-later
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps build run test screenshot deb test-package check format-check tidy asan-test clean

deps:
	scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DPELODEK_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD) && ./pelodek

# Every tool the tests use is installed by then, so a test that finds one missing fails instead of skipping.
REQUIRE_REAL = PELODEK_REQUIRE_REAL_COMPONENTS=1

test: build
	cd $(BUILD) && $(REQUIRE_REAL) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Pictures in build/screenshots/: every dialog under a window manager (a private Xvfb with openbox), and the
# main window with two tiled documents (tiled_documents.png).
screenshot: build
	cd $(BUILD) && tests/desktop_tests --gtest_filter='Screenshot.*'
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen tests/qt_tests --gtest_filter='Screenshot.*'

# The Debian package, built without the tests: build-deb/pelodek_<version>_amd64.deb
deb: deps
	cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DPELODEK_BUILD_TESTS=OFF
	cmake --build build-deb -j $(JOBS)
	cd build-deb && cpack -G DEB

# Builds the package and checks its control fields, its contents and its desktop files.
test-package: deb
	scripts/test-package build-deb

# Format check, clang-tidy, the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# Debian package.
check: format-check tidy asan-test test-package

SOURCES = git ls-files '*.cpp' '*.h'

format-check:
	$(SOURCES) | xargs clang-format --dry-run --Werror

tidy: build
	run-clang-tidy -p $(BUILD) -j $(JOBS) -quiet -extra-arg=-Wno-unknown-warning-option '$(CURDIR)/(core|commands|files|edit|html|check|net|platform|ui)/.*\.cpp$$'

# Leaks are not checked: Qt and fontconfig keep caches to the end of the process on purpose.
asan-test: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELODEK_SANITIZE=ON -DPELODEK_WERROR=ON
	cmake --build build-asan -j $(JOBS)
	cd build-asan && $(REQUIRE_REAL) QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) build-asan build-deb
