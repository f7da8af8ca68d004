# make run   installs what is missing, builds, and starts the editor (ARGS="..." passes arguments)
# make test  the same set-up, then every test through ctest
BUILD     ?= build
ASAN      ?= build-asan
ARGS      ?=
BUILDTYPE ?= RelWithDebInfo

.PHONY: all deps configure build run test test-asan bench clean

all: build

# Debian packages, then our QScintilla build (once per set of patches; see the script).
deps:
	@bash scripts/install-deps.sh
	@bash scripts/build-qscintilla.sh $(BUILD)/qscintilla

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILDTYPE)

build: configure
	cmake --build $(BUILD)

# The settings store of this user; without one (a first run) the NASM x86-64 preset is imported,
# so a template builds with F9 at once.
REGISTRY = $${VELTRANO_REGISTRY:-$${XDG_CONFIG_HOME:-$$HOME/.config}/Tellurix/Veltrano/registry.reg}

run: build
	@if [ ! -e "$(REGISTRY)" ]; then \
	  echo "First run: importing presets/nasm-x86-64.ini"; \
	  QT_QPA_PLATFORM=offscreen $(BUILD)/bin/veltrano /l presets/nasm-x86-64.ini; \
	fi
	$(BUILD)/bin/veltrano $(ARGS)

test: build test-asan
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure

# The logic tests again, built with the address and undefined-behaviour sanitizers.
test-asan: deps
	@[ -f $(ASAN)/build.ninja ] || cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELTRANO_SANITIZE=ON
	cmake --build $(ASAN) --target logic_tests
	cd $(ASAN) && ctest --output-on-failure -L logic

bench: build
	cmake --build $(BUILD) --target benchmarks
	@for b in $(BUILD)/bench/bench_*; do QT_QPA_PLATFORM=offscreen $$b; done

clean:
	rm -rf $(BUILD) $(ASAN)
