# make run: set up, build the release game and start it.   make test: set up, build, run every test.
.PHONY: run test setup build-release build-dev bench asan clean

run: setup build-release
	./build/release/vesk3417

test: setup build-dev
	ctest --preset dev

setup:
	@bash scripts/setup

build-release:
	cmake --preset release >/dev/null
	cmake --build --preset release

build-dev:
	cmake --preset dev >/dev/null
	cmake --build --preset dev

asan: setup
	cmake --preset asan >/dev/null
	cmake --build --preset asan
	ctest --preset asan

bench: setup
	cmake --preset bench >/dev/null
	cmake --build --preset bench
	@for b in build/bench/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
