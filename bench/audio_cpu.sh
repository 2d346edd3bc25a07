#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ombrelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Client CPU of the audio layer against GStreamer, on the same eight 60 s stereo recordings
# played together for the same time to a PulseAudio null sink:
#   ours: one ombrelin_audio_bench process playing all eight, looping;
#   GStreamer: eight gst-launch-1.0 playbin processes, one per file (the files outlast the run).
# Prints the CPU seconds (user + system) of each side, their ratio (the aim is <= 0.5), and the
# sound server's CPU during each side.
#
# usage: bench/audio_cpu.sh [BUILD_DIR]   (BUILD_DIR holds bench/ombrelin_audio_bench)
# environment: AUDIO_BENCH_SECONDS (default 20)
# needs: pulseaudio, pulseaudio-utils (parec), sox, gstreamer1.0-tools, gstreamer1.0-plugins-base,
#        gstreamer1.0-plugins-good
set -euo pipefail

build=${1:-build}
seconds=${AUDIO_BENCH_SECONDS:-20}
player=$(realpath "$build/bench/ombrelin_audio_bench")
[[ -x $player ]] || { echo "no $player: build the ombrelin_audio_bench target" >&2; exit 2; }
for tool in pulseaudio pactl sox gst-launch-1.0 gst-inspect-1.0; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 2; }
done

source "$(dirname "$(realpath "$0")")/../tests/e2e/services.sh"
svc_init audio-cpu
export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
client_pids=()
declare -A logs  # each player's output, by PID

echo "generating 8 recordings of 60 s (44.1 kHz stereo, 4 OGG Vorbis + 4 FLAC)..."
files=()
noises=(pinknoise brownnoise whitenoise pinknoise brownnoise whitenoise pinknoise brownnoise)
for i in $(seq 0 7); do
    ext=$([[ $((i % 2)) == 0 ]] && echo ogg || echo flac)
    file=$work/rec$i.$ext
    # Distinct content per file: a noise colour shaped by a slow tremolo at its own rate.
    sox -q -n -r 44100 -c 2 "$file" synth 60 "${noises[$i]}" tremolo "0.$((i + 1))" 60 \
        gain -12
    files+=("$file")
done

start_pulse || { echo "no PulseAudio server" >&2; exit 1; }
gst-inspect-1.0 >/dev/null 2>&1  # build GStreamer's plugin cache outside the measurement

# Measures the processes in client_pids over $seconds, then stops them; sets client_ticks and
# server_ticks.
measure() {
    local server_before pid
    server_before=$(cpu_ticks "$pa_pid")
    sleep "$seconds"
    # A player that failed would measure as next to no CPU and pass for a win: every player must
    # still be running and the sink must carry sound.
    for pid in "${client_pids[@]}"; do
        if ! kill -0 "$pid" 2>/dev/null; then
            local status=0
            wait "$pid" || status=$?
            echo "a player (PID $pid) ended early with exit status $status; its output:" >&2
            cat "${logs[$pid]}" >&2 2>/dev/null || true
            exit 1
        fi
    done
    local rms
    rms=$(rms_of_sink)
    if ! awk -v r="${rms:-0}" -v m="$heard_min" 'BEGIN { exit !(r > m) }'; then
        echo "the sink is silent (RMS ${rms:-none}) while the players run: nothing measured" >&2
        exit 1
    fi
    echo "sink RMS while playing: $rms"
    client_ticks=0
    for pid in "${client_pids[@]}"; do
        client_ticks=$((client_ticks + $(cpu_ticks "$pid")))
    done
    server_ticks=$(($(cpu_ticks "$pa_pid") - server_before))
    for pid in "${client_pids[@]}"; do kill -INT "$pid" 2>/dev/null || true; done
    for pid in "${client_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    client_pids=()
}

echo "playing for $seconds s each..."
ALSOFT_DRIVERS=pulse "$player" $((seconds + 60)) "${files[@]}" >"$work/ours.log" 2>&1 &
client_pids=($!)
track $!
logs[$!]=$work/ours.log
measure
ours=$client_ticks ours_server=$server_ticks

for file in "${files[@]}"; do
    gst-launch-1.0 -q playbin "uri=file://$file" audio-sink=pulsesink \
        >"$work/gst-${file##*/}.log" 2>&1 &
    client_pids+=($!)
    track $!
    logs[$!]=$work/gst-${file##*/}.log
done
measure
gst=$client_ticks gst_server=$server_ticks

echo
printf "%-44s %8s s\n" "audio layer, 1 process, 8 streams:" "$(secs "$ours")"
printf "%-44s %8s s\n" "GStreamer playbin, 8 processes:" "$(secs "$gst")"
printf "%-44s %8s\n" "ratio (audio layer / GStreamer, aim <= 0.5):" \
    "$(ratio "$ours" "$gst")"
printf "%-44s %8s s\n" "sound server during the audio layer:" "$(secs "$ours_server")"
printf "%-44s %8s s\n" "sound server during GStreamer:" "$(secs "$gst_server")"
