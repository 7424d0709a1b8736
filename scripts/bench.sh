#!/usr/bin/env bash
# Builds the program, makes the scale-1 benchmark database once and runs
# every benchmark program on it, then the parts benchmarks (pick_bench,
# part_bench, dictlist_bench) once more on the catalogue database (scale 1
# with a supplier's whole catalogue, 300,000 parts) and once more on the
# million-part database (three suppliers' catalogues, 1,000,000 parts), and
# prints one table of the figures with their goals.
#
#   bash scripts/bench.sh [database] [runs] [catalogue database] [million-part database]
#
# database: where the scale-1 database is kept between runs (default
# build/bench/scale1.db); benchdb makes it when it is missing (about 600 MB,
# some minutes), later runs use it as it is. No benchmark writes it: those
# that write work on a copy of their own. runs: passed to every benchmark
# (default 7). catalogue database: kept like the first (default
# build/bench/parts300k.db, about 750 MB, some minutes). million-part
# database: kept the same way (default build/bench/parts1m.db, some
# minutes more). Each benchmark's own output goes to build/bench/<name>.log
# (<name>@300k.log and <name>@1m.log on the two catalogues).
# Ends with 1 when a goal was missed, a check failed or a benchmark did not
# run through.
set -euo pipefail
cd "$(dirname "$0")/.."
db=${1:-build/bench/scale1.db}
runs=${2:-7}
catalogue=${3:-build/bench/parts300k.db}
million=${4:-build/bench/parts1m.db}

# stockload_bench writes its .xls workbook with python3-xlwt and reads it
# the raw way with freexl.
bash scripts/deps.sh python3-xlwt libfreexl-dev
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

# make_database <file> <benchdb options...>: once, when the file is missing.
make_database() {
  local file=$1
  shift
  [ -f "$file" ] && return 0
  mkdir -p "$(dirname "$file")"
  echo "making the benchmark database $file ($*) ..."
  # Made under another name first: an interrupted run leaves no half database.
  rm -f "$file.partial"
  # The benchmarks never log in: unless one is given, the administrator
  # gets a random first password that nobody needs to know.
  QORVANE_ADMIN_PASSWORD="${QORVANE_ADMIN_PASSWORD:-$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')}" \
    build/bin/benchdb "$file.partial" "$@"
  mv "$file.partial" "$file"
}
make_database "$db" --scale 1
make_database "$catalogue" --scale 1 --parts 300000
make_database "$million" --scale 1 --parts 1000000

logs=build/bench
mkdir -p "$logs"
table=$(mktemp)
trap 'rm -f "$table"' EXIT
status=0
# run_benchmark <program> <database> <name in the table>
run_benchmark() {
  local program=$1 database=$2 name=$3
  echo "running $name ..."
  set +e
  "$program" "$database" "$runs" >"$logs/$name.log" 2>&1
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
  if [ "$rc" -eq 1 ]; then status=1; fi
}
for program in build/bin/*_bench build/tests-bin/*_bench; do
  [ -x "$program" ] || continue
  run_benchmark "$program" "$db" "$(basename "$program")"
done
for name in pick_bench part_bench dictlist_bench; do
  run_benchmark "build/bin/$name" "$catalogue" "$name@300k"
done
for name in pick_bench part_bench dictlist_bench; do
  run_benchmark "build/bin/$name" "$million" "$name@1m"
done

echo
echo "@300k: on $catalogue (300,000 parts); @1m: on $million (1,000,000 parts); the others on $db"
{
  echo "benchmark | what | figure | goal | "
  cat "$table"
} | column -t -s '|' -o '|'
echo
echo "$(grep -c '| met$' "$table" || true) goals met, $(grep -c '| MISSED$' "$table" || true) missed, $(grep -c '| FAILED$' "$table" || true) failed; logs in $logs"
exit "$status"
