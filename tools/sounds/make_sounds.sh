#!/usr/bin/env bash
# Generates every sound asset of the game into OUTDIR as NAME.ogg (44.1 kHz OGG Vorbis):
# the voice lines with espeak-ng, the effects and the music with synth.py, all finished with sox.
# Usage: make_sounds.sh OUTDIR   (PYTHON overrides the interpreter, python3 by default)
set -euo pipefail

out=${1:?usage: make_sounds.sh OUTDIR}
here=$(cd "$(dirname "$0")" && pwd)
python=${PYTHON:-python3}

# The speaking voice: espeak-ng's "linda" variant, raised and slowed a little; friendly and clear.
voice=en-us+linda
pitch=68
speed=130
# Every voice line is brought to this RMS level, so no line is louder than another.
voice_rms=0.12

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# -R: sox seeds its generators (dither, the Ogg stream number) the same way on every run.
sox_() { sox -R -V1 "$@"; }

stat_of() { # stat_of FILE FIELD -> the value of a `sox stat` field, e.g. "RMS     amplitude"
  sox -R "$1" -n stat 2>&1 | awk -v f="$2" 'index($0, f) == 1 { print $NF }'
}

level_to() { # level_to IN OUT RMS -> OUT is IN scaled to the given RMS level, its peak kept under -2 dBFS
  local rms top bottom gain
  rms=$(stat_of "$1" "RMS     amplitude")
  top=$(stat_of "$1" "Maximum amplitude")
  bottom=$(stat_of "$1" "Minimum amplitude")
  gain=$(awk -v r="$rms" -v t="$3" -v a="$top" -v b="$bottom" 'BEGIN {
    p = a > -b ? a : -b
    g = 20 * log(t / r) / log(10); cap = 20 * log(0.79 / p) / log(10)
    printf "%.3f", g < cap ? g : cap }')
  sox_ "$1" "$2" gain "$gain"
}

# Voice shaping: trim the silence at both ends, take off espeak's rumble and buzzy top, warm
# the low mids, and add a small room so the line does not sound dry.
shape_voice() { # shape_voice IN OUT
  sox_ "$1" -r 44100 "$work/shaped.wav" \
    silence 1 0.005 -50d reverse silence 1 0.005 -50d reverse \
    highpass 110 lowpass 6000 lowpass 6000 bass +2 220 treble -3 4500 \
    gain -6 reverb 18 50 35 100 8 \
    silence 1 0.005 -55d reverse silence 1 0.005 -55d reverse
  sox_ "$work/shaped.wav" "$work/faded.wav" fade h 0.004 0 0.04
  level_to "$work/faded.wav" "$2" "$voice_rms"
}

speak() { # speak NAME "TEXT"
  espeak-ng -v "$voice" -p "$pitch" -s "$speed" -a 80 -w "$work/$1.raw.wav" "$2"
  shape_voice "$work/$1.raw.wav" "$work/$1.wav"
}

# The synthesised sounds run in the background while the voices are spoken.
pids=()
for s in music shower sparkle dry pop click cheer; do
  "$python" "$here/synth.py" "$s" "$work/$s.syn.wav" &
  pids+=($!)
done

speak Ilikeit "I like it!"
speak ILoveit "I love it!"
speak LetsDressup "Let's dress up!"
speak Muchbetter "Much better!"
speak Perfect "Perfect!"
speak Fantastic "Fantastic!"

# "Hurray": the main voice in the middle, friends around it joining a moment later with
# "Hurray!" and "Yay!", and the crowd's cheer (synth.py) underneath.
voice_chain=(silence 1 0.005 -50d reverse silence 1 0.005 -50d reverse
             highpass 110 lowpass 6000 lowpass 6000 reverse fade h 0.03 reverse)
espeak-ng -v "$voice" -p 80 -s 125 -a 80 -w "$work/h0.wav" "Hurray!"
sox_ "$work/h0.wav" -r 44100 "$work/h0.t.wav" "${voice_chain[@]}" remix 1 1
mix=(-v 0.5 "$work/h0.t.wav")
friends=( # voice pitch speed delay gain left right text
  "en-us+f3 85 135 0.06 -5 0.8 0.4 Hurray!"
  "en-us+zac 45 130 0.11 -7 0.4 0.8 Hurray!"
  "en-us+f4 90 150 0.30 -11 0.9 0.3 Yay!"
  "en-us+zac 70 150 0.42 -12 0.3 0.9 Yay!"
  "en-us+f2 95 150 0.52 -13 0.6 0.6 Yay!"
)
for i in "${!friends[@]}"; do
  read -r v p s delay gain left right text <<<"${friends[$i]}"
  espeak-ng -v "$v" -p "$p" -s "$s" -a 60 -w "$work/f$i.wav" "$text"
  sox_ "$work/f$i.wav" -r 44100 "$work/f$i.t.wav" "${voice_chain[@]}" \
    remix "1v$left" "1v$right" pad "$delay" gain "$gain"
  mix+=(-v 0.5 "$work/f$i.t.wav")
done

for pid in "${pids[@]}"; do
  wait "$pid"
done

sox_ -m "${mix[@]}" "$work/hvoices.wav"
sox_ -m -v 1 "$work/hvoices.wav" -v 0.3 "$work/cheer.syn.wav" "$work/hmix.wav" \
  treble -2 4500 reverb 20 50 40 100 8 trim 0 1.7 reverse silence 1 0.005 -50d reverse
sox_ "$work/hmix.wav" "$work/hfaded.wav" fade h 0.004 0 0.15
level_to "$work/hfaded.wav" "$work/Hurray.wav" "$voice_rms"

# The effects and the music keep the levels that synth.py mastered them at.
mv "$work/click.syn.wav" "$work/Click.wav"
mv "$work/sparkle.syn.wav" "$work/Sparkle.wav"
mv "$work/pop.syn.wav" "$work/Pop.wav"
mv "$work/dry.syn.wav" "$work/Dry.wav"
mv "$work/shower.syn.wav" "$work/Shower.wav"
mv "$work/music.syn.wav" "$work/Music.wav"

assets=(Sparkle Hurray Click Shower Pop Dry Ilikeit ILoveit LetsDressup Muchbetter Perfect Fantastic Music)
for name in "${assets[@]}"; do
  sox_ "$work/$name.wav" -C 3 "$work/$name.ogg"
done
# Moved in only once every asset is made, so a failed run leaves no half-new set behind.
for name in "${assets[@]}"; do
  mv -f "$work/$name.ogg" "$out/$name.ogg"
done
