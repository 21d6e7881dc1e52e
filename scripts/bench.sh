#!/usr/bin/env bash
# The control panel against a bare 800 x 500 Win32 window built the same way (the win64 preset), side by
# side in one run under Wine and Xvfb: start-up to the first visible window, resident memory, idle CPU
# and wake-ups over 30 s with the device plugged (the emulated chip) and unplugged, and how long a poll
# tick holds up the window's thread. Prints a table with the ratios, ready for the README.
#   scripts/bench.sh [--runs N] [--idle SECONDS] [--settle SECONDS] [--blocking SECONDS]
# With --soak MINUTES it runs the long check instead: the panel's pages switched and the emulated device
# unplugged and plugged for that long, with the panel's resident memory at the start, after the first
# round, half-way and at the end (the test suite never runs it: it takes as long as it is told).
#   scripts/bench.sh --soak MINUTES [--settle SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh >/dev/null
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j2 --target TonvioApp tonvio_standin_sdk TonvioChipTool tonvio_bare_window \
      tonvio_bench_probe tonvio_panel_driver >/dev/null

build=build/win64
/usr/bin/python3 tests/bench/bench.py \
  --programs "$build/panel/TonvioApp.exe" "$build/emulator/dll/DLLQZ_Tonvio48xx_x32.dll" \
             "$build/emulator/tool/TonvioChipTool.exe" "$build/tests/wine/bench/tonvio_bare_window.exe" \
             "$build/tests/wine/bench/tonvio_bench_probe.exe" "$build/tests/wine/e2e/tonvio_panel_driver.exe" \
  --kit oem/kit --work "$build/bench-work" --build-name "win64 preset: RelWithDebInfo, MinGW-w64 x86_64, static" \
  "$@"
