BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps build run test screenshot clean

deps:
	scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD) && ./pelodek

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# A picture of the main window with two tiled documents: build/screenshots/main_window.png
screenshot: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen tests/qt_tests --gtest_filter='Screenshot.*'

clean:
	rm -rf $(BUILD)
