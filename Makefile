# Two entry points: `make run` builds and starts the application, `make test` builds and runs every test.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
CORE_DIR ?= build-core
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 60
COMPARE_FLAGS ?=

.PHONY: deps configure build run test package bench bench-compare core-test sanitize-build sanitize fuzz clean

deps:
	@scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@scripts/run-app.sh $(BUILD_DIR)/kanameda

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The Debian packages of the build (kanameda-cli, and with the window kanameda) into $(BUILD_DIR),
# checked with lintian; the package_deb test of `make test` checks them in full.
package: build
	cd $(BUILD_DIR) && rm -f kanameda*.deb && cpack -G DEB
	lintian --fail-on error,warning --info $(BUILD_DIR)/kanameda*.deb

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

# Each operation against its honest baseline, whole processes in turn (COMPARE_FLAGS=--quick for a
# tenth of the sizes); builds only the drivers it runs.
bench-compare: deps
	@test -f $(BUILD_DIR)/CMakeCache.txt || cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)
	python3 bench/compare.py --build-dir $(BUILD_DIR) --jobs $(JOBS) $(COMPARE_FLAGS)

# The core, kanameda-cli and their tests alone, without widgets: the core must never need them.
core-test: deps
	cmake -S . -B $(CORE_DIR) -DKANAMEDA_BUILD_GUI=OFF -DKANAMEDA_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(CORE_DIR) -j $(JOBS)
	cd $(CORE_DIR) && ctest --output-on-failure -j $(JOBS)

# The core and its tests under AddressSanitizer and UndefinedBehaviorSanitizer, built with clang
# together with the libFuzzer targets.
sanitize-build: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_CXX_COMPILER=clang++ -DKANAMEDA_BUILD_GUI=OFF \
		-DKANAMEDA_BUILD_BENCH=OFF -DKANAMEDA_BUILD_FUZZERS=ON $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)

sanitize: sanitize-build
	cd $(SANITIZE_DIR) && ctest --output-on-failure -j $(JOBS)

# Each fuzzer for FUZZ_SECONDS from its seed corpus; any finding fails.
fuzz: sanitize-build
	@scripts/run-fuzzers.sh $(SANITIZE_DIR)/fuzz fuzz/corpus $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR) $(CORE_DIR) $(SANITIZE_DIR)
