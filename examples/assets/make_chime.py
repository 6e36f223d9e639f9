#!/usr/bin/env python3
# Makes the sound that examples/sound_button.bas plays: chime.wav, a short two-tone bell
# (16-bit mono PCM at 22050 Hz, under half a second). Run it from anywhere; it writes beside itself.
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
RATE = 22050
SECONDS = 0.45


def sample(t):
    # Two partials a fifth apart, each fading out; a 5 ms attack avoids a click.
    attack = min(1.0, t / 0.005)
    a = math.sin(2 * math.pi * 880 * t) * math.exp(-t * 7)
    b = math.sin(2 * math.pi * 1320 * t) * math.exp(-t * 11) * 0.6
    return attack * (a + b) / 1.6


frames = int(RATE * SECONDS)
data = b"".join(struct.pack("<h", int(20000 * sample(k / RATE))) for k in range(frames))
header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
header += b"data" + struct.pack("<I", len(data))
with open(os.path.join(HERE, "chime.wav"), "wb") as f:
    f.write(header + data)
