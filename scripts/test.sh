#!/usr/bin/env bash
# Builds and runs every test: a plain build, an AddressSanitizer + UndefinedBehaviorSanitizer build, the
# threaded tests under ThreadSanitizer, and a clang build (ASan + UBSan) whose tests run too and whose
# libFuzzer harnesses each run for QV_FUZZ_SECONDS (60) over their seed corpus. Any failure, sanitizer
# report or fuzzer crash fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/ensure-deps.sh
jobs=$(nproc)

build() { # dir sanitize-mode [cmake options...]
  local dir=$1 mode=$2
  shift 2
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE="$mode" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
# The suppressions hold for every test: any of them may load WebKit's JavaScriptCore.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/tests/ubsan.supp"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/tsan.supp"

echo "== plain build"
build build none
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
build build-asan address
ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== ThreadSanitizer (threaded tests)"
build build-tsan thread
ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L threaded

echo "== clang: AddressSanitizer + UndefinedBehaviorSanitizer, then the fuzzers"
build build-fuzz fuzzer -DCMAKE_CXX_COMPILER=clang++-14
ctest --test-dir build-fuzz --output-on-failure -j "$jobs"
for fuzzer in api_answers portal_codec; do
  echo "-- $fuzzer for ${QV_FUZZ_SECONDS:-60} s (its output: build-fuzz/$fuzzer.log)"
  # New inputs go to a scratch folder; the committed seeds stay as they are. A crash leaves its input in
  # build-fuzz/ and ends the run.
  found=$(mktemp -d)
  trap 'rm -rf "$found"' EXIT
  if ! "build-fuzz/tests/fuzz/${fuzzer}_fuzzer" -max_total_time="${QV_FUZZ_SECONDS:-60}" -max_len=1048576 \
    -timeout=60 -rss_limit_mb=4096 -artifact_prefix="build-fuzz/${fuzzer}-" -print_final_stats=1 \
    "$found" "tests/fuzz/corpus/$fuzzer" >"build-fuzz/$fuzzer.log" 2>&1; then
    tail -n 60 "build-fuzz/$fuzzer.log"
    exit 1
  fi
  grep '^stat::' "build-fuzz/$fuzzer.log"
  rm -rf "$found"
done
