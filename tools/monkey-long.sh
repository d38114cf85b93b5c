#!/usr/bin/env bash
# Plays the monkey on the release build: seeds 1 to SEEDS (default 10), EVENTS events each
# (default 100000), JOBS seeds at once (default 3). Prints each seed's summary, or its failure
# with the line that replays it; keeps each seed's whole report in build/monkey/seed-N.log and
# exits 1 when a seed failed.
#   tools/monkey-long.sh [EVENTS] [SEEDS]
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-100000}
seeds=${2:-10}
jobs=${JOBS:-3}
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
mkdir -p build/monkey
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy EVENTS=$events
seq 1 "$seeds" | xargs -P "$jobs" -I{} sh -c \
  'build/release/pelloria --monkey {} --events "$EVENTS" >build/monkey/seed-{}.log 2>&1
   echo $? >build/monkey/seed-{}.status'
failed=0
for seed in $(seq 1 "$seeds"); do
  status=$(cat "build/monkey/seed-$seed.status")
  if [ "$status" = 0 ]; then
    cat "build/monkey/seed-$seed.log"
    continue
  fi
  failed=1
  echo "seed $seed failed with status $status (build/monkey/seed-$seed.log):"
  if grep -q '^monkey: replay' "build/monkey/seed-$seed.log"; then
    grep -m1 '^monkey: ' "build/monkey/seed-$seed.log"
    grep '^monkey: replay' "build/monkey/seed-$seed.log"
  else
    # A crash prints no failure: the trace shows the actions up to it.
    tail -n 5 "build/monkey/seed-$seed.log"
    echo "  trace it with PELLORIA_MONKEY_TRACE=1 build/release/pelloria --monkey $seed --events $events"
  fi
done
exit $failed
