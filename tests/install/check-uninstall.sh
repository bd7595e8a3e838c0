#!/usr/bin/env bash
# Installs the build where a desktop looks for it and uninstalls it again,
# as a user into ~/.local and as an administrator into /usr/local: the entry
# is offered for BMP files, the default viewer of each type stays what it
# was, and the uninstall leaves every file, folder and cache as it found
# them. /usr/local is a scratch one of Debian's shape, mounted over the real
# one in a mount namespace of its own, so that the machine's stays untouched.
#   check-uninstall.sh BUILD_DIR APP_ID
set -euo pipefail
build=$(readlink -f "$1")
id=$2
types=(image/bmp image/x-bmp image/x-ms-bmp)

if [ "${3:-}" != "--in-namespace" ]; then
  scratch=$(mktemp -d)
  source "$(dirname "$0")/install-record.sh"
  keep_install_record "$build"
  trap 'restore_install_record; rm -rf "$scratch"' EXIT
  # As root a mount namespace is enough; others map themselves to root in a
  # user namespace to mount in it.
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(-r)
  unshare -m "${as_root[@]}" true ||
    { echo "FAILED: no mount namespace (unshare -m ${as_root[*]}) for the scratch /usr/local"; exit 1; }
  unshare -m "${as_root[@]}" bash "$0" "$build" "$id" --in-namespace "$scratch" || exit 1
  exit 0
fi
scratch=$4
source "$(dirname "$0")/../support/failures.sh"

# Other viewers, each in a system folder of its own below the prefixes, so
# that each type has a default whatever this machine has installed, and the
# second only when chosen.
for viewer in other-viewer admin-viewer; do
  mkdir -p "$scratch/$viewer/applications"
  cat >"$scratch/$viewer/applications/$viewer.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=$viewer
Exec=true %F
MimeType=$(printf '%s;' "${types[@]}")
EOF
  update-desktop-database "$scratch/$viewer/applications"
done

# What is under the folder, with each file's bytes and each link's target.
snapshot() { # folder
  (cd "$1" && find . -printf '%y %m %p -> %l\n' | sort && find . -type f -exec md5sum {} + | sort)
}
# Each type's first line, "Default application for ...", from the whole answer:
# head would close the pipe on gio, which pipefail reads as a failure.
defaults() {
  local type answer
  for type in "${types[@]}"; do
    answer=$(LC_ALL=C gio mime "$type")
    echo "${answer%%$'\n'*}"
  done
}

# One install and uninstall as a desktop session sees them, in the
# environment the caller exports; the one who installs may have a home of
# their own.
round_trip() { # name, prefix, folder to compare[, installer's home]
  local name=$1 prefix=$2 watched=$3 installer=${4:-$HOME} before defaults_before handlers
  local failed=$failures
  before=$(snapshot "$watched")
  defaults_before=$(defaults)
  HOME=$installer cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log"; fail "$name: the install failed"; return; }
  if [ -n "${install_twice:-}" ]; then
    HOME=$installer cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
      { cat "$scratch/install.log"; fail "$name: the second install failed"; return; }
  fi
  [ -z "${users_file:-}" ] || echo "the user's own" >"$users_file"
  # Read whole first, for the same reason.
  handlers=$(PATH="$prefix/bin:$PATH" gio mime image/bmp)
  grep -q "^	$id.desktop$" <<<"$handlers" ||
    fail "$name: once installed, gio mime image/bmp does not offer $id.desktop: $handlers"
  [ "$(PATH="$prefix/bin:$PATH" defaults)" = "$defaults_before" ] ||
    fail "$name: the defaults were
$defaults_before
and once installed are
$(PATH="$prefix/bin:$PATH" defaults)"
  HOME=$installer cmake --build "$build" --target uninstall >"$scratch/uninstall.log" 2>&1 ||
    { cat "$scratch/uninstall.log"; fail "$name: the uninstall failed"; return; }
  if [ -n "${users_file:-}" ]; then
    [ -f "$users_file" ] ||
      fail "$name: the uninstall took $users_file, the user's own, from a folder the install made"
    # The user's file and the folders it kept, which the comparison would show.
    rm -f "$users_file"
    local folder
    folder=$(dirname "$users_file")
    while [ "$folder" != "$watched" ] && rmdir "$folder" 2>/dev/null; do folder=$(dirname "$folder"); done
  fi
  diff <(echo "$before") <(snapshot "$watched") >"$scratch/diff" ||
    fail "$name: the uninstall left $watched changed (< before, > after):
$(cat "$scratch/diff")"
  grep -rl "$id" "$watched" 2>/dev/null && fail "$name: the files above still name $id"
  handlers=$(PATH="$prefix/bin:$PATH" gio mime image/bmp)
  grep -q "$id" <<<"$handlers" && fail "$name: once uninstalled, gio mime still offers it: $handlers"
  [ "$(defaults)" = "$defaults_before" ] || fail "$name: once uninstalled, the defaults are $(defaults)"
  [ $failures -gt $failed ] ||
    echo "$name: offered once installed, the defaults kept, nothing left once uninstalled"
}

# A user's session: the home's folders first, then the system's.
unset XDG_DATA_HOME XDG_CONFIG_HOME
export XDG_DATA_DIRS=/usr/local/share:$scratch/other-viewer:$scratch/admin-viewer:/usr/share

# 1. A new user's empty home, installed into twice, as a program rebuilt is
#    installed again, and given meanwhile a hidden file of the user's own in
#    a folder the install made, which the uninstall must leave with its
#    folders.
export HOME=$scratch/empty-home
mkdir "$HOME"
install_twice=1 users_file=$HOME/.local/bin/.own-tool round_trip "an empty home" "$HOME/.local" "$HOME"

# 2. A home that has a ~/.local/bin of its own already and associations of
#    its own, without a default among them.
export HOME=$scratch/used-home
mkdir -p "$HOME/.local/bin" "$HOME/.local/share/applications"
printf '[Added Associations]\ntext/plain=other-viewer.desktop;\n' \
  >"$HOME/.local/share/applications/mimeapps.list"
round_trip "a used home" "$HOME/.local" "$HOME"

# 3. /usr/local as Debian lays it out, holding another program's entry, the
#    cache that names it and a default of the administrator's: the install
#    adds to both and the uninstall must give them back byte for byte.
#    The administrator who installs has chosen a default of their own, which
#    must not become every user's; the user here has none.
mount -t tmpfs velmora-scratch /usr/local
mkdir -p /usr/local/{bin,etc,games,include,lib,sbin,share/man,src}
ln -s share/man /usr/local/man
mkdir /usr/local/share/applications
cat >/usr/local/share/applications/local-tool.desktop <<EOF
[Desktop Entry]
Type=Application
Name=Local Tool
Exec=true %F
MimeType=text/plain;
EOF
printf '[Default Applications]\ntext/plain=local-tool.desktop;\n' >/usr/local/share/applications/mimeapps.list
update-desktop-database /usr/local/share/applications
mkdir -p "$scratch/admin/.config"
printf '[Default Applications]\nimage/bmp=admin-viewer.desktop;\n' >"$scratch/admin/.config/mimeapps.list"
export HOME=$scratch/system-user
mkdir "$HOME"
round_trip "/usr/local" /usr/local /usr/local "$scratch/admin"

exit $((failures > 0))
