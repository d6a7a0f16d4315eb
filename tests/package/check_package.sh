#!/bin/sh
# Builds the Debian package into a temporary folder, unpacks it, and checks what a user
# gets: both programs start from the unpacked tree, the manual pages and the folder watch's
# systemd user unit are there, every link and picture of the help pages resolves, and the
# desktop entry and metadata validate.
# Usage: check_package.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/package/pentravisor_*_amd64.deb)
dpkg-deb -x "$deb" "$work/root"
root="$work/root/usr"

"$root/bin/pentravisor-cli" --version
QT_QPA_PLATFORM=offscreen "$root/bin/pentravisor" --version
for page in pentravisor pentravisor-cli; do
  zcat "$root/share/man/man1/$page.1.gz" | grep -q '^\.TH '"$page"' 1' || { echo "no manual page $page(1)"; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q libsqlite3 || { echo "no dependencies from dpkg-shlibdeps"; exit 1; }
# Debian looks for these two in the folder named after the package.
for doc in copyright changelog.gz; do
  test -f "$root/share/doc/pentravisor/$doc" || { echo "no /usr/share/doc/pentravisor/$doc"; exit 1; }
done

grep -q '^ExecStart=pentravisor-cli "session=/%I" watch=yes' "$root/lib/systemd/user/pentravisor-watch@.service" ||
  { echo "no systemd user unit pentravisor-watch@.service running the folder watch"; exit 1; }

python3 "$(dirname "$0")/check_help_links.py" "$root/share/pentravisor/help"

desktop-file-validate "$root/share/applications/pentravisor.desktop"
test -f "$root/share/icons/hicolor/scalable/apps/pentravisor.svg"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$root/share/metainfo/com.corvanti.Pentravisor.metainfo.xml"
fi
echo "package ok: $(basename "$deb")"
