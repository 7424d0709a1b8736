#!/usr/bin/env bash
# Builds everything and runs every test through ctest. The real-display
# tests (label xdisplay) get an X server of their own, Xvfb with the openbox
# window manager on a free display number, stopped again at the end; when
# it cannot start, those tests fail and say why. The print queue tests
# (label printqueue) get a print server of their own: a cupsd with its
# configuration, spool and socket in a temporary folder and one cups-pdf
# queue as its default printer, stopped at the end; when it cannot start,
# those tests fail and say why. Every other test reaches no printer at all.
#
#   bash scripts/test.sh --whole
#
# runs, after the tests one a process, each test program once more whole
# (scripts/whole.py): a test that relies on rows another left fails there;
# it prints the share of tests whose file the guard held to every rule.
#
#   bash scripts/test.sh --sanitize [pattern]
#
# builds in a folder of its own, build-sanitize, under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the same tests there, with their X
# server and print server; the first report (a use after free, a leak, a
# call on an object that is not of its type ...) fails its test. pattern, an
# extended regular expression, narrows it to the test programs whose whole
# target name it matches (test_value|db_[a-z]+): only they and what they link
# are built and run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

# Both builds keep line tables only (-g1): a backtrace or a sanitizer
# report still names file and line, and the build is much shorter than with
# full debug information. The sanitized build is optimised as far as its
# run needs (-O1).

build_dir=build
only=()
whole=""
if [ "${1:-}" = "--whole" ]; then
  whole=1
  shift
fi
if [ "${1:-}" = "--sanitize" ]; then
  pattern=${2:-}
  # Any report ends the program with a failure; leaks are told at its end.
  # The leak checker (GCC 12's) keeps no list of the thread-local memory of
  # libraries loaded at run time (intercept_tls_get_addr=0): it guesses each
  # block's bounds from the 16 bytes before it, and where a block lies just
  # after a page boundary it takes the allocator's own header for bounds and
  # stops at the end with "Tracer caught signal 11" (the data access
  # component's thread-local state, in some runs). The thread's static
  # memory still leads it to those blocks, so no leak goes unreported.
  export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=0:intercept_tls_get_addr=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
  # The sound library's ALSA back end, failing on a machine without a sound
  # card, unloads the ALSA library it loaded; the leak checker (GCC 12's)
  # then stops on that library's thread-local memory gone, at the end of
  # every test that clicked a button with a sound. A fault of the checker,
  # not of the program: the sounds go to no driver here.
  export CANBERRA_DRIVER=none
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORVANE_SANITIZE=ON \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
  targets=(all)
  if [ -n "$pattern" ]; then
    mapfile -t targets < <(ninja -C build-sanitize -t targets all | sed -n 's/^\([^:/]*\): phony$/\1/p' \
                             | grep -E "^($pattern)\$" | sort -u)
    if [ ${#targets[@]} -eq 0 ]; then
      echo "no test program matches $pattern" >&2
      exit 1
    fi
  fi
  cmake --build build-sanitize -j "$(nproc)" --target "${targets[@]}"
  build_dir=build-sanitize
  # Test programs not built here stand in ctest as <target>_NOT_BUILT.
  only=(-E '_NOT_BUILT$')
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
  cmake --build build -j "$(nproc)"
fi

xvfb_pid=""
wm_pid=""
cupsd_pid=""
display_file="$(mktemp)"
cups_dir="$(mktemp -d)"
# The cups-pdf back end reads its settings from /etc/cups only, by the name
# in its device: this run's queue has a file of its own there, naming the
# run's folder, and it goes with the run.
pdf_queue="qorvane-tests-$(basename "$cups_dir")"
pdf_conf="/etc/cups/cups-pdf-$pdf_queue.conf"
stop_all() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null
    wait "$cupsd_pid" 2>/dev/null
  fi
  rm -f "$display_file" "$pdf_conf"
  rm -rf "$cups_dir"
  true
}
trap stop_all EXIT
# -displayfd: the server takes the first free number and writes it when ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -s "$display_file" ]; then
  export QORVANE_XDISPLAY=":$(head -n 1 "$display_file")"
  DISPLAY="$QORVANE_XDISPLAY" openbox >/dev/null 2>&1 &
  wm_pid=$!
else
  echo "Xvfb did not start: the real-display tests (label xdisplay) will fail." >&2
fi

# The print server reads and changes nothing of the machine's own print
# system. Its filters run as the print system's user, so its folder is open
# to that user. Prints the reason and returns 1 when it cannot serve.
start_cups() {
  local sock="$cups_dir/run/cups.sock"
  command -v cupsd >/dev/null || { echo "cupsd is not installed."; return 1; }
  mkdir -p "$cups_dir"/{spool,cache,state,log,run}
  chmod 755 "$cups_dir"
  chmod 1777 "$cups_dir/spool"
  printf '%s\n' "Listen $sock" "Browsing No" "LogLevel warn" "DefaultAuthType None" \
    "<Location />" "Order allow,deny" "Allow all" "</Location>" \
    "<Policy default>" "<Limit All>" "Order allow,deny" "Allow all" "</Limit>" "</Policy>" >"$cups_dir/cupsd.conf"
  printf '%s\n' "ServerRoot $cups_dir" "RequestRoot $cups_dir/spool" "TempDir $cups_dir/spool" \
    "CacheDir $cups_dir/cache" "StateDir $cups_dir/state" "ServerBin /usr/lib/cups" "DataDir /usr/share/cups" \
    "ErrorLog $cups_dir/log/error_log" "AccessLog $cups_dir/log/access_log" \
    "PageLog $cups_dir/log/page_log" >"$cups_dir/cups-files.conf"
  cupsd -f -c "$cups_dir/cupsd.conf" -s "$cups_dir/cups-files.conf" >/dev/null 2>&1 &
  cupsd_pid=$!
  for _ in $(seq 100); do
    CUPS_SERVER="$sock" lpstat -r >/dev/null 2>&1 && break
    kill -0 "$cupsd_pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! CUPS_SERVER="$sock" lpstat -r >/dev/null 2>&1; then
    echo "cupsd did not start: $(cat "$cups_dir/log/error_log" 2>/dev/null)"
    return 1
  fi
  # The queue writes every job of this run, and nothing else, into the run's
  # own folder: a second run or a print by hand cannot be taken for one of
  # this run's. cups-pdf (root) makes the files and gives them to the user.
  mkdir -p "$cups_dir/pdf" "$cups_dir/pdf-spool"
  chmod 755 "$cups_dir/pdf"
  printf '%s\n' "Out $cups_dir/pdf" "Spool $cups_dir/pdf-spool" "AnonDirName $cups_dir/pdf" \
    "DecodeHexStrings 1" >"$pdf_conf" 2>/dev/null \
    || { echo "no settings file for the cups-pdf back end could be written ($pdf_conf)."; return 1; }
  # A server that has just begun to answer may still refuse a new queue on a
  # busy machine: asked again for a while before giving up.
  local made=""
  for _ in $(seq 50); do
    if CUPS_SERVER="$sock" lpadmin -p Qorvane-PDF -E -v "cups-pdf:/$pdf_queue" \
         -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd >/dev/null 2>&1 \
       && CUPS_SERVER="$sock" lpadmin -d Qorvane-PDF >/dev/null 2>&1; then
      made=1
      break
    fi
    sleep 0.2
  done
  if [ -z "$made" ]; then
    echo "the cups-pdf queue could not be made (printer-driver-cups-pdf)."
    return 1
  fi
  # A second printer for the clerk to pick in the print dialog, writing into
  # the same folder, whose own default paper is US Letter.
  sed -E 's/^\*Default(PageSize|PageRegion|ImageableArea|PaperDimension): A4/*Default\1: Letter/' \
    /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd >"$cups_dir/letter.ppd"
  if ! CUPS_SERVER="$sock" lpadmin -p Qorvane-Letter -E -v "cups-pdf:/$pdf_queue" -P "$cups_dir/letter.ppd" >/dev/null 2>&1; then
    echo "the second cups-pdf queue (US Letter) could not be made."
    return 1
  fi
  export QORVANE_CUPS="$sock"
  export QORVANE_CUPS_PDF="$cups_dir/pdf"
}
start_cups >"$cups_dir/why" || echo "No print server: the print queue tests (label printqueue) will fail. $(cat "$cups_dir/why")" >&2

status=0
(cd "$build_dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "${only[@]}") || status=$?
if [ -n "$whole" ]; then
  QT_QPA_PLATFORM=offscreen python3 scripts/whole.py "$build_dir" "$(nproc)" || status=1
fi
exit "$status"
