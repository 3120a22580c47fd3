# make run: set up, build the release game and start it.   make test: set up, build, run every test.
.PHONY: fuzz run test setup build-release build-dev bench asan web test-web clean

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
	# LeakSanitizer's own tracer now and then crashes while it stops a process's threads at exit
	# ("Tracer caught signal 11"), failing a test that passed; such a test gets two more runs. A
	# real leak fails every run. In the one test where the tracer trips every time, the address
	# checks run without the leak check at exit.
	ctest --preset asan --repeat until-pass:3 -E '^device_fixture.draws_captures_and_png_reads_back$$'
	ASAN_OPTIONS=detect_leaks=0 ctest --preset asan -R '^device_fixture.draws_captures_and_png_reads_back$$'

bench: setup
	cmake --preset bench >/dev/null
	cmake --build --preset bench
	@for b in build/bench/bench/bench_*; do echo "== $$b"; $$b; done

web:
	bash scripts/web-setup
	NODE_PATH=/usr/share/nodejs cmake --preset web >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build --preset web
	@echo "web: bytes=$$(cat build/web/index.wasm build/web/index.data build/web/index.js | wc -c)"

test-web: web
	node web/test/run.js build/web

clean:
	rm -rf build

# The save loaders under libFuzzer, FUZZ_SECONDS each (default 20).
fuzz: setup
	bash scripts/fuzz
