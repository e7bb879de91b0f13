# The two entry points of the project: `make run` and `make test`. Both install
# what is missing (`make test` also what the tests need), configure and build;
# see README.md. `make sanitize` builds and tests everything under
# AddressSanitizer and UBSan in a folder of its own.

BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all deps test-deps configure build run test bench sanitize lint clean

all: build

deps:
	@bash scripts/install-deps.sh

# The tests also need database servers, ODBC drivers, LibreOffice, openpyxl
# and a virtual X server.
test-deps:
	@bash scripts/install-deps.sh --test

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The demo launcher, vexor-demos: with a display a window listing the
# walk-throughs and the demo programs, each started by a click; without one
# every program runs headless in turn with a report of each step. Builds only
# the library and the demos, with one line per phase (the logs are in the
# build folder).
run:
	@bash scripts/run.sh $(BUILD_DIR) $(BUILD_TYPE) $(JOBS)

test: test-deps build
	@cd $(BUILD_DIR) && ctest --output-on-failure --no-tests=error -j $(JOBS)

# The caches that fontconfig, pango, glib and cairo keep for the life of the
# process are no leaks: scripts/lsan.supp leaves them out. Tests of failed
# allocations need malloc to answer null; GTK's accessibility bridge stays off.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp NO_AT_BRIDGE=1
# An instrumented batch needs far more memory to compile than one source, and
# one per core can exhaust a machine of 24 GB: the sanitizer build compiles
# every source on its own.
sanitize: test-deps
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVEXOR_SANITIZE=ON \
	       -DVEXOR_BUILD_BENCH=OFF -DVEXOR_BUILD_EXAMPLES=OFF -DVEXOR_UNITY_BATCH=0 > /dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && $(SANITIZE_ENV) ctest --output-on-failure --no-tests=error -j $(JOBS)

# Virtual calls during construction or destruction that are not listed as
# harmless in scripts/lint-accepted-calls.txt; takes minutes (see docs/ARCHITECTURE.md).
lint: test-deps configure
	@bash scripts/lint.sh $(abspath $(BUILD_DIR))

bench: test-deps build
	@for b in $(BUILD_DIR)/bench/*_bench; do $$b; done

clean:
	@rm -rf $(BUILD_DIR)
