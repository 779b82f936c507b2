# Set-up, build and test entry points (see README.md).
#   make build   install missing packages, configure and build the four trees
#   make test    build, then run the tests of build/linux, build/linux-asan, build/win32 and
#                the fuzz targets of build/fuzz
#   make demo    build, then run the data browser under Wine: on the display when there is
#                one, else driven by its guided tour on a private one
# Trees: build/linux (native -m32), build/linux-asan (same with ASan+UBSan), build/win32
# (mingw-w64 i686; its programs run under 32-bit Wine with the prefix build/win32/wineprefix),
# build/fuzz (clang++-14 with libFuzzer, ASan and UBSan: only the fuzz targets are built).

ROOT := $(abspath $(dir $(lastword $(MAKEFILE_LIST))))
JOBS ?= $(shell nproc)
CTEST := ctest --output-on-failure -j$(JOBS)
WINE_RUN := $(ROOT)/scripts/wine-run --prefix $(ROOT)/build/win32/wineprefix
# Tests that open windows need an X display: a private Xvfb for the run when none is set.
ifeq ($(strip $(DISPLAY)),)
WITH_DISPLAY := xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp"
endif

.PHONY: all build test demo deps clean
.NOTPARALLEL:

all: build

deps:
	@sh $(ROOT)/scripts/install-deps

build/linux/CMakeCache.txt: | deps
	cmake -S $(ROOT) -B build/linux -DCMAKE_TOOLCHAIN_FILE=$(ROOT)/cmake/toolchain-linux32.cmake

build/linux-asan/CMakeCache.txt: | deps
	cmake -S $(ROOT) -B build/linux-asan -DCMAKE_TOOLCHAIN_FILE=$(ROOT)/cmake/toolchain-linux32.cmake \
		-DXB_SANITIZE=ON

build/fuzz/CMakeCache.txt: | deps
	cmake -S $(ROOT) -B build/fuzz -DCMAKE_TOOLCHAIN_FILE=$(ROOT)/cmake/toolchain-fuzz32.cmake \
		-DXB_SANITIZE=ON -DXB_FUZZ=ON

build/win32/CMakeCache.txt: | deps
	cmake -S $(ROOT) -B build/win32 -DCMAKE_TOOLCHAIN_FILE=$(ROOT)/cmake/toolchain-mingw32.cmake \
		-DXBASM=$(ROOT)/build/linux/bin/xbasm

# The native tree first: the Windows tree assembles its modules with build/linux/bin/xbasm.
build: deps build/linux/CMakeCache.txt build/linux-asan/CMakeCache.txt build/win32/CMakeCache.txt \
		build/fuzz/CMakeCache.txt
	cmake --build build/linux -j$(JOBS)
	cmake --build build/linux-asan -j$(JOBS)
	cmake --build build/win32 -j$(JOBS)
	cmake --build build/fuzz -j$(JOBS) --target fuzz_targets

# Every tree is tested even when an earlier one fails; the target fails if any did. The Wine
# prefixes' servers and displays are stopped after their tests, so nothing outlives the run.
test: build
	@status=0; \
	echo "== build/linux"; (cd build/linux && $(CTEST)) || status=1; \
	echo "== build/linux-asan"; (cd build/linux-asan && $(CTEST)) || status=1; \
	echo "== build/win32 (Wine)"; $(WINE_RUN) --init && \
	(cd build/win32 && $(WITH_DISPLAY) $(CTEST)) || status=1; \
	$(WINE_RUN) --stop; $(WINE_RUN) --unthemed --stop; \
	echo "== build/fuzz"; (cd build/fuzz && $(CTEST) -L fuzz) || status=1; \
	exit $$status

# make demo builds both trees quietly (each configured again, in case the main program
# changed, and built; the output lands in <tree>/demo-build.log and is shown only when the
# build fails), makes the sample table build/demo/Test.dbf when it is missing (the Linux
# tree's sample-data program) and copies browse.exe there; then it runs the program so that
# neither make's directory lines nor the build's messages mix with what it prints, and ends
# with its status.
# With a display: browse.exe under Wine on that display, in a prefix of its own without Wine's
# virtual desktop (build/demo/wineprefix), so its windows are windows of the user's desktop.
# Without one: the guided tour (scripts/demo-tour) drives browse.exe on the private Xvfb of the
# harness's prefix (build/win32/wineprefix), one line per step, screenshots in build/demo.
DEMO_DIR := $(ROOT)/build/demo
DEMO_WINE := $(ROOT)/scripts/wine-run --prefix $(DEMO_DIR)/wineprefix
quiet_build = { cmake $(1) && cmake --build $(1) -j$(JOBS) --target main_program sampledata; } \
	>$(1)/demo-build.log 2>&1 || { cat $(1)/demo-build.log; exit 1; }
demo_data = mkdir -p $(DEMO_DIR) && { [ -e $(DEMO_DIR)/Test.dbf ] || \
	(cd $(DEMO_DIR) && "$$(cat $(ROOT)/build/linux/sample-program)"); } && \
	cp "$$(cat $(ROOT)/build/win32/main-program)" $(DEMO_DIR)/
# The demonstration's prefix, made once: the virtual desktop the harness's prefixes have is
# taken out of its registry.
demo_prefix = $(DEMO_WINE) --init && { [ -e $(DEMO_DIR)/wineprefix/.xb-no-desktop ] || \
	{ $(DEMO_WINE) --visible --host wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f \
	>/dev/null 2>&1 && touch $(DEMO_DIR)/wineprefix/.xb-no-desktop; }; }
demo: deps build/linux/CMakeCache.txt build/win32/CMakeCache.txt
	@$(call quiet_build,build/linux)
	@$(call quiet_build,build/win32)
	@$(demo_data)
ifeq ($(strip $(DISPLAY)),)
	@cd $(DEMO_DIR) && $(ROOT)/scripts/demo-tour --prefix $(ROOT)/build/win32/wineprefix \
		--shots $(DEMO_DIR) "$$(basename "$$(cat $(ROOT)/build/win32/main-program)")"
else
	@$(demo_prefix)
	@cd $(DEMO_DIR) && $(DEMO_WINE) --visible "./$$(basename "$$(cat $(ROOT)/build/win32/main-program)")"
endif

clean:
	rm -rf build
