#!/usr/bin/env bash
# Makes resources/bgm.m4a: two seconds of mono silence as AAC in MP4, the loop that keeps the client running
# in the background. Needs gstreamer1.0-tools, gstreamer1.0-plugins-good (mp4mux) and gstreamer1.0-libav
# (the AAC encoder).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/resources/bgm.m4a}
rate=44100
seconds=2
samples_per_buffer=1024
buffers=$((rate * seconds / samples_per_buffer))
gst-launch-1.0 -q audiotestsrc wave=silence num-buffers="$buffers" samplesperbuffer="$samples_per_buffer" \
  ! "audio/x-raw,rate=$rate,channels=1" ! audioconvert ! avenc_aac ! mp4mux ! filesink location="$out"
echo "wrote $out ($(stat -c %s "$out") bytes)"
