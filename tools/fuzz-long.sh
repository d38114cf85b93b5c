#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each (default 3600), one after another, from the seeds and
# what earlier runs found (build/fuzz/fuzz-corpus). Stops at the first target that fails, leaving
# the crashing input in build/fuzz/crashes/TARGET. Prints each target's final statistics.
#   tools/fuzz-long.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-3600}
shift || true
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-4}"
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(content_reader_fuzz settings_reader_fuzz store_reader_fuzz
                                     automation_line_fuzz sound_decoder_fuzz image_decoder_fuzz
                                     feed_parser_fuzz)
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/fuzz-corpus/$t" "build/fuzz/crashes/$t"
  extra=()
  [ "$t" = sound_decoder_fuzz ] && extra=(build/fuzz/content/sounds)
  echo "== $t for ${seconds}s"
  "build/fuzz/tests/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build/fuzz/crashes/$t/" \
    "build/fuzz/fuzz-corpus/$t" "tests/fuzz/corpus/$t" "${extra[@]}" 2>&1 |
    grep -E '^(#[0-9]+.*DONE|stat::|==[0-9]+==ERROR|SUMMARY|fuzz invariant)' || true
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "$t failed: see build/fuzz/crashes/$t" >&2; exit 1; }
done
