# make run   installs what is missing, builds, and starts the editor (ARGS="..." passes arguments)
# make test  the same set-up, then every test through ctest
# make install  installs into PREFIX (~/.local; PREFIX=/usr as root)
# make deb   the Debian package in build/packages/, checked with lintian
# make test-windows  the logic and its Win32 backends cross-built with MinGW-w64, tested under Wine
# make fuzz  the libFuzzer targets of fuzz/ in build-fuzz/, each run FUZZ_SECONDS on its corpus
BUILD     ?= build
ASAN      ?= build-asan
FUZZ      ?= build-fuzz
WINDOWS   ?= build-windows
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
ARGS      ?=
BUILDTYPE ?= RelWithDebInfo
PREFIX    ?= $(HOME)/.local

.PHONY: all deps configure build run test test-asan test-kill test-windows fuzz bench clean install deb test-deb

all: build

# Debian packages, then our QScintilla build (once per set of patches; see the script).
deps:
	@bash scripts/install-deps.sh
	@bash scripts/build-qscintilla.sh $(BUILD)/qscintilla

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILDTYPE)

build: configure
	cmake --build $(BUILD)

# On a first start the program itself offers the presets whose tools deps installed.
run: build
	$(BUILD)/bin/veltrano $(ARGS)

# The benchmarks are built too (not run), so a change that breaks one is seen at once.
test: build test-asan
	cmake --build $(BUILD) --target benchmarks
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -LE kill

# The kill tests: the program killed 200 times in each of three commands (about five minutes).
test-kill: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -L kill

# The logic and window tests again, built with the address and undefined-behaviour
# sanitizers (our QScintilla build is linked as it is).
test-asan: deps
	@grep -qs '^VELTRANO_QSCINTILLA_DIR' $(ASAN)/CMakeCache.txt || cmake -S . -B $(ASAN) -G Ninja \
	  -DCMAKE_BUILD_TYPE=Debug -DVELTRANO_SANITIZE=ON -DVELTRANO_QSCINTILLA_DIR=$(abspath $(BUILD))/qscintilla
	cmake --build $(ASAN) --target logic_tests ui_tests
	cd $(ASAN) && ctest --output-on-failure -L 'logic|ui'

# Windows: the logic library, the platform layer with its Win32 backends and the logic tests,
# cross-built with MinGW-w64 (GoogleTest from Debian's source) and run under Wine in a fresh
# private prefix in the build folder (no display needed).
test-windows:
	@bash scripts/install-deps.sh cmake ninja-build g++-mingw-w64-x86-64-posix googletest wine64
	@[ -f $(WINDOWS)/build.ninja ] || cmake -S . -B $(WINDOWS) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
	cmake --build $(WINDOWS) --target logic_tests
	rm -rf $(WINDOWS)/wineprefix
	bash scripts/wine-run.sh $(WINDOWS)/wineprefix cmd.exe /c exit 0
	cd $(WINDOWS) && ctest --output-on-failure

# Fuzzing: only the logic library and the targets, built with clang's libFuzzer and the
# sanitizers; not part of make test. Every target runs FUZZ_SECONDS (niced) over its seeds;
# FUZZ_TARGETS=fuzz_regtext names some. fuzz/run.sh runs one target with its options.
fuzz:
	@bash scripts/install-deps.sh
	@bash scripts/install-deps.sh clang-14 libclang-rt-14-dev
	@[ -f $(FUZZ)/build.ninja ] || CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANO_FUZZ=ON
	cmake --build $(FUZZ) --target fuzz_targets
	@for t in $(or $(FUZZ_TARGETS),$(notdir $(basename $(wildcard fuzz/fuzz_*.cpp)))); do \
	  bash fuzz/run.sh $(FUZZ) $$t -max_total_time=$(FUZZ_SECONDS) || exit 1; done

bench: build
	cmake --build $(BUILD) --target benchmarks
	@for b in $(BUILD)/bench/bench_*; do QT_QPA_PLATFORM=offscreen $$b; done

install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"

# The package, and lintian's verdict on it: any error fails.
deb: build
	@bash scripts/install-deps.sh lintian
	rm -rf $(BUILD)/packages
	cd $(BUILD) && cpack -G DEB
	lintian --fail-on error $(BUILD)/packages/*.deb

# Installs the package into this machine (as root: CI), starts it and removes it again.
test-deb: deb
	bash packaging/test-deb.sh $(BUILD)/packages/veltrano_*.deb

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ) $(WINDOWS)
