# The commands of the README: `make run`, `make test` and `make test-plain`.
# One job per core, but no more than the memory holds: a sanitized test takes up to 2 GiB (and a
# compiler up to 1 GiB), and on a machine with many cores and little memory per core, running one per
# core ran the machine out of memory, which failed tests at random.
MEMORY_GIB := $(shell awk '/^MemAvailable:/ { print int($$2 / 1048576) }' /proc/meminfo)
AT_MOST = $(shell n=$(1); [ $(2) -lt $$n ] && n=$(2); [ $$n -lt 1 ] && n=1; echo $$n)
JOBS ?= $(call AT_MOST,$(shell nproc),$(MEMORY_GIB))
TEST_JOBS ?= $(call AT_MOST,$(JOBS),$(shell echo $$(( $(MEMORY_GIB) / 2 ))))
GENERATE = cmake -G Ninja -S .
FUZZ_SECONDS ?= 60

.PHONY: run test test-plain compile-alone bench fuzz setup clean

setup:
	@tools/setup

test: setup
	@$(GENERATE) -B build/test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DVELDRA_SANITIZE=ON >/dev/null
	@cmake --build build/test -j $(JOBS)
	@cd build/test && ctest --output-on-failure -j $(TEST_JOBS)

# The whole suite again in a plain optimised build: the sanitizers keep freed memory from being reused
# and slow everything down, which hides faults of lifetime and of timing. Both builds together take
# too long for one command on two cores, so this one is run on its own before each landing.
test-plain: setup
	@$(GENERATE) -B build/plain -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build/plain -j $(JOBS)
	@cd build/plain && ctest --output-on-failure -j $(TEST_JOBS)

# Every source of the libraries and the program compiled on its own, unoptimised and without the tests:
# the unity build's batches hide an include that a file misses. Cold it costs some 20 minutes on two
# cores, which `make test` cannot take, so it is run before each landing with `make test-plain`; its
# kept tree and ccache make a rerun compile only what changed.
compile-alone: setup
	@$(GENERATE) -B build/alone -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DVELDRA_UNITY=OFF -DVELDRA_TESTS=OFF >/dev/null
	@cmake --build build/alone -j $(JOBS)

run: setup
	@$(GENERATE) -B build/release -DCMAKE_BUILD_TYPE=Release -DVELDRA_TESTS=OFF >/dev/null
	@cmake --build build/release -j $(JOBS)
	@cd build/release/bin && ./veldra_pro

bench: setup
	@$(GENERATE) -B build/bench -DCMAKE_BUILD_TYPE=Release -DVELDRA_BENCH=ON >/dev/null
	@cmake --build build/bench -j $(JOBS) --target benchmarks
	@for b in build/bench/bin/*_bench; do echo "== $$b"; $$b; done

# Builds every fuzz target with clang's libFuzzer and runs each for FUZZ_SECONDS on a copy of its corpus.
# Undefined behaviour stops a run as a crash does, so that libFuzzer keeps the input that caused it.
fuzz: setup
	@CC=clang CXX=clang++ $(GENERATE) -B build/fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DVELDRA_FUZZ=ON >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzz_targets
	@for f in build/fuzz/bin/*_fuzz; do \
	   name=$$(basename $$f _fuzz); mkdir -p build/fuzz/corpus/$$name; \
	   cp -n tests/fuzz/corpus/$$name/* build/fuzz/corpus/$$name/ 2>/dev/null || true; \
	   echo "== $$name"; UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 $$f -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build/fuzz/ build/fuzz/corpus/$$name || exit 1; \
	 done

clean:
	rm -rf build
