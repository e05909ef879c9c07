#!/usr/bin/env bash
# Makes the Debian package of the build in a temporary folder and checks its dependencies:
# the linked libraries carry the versions the build needs (found by dpkg-shlibdeps), and Qt's
# platform plugins, loaded at run time, are named as well.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
deb=("$out"/lumora_*.deb)
depends=$(dpkg-deb -f "${deb[0]}" Depends)
echo "Depends: $depends"
# Package names as extended regular expressions.
for package in libc6 'libstdc\+\+6' libjpeg62-turbo libheif1 libexiv2-27 libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -Eq "(^|, )$package \(>= [^)]+\)" <<<"$depends" ||
    { echo "$package is missing or has no version" >&2; exit 1; }
done
grep -Eq "(^|, )qt6-qpa-plugins(,|$)" <<<"$depends" || { echo "qt6-qpa-plugins is missing" >&2; exit 1; }
# Qt's TIFF and WebP readers, which it loads at run time.
grep -Eq "(^|, )qt6-image-formats-plugins(,|$)" <<<"$depends" ||
  { echo "qt6-image-formats-plugins is missing" >&2; exit 1; }
