#!/usr/bin/env bash
# The main road end to end, as whole processes: the program's batch command
# line (open a 6000 x 4000 photo, working size, merge, the shipped preset
# "Natürlich klar" with local contrast on the full working image, JPEG at
# quality 95) against darktable-cli exporting the same file to JPEG at
# quality 95 with its default processing. The two alternate five times in
# one run; both medians, their ratio and the load average are printed.
# Target: ratio <= 0.3.
#
# Usage: bench/main_road.sh   (TV_BUILD_DIR picks the build folder, default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
BUILD_DIR="${TV_BUILD_DIR:-build}"
PROGRAM="$ROOT/$BUILD_DIR/bin/tavorin-vantix"
PHOTO="$ROOT/../shared/testdata/brackets/OldHouse/OldHouse2.jpg"
PRESET_FILE="ostrelpp_v2_natural_01.ini"  # "Natürlich klar": local contrast
RUNS=5
TARGET=0.3

# ---- Set-up: darktable and ImageMagick, when missing ----
install_packages() {
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "$@"
}
if ! command -v darktable-cli >/dev/null 2>&1; then
  echo "Installing darktable"
  install_packages darktable
fi
if ! command -v convert >/dev/null 2>&1; then
  echo "Installing imagemagick"
  install_packages imagemagick
fi
if [ ! -x "$PROGRAM" ]; then
  echo "No program at $PROGRAM: build first (scripts/build)" >&2
  exit 1
fi

WORK="$(mktemp -d "${TMPDIR:-/tmp}/main-road.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/in" "$WORK/home" "$WORK/darktable-config" "$WORK/darktable-cache" "$WORK/out"

# ---- The preset's title in the language the program starts in: the help
# lists the system presets in the order of their files ----
PRESET="${TV_MAIN_ROAD_PRESET:-}"
if [ -z "$PRESET" ]; then
  index=$(ls "$(dirname "$PROGRAM")/settings" | grep '^ostrelpp_v2_.*\.ini$' | sort | grep -n -x "$PRESET_FILE" | cut -d: -f1)
  PRESET=$(HOME="$WORK/home" QT_QPA_PLATFORM=offscreen "$PROGRAM" -help 2>/dev/null |
    awk -v n="$index" '/^Presets:/ { on = 1; next } on && /^  / { if (++k == n) { sub(/^  /, ""); print; exit } }')
fi
if [ -z "$PRESET" ]; then
  echo "No title found for the preset $PRESET_FILE" >&2
  exit 1
fi
echo "Preset: $PRESET"

# ---- The input: the photo enlarged to 6000 x 4000 with grain ----
INPUT="$WORK/in/OldHouse6000.jpg"
convert "$PHOTO" -resize '6000x4000!' -seed 65 -attenuate 0.5 +noise Gaussian -quality 92 "$INPUT"
echo "Input: $(identify -format '%w x %h, %b' "$INPUT")"

# ---- One run of each side; prints the seconds it took ----
now() { date +%s.%N; }

# Each timed run starts with no dirty data of the other side's run: a file
# system commit would otherwise write it out inside the next run's sync.
run_program() {
  rm -rf "$WORK/out/program"
  mkdir -p "$WORK/out/program"
  sync
  local start end
  start=$(now)
  # A private home: no user settings, so the JPEG quality is the default 95.
  if ! HOME="$WORK/home" QT_QPA_PLATFORM=offscreen "$PROGRAM" -batch "$WORK/in" "$WORK/out/program" \
      -grouping single -format .jpg -preset "$PRESET" >"$WORK/program.log" 2>&1; then
    echo "The program's batch run failed:" >&2
    cat "$WORK/program.log" >&2
    exit 1
  fi
  end=$(now)
  if [ -z "$(find "$WORK/out/program" -name '*.jpg' -print -quit)" ]; then
    echo "The program's batch run wrote no JPEG:" >&2
    cat "$WORK/program.log" >&2
    exit 1
  fi
  calc "$end - $start"
}

run_darktable() {
  rm -f "$WORK/out/darktable.jpg"
  sync
  local start end
  start=$(now)
  if ! darktable-cli "$INPUT" "$WORK/out/darktable.jpg" --core \
      --configdir "$WORK/darktable-config" --cachedir "$WORK/darktable-cache" --library :memory: \
      --conf plugins/imageio/format/jpeg/quality=95 >"$WORK/darktable.log" 2>&1; then
    echo "darktable-cli failed:" >&2
    cat "$WORK/darktable.log" >&2
    exit 1
  fi
  end=$(now)
  if [ ! -s "$WORK/out/darktable.jpg" ]; then
    echo "darktable-cli wrote no JPEG:" >&2
    cat "$WORK/darktable.log" >&2
    exit 1
  fi
  calc "$end - $start"
}

# Floating-point arithmetic without bc.
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# One unmeasured run of each first: caches, darktable's first-start set-up.
echo "Warming up"
run_program >/dev/null
run_darktable >/dev/null

program_times=()
darktable_times=()
for i in $(seq 1 "$RUNS"); do
  p=$(run_program)
  d=$(run_darktable)
  program_times+=("$p")
  darktable_times+=("$d")
  printf 'run %d: program %.3f s, darktable-cli %.3f s\n' "$i" "$p" "$d"
done

PROGRAM_MEDIAN=$(median "${program_times[@]}")
DARKTABLE_MEDIAN=$(median "${darktable_times[@]}")
RATIO=$(calc "$PROGRAM_MEDIAN / $DARKTABLE_MEDIAN")
printf 'median program (batch, preset "%s"): %.3f s\n' "$PRESET" "$PROGRAM_MEDIAN"
printf 'median darktable-cli:                 %.3f s\n' "$DARKTABLE_MEDIAN"
printf 'ratio: %.3f (target <= %s; %+.3f from 0.15)\n' "$RATIO" "$TARGET" "$(calc "$RATIO - 0.15")"
echo "load average: $(cat /proc/loadavg)"
if awk "BEGIN { exit !($RATIO <= $TARGET) }"; then
  echo "target met"
else
  echo "target missed"
fi
