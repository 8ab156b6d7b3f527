#!/usr/bin/env bash
# Starts the application; without a display it says how to start it instead of failing in the toolkit.
set -eu
app=$1
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
    echo "No display is available to show the window." >&2
    echo "Start it under a virtual display instead:" >&2
    echo "  xvfb-run -a $app" >&2
    exit 1
fi
exec "$app"
