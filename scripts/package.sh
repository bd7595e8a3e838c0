#!/usr/bin/env bash
# Builds the Debian package from the tree with Debian's own tools into
# build-deb/: velmora_<version>_<arch>.deb, its debug symbols apart in
# velmora-dbgsym_<version>_<arch>.deb, the source package (.dsc and its
# tarball), the .changes and .buildinfo of both builds, and lintian's verdict
# on all of them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --package
out=build-deb
version=$(dpkg-parsechangelog -S Version)
src="$out/src/velmora-$version"
rm -rf "$out"
mkdir -p "$src"
# The tree as committed and as changed here, without build folders.
git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$src"
(cd "$src" && dpkg-buildpackage -b --no-sign -j"$(nproc)" >../build.log 2>&1) ||
  { tail -40 "$out/src/build.log"; exit 1; }
# The source package too, as a distribution would take it.
(cd "$src" && dpkg-buildpackage -S --no-sign >../source.log 2>&1) ||
  { tail -40 "$out/src/source.log"; exit 1; }
# The .changes and .buildinfo files beside the files they list, so that
# lintian, debsign and dput take them where they are.
mv "$out"/src/*.deb "$out"/src/*.dsc "$out"/src/*.tar.* "$out"/src/*.buildinfo "$out"/src/*.changes "$out/"
rm -rf "$out/src/velmora-$version"
lintian --fail-on error,warning --info --display-level ">=warning" "$out"/*.changes
ls "$out"/*.deb "$out"/*.dsc "$out"/*.changes
echo "Install with: sudo apt install ./$out/velmora_${version}_$(dpkg --print-architecture).deb"
