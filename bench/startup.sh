#!/usr/bin/env bash
# Start-up to the window with its photo: the program started with a photo on
# the command line, under a virtual X server, until its "Startup-Time" line
# (the start's open is through; target 1.5 s), against a bare QApplication + QMainWindow
# until its window is up (bench/bare_window). Each side runs RUNS times after
# one unmeasured run; the medians of the wall times, their ratio, the
# program's own Startup-Time and the timing lines of its start-up log are
# printed with the load average.
#
# Usage: bench/startup.sh [photo]   (TV_BUILD_DIR picks the build folder, default build/;
#                                    TV_STARTUP_RUNS the number of runs, default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
BUILD_DIR="${TV_BUILD_DIR:-build}"
PROGRAM="$ROOT/$BUILD_DIR/bin/tavorin-vantix"
BARE="$ROOT/$BUILD_DIR/bench/bare_window"
PHOTO="${1:-$ROOT/../shared/testdata/brackets/OldHouse/OldHouse2.jpg}"
RUNS="${TV_STARTUP_RUNS:-5}"
for exe in "$PROGRAM" "$BARE"; do
  if [ ! -x "$exe" ]; then
    echo "No program at $exe: build first (scripts/build)" >&2
    exit 1
  fi
done
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is missing" >&2
  exit 1
fi

WORK="$(mktemp -d "${TMPDIR:-/tmp}/startup.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/home"

now() { date +%s.%N; }
calc() { awk "BEGIN { printf \"%.3f\", $1 }"; }
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# Runs one command under xvfb-run until its output holds the marker line;
# prints the wall seconds to it. The command is ended once the line is there.
# $1 marker, $2 output file, rest the command.
run_until() {
  local marker="$1" out="$2"
  shift 2
  : >"$out"
  local start end pid
  start=$(now)
  HOME="$WORK/home" setsid xvfb-run -a "$@" >"$out" 2>&1 &
  pid=$!
  while ! grep -q "$marker" "$out"; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "Ended without \"$marker\":" >&2
      cat "$out" >&2
      exit 1
    fi
    sleep 0.01
  done
  end=$(now)
  # The whole group of this start: xvfb-run, its server and the program.
  kill -- -"$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  calc "$end - $start"
}

run_program() { run_until "^Startup-Time:" "$WORK/program.out" "$PROGRAM" "$PHOTO"; }
run_bare() { run_until "^Window-Shown:" "$WORK/bare.out" "$BARE"; }

# The first start writes its settings (kernel speeds, first-start page): not measured.
echo "Warming up"
run_program >/dev/null
run_bare >/dev/null

program=() bare=() own=()
for ((i = 0; i < RUNS; ++i)); do
  program+=("$(run_program)")
  own+=("$(sed -n 's/^Startup-Time: \([0-9]*\) ms/\1/p' "$WORK/program.out")")
  bare+=("$(run_bare)")
done

p=$(median "${program[@]}")
b=$(median "${bare[@]}")
echo "Photo: $PHOTO"
echo "Program to its Startup-Time line: median $p s (target <= 1.5 s) (runs: ${program[*]})"
echo "Program's own Startup-Time: median $(median "${own[@]}") ms (runs: ${own[*]})"
echo "Bare QApplication + QMainWindow shown: median $b s (runs: ${bare[*]})"
echo "Ratio: $(calc "$p / $b")"
echo "Timing lines of the last start:"
log=$(find "$WORK/home" -name startup.log -print -quit)
if [ -n "$log" ]; then
  grep -E "MainWindow Init|AddEffectsToStackedWidget|LoadAllTextures|^ (init|base|eCOMBO|eGEO|eSLIDER|eSPLINE|eLINE|ePOS|eCOLOR|total) " "$log" |
    sed 's/^/  /'
fi
# The textures load in the background: a load that ends after the start-up
# log closed prints its line to the console, and one still running at the
# Startup-Time line has none yet.
grep -h "LoadAllTextures" "$WORK/program.out" | sed 's/^/  (console) /' || true
echo "Load average: $(cut -d' ' -f1-3 /proc/loadavg)"
