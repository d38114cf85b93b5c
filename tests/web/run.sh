#!/usr/bin/env bash
# The `web` test: builds the browser version (warm caches keep this short) and plays it in
# headless Chromium (web_test.js). Skips, saying why, when Emscripten, Chromium or the npm
# driver are not to be had.
# usage: run.sh SOURCE_DIR NATIVE_BUILD_DIR
set -euo pipefail
source_dir="$1"
native="$2"
skip() { echo "SKIPPED: $1"; exit 77; }
command -v emcc >/dev/null || skip "Emscripten (emcc) is not installed: tools/install-deps.sh installs it"
chromium="${CHROMIUM:-$(command -v chromium || true)}"
[ -n "$chromium" ] || skip "Chromium is not installed: tools/install-deps.sh installs it"
command -v node >/dev/null || skip "node is not installed"

# The browser driver lives in the build tree, installed once by npm.
driver="$source_dir/build/web-node"
if [ ! -f "$driver/node_modules/puppeteer-core/package.json" ]; then
  mkdir -p "$driver"
  npm install --prefix "$driver" --no-audit --no-fund --silent puppeteer-core@24 >/dev/null 2>&1 ||
    skip "puppeteer-core could not be installed from npm (offline?)"
fi

started=$(date +%s)
NATIVE_BUILD="$native" "$source_dir/tools/web/build.sh" 4 >"$native/web-build.log" 2>&1 || {
  tail -40 "$native/web-build.log"
  echo "the web build failed (log: $native/web-build.log)"
  exit 1
}
echo "web build: $(( $(date +%s) - started )) s"

# The desktop build's pictures of the same screens, and where the cases touch.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
"$native/pelloria" --headless --demo --out "$work/shots" >/dev/null
# Each query's answer is kept under the name before it.
python3 - "$native/pelloria" "$work/layout.json" <<'PY'
import json, subprocess, sys
script = [
    ({"cmd": "skipSplash"}, None), ({"cmd": "advance", "seconds": 1}, None),
    ({"cmd": "query", "path": "TitleScreen/btnStart"}, "start"),
    ({"cmd": "query", "path": "TitleScreen/rateButton"}, "rate"),
    ({"cmd": "click", "path": "TitleScreen/rateButton"}, None), ({"cmd": "advance", "seconds": 0.5}, None),
    ({"cmd": "query", "path": "MainMenu/ratePop/rate"}, "rateYes"),
    ({"cmd": "click", "path": "MainMenu/ratePop/later"}, None),
    ({"cmd": "click", "path": "TitleScreen/btnStart"}, None), ({"cmd": "advance", "seconds": 4.5}, None),
    # The strip's card nearest the centre (the swipe starts on its left edge), and the first.
    ({"cmd": "query", "path": "LevelSelect/mcLevelSelectChar/Makeup"}, "centreCard"),
    ({"cmd": "query", "path": "LevelSelect/mcLevelSelectChar/Dressup"}, "firstStation"),
]
lines = "".join(json.dumps(command) + "\n" for command, _ in script)
out = subprocess.run([sys.argv[1], "--automation"], input=lines, capture_output=True, text=True, check=True).stdout
layout = {"firstStationShot": "12_station_Dressup.png"}
for (command, name), line in zip(script, out.splitlines()):
    answer = json.loads(line)
    if not answer.get("ok"):
        sys.exit(f"automation: {command}: {answer}")
    if name:
        layout[name] = answer["bounds"]
json.dump(layout, open(sys.argv[2], "w"))
PY
# A failed comparison leaves the page's picture beside the build log.
WEB_TEST_OUT="$native" NODE_PATH="$driver/node_modules" CHROMIUM="$chromium" node "$source_dir/tests/web/web_test.js" \
  "$source_dir/build/web" "$work/shots" "$work/layout.json"
