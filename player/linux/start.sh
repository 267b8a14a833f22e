#!/bin/sh
# Starts the game with the player beside this script. The export writes the game's names into
# the two lines below; the player reads its game from this folder.
COMPANY_NAME="Quelvarine Studio"
GAME_NAME="Quelvarine Game"

here=$(dirname -- "$(readlink -f -- "$0")")

# The Debian packages the player was built against, when this system has dpkg to ask.
missing=""
if command -v dpkg-query > /dev/null 2>&1 && [ -r "$here/debian-packages.txt" ]; then
  # shellcheck disable=SC2016 # the fields are dpkg-query's, not the shell's
  installed=$(xargs dpkg-query -W -f='${Package} ${db:Status-Status}\n' < "$here/debian-packages.txt" 2> /dev/null)
  while read -r package; do
    [ -n "$package" ] || continue
    printf '%s\n' "$installed" | grep -qx "$package installed" || missing="$missing $package"
  done < "$here/debian-packages.txt"
fi
if [ -n "$missing" ]; then
  printf '%s of %s needs these packages:%s\n' "$GAME_NAME" "$COMPANY_NAME" "$missing" >&2
  printf 'Install them with: sudo apt-get install%s\n' "$missing" >&2
  exit 1
fi
exec "$here/qelplayer" "$@"
