#!/usr/bin/env bash
# Generates every sound asset of the game into OUTDIR as NAME.ogg (44.1 kHz OGG Vorbis):
# the voice lines with festival, the effects and the music with synth.py, all finished with sox.
# Usage: make_sounds.sh OUTDIR   (PYTHON overrides the interpreter, python3 by default)
set -euo pipefail

out=${1:?usage: make_sounds.sh OUTDIR}
here=$(cd "$(dirname "$0")" && pwd)
python=${PYTHON:-python3}

# The speaking voice: festival's HTS voice "slt", a natural young woman's voice, raised by
# `pitch` cents and slowed to `tempo` with sox, so that it sounds bright and unhurried.
pitch=250
tempo=0.75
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

# festival speaks TEXT into OUT at 44.1 kHz, raised by CENTS and played at TEMPO (same pitch).
say() { # say TEXT OUT CENTS TEMPO
  printf '%s\n' "$1" | text2wave -eval '(voice_cmu_us_slt_arctic_hts)' -o "$2.tts.wav"
  sox_ "$2.tts.wav" -r 44100 "$2" pitch "$3" tempo -s "$4"
}

# festival's stressed syllables peak well above the rest of a line; a gentle, fast compressor on
# the loudest few dB lets every line reach the same loudness under the peak ceiling.
tame="compand 0.001,0.04 -18,-18,0,-10 0 0 0.001"

# Voice shaping: trim the silence at both ends, take off the rumble and the hiss at the top, warm
# the low mids, and add a small room so the line does not sound dry.
shape_voice() { # shape_voice IN OUT
  sox_ "$1" -r 44100 "$work/shaped.wav" \
    silence 1 0.005 -50d reverse silence 1 0.005 -50d reverse \
    highpass 100 lowpass 7500 bass +2 220 treble -1 4500 \
    gain -6 reverb 18 50 35 100 8 \
    silence 1 0.005 -55d reverse silence 1 0.005 -55d reverse
  sox_ "$work/shaped.wav" "$work/faded.wav" fade h 0.004 0 0.04 $tame
  level_to "$work/faded.wav" "$2" "$voice_rms"
}

speak() { # speak NAME "TEXT"
  say "$2" "$work/$1.raw.wav" "$pitch" "$tempo"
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
             highpass 100 lowpass 7500 reverse fade h 0.03 reverse)
say "Hurray!" "$work/h0.wav" 350 0.8
sox_ "$work/h0.wav" -r 44100 "$work/h0.t.wav" "${voice_chain[@]}" remix 1 1
mix=(-v 0.5 "$work/h0.t.wav")
friends=( # cents tempo delay gain left right text: the same voice raised or lowered, so it
          # sounds like other children and grown-ups joining in
  "600 0.85 0.06 -5 0.8 0.4 Hurray!"
  "-150 0.9 0.11 -7 0.4 0.8 Hurray!"
  "800 1.0 0.30 -11 0.9 0.3 Yay!"
  "100 1.0 0.42 -12 0.3 0.9 Yay!"
  "1000 1.0 0.52 -13 0.6 0.6 Yay!"
)
for i in "${!friends[@]}"; do
  read -r cents speed delay gain left right text <<<"${friends[$i]}"
  say "$text" "$work/f$i.wav" "$cents" "$speed"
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
sox_ "$work/hfaded.wav" "$work/htamed.wav" $tame
level_to "$work/htamed.wav" "$work/Hurray.wav" "$voice_rms"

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
