#!/usr/bin/env bash
# Writes seed inputs for fuzz_sound_decoders into the folder given (default: ./decoder-corpus):
# small WAV files of every sample width and Ogg Vorbis and Opus files made by the tools.
set -euo pipefail
out=${1:-decoder-corpus}
mkdir -p "$out"
for spec in "8 1 8000" "16 2 44100" "24 1 22050" "32 2 48000"; do
  set -- $spec
  sox -n -b "$1" -c "$2" -r "$3" "$out/tone-$1.wav" synth 0.01 sine 440
done
sox -n -e floating-point -b 32 -c 1 -r 8000 "$out/tone-float.wav" synth 0.01 sine 440
sox -n -r 22050 -c 1 -b 16 "$out/seed.wav" synth 0.1 sine 500
oggenc -Q -q 0 -o "$out/seed.ogg" "$out/seed.wav"
ffmpeg -loglevel error -y -i "$out/seed.wav" -c:a libopus "$out/seed.opus"
rm "$out/seed.wav"
