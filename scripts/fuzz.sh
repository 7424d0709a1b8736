#!/usr/bin/env bash
# Fuzzes the workbook readers for a chosen time: builds the fuzz targets
# with clang's libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer
# in a folder of their own, build-fuzz, and runs each in turn, starting from
# the tests' workbooks and the inputs found before.
#
#   bash scripts/fuzz.sh [seconds per target] [target ...]
#
# Targets: xls, xlsx (a workbook of either kind, opened and read through),
# format (a number format showing a number and a text), values (a clerk's
# price and date); all four when none is named; 60 seconds each by default.
# FUZZ_JOBS sets how many compile jobs build the targets (2 by default, for
# a two-core machine).
# The workbook targets mutate their inputs as the readers' structures allow
# (XML nesting and entities, shared strings' indices, cells' types, array
# and shared formulas in an .xlsx; FORMULA and STRING records, SHRFMLA and
# ARRAY ranges, references in formulas in an .xls), beside libFuzzer's own
# mutations of the bytes.
# Each starts from the tests' workbooks and its committed corpus,
# tests/stockload/fuzz/corpus/<target>/ (a few seeds and every input found
# to break a reader), and keeps what it learns in build-fuzz/corpus/<target>/
# for the next run. An input that ends the target (a crash, a sanitizer's
# report, a leak, a hang beyond 10 s, memory beyond 2 GB) is written to
# build-fuzz/finds/<target>/ and stops the run with its report: mend the
# reader, then copy the input into the committed corpus, which the test
# suite replays through the target (under the sanitizers in the sanitized
# run). Each starting input is first run alone: one that takes longer than
# half the time-out under the sanitizers (a hostile workbook of 50 MB read
# within its bounds; whole, as it is fuzzed, and on a busy machine it may
# outlast the time-out itself) is set aside and named, not fuzzed, and the
# run goes on; one that fails otherwise stays, and the run reports it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(xls xlsx format values)
if ! command -v clang++ >/dev/null; then
  echo "clang is needed for libFuzzer: apt-get install clang libclang-rt-14-dev (or the clang of your release)" >&2
  exit 1
fi
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORVANE_FUZZ=ON -DQORVANE_WERROR=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" >/dev/null
cmake --build build-fuzz -j "${FUZZ_JOBS:-2}" --target "${targets[@]/#/stockload_fuzz_}"
here=tests/stockload
# The run time is a shared library, loaded after the system libraries it
# need not come before.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:allocator_may_return_null=1:verify_asan_link_order=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
timeout=10
for target in "${targets[@]}"; do
  fuzzer=build-fuzz/tests-bin/stockload_fuzz_$target
  work=build-fuzz/corpus/$target
  finds=build-fuzz/finds/$target
  slow=build-fuzz/slow/$target
  started=build-fuzz/started/$target
  mkdir -p "$work" "$finds" "$slow"
  rm -rf "$started"
  mkdir -p "$started"
  sources=("$here/fuzz/corpus/$target")
  case $target in
    xls|xlsx) sources+=("$here/producers" "$here/hostile") ;;
  esac
  # Each starting input alone: libFuzzer ends at the first that outlasts
  # the time-out (exit 70), which is set aside; any other is fuzzed from,
  # the inputs found before from their own folder.
  n=0
  for folder in "$work" "${sources[@]}"; do
    for input in "$folder"/*; do
      [ -f "$input" ] || continue
      status=0
      "$fuzzer" -timeout=$((timeout / 2)) -rss_limit_mb=2048 "$input" >/dev/null 2>&1 || status=$?
      if [ "$status" -eq 70 ]; then
        echo "set aside, slower than $((timeout / 2)) s: $input"
        cp "$input" "$slow/"
        [ "$folder" = "$work" ] && rm -f "$input"
        continue
      fi
      [ "$folder" = "$work" ] && continue
      n=$((n + 1))
      cp "$input" "$started/$n-$(basename "$input")"
    done
  done
  # Every starting input fuzzed whole: the longest input allowed is the
  # largest of them (at least 256 KiB), not libFuzzer's cut of the rest.
  max_len=262144
  for input in "$work"/* "$started"/*; do
    [ -f "$input" ] || continue
    size=$(stat -c %s "$input")
    [ "$size" -gt "$max_len" ] && max_len=$size
  done
  echo "== $target: $seconds s, inputs up to $max_len bytes"
  "$fuzzer" "$work" "$started" -max_total_time="$seconds" \
    -timeout=$timeout -rss_limit_mb=2048 -max_len="$max_len" -artifact_prefix="$finds/"
done
