#!/bin/sh
# Runs the test program (second argument) beside a keyring daemon (first argument) in the
# current session bus, with a home and runtime folder of its own that it removes afterwards.
set -e
scratch=$(mktemp -d)
trap 'kill "$keyring" 2>/dev/null; rm -rf "$scratch"' EXIT
export HOME="$scratch" XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf 'test-unlock' | "$1" --unlock --components=secrets --foreground >/dev/null 2>&1 &
keyring=$!
sleep 1
QEL_SECRET_SERVICE=1 "$2"
