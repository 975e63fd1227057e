# One entry point for setting up, building, running and testing.
#   make run    set up, build and start the program under Wine
#   make test   set up, build and run every test
.PHONY: setup build host run test bench screenshot fuzz clean

setup:
	@scripts/setup.sh

build: setup
	@cmake --preset win32 >/dev/null
	@cmake --build --preset win32

host: setup
	@cmake --preset host >/dev/null
	@cmake --build --preset host

run: build
	@scripts/run.sh

test: build host
	ctest --preset host
	ctest --preset win32

bench: build
	@scripts/bench.sh

screenshot: build
	@scripts/screenshot.sh

fuzz: setup
	@tests/fuzz/run_fuzz.sh

clean:
	rm -rf build
