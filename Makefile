# make run   - install what is needed, build, and run the program
# make test  - install what is needed, build, and run every test
# make bench - build the benchmarks and run the comparison scripts
# make screenshots - the windows on the bundled example, one PNG each in docs/screenshots
# make package - the Debian package in the build folder
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup configure build run test test-asan bench screenshots package clean

setup:
	./scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./scripts/run.sh $(BUILD)

# The core again under AddressSanitizer and UndefinedBehaviorSanitizer. At -O0 the build
# takes a quarter less than at -O1, which saves its tests about as much.
ASAN_CONFIGURE = cmake -S . -B $(ASAN_BUILD) -G Ninja $(CMAKE_FLAGS) -DPENTRA_BUILD_GUI=OFF \
  -DPENTRA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1"

# The sanitizer build compiles while the first build's tests run: those wait on child
# programs, servers and files, and leave a core idle while the last long ones finish.
# Its output goes to a log, shown when it fails.
test: build
	@mkdir -p $(ASAN_BUILD)
	@echo "Building $(ASAN_BUILD) while the tests run; its log: $(ASAN_BUILD)/build.log"
	@{ $(ASAN_CONFIGURE) && cmake --build $(ASAN_BUILD) -j $(JOBS); } >$(ASAN_BUILD)/build.log 2>&1 & \
	  build=$$!; (cd $(BUILD) && ctest --output-on-failure -j $(JOBS)); tested=$$?; \
	  wait $$build || { tail -n 60 $(ASAN_BUILD)/build.log; exit 1; }; \
	  exit $$tested
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: setup
	$(ASAN_CONFIGURE)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: setup
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENTRA_BUILD_BENCH=ON -DPENTRA_BUILD_TESTS=OFF -DPENTRA_BUILD_GUI=OFF
	cmake --build build-bench -j $(JOBS)
	./bench/run_all.sh build-bench

# The windows under a virtual display, so no desktop is needed.
screenshots: configure
	cmake --build $(BUILD) -j $(JOBS) --target pentravisor-screenshots
	xvfb-run -a -s "-screen 0 1280x1024x24" $(BUILD)/src/ui/pentravisor-screenshots docs/screenshots examples

# The Debian package pentravisor_<version>_amd64.deb in the build folder.
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-bench
