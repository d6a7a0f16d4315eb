#!/bin/sh
# Starts the program: the main window when a display is available, otherwise the bundled
# example from the command line: examples/orders.xml into the SQLite database
# examples/orders.db, whose table examples/orders.sql creates first.
BUILD=${1:-build}
case "$BUILD" in /*) ;; *) BUILD="$(pwd)/$BUILD" ;; esac
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
  exec "$BUILD/src/ui/pentravisor"
fi
CLI="$BUILD/src/pentravisor-cli"
"$CLI" --version || exit 2
# The example's paths are relative to its folder.
cd "$(dirname "$0")/../examples" || exit 2
# A logon opens existing databases only; an empty file is an empty SQLite database.
[ -f orders.db ] || : > orders.db
"$CLI" dest_sql=orders.sql sqlite_database=orders.db logfile=orders.log || exit $?
"$CLI" session=orders.xif logfile=orders.log
code=$?
if command -v sqlite3 >/dev/null; then
  echo "Rows in table orders: $(sqlite3 orders.db 'SELECT COUNT(*) FROM orders')"
fi
echo "Database: $(pwd)/orders.db (table orders)"
echo "Log: $(pwd)/orders.log"
exit $code
