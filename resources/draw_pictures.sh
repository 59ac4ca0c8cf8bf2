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

# The start-page background, centred in the start information dock.
$C 480x270 xc:none -fill "#52585f" -stroke "#0099cb" -strokewidth 2 -draw "roundrectangle 1,1 478,268 14,14" \
   -fill "#676f77" -stroke none -draw "polygon 40,220 170,70 250,170 300,120 440,220" \
   -fill "#f1e7df" -draw "circle 370,75 370,50" \
   -fill "#dedede" -font DejaVu-Sans-Bold -pointsize 30 -gravity south -annotate +0+12 'Tavorin Vantix' \
   data/images/ostrelback.png
