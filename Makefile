# Everything a fresh machine needs goes through these targets.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DINKGUARD_WERROR=ON

.PHONY: all deps configure build test run bench fuzz format clean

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

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

fuzz:
	@bash scripts/install-deps.sh --fuzz
	@cmake -S . -B $(BUILD)-fuzz -DINKGUARD_FUZZ=ON -DINKGUARD_TESTS=OFF -DINKGUARD_BENCH=OFF \
	  -DCMAKE_CXX_COMPILER=clang++-14 && cmake --build $(BUILD)-fuzz -j $(JOBS)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf $(BUILD) $(BUILD).configure.log
