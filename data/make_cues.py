#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Synthesizes Numora's three sound cues as short 16-bit mono WAV files.

correct.wav  a rising three-note chime
wrong.wav    a low, soft two-tone buzz
next.wav     a short soft click

Run it again after changing a cue: python3 data/make_cues.py
"""
import math
import os
import struct
import wave

RATE = 22050


def envelope(t, length, attack=0.005, release=0.08):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def tone(freq, length, volume, harmonics=((1, 1.0),), decay=0.0):
    out = []
    for i in range(int(RATE * length)):
        t = i / RATE
        v = sum(a * math.sin(2 * math.pi * freq * h * t) for h, a in harmonics)
        v *= envelope(t, length) * math.exp(-decay * t)
        out.append(volume * v)
    return out


def mix_at(buffer, samples, start):
    first = int(RATE * start)
    need = first + len(samples)
    if len(buffer) < need:
        buffer.extend([0.0] * (need - len(buffer)))
    for i, s in enumerate(samples):
        buffer[first + i] += s


def chime():
    bell = ((1, 1.0), (2, 0.35), (3, 0.12))
    out = []
    for n, freq in enumerate((523.25, 659.25, 783.99)):   # C5, E5, G5
        mix_at(out, tone(freq, 0.35 if n < 2 else 0.5, 0.28, bell, decay=5.0), n * 0.09)
    return out


def buzz():
    rough = ((1, 1.0), (3, 0.3), (5, 0.12))
    out = []
    mix_at(out, tone(196.0, 0.16, 0.3, rough, decay=3.0), 0.0)     # G3
    mix_at(out, tone(146.83, 0.28, 0.3, rough, decay=3.0), 0.17)   # D3
    return out


def click():
    return tone(1318.5, 0.06, 0.3, ((1, 1.0), (2, 0.2)), decay=60.0)


def write(name, samples):
    here = os.path.dirname(os.path.abspath(__file__))
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    frames = b''.join(struct.pack('<h', int(max(-1.0, min(1.0, s * scale)) * 32767))
                      for s in samples)
    with wave.open(os.path.join(here, name), 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


if __name__ == '__main__':
    write('correct.wav', chime())
    write('wrong.wav', buzz())
    write('next.wav', click())
