#!/bin/sh
# Plays the game against the sample promotion server: starts tools/promo/serve.py on a free
# loopback port serving SITE, points the game at it, and stops the server when the game ends.
# Without python3, without the site, or with PROMO_SERVER=0 the game plays without it (and so
# shows nothing promotional).
#
#   tools/promo/run_with_server.sh SITE GAME [ARGUMENTS...]
site=$1
game=$2
shift 2

if [ "${PROMO_SERVER:-1}" = 0 ] || ! command -v python3 >/dev/null 2>&1 || [ ! -d "$site" ]; then
    exec "$game" "$@"
fi

folder=$(mktemp -d)
python3 "$(dirname "$0")/serve.py" --root "$site" --port 0 --port-file "$folder/port" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$folder"' EXIT
trap 'exit 130' INT TERM

tries=0
while [ ! -s "$folder/port" ] && [ "$tries" -lt 50 ] && kill -0 "$server" 2>/dev/null; do
    sleep 0.1
    tries=$((tries + 1))
done
if [ -s "$folder/port" ]; then
    base="http://127.0.0.1:$(cat "$folder/port")"
    echo "Sample promotion server on $base"
    "$game" --set "promo.baseUrl=$base" "$@"
else
    echo "The sample promotion server did not start: playing without promotions"
    "$game" "$@"
fi
