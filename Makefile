# Everything a fresh machine needs goes through these targets.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DINKGUARD_WERROR=ON

.PHONY: all deps configure build test run bench fuzz format clean test-sanitize test-reliability web run-web test-web

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) > $(BUILD).configure.log 2>&1 || (cat $(BUILD).configure.log; exit 1)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Tests never need a display or a sound card.
test: build
	@cd $(BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

# A window where there is a display; elsewhere a headless run that plays the
# bundled levels and saves screenshots.
run: build
	@bash scripts/run.sh $(BUILD)

# Every benchmark program, then one table of the goals they measured (their GOAL lines).
bench: build
	@bash scripts/install-deps.sh --bench
	@rm -f $(BUILD)/bench.log
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b | tee -a $(BUILD)/bench.log; done
	@bash scripts/bench-table.sh $(BUILD)/bench.log

# Every test program and the executable under AddressSanitizer and UBSan (float casts included).
# (Warnings are the ordinary build's business: GCC warns falsely in <regex> under ASan.) Line
# tables are all the reports need, and keep the tree small.
test-sanitize: deps
	@cmake -S . -B $(BUILD)-sanitize -DINKGUARD_WERROR=OFF -DINKGUARD_SANITIZE=ON -DINKGUARD_BENCH=OFF \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
	  > $(BUILD)-sanitize.configure.log 2>&1 || (cat $(BUILD)-sanitize.configure.log; exit 1)
	@cmake --build $(BUILD)-sanitize -j $(JOBS)
	@cd $(BUILD)-sanitize && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# Killed while saving (the save survives every time) and a soak of random rounds (no crash, no
# hang, flat memory).
test-reliability: build
	@python3 tests/reliability/kill_test.py $(BUILD) 60 12
	@python3 tests/reliability/soak.py $(BUILD) 500

# Builds the libFuzzer targets, then prints how to run each for FUZZ_SECONDS on FUZZ_WORKERS
# workers (new inputs go to $(BUILD)-fuzz/corpus/<name>; the committed seeds are only read).
FUZZ_SECONDS ?= 3600
FUZZ_WORKERS ?= 4
fuzz:
	@bash scripts/install-deps.sh --fuzz
	@cmake -S . -B $(BUILD)-fuzz -DINKGUARD_FUZZ=ON -DINKGUARD_TESTS=OFF -DINKGUARD_BENCH=OFF \
	  -DCMAKE_CXX_COMPILER=clang++-14 > $(BUILD)-fuzz.configure.log 2>&1 || (cat $(BUILD)-fuzz.configure.log; exit 1)
	@cmake --build $(BUILD)-fuzz -j $(JOBS)
	@echo "Each target for $(FUZZ_SECONDS) s on $(FUZZ_WORKERS) workers (FUZZ_SECONDS=, FUZZ_WORKERS= change them):"
	@for f in $(BUILD)-fuzz/fuzz/fuzz_*; do n=$${f##*/fuzz_}; \
	  echo "  mkdir -p $(BUILD)-fuzz/corpus/$$n && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $$f" \
	       "-max_total_time=$(FUZZ_SECONDS) -fork=$(FUZZ_WORKERS) $(BUILD)-fuzz/corpus/$$n fuzz/corpus/$$n"; done

# The game for a phone's browser: built in build-web/, served from build-web/site/ (libraries
# built once into ~/.cache/inkguard-web). Needs root: it installs packages and a deb-src entry.
web:
	@bash scripts/web/build.sh build-web

# Serves build-web/site/ and nothing else on 127.0.0.1 (PORT=8080 by default; HOST=0.0.0.0 for a
# phone on the network).
run-web: web
	@bash scripts/web/serve.sh build-web

# Builds the web game, tests its server and page services, and plays it in headless chromium
# as a phone at device scale 3 (sharp, silent when hidden, installable, offline, clean console).
test-web: web
	@bash scripts/web/test.sh build-web

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf $(BUILD) $(BUILD).configure.log
