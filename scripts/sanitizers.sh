#!/usr/bin/env bash
# Builds the tests a second time, in build-asan/, with AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer, and runs them. Any report from
# our own code fails; noise from system libraries is suppressed in
# scripts/asan-suppressions.txt and scripts/lsan-suppressions.txt. -O1 keeps
# the build quick enough for CI.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g $sanitize" \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
cmake --build build-asan -j "$jobs"

# intercept_tls_get_addr=0: GCC 12's leak check guesses the bounds of a
# thread's data in a module loaded at run time (Qt's plugins) from the bytes
# in front of it, as an old C library laid them out; a block 16 bytes past a
# page start gives a range that is no memory, and the check dies ("Tracer
# caught signal 11"). The blocks stay reachable from the thread without it
# (tests/harness/LeakCheckTest.cpp).
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0:suppressions=$PWD/scripts/asan-suppressions.txt
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j "$jobs"
