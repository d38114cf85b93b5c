#!/usr/bin/env bash
# Fails, naming the files, when running every art generator (tools/art/*_gen.py) does not give
# back content/ byte for byte. The generators run on a temporary copy of the tree, so the
# working tree is never touched.
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/content"
cp -R tools "$scratch/tools"
cp -R content/symbols "$scratch/content/symbols"
for generator in "$scratch"/tools/art/*_gen.py; do
    (cd "$scratch/tools/art" && python3 "$(basename "$generator")") || {
        echo "check-art: $(basename "$generator") failed" >&2
        exit 1
    }
done
if ! diff -rq content/symbols "$scratch/content/symbols" >/dev/null; then
    echo "regenerating the art from tools/art differs from content/symbols (rerun the generators and commit their output):" >&2
    diff -rq content/symbols "$scratch/content/symbols" | sed 's/^/  /' >&2
    exit 1
fi
