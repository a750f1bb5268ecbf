#!/usr/bin/env bash
# Draws the sample pictures that ship in pict/ (ImageMagick 6): scenes, patterns and numbered art of every shape.
#
# Usage: bash tools/samples/make-samples.sh [output folder, default assets/pict]
# The set covers what the game's fitting has to handle: landscape and portrait, smaller than the 400 × 400
# frame (the background shows around them) and several megapixels, ".jpg" and ".bmp". Fixed seeds keep the
# output the same from run to run.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/assets/pict}
mkdir -p "$out"
cd "$out"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

# 1. Sunset over the sea, landscape 800 × 600 JPEG: sky gradient, sun, striped sea, an island with a palm.
convert -size 800x360 gradient:'#1d2b6b'-'#ff9a3c' \
  \( -size 800x240 gradient:'#1b4f8a'-'#062040' \) -append \
  -fill '#ffe27a' -draw 'circle 560,300 560,230' \
  -fill '#1d4f8a' -draw 'rectangle 0,360 800,600' \
  -stroke '#f7c873' -strokewidth 3 \
  -draw 'line 480,380 640,380' -draw 'line 500,400 620,400' -draw 'line 520,425 600,425' \
  -draw 'line 535,455 585,455' -draw 'line 548,490 572,490' \
  -stroke none -fill '#2b1d12' -draw 'ellipse 190,372 150,26 180,360' \
  -stroke '#2b1d12' -strokewidth 9 -fill none -draw 'bezier 190,360 200,300 180,240 215,190' \
  -stroke none -fill '#1e3d1a' \
  -draw 'ellipse 215,190 80,16 190,350' -draw 'ellipse 215,190 80,16 10,170' \
  -draw 'ellipse 215,190 60,14 120,240' -draw 'ellipse 215,190 60,14 300,60' \
  -fill '#ffffff' -draw 'circle 90,80 90,82' -draw 'circle 300,50 300,52' -draw 'circle 700,40 700,42' \
  -quality 90 sunset_island.jpg

# 2. Numbered tiles, small 300 × 300 BMP: a colourful 4 × 4 board with the numbers 1 to 16.
args=()
colours=(e6194b f58231 ffe119 bfef45 3cb44b 42d4f4 4363d8 911eb4 f032e6 a9a9a9 fabed4 ffd8b1 aaffc3 dcbeff 9a6324 800000)
for i in $(seq 0 15); do
  x=$(( (i % 4) * 75 )); y=$(( (i / 4) * 75 ))
  args+=(-fill "#${colours[$i]}" -draw "roundrectangle $((x+3)),$((y+3)) $((x+71)),$((y+71)) 10,10")
  args+=(-fill white -stroke black -strokewidth 2 -draw "text $((x + (i < 9 ? 26 : 14))),$((y + 52)) '$((i + 1))'")
  args+=(-stroke none)
done
convert -size 300x300 xc:'#202020' -font "$font" -pointsize 36 "${args[@]}" -type TrueColor BMP3:number_tiles.bmp

# 3. Mountains at dawn, portrait 600 × 900 JPEG: layered ridges under a pink sky, a lake with a reflection.
convert -size 600x520 gradient:'#fbd3e9'-'#bb377d' \
  -fill '#6d5a8f' -draw 'polygon 0,520 0,300 90,220 170,280 260,150 350,260 430,190 520,270 600,210 600,520' \
  -fill '#4a3f6b' -draw 'polygon 0,520 0,380 120,300 210,360 300,290 400,370 500,320 600,360 600,520' \
  -fill '#ffffff' -draw 'polygon 240,172 260,150 282,178 270,172 258,182' \
  -fill '#fff4c2' -draw 'circle 140,110 140,70' \
  \( -size 600x380 gradient:'#3b3160'-'#0f0c1f' \) -append \
  -fill '#2a5e3a' -draw 'polygon 0,520 0,470 60,430 130,480 200,440 280,500 380,450 470,490 600,440 600,520' \
  -stroke '#e9b7d4' -strokewidth 2 \
  -draw 'line 100,560 180,560' -draw 'line 120,600 160,600' -draw 'line 360,640 480,640' -draw 'line 390,700 450,700' \
  -quality 88 dawn_mountains.jpg

# 4. A quilt pattern, small portrait 240 × 360 BMP: checks, diamonds and circles in warm colours.
args=()
for row in $(seq 0 8); do
  for col in $(seq 0 5); do
    if (( (row + col) % 2 == 0 )); then c='#c0392b'; else c='#f5d76e'; fi
    args+=(-fill "$c" -draw "rectangle $((col * 40)),$((row * 40)) $((col * 40 + 39)),$((row * 40 + 39))")
  done
done
convert -size 240x360 xc:white "${args[@]}" \
  -fill '#2c3e50' -draw 'polygon 120,20 220,180 120,340 20,180' \
  -fill '#e67e22' -draw 'polygon 120,70 185,180 120,290 55,180' \
  -fill '#ecf0f1' -draw 'circle 120,180 120,135' \
  -fill '#16a085' -draw 'circle 120,180 120,155' \
  -fill '#ecf0f1' -draw 'circle 30,30 30,14' -draw 'circle 210,30 210,14' \
  -draw 'circle 30,330 30,314' -draw 'circle 210,330 210,314' \
  -type TrueColor BMP3:quilt.bmp

# 5. A night city, large 3200 × 2000 JPEG (6.4 megapixels): skyline with lit windows, moon and stars.
windows=()
x=0
for w in 260 180 320 220 280 200 360 240 300 190 310 260; do
  h=$(( 700 + (w * 7 + x) % 900 ))
  top=$(( 2000 - h ))
  windows+=(-fill '#1a1d33' -draw "rectangle $x,$top $((x + w - 10)),2000")
  for wy in $(seq $((top + 40)) 90 1940); do
    for wx in $(seq $((x + 25)) 60 $((x + w - 45))); do
      if (( (wx * 13 + wy * 7) % 5 < 3 )); then
        windows+=(-fill '#ffd866' -draw "rectangle $wx,$wy $((wx + 26)),$((wy + 40))")
      fi
    done
  done
  x=$(( x + w ))
done
convert -size 3200x2000 gradient:'#050818'-'#243a73' \
  -seed 7 \( -size 3200x1200 xc:black +noise Random -channel G -threshold 99.7% -separate +channel \
     -morphology Dilate Disk:1.5 -transparent black \) -geometry +0+0 -composite \
  -fill '#fdf6d8' -draw 'circle 2600,380 2600,220' -fill '#e9e0b8' -draw 'circle 2650,330 2650,300' \
  "${windows[@]}" -quality 82 night_city.jpg

# 6. Hot-air balloons, landscape 640 × 400 BMP: striped balloons over green hills.
convert -size 640x400 gradient:'#8fd3f4'-'#e0f7ff' \
  -fill '#7bc96f' -draw 'ellipse 150,420 320,110 0,360' -fill '#5aa64b' -draw 'ellipse 520,440 300,120 0,360' \
  -fill '#e74c3c' -draw 'ellipse 170,140 60,72 0,360' -fill '#f1c40f' -draw 'ellipse 170,140 24,72 0,360' \
  -fill '#8e5a2b' -draw 'rectangle 155,222 185,246' -stroke '#444444' -draw 'line 125,190 158,222' -draw 'line 215,190 182,222' \
  -stroke none -fill '#9b59b6' -draw 'ellipse 430,110 45,54 0,360' -fill '#ecf0f1' -draw 'ellipse 430,110 16,54 0,360' \
  -fill '#8e5a2b' -draw 'rectangle 419,172 441,190' -stroke '#444444' -draw 'line 398,150 421,172' -draw 'line 462,150 439,172' \
  -stroke none -fill '#3498db' -draw 'ellipse 560,250 28,34 0,360' -fill '#e67e22' -draw 'ellipse 560,250 10,34 0,360' \
  -fill '#ffffff' -draw 'ellipse 300,60 60,18 0,360' -draw 'ellipse 340,70 50,16 0,360' -draw 'ellipse 560,40 50,14 0,360' \
  -type TrueColor BMP3:balloons.bmp

# 7. A number wheel, square 400 × 400 JPEG: twelve coloured slices, each with its number, like a clock face.
args=()
colours=(ff6b6b feca57 48dbfb 1dd1a1 5f27cd ff9ff3 54a0ff 00d2d3 ff9f43 10ac84 ee5253 c8d6e5)
for i in $(seq 0 11); do
  points="200,200"
  for step in $(seq 0 6); do
    a=$(echo "($i * 30 + $step * 5 - 105) * 3.14159265 / 180" | bc -l)
    points+=" $(echo "200 + 180 * c($a)" | bc -l | cut -d. -f1),$(echo "200 + 180 * s($a)" | bc -l | cut -d. -f1)"
  done
  args+=(-fill "#${colours[$i]}" -draw "polygon $points")
  a=$(echo "($i * 30 - 90) * 3.14159265 / 180" | bc -l)
  n=$(( i == 0 ? 12 : i ))
  tx=$(echo "200 + 135 * c($a) - (${#n} * 9)" | bc -l | cut -d. -f1)
  ty=$(echo "200 + 135 * s($a) + 12" | bc -l | cut -d. -f1)
  args+=(-fill white -stroke '#222222' -strokewidth 1 -draw "text $tx,$ty '$n'" -stroke none)
done
convert -size 400x400 radial-gradient:'#ffffff'-'#1e3c72' -font "$font" -pointsize 32 "${args[@]}" \
  -fill '#ffffff' -draw 'circle 200,200 200,130' -fill '#1e3c72' -draw 'circle 200,200 200,190' \
  -stroke '#1e3c72' -strokewidth 8 -draw 'line 200,200 200,112' -draw 'line 200,200 262,200' \
  -quality 90 number_wheel.jpg

ls -l "$out"
