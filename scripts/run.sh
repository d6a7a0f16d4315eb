#!/bin/sh
# Starts the program: the main window when a display is available, otherwise the bundled
# example from the command line.
BUILD=${1:-build}
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
  exec "$BUILD/src/ui/pentravisor"
fi
CLI="$BUILD/src/pentravisor-cli"
"$CLI" --version
if [ -f examples/orders.xif ]; then
  mkdir -p "$BUILD/example"
  cp examples/orders.xif examples/orders.xml "$BUILD/example/"
  "$CLI" session="$BUILD/example/orders.xif" logfile="$BUILD/example/orders.log"
  code=$?
  echo "Log: $BUILD/example/orders.log"
  exit $code
fi
"$CLI" --help
