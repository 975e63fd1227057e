# One entry point for setting up, building, running and testing.
#   make run    set up, build the program and start it under Wine
#   make test   set up, build everything and run every test
#   make dist   the download in build/dist
.PHONY: setup configure build build-all dist host run test bench screenshot fuzz clean

setup:
	@scripts/setup.sh

configure: setup
	@cmake --preset win32 >/dev/null

# The program alone: build/win32/tintbox.exe.
build: configure
	@cmake --build --preset win32 --target tintbox

# The program, the Windows tests, the benchmark and the download.
build-all: configure
	@cmake --build --preset win32

# The download: build/dist/tintbox-VERSION-win32.zip and SHA256SUMS beside it.
dist: configure
	@cmake --build --preset win32 --target dist

host: setup
	@cmake --preset host >/dev/null
	@cmake --build --preset host

# A name in single quotes for the shell.
quote = '$(subst ','\'',$(1))'

# The script starts in the directory make was started from (the shell's PWD,
# also with make -C), so that relative TINTBOX_EXE and TINTBOX_RUN_STATE given
# there name what they name there.
run: build
	@cd $(call quote,$(or $(PWD),$(CURDIR))) && $(call quote,$(CURDIR)/scripts/run.sh)

test: build-all host
	ctest --preset host
	ctest --preset win32

bench: build-all
	@scripts/bench.sh

screenshot: build
	@scripts/screenshot.sh

fuzz: setup
	@tests/fuzz/run_fuzz.sh

clean:
	rm -rf build
