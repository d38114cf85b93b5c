#!/usr/bin/env bash
# Fails, naming the files, when running every art generator (tools/art/*_gen.py, and the test
# scenes' tests/content/*_gen.py) does not give back content/ and tests/content/ byte for byte. The generators run on a temporary copy of the tree, so the
# working tree is never touched.
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/content"
cp -R tools "$scratch/tools"
cp -R content/symbols "$scratch/content/symbols"
mkdir -p "$scratch/tests"
cp -R tests/content "$scratch/tests/content"
for generator in "$scratch"/tools/art/*_gen.py; do
    (cd "$scratch/tools/art" && python3 "$(basename "$generator")") || {
        echo "check-art: $(basename "$generator") failed" >&2
        exit 1
    }
done
for generator in "$scratch"/tests/content/*_gen.py; do
    python3 "$generator" || {
        echo "check-art: tests/content/$(basename "$generator") failed" >&2
        exit 1
    }
done
status=0
for folder in content/symbols tests/content/symbols; do
    if ! diff -rq "$folder" "$scratch/$folder" >/dev/null; then
        echo "regenerating $folder from its generators differs (rerun them and commit their output):" >&2
        diff -rq "$folder" "$scratch/$folder" | sed 's/^/  /' >&2
        status=1
    fi
done
exit $status
