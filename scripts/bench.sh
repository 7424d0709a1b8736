#!/usr/bin/env bash
# Builds the program, makes the scale-1 benchmark database once and runs
# every benchmark program on it, then prints one table of the figures with
# their goals.
#
#   bash scripts/bench.sh [database] [runs]
#
# database: where the scale-1 database is kept between runs (default
# build/bench/scale1.db); benchdb makes it when it is missing (about 600 MB,
# some minutes), later runs use it as it is. No benchmark writes it: those
# that write work on a copy of their own. runs: passed to every benchmark
# (default 7). Each benchmark's own output goes to build/bench/<name>.log.
# Ends with 1 when a goal was missed, a check failed or a benchmark did not
# run through.
set -euo pipefail
cd "$(dirname "$0")/.."
db=${1:-build/bench/scale1.db}
runs=${2:-7}

bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

if [ ! -f "$db" ]; then
  mkdir -p "$(dirname "$db")"
  echo "making the scale-1 benchmark database $db ..."
  # Made under another name first: an interrupted run leaves no half database.
  rm -f "$db.partial"
  build/bin/benchdb "$db.partial" --scale 1
  mv "$db.partial" "$db"
fi

logs=build/bench
mkdir -p "$logs"
table=$(mktemp)
trap 'rm -f "$table"' EXIT
status=0
for program in build/bin/*_bench build/tests-bin/*_bench; do
  [ -x "$program" ] || continue
  name=$(basename "$program")
  echo "running $name ..."
  set +e
  "$program" "$db" "$runs" >"$logs/$name.log" 2>&1
  rc=$?
  set -e
  grep '^result | ' "$logs/$name.log" | sed "s/^result /$name /" >>"$table" || true
  if [ "$rc" -gt 1 ] || ! grep -q '^result | ' "$logs/$name.log"; then
    echo "$name | did not run through (exit $rc), see $logs/$name.log | - | - | FAILED" >>"$table"
    status=1
  elif [ "$rc" -eq 1 ] && ! grep -q '| MISSED$' "$logs/$name.log"; then
    # Exit 1 with every goal met: one of the program's own checks failed
    # (rows that differ, a window or a preview that did not open).
    echo "$name | a check failed (exit 1), see $logs/$name.log | - | - | FAILED" >>"$table"
  fi
  [ "$rc" -eq 1 ] && status=1
done

echo
{
  echo "benchmark | what | figure | goal | "
  cat "$table"
} | column -t -s '|' -o '|'
echo
echo "$(grep -c '| met$' "$table" || true) goals met, $(grep -c '| MISSED$' "$table" || true) missed, $(grep -c '| FAILED$' "$table" || true) failed; logs in $logs"
exit "$status"
