#!/usr/bin/env bash
# The main road end to end, as whole processes: the program's batch command
# line (open a 6000 x 4000 photo, working size, merge, the shipped preset
# "Natürlich klar" with local contrast on the full working image, JPEG at
# quality 95) against other tools doing comparable work on the same file.
# The working image is capped at 12 MP, so the program writes a smaller
# picture than it reads; the comparisons that matter are at that size:
#   1. vips resize to the program's output size + JPEG Q95   target <= 1.25
#   2. darktable-cli exporting at the program's output size   target <= 0.2
#   3. darktable-cli exporting at full size (its own work)    target <= 0.3
# Missing tools are installed with apt-get first; one still missing is skipped. Each round runs the program and
# then every tool, alternating; medians over the rounds, each ratio against
# the program's median of the same run, and the load average are printed.
#
# Usage: bench/main_road.sh   (TV_BUILD_DIR picks the build folder, default
# build/; TV_MAIN_ROAD_ROUNDS the rounds, default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
BUILD_DIR="${TV_BUILD_DIR:-build}"
PROGRAM="$ROOT/$BUILD_DIR/bin/tavorin-vantix"
PHOTO="$ROOT/../shared/testdata/brackets/OldHouse/OldHouse2.jpg"
PRESET_FILE="ostrelpp_v2_natural_01.ini"  # "Natürlich klar": local contrast
ROUNDS="${TV_MAIN_ROAD_ROUNDS:-5}"

# ---- Set-up: the comparison tools, when missing (TV_MAIN_ROAD_NO_INSTALL=1
# skips this; a tool still missing afterwards is skipped) ----
install_packages() {
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends "$@" ||
    echo "Could not install $*" >&2
}
if [ -z "${TV_MAIN_ROAD_NO_INSTALL:-}" ]; then
  missing=()
  command -v darktable-cli >/dev/null 2>&1 || missing+=(darktable)
  command -v vips >/dev/null 2>&1 || missing+=(libvips-tools)
  command -v convert >/dev/null 2>&1 || missing+=(imagemagick)
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing ${missing[*]}"
    install_packages "${missing[@]}"
  fi
fi
if ! command -v convert >/dev/null 2>&1; then
  echo "ImageMagick (convert) is needed to make the input" >&2
  exit 1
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
IN_W=$(identify -format '%w' "$INPUT")
IN_H=$(identify -format '%h' "$INPUT")
echo "Input: $(identify -format '%w x %h, %b' "$INPUT")"

# Floating-point arithmetic without bc.
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
now() { date +%s.%N; }

# Runs one side: name, the file it must write, the log, then the command.
# Each timed run starts with no dirty data of another side's run: a file
# system commit would otherwise write it out inside the next run's sync.
# Prints the seconds it took.
timed() {
  local name="$1" written="$2" log="$3"
  shift 3
  rm -rf "$WORK/out"
  mkdir -p "$WORK/out/program"
  sync
  local start end
  start=$(now)
  if ! "$@" >"$log" 2>&1; then
    echo "$name failed:" >&2
    cat "$log" >&2
    exit 1
  fi
  end=$(now)
  if [ -z "$(find "$WORK/out" -path "$written" -size +0 -print -quit)" ]; then
    echo "$name wrote no JPEG:" >&2
    cat "$log" >&2
    exit 1
  fi
  calc "$end - $start"
}

# A private home: no user settings, so the JPEG quality is the default 95.
run_program() {
  timed "The program's batch run" "$WORK/out/program/*.jpg" "$WORK/program.log" \
    env HOME="$WORK/home" QT_QPA_PLATFORM=offscreen "$PROGRAM" -batch "$WORK/in" "$WORK/out/program" \
    -grouping single -format .jpg -preset "$PRESET"
}

run_vips() {
  timed "vips resize" "$WORK/out/vips.jpg" "$WORK/vips.log" \
    vips resize "$INPUT" "$WORK/out/vips.jpg[Q=95]" "$(calc "$OUT_W / $IN_W")" --vscale "$(calc "$OUT_H / $IN_H")"
}

# darktable-cli with its default processing; the size bounds the export
# (0 x 0 is the full size).
run_darktable() {
  timed "darktable-cli" "$WORK/out/darktable.jpg" "$WORK/darktable.log" \
    darktable-cli "$INPUT" "$WORK/out/darktable.jpg" --width "$1" --height "$2" --core \
    --configdir "$WORK/darktable-config" --cachedir "$WORK/darktable-cache" --library :memory: \
    --conf plugins/imageio/format/jpeg/quality=95
}
run_darktable_output_size() { run_darktable "$OUT_W" "$OUT_H"; }
run_darktable_full_size() { run_darktable 0 0; }

# One unmeasured run of the program first (caches); it also tells the
# output size the tools are asked for.
echo "Warming up"
run_program >/dev/null
OUTPUT_FILE=$(find "$WORK/out/program" -name '*.jpg' -print -quit)
OUT_W=$(identify -format '%w' "$OUTPUT_FILE")
OUT_H=$(identify -format '%h' "$OUTPUT_FILE")
echo "Program output: $OUT_W x $OUT_H"

# The comparisons: label, the run function, the target of program / tool.
labels=()
runners=()
targets=()
if command -v vips >/dev/null 2>&1; then
  labels+=("vips resize + JPEG Q95 at $OUT_W x $OUT_H")
  runners+=(run_vips)
  targets+=(1.25)
else
  echo "vips not installed: skipped"
fi
if command -v darktable-cli >/dev/null 2>&1; then
  labels+=("darktable-cli at $OUT_W x $OUT_H" "darktable-cli at full size $IN_W x $IN_H")
  runners+=(run_darktable_output_size run_darktable_full_size)
  targets+=(0.2 0.3)
else
  echo "darktable-cli not installed: skipped"
fi
for runner in "${runners[@]}"; do
  "$runner" >/dev/null
done

program_times=()
declare -A tool_times
for round in $(seq 1 "$ROUNDS"); do
  p=$(run_program)
  program_times+=("$p")
  line=$(printf 'round %d: program %.3f s' "$round" "$p")
  for i in "${!runners[@]}"; do
    t=$(${runners[$i]})
    tool_times[$i]="${tool_times[$i]:-} $t"
    line+=$(printf ', %s %.3f s' "${runners[$i]#run_}" "$t")
  done
  echo "$line"
done

PROGRAM_MEDIAN=$(median "${program_times[@]}")
printf 'median program (batch, preset "%s", %s rounds): %.3f s\n' "$PRESET" "$ROUNDS" "$PROGRAM_MEDIAN"
missed=0
for i in "${!runners[@]}"; do
  # shellcheck disable=SC2086
  tool_median=$(median ${tool_times[$i]})
  ratio=$(calc "$PROGRAM_MEDIAN / $tool_median")
  if awk "BEGIN { exit !($ratio <= ${targets[$i]}) }"; then verdict="met"; else verdict="missed"; missed=1; fi
  printf 'program / %s: %.3f s / %.3f s = %.3f (target <= %s: %s)\n' \
    "${labels[$i]}" "$PROGRAM_MEDIAN" "$tool_median" "$ratio" "${targets[$i]}" "$verdict"
done
echo "load average: $(cat /proc/loadavg)"
if [ "${#runners[@]}" -eq 0 ]; then
  echo "no tool to compare with"
elif [ "$missed" -eq 0 ]; then
  echo "every target met"
else
  echo "a target missed"
fi
