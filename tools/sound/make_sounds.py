#!/usr/bin/env python3
"""Synthesises every sound of the salon and writes assets/sounds/<name>.ogg.

Stdlib only (math, wave, struct) plus `sox` for the OGG Vorbis encoding. Deterministic: the
noise comes from a fixed-seed generator of our own, so the same script gives the same sounds.

    python3 tools/sound/make_sounds.py            # writes assets/sounds/*.ogg
    python3 tools/sound/make_sounds.py --wav DIR  # also keeps the WAV files in DIR

The two music loops are rendered as exact whole bars and every note's tail is wrapped round
into the head of the loop, so they repeat without a seam. The shower and dryer loops are made
seamless the same way (their noise is cross-faded over the join, their hums are whole cycles).
"""

import argparse
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100  # the mixer's own rate: nothing is resampled, so the loops stay seamless
PEAK_MUSIC = 0.8
PEAK_EFFECT = 0.8
TAU = 2 * math.pi


# ---------------------------------------------------------------------------------------------
# Building blocks

class Noise:
    """White noise in -1..1 from a 32-bit xorshift: the same on every machine and Python."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12.0)


NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_number(name):
    """'C5', 'F#4', 'Bb3' -> MIDI number (C4 = 60)."""
    letter, rest = name[0], name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTE_INDEX[letter] + shift


def envelope(i, n, attack, release):
    """Linear attack and release (in samples) over a note of n samples."""
    a = min(1.0, i / attack) if attack > 0 else 1.0
    r = min(1.0, (n - i) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def mix_into(buf, start, samples, gain=1.0, wrap=False):
    """Adds samples into buf from index start; with wrap, what runs past the end goes round."""
    n = len(buf)
    for k, s in enumerate(samples):
        i = start + k
        if i >= n:
            if not wrap:
                break
            i %= n
        buf[i] += s * gain


def one_pole_lowpass(samples, cutoff):
    a = math.exp(-TAU * cutoff / RATE)
    y, out = 0.0, []
    for x in samples:
        y = (1 - a) * x + a * y
        out.append(y)
    return out


def one_pole_highpass(samples, cutoff):
    low = one_pole_lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


class Bandpass:
    """RBJ band-pass biquad (constant 0 dB peak); its centre may move from sample to sample."""

    def __init__(self):
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    def step(self, x, centre, q):
        w = TAU * centre / RATE
        alpha = math.sin(w) / (2 * q)
        b0, b2 = alpha, -alpha
        a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
        y = (b0 * x + b2 * self.x2 - a1 * self.y1 - a2 * self.y2) / a0
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


def bandpass(samples, centre, q):
    f = Bandpass()
    return [f.step(x, centre, q) for x in samples]


def soft_clip(samples, drive):
    """Tames the sharp peaks of percussive sounds so they sit as loud as the others."""
    return [math.tanh(drive * x) for x in samples]


def normalise(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def crossfade_loop(samples, loop_seconds, fade_seconds):
    """Makes a seamless loop of loop_seconds from a longer render: the part past the loop's end
    is faded into its head, so the last sample leads straight into the first."""
    n, f = int(round(loop_seconds * RATE)), int(round(fade_seconds * RATE))
    assert len(samples) >= n + f
    out = samples[:n]
    for i in range(f):
        t = i / f
        # Equal-power fade: the tail fades out as the head fades in.
        out[i] = samples[n + i] * math.cos(t * math.pi / 2) + samples[i] * math.sin(t * math.pi / 2)
    return out


# ---------------------------------------------------------------------------------------------
# Instruments (each returns the samples of one note, tail included)

def marimba(freq, seconds, vel):
    """A soft wooden mallet: the fundamental rings, the bright fourth partial dies fast."""
    n = int((seconds + 0.6) * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        body = math.sin(TAU * freq * t) * math.exp(-t * 5.0)
        click = 0.25 * math.sin(TAU * freq * 3.93 * t) * math.exp(-t * 40.0)
        out.append(vel * (body + click) * min(1.0, i / 60))
    return out


def flute(freq, seconds, vel):
    """A gentle flute-like voice: soft attack, light vibrato, a touch of breath."""
    n = int((seconds + 0.12) * RATE)
    held = int(seconds * RATE)
    breath = Noise(int(freq * 1000))
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        vib = 1 + 0.006 * math.sin(TAU * 5.2 * t) * min(1.0, t / 0.25)
        phase += TAU * freq * vib / RATE
        tone = math.sin(phase) + 0.22 * math.sin(2 * phase) + 0.08 * math.sin(3 * phase)
        a = min(1.0, i / (0.035 * RATE))
        r = 1.0 if i < held else max(0.0, 1 - (i - held) / (0.12 * RATE))
        out.append(vel * (tone + 0.05 * breath.next()) * a * r * (1 - 0.15 * min(1.0, t / max(seconds, 0.01))))
    return out


def pluck(freq, seconds, vel):
    """A soft ukulele-like pluck: a few harmonics that fade, upper ones faster."""
    n = int((seconds + 0.3) * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        s = (math.sin(TAU * freq * t) * math.exp(-t * 6)
             + 0.4 * math.sin(TAU * 2 * freq * t) * math.exp(-t * 10)
             + 0.15 * math.sin(TAU * 3 * freq * t) * math.exp(-t * 16))
        out.append(vel * s * min(1.0, i / 80))
    return out


def bass(freq, seconds, vel):
    """A round, soft bass: mostly fundamental, short release."""
    n = int((seconds + 0.08) * RATE)
    held = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        s = math.sin(TAU * freq * t) + 0.25 * math.sin(TAU * 2 * freq * t) * math.exp(-t * 4)
        a = min(1.0, i / 150)
        r = 1.0 if i < held else max(0.0, 1 - (i - held) / (0.08 * RATE))
        out.append(vel * s * a * r * math.exp(-t * 1.2))
    return out


def pad(freqs, seconds, vel):
    """A warm chord pad: slightly detuned sines, slow swell in and out."""
    n = int((seconds + 0.25) * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        for f in freqs:
            s += math.sin(TAU * f * t) + 0.5 * math.sin(TAU * f * 1.004 * t)
        out.append(vel * s / len(freqs) * envelope(i, n, 0.15 * RATE, 0.3 * RATE))
    return out


def shaker(seconds, vel, seed):
    n = int(seconds * RATE)
    noise = Noise(seed)
    raw = [noise.next() for _ in range(n)]
    hi = one_pole_highpass(raw, 5000)
    return [vel * x * math.exp(-i / RATE * 60) for i, x in enumerate(hi)]


# ---------------------------------------------------------------------------------------------
# Music

def parse_line(text):
    """'E5:1 G5:0.5 r:1' -> [(start_beat, beats, note or None)]"""
    out, beat = [], 0.0
    for token in text.split():
        name, length = token.split(":")
        length = float(length)
        out.append((beat, length, None if name == "r" else note_number(name)))
        beat += length
    return out


def render_music(beat_samples, bars, melody, chords, voice, accompany, seed):
    """Renders `bars` 4/4 bars of music as an exact loop (tails wrap into the head)."""
    bar = 4 * beat_samples
    buf = [0.0] * (bars * bar)
    for b, line in enumerate(melody):
        assert abs(sum(x[1] for x in parse_line(line)) - 4) < 1e-9, line
        for beat, length, note in parse_line(line):
            if note is None:
                continue
            start = b * bar + int(round(beat * beat_samples))
            mix_into(buf, start, voice(midi_hz(note), length * beat_samples / RATE, 0.34), wrap=True)
    for b, chord in enumerate(chords):
        accompany(buf, b * bar, beat_samples, [note_number(n) for n in chord.split()], seed + b)
    return buf


def oom_pah(buf, start, beat, notes, seed):
    """Title accompaniment: bass on beats 1 and 3 (root, fifth), soft chord on 2 and 4."""
    root, chord = notes[0], notes[1:]
    sec = beat / RATE
    mix_into(buf, start, bass(midi_hz(root), sec * 0.9, 0.42), wrap=True)
    mix_into(buf, start + 2 * beat, bass(midi_hz(root + 7), sec * 0.9, 0.36), wrap=True)
    for k in (1, 3):
        for n in chord:
            mix_into(buf, start + k * beat, pluck(midi_hz(n), sec * 0.5, 0.09), wrap=True)
    mix_into(buf, start, pad([midi_hz(n) for n in chord], 4 * sec, 0.07), wrap=True)
    for k in range(8):
        if k % 2 == 1:
            mix_into(buf, start + k * beat // 2, shaker(0.08, 0.05, seed * 31 + k), wrap=True)


def strum_arpeggio(buf, start, beat, notes, seed):
    """Level accompaniment: plucked eighth-note arpeggio, bass on 1 and 3, shaker offbeats."""
    root, chord = notes[0], notes[1:]
    sec = beat / RATE
    pattern = [chord[0], chord[1], chord[2], chord[1], chord[0] + 12, chord[2], chord[1], chord[2]]
    for k, n in enumerate(pattern):
        mix_into(buf, start + k * beat // 2, pluck(midi_hz(n), sec * 0.45, 0.12), wrap=True)
    mix_into(buf, start, bass(midi_hz(root), sec * 1.6, 0.45), wrap=True)
    mix_into(buf, start + 2 * beat, bass(midi_hz(root), sec * 0.7, 0.38), wrap=True)
    mix_into(buf, start + 3 * beat, bass(midi_hz(root + 7), sec * 0.7, 0.32), wrap=True)
    for k in range(8):
        if k % 2 == 1:
            mix_into(buf, start + k * beat // 2, shaker(0.07, 0.06, seed * 17 + k), wrap=True)


def title_music():
    """bg1: a light marimba tune in C major, 120 beats a minute, eight bars (16 s)."""
    melody = [
        "E5:1 G5:1 A5:0.5 G5:0.5 E5:1",
        "C5:1 E5:1 D5:2",
        "F5:1 A5:1 G5:0.5 F5:0.5 E5:1",
        "D5:1 E5:0.5 F5:0.5 G5:2",
        "E5:1 G5:1 C6:1 B5:0.5 A5:0.5",
        "A5:1 G5:1 E5:2",
        "F5:0.5 G5:0.5 A5:1 G5:0.5 F5:0.5 E5:1",
        "D5:1 F5:1 E5:1 D5:1",
    ]
    # Root (bass) first, then the chord tones.
    chords = ["C3 C4 E4 G4", "A2 A3 C4 E4", "F2 F3 A3 C4", "G2 G3 B3 D4",
              "C3 C4 E4 G4", "A2 A3 C4 E4", "F2 F3 A3 C4", "G2 G3 B3 F4"]
    return render_music(22050, 8, melody, chords, marimba, oom_pah, 100)


def level_music():
    """bg: a bouncier flute tune in G major over plucked arpeggios, ~132 beats a minute, eight
    bars (about 14.5 s)."""
    melody = [
        "B4:0.5 D5:0.5 G5:1 F#5:0.5 E5:0.5 D5:1",
        "E5:0.5 G5:0.5 B5:1 A5:1 G5:1",
        "E5:1 G5:0.5 E5:0.5 C5:1 E5:1",
        "D5:1.5 E5:0.5 F#5:1 A5:1",
        "B5:1 A5:0.5 G5:0.5 D5:1 G5:1",
        "G5:0.5 F#5:0.5 E5:1 B4:1 E5:1",
        "C5:0.5 E5:0.5 G5:1 A5:1 G5:0.5 E5:0.5",
        "F#5:1 E5:1 D5:1 r:1",
    ]
    chords = ["G2 G3 B3 D4", "E2 E3 G3 B3", "C3 C4 E4 G4", "D3 D4 F#4 A4",
              "G2 G3 B3 D4", "E2 E3 G3 B3", "C3 C4 E4 G4", "D3 D4 F#4 C5"]
    return render_music(20000, 8, melody, chords, flute, strum_arpeggio, 200)


# ---------------------------------------------------------------------------------------------
# Effects

def btns():
    """Hover: a soft, high blip that rises a little."""
    n = int(0.09 * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        phase += TAU * (950 + 450 * t) / RATE
        out.append(math.sin(phase) * math.sin(math.pi * t) ** 1.5)
    return out


def btn():
    """Click: a round pop, lower and fuller than the hover blip."""
    n = int(0.14 * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = 330 + 520 * (1 - math.exp(-t * 90))
        phase += TAU * f / RATE
        tone = math.sin(phase) + 0.3 * math.sin(2 * phase)
        out.append(tone * math.exp(-t * 32) * min(1.0, i / 40))
    return out


def snip(seed):
    """One scissor snip: a crisp noise tick and a short metal ring."""
    n = int(0.12 * RATE)
    noise = Noise(seed)
    raw = one_pole_highpass([noise.next() for _ in range(n)], 2500)
    out = []
    for i, x in enumerate(raw):
        t = i / RATE
        ring = 0.35 * (math.sin(TAU * 3150 * t) + 0.7 * math.sin(TAU * 4730 * t)) * math.exp(-t * 55)
        out.append(x * math.exp(-t * 120) * 1.4 + ring)
    return out


def cutting():
    out = silence(0.42)
    mix_into(out, 0, snip(11))
    mix_into(out, int(0.2 * RATE), snip(12), 0.9)
    return out


def spray():
    """A short 'psst': hiss that swells and fades, with a soft push at the start."""
    n = int(0.42 * RATE)
    noise = Noise(21)
    hiss = bandpass([noise.next() for _ in range(n)], 5200, 0.8)
    out = []
    for i, x in enumerate(hiss):
        t = i / RATE
        env = min(1.0, t / 0.03) * (1.0 if t < 0.2 else max(0.0, 1 - (t - 0.2) / 0.22))
        push = 0.4 * math.sin(TAU * 140 * t) * math.exp(-t * 40)
        out.append(x * env + push)
    return out


def voiced(pitch_at, seconds, formants, vel_at, seed, vibrato=5.5):
    """A little synthetic voice: harmonics of a gliding pitch weighted by vowel formants."""
    n = int(seconds * RATE)
    breath = Noise(seed)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f0 = pitch_at(t) * (1 + 0.012 * math.sin(TAU * vibrato * t))
        phase += TAU * f0 / RATE
        s = 0.0
        for h in range(1, 9):
            fh = h * f0
            w = sum(g / (1 + ((fh - fc) / bw) ** 2) for fc, bw, g in formants)
            s += w * math.sin(h * phase) / h ** 0.5
        out.append((s + 0.02 * breath.next()) * vel_at(t))
    return out


def cry():
    """A small sad 'waah': the pitch lifts, then sighs downward; soft, never shrill."""
    seconds = 1.05

    def pitch(t):
        if t < 0.18:
            return 430 + 110 * (t / 0.18)
        return 540 - 190 * ((t - 0.18) / (seconds - 0.18)) ** 1.2

    def level(t):
        a = min(1.0, t / 0.06)
        r = max(0.0, 1 - max(0.0, t - 0.75) / 0.3)
        return a * r * (1 - 0.25 * math.sin(math.pi * min(1.0, t / 0.18)))

    # The 'w' turns into an open 'aa': first formant opens from 400 Hz to 800 Hz.
    formants = [(780, 160, 1.0), (1200, 200, 0.55), (2600, 300, 0.12)]
    return voiced(pitch, seconds, formants, level, 31, vibrato=6.5)


def laugh():
    """A happy giggle: five quick 'hee' syllables bouncing in pitch."""
    out = silence(0.95)
    bounces = [(0.00, 760), (0.15, 880), (0.30, 800), (0.45, 930), (0.62, 840)]
    formants = [(420, 120, 0.8), (2200, 300, 0.6), (3000, 300, 0.2)]
    for k, (start, top) in enumerate(bounces):
        length = 0.11 if k < 4 else 0.2

        def pitch(t, top=top, length=length):
            return top * (1 - 0.18 * t / length)

        def level(t, length=length):
            return math.sin(math.pi * min(1.0, t / length)) ** 0.8

        at = int(start * RATE)
        mix_into(out, at, voiced(pitch, length, formants, level, 40 + k, vibrato=9))
        # The breathy 'h' that starts each 'hee'.
        breath = Noise(140 + k)
        h = bandpass([breath.next() for _ in range(int(0.03 * RATE))], 1800, 1.2)
        mix_into(out, at, [x * math.exp(-i / RATE * 90) for i, x in enumerate(h)], 1.2)
    return out


def one_clap(seed):
    """A hand clap: three fast bursts of band-limited noise and a short room tail."""
    n = int(0.16 * RATE)
    noise = Noise(seed)
    raw = bandpass([noise.next() for _ in range(n)], 1400, 0.9)
    out = []
    for i, x in enumerate(raw):
        t = i / RATE
        bursts = sum(math.exp(-max(0.0, t - d) * 300) * (t >= d) for d in (0.0, 0.009, 0.018))
        out.append(x * (0.6 * bursts + math.exp(-t * 28) * (t >= 0.018)))
    return out


def clap():
    out = silence(1.2)
    for k, start in enumerate((0.0, 0.27, 0.54, 0.81)):
        mix_into(out, int(start * RATE), one_clap(50 + k), 1.0 - 0.08 * k)
    return out


def shower():
    """Running water: a soft hiss with a gentle wash of droplets, looping every second."""
    total = 1.25
    n = int(total * RATE)
    noise, drops = Noise(61), Noise(62)
    hiss = one_pole_lowpass(one_pole_highpass([noise.next() for _ in range(n)], 700), 6500)
    out = [0.6 * x for x in hiss]
    # Droplets: tiny high pings at fixed pseudo-random places.
    t = 0.0
    while t < total - 0.05:
        f = 2600 + 1800 * (drops.next() + 1) / 2
        start = int(t * RATE)
        ping = [0.12 * math.sin(TAU * f * i / RATE) * math.exp(-i / RATE * 160) for i in range(int(0.03 * RATE))]
        mix_into(out, start, ping)
        t += 0.035 + 0.05 * (drops.next() + 1) / 2
    return crossfade_loop(out, 1.0, 0.25)


def dryer():
    """A hair dryer: an airy rush over a low motor hum, looping every second.

    The hum's frequencies are whole numbers of hertz and the loop lasts one second, so the
    hum repeats exactly; the air is noise cross-faded over the join."""
    n = int(1.3 * RATE)
    noise = Noise(71)
    air = one_pole_lowpass(one_pole_highpass([noise.next() for _ in range(n)], 300), 2800)
    air = crossfade_loop(air, 1.0, 0.3)
    out = []
    for i in range(RATE):
        t = i / RATE
        hum = (0.35 * math.sin(TAU * 118 * t) + 0.18 * math.sin(TAU * 236 * t)
               + 0.08 * math.sin(TAU * 354 * t) + 0.05 * math.sin(TAU * 944 * t))
        wobble = 1 + 0.06 * math.sin(TAU * 4 * t)
        out.append(0.75 * air[i] * wobble + hum)
    return out


def bell(freq, seconds, vel):
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        s = (math.sin(TAU * freq * t) * math.exp(-t * 3.2)
             + 0.35 * math.sin(TAU * freq * 2.76 * t) * math.exp(-t * 7)
             + 0.15 * math.sin(TAU * freq * 5.4 * t) * math.exp(-t * 14))
        out.append(vel * s * min(1.0, i / 30))
    return out


def finish():
    """A bright chime: a rising C major arpeggio of bells."""
    out = silence(1.4)
    for k, name in enumerate(("C6", "E6", "G6", "C7")):
        start = int(k * 0.09 * RATE)
        mix_into(out, start, bell(midi_hz(note_number(name)), 1.4 - k * 0.09, 0.9 - 0.1 * k))
    fade = int(0.1 * RATE)
    for i in range(fade):
        out[-1 - i] *= i / fade
    return out


def towel():
    """A soft whoosh: noise through a band that sweeps up and back down."""
    seconds = 0.55
    n = int(seconds * RATE)
    noise = Noise(81)
    f = Bandpass()
    out = []
    for i in range(n):
        t = i / n
        centre = 450 + 1300 * math.sin(math.pi * t) ** 2
        env = math.sin(math.pi * t) ** 2
        out.append(f.step(noise.next(), centre, 1.3) * env)
    return out


def drop():
    """A little plop: a short tone whose pitch jumps up, as a drop does."""
    n = int(0.26 * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        freq = 320 + 900 * (1 - math.exp(-t * 45))
        phase += TAU * freq / RATE
        out.append(math.sin(phase) * math.exp(-t * 22) * min(1.0, i / 50))
    return out


# ---------------------------------------------------------------------------------------------
# Output

MUSIC = ("bg1", "bg")

SOUNDS = {
    "bg1": (title_music, PEAK_MUSIC),
    "bg": (level_music, PEAK_MUSIC),
    "btns": (btns, PEAK_EFFECT * 0.7),
    "btn": (btn, PEAK_EFFECT * 0.8),
    "cutting": (lambda: soft_clip(normalise(cutting(), 1.0), 3.0), PEAK_EFFECT * 0.85),
    "spray": (spray, PEAK_EFFECT * 0.8),
    "cry": (cry, PEAK_EFFECT * 0.8),
    "laugh": (laugh, PEAK_EFFECT * 0.8),
    "clap": (lambda: soft_clip(normalise(clap(), 1.0), 3.0), PEAK_EFFECT * 0.85),
    "shower": (shower, PEAK_EFFECT * 0.6),
    "dryer": (dryer, PEAK_EFFECT * 0.6),
    "finish": (finish, PEAK_EFFECT * 0.8),
    "towel": (towel, PEAK_EFFECT * 0.8),
    "drop": (drop, PEAK_EFFECT * 0.8),
}


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def encode_ogg(wav_path, ogg_path):
    # Quality 2 (about 64 kbit/s mono) is plenty for these soft sounds and keeps the files small;
    # -R fixes the stream serial number, so the same input gives the same file.
    subprocess.run(["sox", "-q", "-R", wav_path, "-C", "2", ogg_path], check=True)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.path.join(root, "assets", "sounds"))
    parser.add_argument("--wav", help="keep the WAV files in this folder")
    parser.add_argument("names", nargs="*", help="only these sounds")
    args = parser.parse_args()
    if not shutil.which("sox"):
        sys.exit("make_sounds: sox is needed for the OGG encoding")
    os.makedirs(args.out, exist_ok=True)
    work = args.wav or tempfile.mkdtemp(prefix="salon-sounds-")
    os.makedirs(work, exist_ok=True)
    try:
        for name, (make, peak) in SOUNDS.items():
            if args.names and name not in args.names:
                continue
            samples = normalise(make(), peak)
            if name not in MUSIC and len(samples) >= 1.5 * RATE:
                sys.exit(f"make_sounds: {name} lasts {len(samples) / RATE:.2f} s; effects stay under 1.5 s")
            wav = os.path.join(work, name + ".wav")
            write_wav(wav, samples)
            encode_ogg(wav, os.path.join(args.out, name + ".ogg"))
            print(f"{name:8s} {len(samples) / RATE:6.3f} s  peak {max(abs(s) for s in samples):.2f}")
    finally:
        if not args.wav:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
