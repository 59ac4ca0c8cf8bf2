#!/usr/bin/env bash
# Draws the small pictures the program ships (cursors, check-box and arrow
# images, the logo icon, the start-page background) with ImageMagick. Run it
# after changing a drawing; the results are committed beside it.
set -euo pipefail
cd "$(dirname "$0")"
C="convert -size"

# Cursors, 32 x 32, transparent; hotspots are given in the main window.
$C 32x32 xc:none -stroke black -strokewidth 3 -draw "line 2,29 18,13" \
   -stroke white -strokewidth 1 -draw "line 2,29 18,13" \
   -fill black -stroke black -draw "roundrectangle 16,6 27,17 3,3" cursor/Cursor_Pipette.png
$C 32x32 xc:none -fill white -stroke black -strokewidth 1 -draw "roundrectangle 2,4 14,14 3,3" \
   -draw "line 5,4 5,9" -draw "line 8,4 8,9" -draw "line 11,4 11,9" cursor/Cursor_ClosedHand.png
$C 32x32 xc:none -fill white -stroke black -strokewidth 1 -draw "roundrectangle 3,7 13,15 3,3" \
   -draw "roundrectangle 3,1 5,8 1,1" -draw "roundrectangle 6,0 8,8 1,1" -draw "roundrectangle 9,0 11,8 1,1" \
   -draw "roundrectangle 12,2 14,9 1,1" cursor/Cursor_OpenHand.png
$C 32x32 xc:none -stroke black -strokewidth 3 -draw "line 16,3 16,29" -draw "line 3,16 29,16" \
   -stroke white -strokewidth 1 -draw "line 16,3 16,29" -draw "line 3,16 29,16" cursor/Cursor_Cross.png
$C 32x32 xc:none -fill white -stroke black -strokewidth 1 \
   -draw "polygon 8,0 12,5 10,5 10,11 15,11 15,9 20,13 15,17 15,15 10,15 10,21 12,21 8,26 4,21 6,21 6,15 1,15 1,17 -4,13 1,9 1,11 6,11 6,5 4,5" \
   cursor/Cursor_DragDirection.png
$C 32x32 xc:none -fill white -stroke black -strokewidth 1 -draw "polygon 4,12 14,2 24,12 14,22" \
   -fill "#3070d0" -draw "polygon 6,18 10,21 12,25 10,28 6,28 4,25" cursor/Cursor_Fill.png

# Check-box images, 15 x 15.
box() { # name fill border tick
  local args=(-fill "$2" -stroke "$3" -strokewidth 1 -draw "rectangle 0,0 14,14")
  if [ "$4" = tick ]; then args+=(-stroke "$5" -strokewidth 2 -draw "polyline 3,7 6,11 12,3"); fi
  $C 15x15 xc:none "${args[@]}" "styles/$1.png"
}
box checkbox_unchecked "#3a3e42" "#15181a" none
box checkbox_unchecked_hover "#4a5056" "#0099cb" none
box checkbox_unchecked_pressed "#2a2d30" "#0099cb" none
box checkbox_unchecked_disabled "#35383b" "#2a2d30" none
box checkbox_checked "#3a3e42" "#15181a" tick "#0099cb"
box checkbox_checked_hover "#4a5056" "#0099cb" tick "#30c0f0"
box checkbox_checked_pressed "#2a2d30" "#0099cb" tick "#0099cb"
box checkbox_checked_disabled "#35383b" "#2a2d30" tick "#6a6e72"

# Combo-box arrows, 9 x 6.
arrow() { $C 9x6 xc:none -fill "$2" -stroke none -draw "polygon 0,0 8,0 4,5" "styles/$1.png"; }
arrow combobox_downarrow "#dedede"
arrow combobox_downarrow_on "#0099cb"
arrow combobox_downarrow_disabled "#6a6e72"

# The logo of the start tool bar, 64 x 32.
$C 64x32 xc:none -fill "#0099cb" -stroke none -draw "roundrectangle 1,3 30,28 5,5" \
   -fill white -draw "polygon 6,23 13,11 18,18 21,14 26,23" \
   -fill "#dedede" -font DejaVu-Sans-Bold -pointsize 13 -draw "text 33,21 'TV'" icons/drawn/Holmgard.png

# The program's icon for the desktop menu and file types, in the hicolor sizes:
# the logo's blue frame with a bright sun over two peaks, drawn at 256 and
# scaled down.
$C 256x256 xc:none -fill "#0099cb" -stroke "#006f94" -strokewidth 6 -draw "roundrectangle 12,12 244,244 40,40" \
   -fill "#f1e7df" -stroke none -draw "circle 180,80 180,52" \
   -fill "#dedede" -draw "polygon 30,214 104,96 150,164 176,132 226,214" \
   -fill "#676f77" -draw "polygon 30,214 104,96 122,124 96,214" icons/app/tavorin-vantix-256.png
for s in 16 32 48 64 128; do
  convert icons/app/tavorin-vantix-256.png -resize ${s}x${s} icons/app/tavorin-vantix-$s.png
done

# The start-page background, centred in the start information dock.
$C 480x270 xc:none -fill "#52585f" -stroke "#0099cb" -strokewidth 2 -draw "roundrectangle 1,1 478,268 14,14" \
   -fill "#676f77" -stroke none -draw "polygon 40,220 170,70 250,170 300,120 440,220" \
   -fill "#f1e7df" -draw "circle 370,75 370,50" \
   -fill "#dedede" -font DejaVu-Sans-Bold -pointsize 30 -gravity south -annotate +0+12 'Tavorin Vantix' \
   data/images/ostrelback.png

# Gradient presets 1..56, 64 x 64 grey masks (0 black .. 255 white), rows of
# eight: x, y run 0..1 over the picture.
gradient() { # number fx-expression
  $C 64x64 xc:black -fx "$2" -colorspace Gray -depth 8 "icons/drawn/Gradient$(printf %02d "$1").png"
}
X="(i/(w-1))"; Y="(j/(h-1))"
n=1
for g in 1 2 3 4; do gradient $n "pow(1-$Y,$g)"; n=$((n+1)); done          # white top, steeper
for g in 4 3 2 1; do gradient $n "pow($Y,$g)"; n=$((n+1)); done            # black top, 8 linear
for g in 1 2 3 4; do gradient $n "pow(1-$X,$g)"; n=$((n+1)); done          # white left
for g in 4 3 2 1; do gradient $n "pow($X,$g)"; n=$((n+1)); done            # black left, 16 linear
for s in 2 1.5 1 0.6; do gradient $n "max(0,1-($X+$Y)/$s)"; n=$((n+1)); done          # top-left, shrinking
for s in 0.6 1 1.5 2; do gradient $n "max(0,1-((1-$X)+$Y)/$s)"; n=$((n+1)); done      # top-right, growing
for s in 2 1.5 1 0.6; do gradient $n "max(0,1-($X+(1-$Y))/$s)"; n=$((n+1)); done      # bottom-left, shrinking
for s in 0.6 1 1.5 2; do gradient $n "max(0,1-((1-$X)+(1-$Y))/$s)"; n=$((n+1)); done  # bottom-right, growing
for b in 0.5 0.3 0.15 0.04; do gradient $n "max(0,1-abs($Y-0.5)/$b)"; n=$((n+1)); done    # white band, narrowing
for b in 0.04 0.15 0.3 0.5; do gradient $n "1-max(0,1-abs($Y-0.5)/$b)"; n=$((n+1)); done  # black band, widening
for b in 0.5 0.3 0.15 0.04; do gradient $n "max(0,1-abs($X-0.5)/$b)"; n=$((n+1)); done    # white column
for b in 0.04 0.15 0.3 0.5; do gradient $n "1-max(0,1-abs($X-0.5)/$b)"; n=$((n+1)); done  # black column
for r in 0.7 0.5 0.35 0.2; do gradient $n "max(0,1-hypot($X-0.5,$Y-0.5)/$r)"; n=$((n+1)); done    # white spot
for r in 0.2 0.35 0.5 0.7; do gradient $n "1-max(0,1-hypot($X-0.5,$Y-0.5)/$r)"; n=$((n+1)); done  # black spot

# Structure types without a Silk picture of their meaning, 16 x 16: forest,
# flowers, beach, desert.
$C 16x16 xc:none -fill "#6b4a2a" -stroke none -draw "rectangle 7,11 8,15" \
   -fill "#2f8a2f" -stroke "#1f5f1f" -draw "polygon 8,0 13,6 10,6 14,11 2,11 6,6 3,6" icons/drawn/StrukturTyp_05_Wald.png
$C 16x16 xc:none -stroke "#2f8a2f" -strokewidth 2 -draw "line 8,9 8,15" -stroke none \
   -fill "#e04080" -draw "circle 8,2 8,4" -draw "circle 12,6 12,8" -draw "circle 4,6 4,8" -draw "circle 8,9 8,11" \
   -fill "#f0d020" -draw "circle 8,6 8,7" icons/drawn/StrukturTyp_04_Blume.png
$C 16x16 xc:none -fill "#3a7fd0" -stroke none -draw "rectangle 0,4 15,9" \
   -fill "#e8d090" -draw "polygon 0,15 0,11 6,9 15,10 15,15" -fill "#f0d020" -draw "circle 12,2 12,3" \
   icons/drawn/StrukturTyp_03_Strand.png
$C 16x16 xc:none -fill "#f0a020" -stroke none -draw "circle 4,4 4,6" \
   -fill "#d8b060" -draw "polygon 0,15 0,11 5,8 10,11 15,9 15,15" icons/drawn/StrukturTyp_06_Wuste.png

# Colour tone types 1..8 of the post-processing dock, 16 x 16: how the tint
# runs from the shadows (left) to the highlights (right); types 5..8 with the
# opposite hue in the shadows.
tone() { # n gradient
  $C 14x14 "$2" -rotate -90 -bordercolor "#202020" -border 1 "icons/drawn/Farbtonung$1.png"
}
tone 1 "xc:#ff6619"
tone 2 "gradient:#1930ff-#808080"
tone 3 "gradient:#808080-#47ff19"
convert \( -size 14x7 "gradient:#808080-#19ffff" -rotate -90 \) \( -size 14x7 "gradient:#19ffff-#808080" -rotate -90 \) \
   +append -bordercolor "#202020" -border 1 icons/drawn/Farbtonung4.png
tone 5 "gradient:#19ff75-#ff19a3"
tone 6 "gradient:#8cff19-#8c19ff"
tone 7 "gradient:#fff519-#1922ff"
tone 8 "gradient:#ff1919-#19ffff"

# The cyan colour filter (Silk has no cyan bullet), drawn like the others.
$C 16x16 xc:none -fill "#19d8e8" -stroke "#0f7f8a" -strokewidth 1 -draw "circle 7.5,7.5 7.5,4.8" \
   -fill "#b8f6fc" -stroke none -draw "circle 6.8,6.6 6.8,6" icons/drawn/Farbfilter_cyan.png

# Quality bars, 120 x 6: a dark groove filled from the left to n of its
# steps. Bar0: the global bar (25 steps, blue); Bar1: the processed image
# (20 steps, green); Bar2: the original image (20 steps, grey).
bar() { # prefix steps colour
  for n in $(seq 0 "$2"); do
    local w=$(( n * 118 / $2 ))
    local args=(-fill "#2a2d30" -stroke "#15181a" -strokewidth 1 -draw "rectangle 0,0 119,5")
    if [ "$w" -gt 0 ]; then args+=(-fill "$3" -stroke none -draw "rectangle 1,1 $w,4"); fi
    $C 120x6 xc:none "${args[@]}" "icons/drawn/$1_$(printf %02d "$n").png"
  done
}
bar Bar0 25 "#0099cb"
bar Bar1 20 "#5fbf3f"
bar Bar2 20 "#a8a8a8"

# Quality trend arrows, 16 x 16, in three sizes (1 largest); Quality_empty
# is a transparent square.
$C 16x16 xc:none icons/drawn/Quality_empty.png
arrowhead() { # name size polygon-direction
  local h=$2 c=8
  if [ "$3" = left ]; then
    $C 16x16 xc:none -fill "#e0c040" -stroke "#705a10" -strokewidth 1 \
       -draw "polygon $((c - h)),$c $((c + h)),$((c - h)) $((c + h)),$((c + h))" "icons/drawn/$1.png"
  else
    $C 16x16 xc:none -fill "#e0c040" -stroke "#705a10" -strokewidth 1 \
       -draw "polygon $((c + h)),$c $((c - h)),$((c - h)) $((c - h)),$((c + h))" "icons/drawn/$1.png"
  fi
}
arrowhead Quality_left1 7 left
arrowhead Quality_left2 5 left
arrowhead Quality_left3 3 left
arrowhead Quality_right1 7 right
arrowhead Quality_right2 5 right
arrowhead Quality_right3 3 right

# Film-type placement, 16 x 16: a film strip with an arrow before it (the
# film type before the chain) or after it (after the chain).
filmstrip=(-fill "#3a3e42" -stroke "#15181a" -strokewidth 1 -draw "rectangle 5,2 14,13"
           -fill "#dedede" -stroke none -draw "rectangle 6,3 7,4" -draw "rectangle 6,7 7,8" -draw "rectangle 6,11 7,12"
           -draw "rectangle 12,3 13,4" -draw "rectangle 12,7 13,8" -draw "rectangle 12,11 13,12"
           -fill "#c89050" -draw "rectangle 9,4 10,11")
$C 16x16 xc:none "${filmstrip[@]}" -fill "#0099cb" -draw "polygon 0,4 4,8 0,12" icons/drawn/FilmTypPre.png
$C 16x16 xc:none -fill "#3a3e42" -stroke "#15181a" -strokewidth 1 -draw "rectangle 1,2 10,13" \
   -fill "#dedede" -stroke none -draw "rectangle 2,3 3,4" -draw "rectangle 2,7 3,8" -draw "rectangle 2,11 3,12" \
   -draw "rectangle 8,3 9,4" -draw "rectangle 8,7 9,8" -draw "rectangle 8,11 9,12" \
   -fill "#c89050" -draw "rectangle 5,4 6,11" -fill "#0099cb" -draw "polygon 11,4 15,8 11,12" icons/drawn/FilmTypPost.png

# Selective painter tools, 16 x 16: the 1:1 zoom, adding and subtracting up
# to a level (the bar), and smoothing (a soft dab).
$C 16x16 xc:none -fill "#2a2d30" -stroke "#dedede" -strokewidth 1 -draw "roundrectangle 0,2 15,13 2,2" \
   -fill "#dedede" -stroke none -font DejaVu-Sans-Bold -pointsize 9 -gravity center -annotate +0+0 '1:1' \
   icons/drawn/SP_1zu1.png
$C 16x16 xc:none -fill "#3a9a3a" -stroke "#1f5f1f" -strokewidth 1 -draw "rectangle 6,4 9,15" \
   -draw "rectangle 2,8 13,11" -fill "#dedede" -stroke "#2a2d30" -draw "rectangle 0,0 15,2" \
   icons/drawn/SP_paint_add_clip.png
$C 16x16 xc:none -fill "#c83a3a" -stroke "#7a1f1f" -strokewidth 1 -draw "rectangle 2,3 13,6" \
   -fill "#dedede" -stroke "#2a2d30" -draw "rectangle 0,13 15,15" icons/drawn/SP_paint_sub_clip.png
$C 16x16 radial-gradient:"#e0e0e0"-none -alpha on icons/drawn/SP_paint_smooth.png

# The benchmark window's pictures (":/images/"). The test image, 2560 x 512:
# the middle exposures of the three shared bracket series (Flowers2,
# OldHouse2, SeaRock2), each filled into 853, 853 and 854 x 512 pixels and set
# side by side. TV_TESTDATA names the folder of the shared test photographs.
TESTDATA="${TV_TESTDATA:-../../shared/testdata}"
mkdir -p images
convert \( "$TESTDATA/brackets/Flowers/Flowers2.jpg" -resize 853x512^ -gravity center -extent 853x512 \) \
        \( "$TESTDATA/brackets/OldHouse/OldHouse2.jpg" -resize 853x512^ -gravity center -extent 853x512 \) \
        \( "$TESTDATA/brackets/SeaRock/SeaRock2.jpg" -resize 854x512^ -gravity center -extent 854x512 \) \
        +append -strip -define png:exclude-chunks=date,time images/Benchmark1.png
# The speedometer dial, 63 x 63: a dark disc with a scale from -120 degrees
# (red) over 0 (yellow) to +120 (green), the needle is painted over it.
tacho=(-fill "#202326c0" -stroke "#dedede" -strokewidth 1 -draw "circle 31,31 31,1")
for a in $(seq -120 20 120); do
  if [ "$a" -lt 0 ]; then col="#ff$(printf %02x $(( (a + 120) * 255 / 120 )))00"
  else col="#$(printf %02x $(( (120 - a) * 255 / 120 )))ff00"; fi
  x1=$(awk "BEGIN{printf \"%.1f\", 31 + 22 * sin($a * 3.14159265 / 180)}")
  y1=$(awk "BEGIN{printf \"%.1f\", 31 - 22 * cos($a * 3.14159265 / 180)}")
  x2=$(awk "BEGIN{printf \"%.1f\", 31 + 28 * sin($a * 3.14159265 / 180)}")
  y2=$(awk "BEGIN{printf \"%.1f\", 31 - 28 * cos($a * 3.14159265 / 180)}")
  tacho+=(-stroke "$col" -strokewidth 2 -draw "line $x1,$y1 $x2,$y2")
done
$C 63x63 xc:none "${tacho[@]}" -fill "#dedede" -stroke none -draw "circle 31,31 31,28" \
   -depth 8 -define png:exclude-chunks=date,time images/Tacho.png
# Rating stars, 20 x 20: an outlined star filled from the left by a quarter,
# half, three quarters or whole.
STAR="polygon 10,1 12.6,7 19,7.4 14,11.6 15.6,18.4 10,14.8 4.4,18.4 6,11.6 1,7.4 7.4,7"
for f in 000 025 050 075 100; do
  w=$(( 10#$f * 20 / 100 ))
  $C 20x20 xc:none -fill "#f0c020" -stroke none -draw "$STAR" \
     \( -size 20x20 xc:none -fill white -draw "rectangle 0,0 $(( w - 1 )),19" \) -compose DstIn -composite \
     \( -size 20x20 xc:none -fill none -stroke "#c89010" -strokewidth 1 -draw "$STAR" \) -compose Over -composite -depth 8 \
     -define png:exclude-chunks=date,time "images/Star$f.png"
done
# Selective painter brush mode and mask operations, 16 x 16: the ray-cast
# brush (rays from its centre), eroding (the mask shrinks inside its old
# outline) and dilating (it grows beyond it), each light and strong, and
# smoothing a mask's edge lightly and strongly.
$C 16x16 xc:none -stroke "#f0c020" -strokewidth 1 -draw "line 8,8 8,0" -draw "line 8,8 15,8" -draw "line 8,8 8,15" \
   -draw "line 8,8 0,8" -draw "line 8,8 2,2" -draw "line 8,8 13,2" -draw "line 8,8 13,13" -draw "line 8,8 2,13" \
   -fill "#fff4b0" -stroke "#a07810" -draw "circle 8,8 8,5" icons/drawn/SP_mode_raycast.png
morph() { # name disc-radius outline-radius
  $C 16x16 xc:none -fill "#e8e8e8" -stroke "#505050" -strokewidth 1 -draw "circle 7.5,7.5 7.5,$((8 - $2))" \
     -fill none -stroke "#c03030" -draw "circle 7.5,7.5 7.5,$((8 - $3))" "icons/drawn/$1.png"
}
morph SP_ErodeSmall 5 7
morph SP_ErodeLarge 3 7
morph SP_DilateSmall 6 4
morph SP_DilateLarge 7 2
$C 16x16 xc:none -fill white -stroke none -draw "rectangle 0,0 7,15" -blur 0x1 icons/drawn/SP_SmoothLight.png
$C 16x16 xc:none -fill white -stroke none -draw "rectangle 0,0 7,15" -blur 0x3 icons/drawn/SP_SmoothStrong.png
# Compare window, 16 x 16: the view split into before (dark) and after
# (light) along the line of each orientation; the flipped set swaps them.
split_icon() { # name shape-of-the-before-side line flipped
  local a="#5a6066" b="#d8d8d8"
  if [ "$4" = flipped ]; then a="#d8d8d8"; b="#5a6066"; fi
  $C 16x16 xc:none -fill "$b" -stroke "#15181a" -strokewidth 1 -draw "rectangle 0,0 15,15" \
     -fill "$a" -stroke none -draw "polygon $2" -stroke "#0099cb" -strokewidth 2 -draw "line $3" \
     "icons/drawn/$1.png"
}
for f in "" Flipped; do
  mode=$([ -n "$f" ] && echo flipped || echo plain)
  split_icon "CompareVertikal$f" "1,1 7,1 7,14 1,14" "8,1 8,14" "$mode"
  split_icon "CompareHorizontal$f" "1,1 14,1 14,7 1,7" "1,8 14,8" "$mode"
  split_icon "CompareDiagonal1$f" "1,1 14,1 1,14" "14,1 1,14" "$mode"
  split_icon "CompareDiagonal2$f" "1,14 1,1 14,14" "1,1 14,14" "$mode"
done

# Full-resolution compare arrangements, 16 x 16: P the processed side (light),
# O the original (dark); split views share one frame, side-by-side views two.
sr_icon() { # name left-colour right-colour split|side
  local args=(-stroke "#15181a" -strokewidth 1)
  if [ "$4" = split ]; then
    args+=(-fill "$2" -draw "rectangle 0,2 7,13" -fill "$3" -draw "rectangle 8,2 15,13"
           -stroke "#0099cb" -draw "line 8,1 8,14")
  else
    args+=(-fill "$2" -draw "rectangle 0,3 6,12" -fill "$3" -draw "rectangle 9,3 15,12")
  fi
  $C 16x16 xc:none "${args[@]}" "icons/drawn/$1.png"
}
sr_icon SRCompare_DisplayType_0 "#d8d8d8" "#5a6066" split
sr_icon SRCompare_DisplayType_1 "#5a6066" "#d8d8d8" split
sr_icon SRCompare_DisplayType_2 "#d8d8d8" "#5a6066" side
sr_icon SRCompare_DisplayType_3 "#5a6066" "#d8d8d8" side

# RAW adjustment module, 16 x 16: the white-balance pipette and the grid switch.
$C 16x16 xc:none -stroke "#15181a" -strokewidth 3 -draw "line 2,13 9,6" \
   -stroke "#d8d8d8" -strokewidth 1 -draw "line 2,13 9,6" \
   -fill "#0099cb" -stroke "#15181a" -draw "roundrectangle 8,2 13,7 2,2" icons/drawn/Pipette.png
$C 16x16 xc:none -fill "#5a6066" -stroke "#15181a" -strokewidth 1 -draw "rectangle 0,0 15,15" \
   -stroke "#d8d8d8" -draw "line 5,1 5,14" -draw "line 10,1 10,14" -draw "line 1,5 14,5" -draw "line 1,10 14,10" \
   icons/drawn/RAWadjust_grid.png

# Section headers, 16 x 16: the arrow that folds a section (up: open, down:
# folded), in the accent colour while the section's settings differ from
# their defaults.
fold_arrow() { # name points colour
  $C 16x16 xc:none -fill "$3" -stroke none -draw "polygon $2" "icons/drawn/$1.png"
}
fold_arrow CollapsableArrowUp "3,10 12,10 7.5,5" "#dedede"
fold_arrow CollapsableArrowDown "3,6 12,6 7.5,11" "#dedede"
fold_arrow CollapsableArrowUp_Changed "3,10 12,10 7.5,5" "#0099cb"
fold_arrow CollapsableArrowDown_Changed "3,6 12,6 7.5,11" "#0099cb"
# The post-processing dock's separator line, 16 x 16.
$C 16x16 xc:none -stroke "#5f5f5f" -strokewidth 1 -draw "line 0,7 15,7" icons/drawn/Separator.png
# The undo button with the number of undo points, 1 to 10 and more than ten.
undo_count() { # name text pointsize
  $C 16x16 xc:none -fill "#0099cb" -stroke "#15181a" -strokewidth 1 -draw "roundrectangle 0,1 15,14 3,3" \
     -fill white -stroke none -font DejaVu-Sans-Bold -pointsize "$3" -gravity center -annotate +0+0 "$2" \
     "icons/drawn/$1.png"
}
for n in $(seq 1 9); do undo_count "UndoLaden$(printf %02d "$n")" "$n" 10; done
undo_count UndoLaden10 10 8
undo_count UndoLaden10p "10+" 6
