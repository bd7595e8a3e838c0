# Sourced by the install checks. The build's own record of a real install
# (what its uninstall removes) is kept aside while a check installs into a
# scratch prefix, and put back as it was.
#   keep_install_record BUILD_DIR   then, at the end, restore_install_record
keep_install_record() {
  install_record_build=$1
  install_record_kept=$(mktemp -d)
  local f
  for f in install_manifest.txt install_folders.txt; do
    [ ! -e "$install_record_build/$f" ] || cp -p "$install_record_build/$f" "$install_record_kept/$f"
  done
}
restore_install_record() {
  local f
  for f in install_manifest.txt install_folders.txt; do
    rm -f "$install_record_build/$f"
    [ ! -e "$install_record_kept/$f" ] || cp -p "$install_record_kept/$f" "$install_record_build/$f"
  done
  rm -rf "$install_record_kept"
}
