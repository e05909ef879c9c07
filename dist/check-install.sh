#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that a desktop finds the program:
# the binary, its menu entry (valid, pointing at the binary and the icon, and taking the
# files and folders a file manager opens with it) and the icon in every hicolor size; the
# translations of the windows; and lumora-make with its manual page.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/lumora"
test -x "$prefix/bin/lumora-make"
test -s "$prefix/share/man/man1/lumora-make.1"
desktop="$prefix/share/applications/lumora.desktop"
# Files and folders chosen in a file manager ("Open With") reach the program's command line.
grep -qx 'Exec=lumora %F' "$desktop"
grep -qx 'MimeType=image/jpeg;image/bmp;inode/directory;' "$desktop"
grep -qx 'Icon=lumora' "$desktop"
grep -qx 'Categories=Graphics;Photography;' "$desktop"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi
test -s "$prefix/share/icons/hicolor/scalable/apps/lumora.svg"
for size in 16 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/lumora.png"
  # The PNG header holds the width and height as big-endian 32-bit numbers at bytes 16-23.
  [ "$(od -An -tu4 --endian=big -j16 -N8 "$png" | xargs)" = "$size $size" ] ||
    { echo "$png is not ${size}x${size}" >&2; exit 1; }
done
for language in en sk; do test -s "$prefix/share/lumora/translations/lumora_$language.qm"; done
echo "install tree complete"
