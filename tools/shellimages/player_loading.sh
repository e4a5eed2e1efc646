#!/bin/bash
# The player's loading animation: a ring whose bright head turns once a second, on a transparent
# 300x300 ground (GIF keeps one level of transparency, so the tail fades in grey). Run from the
# source folder after a change: bash tools/shellimages/player_loading.sh
set -euo pipefail
out=${1:-OrvaMain/local/images/player/player_loading.gif}
ring='between(hypot(X-150,Y-150),34,42)'
tail='(0.15+0.85*mod(atan2(Y-150,X-150)+4*PI-2*PI*N/12,2*PI)/(2*PI))'
ffmpeg -loglevel error -y -f lavfi -i "color=black@0:s=300x300:r=12:d=1,format=rgba" \
  -filter_complex "geq=r='255*${tail}':g='255*${tail}':b='255*${tail}':a='if(${ring},255,0)',split[a][b];[a]palettegen=reserve_transparent=1[p];[b][p]paletteuse=alpha_threshold=128" \
  -loop 0 "$out"
