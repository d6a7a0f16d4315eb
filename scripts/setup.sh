#!/bin/sh
# Installs the Debian packages the build, the tests and the benchmarks need.
# Runs as root, or through sudo when not root. Does nothing when all are present.
set -e
PACKAGES="g++ cmake ninja-build ccache mold pkg-config make libsqlite3-dev libpcre2-dev
libcurl4-openssl-dev libssl-dev zlib1g-dev libzstd-dev liblzma-dev libbz2-dev qt6-base-dev qt6-base-dev-tools libqt6svg6 libqscintilla2-qt6-dev libgl-dev
libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev python3 python3-lxml gzip zstd xz-utils bzip2 time cron sqlite3 xvfb xauth desktop-file-utils librsvg2-bin appstream dpkg-dev file
libpq-dev postgresql"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
