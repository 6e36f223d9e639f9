#!/usr/bin/env python3
# Makes the pictures and the model that examples/walk.bas loads: six sky box faces, a ground
# tile and a stone texture (24-bit BMP files) and a walking figure (an MD2 model with a
# "stand" and a "walk" animation). Run it from anywhere; it writes beside itself.
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def bmp(name, w, h, pixel):
    row = (w * 3 + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray()
        for x in range(w):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        line += b"\0" * (row - len(line))
        data += line
    head = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(head + info + data)


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


HORIZON, ZENITH = (214, 224, 240), (70, 120, 200)
bmp("sky_top.bmp", 64, 64, lambda x, y: ZENITH)
bmp("sky_bottom.bmp", 64, 64, lambda x, y: (150, 160, 150))
for side in ("left", "right", "front", "back"):
    # The top row of a side face meets the top face; row 63 is the horizon.
    bmp(f"sky_{side}.bmp", 64, 64, lambda x, y: mix(ZENITH, HORIZON, (y / 63) ** 0.7))
bmp("ground.bmp", 64, 64,
    lambda x, y: (96, 140, 72) if ((x // 32) + (y // 32)) % 2 else (120, 164, 88))
bmp("stone.bmp", 32, 32,
    lambda x, y: (150, 140, 125) if (y % 16 == 0 or (x + (y // 16) * 8) % 16 == 0) else (196, 186, 168))


# The figure: boxes for the body, the head, two legs and two arms, 8 corners each.
def box(cx, cy, cz, sx, sy, sz, swing=0.0, pivot_y=None):
    pts = []
    for i in range(8):
        x = cx + (sx / 2 if i & 1 else -sx / 2)
        y = cy + (sy / 2 if i & 2 else -sy / 2)
        z = cz + (sz / 2 if i & 4 else -sz / 2)
        if pivot_y is not None and swing:
            # Swing around the x axis at the hip or shoulder (z forward in the model).
            dy, dz = y - pivot_y, z - cz
            c, s = math.cos(swing), math.sin(swing)
            y, z = pivot_y + dy * c - dz * s, cz + dy * s + dz * c
        pts.append((x, y, z))
    return pts


FACES = [(0, 2, 1), (1, 2, 3), (4, 5, 6), (5, 7, 6), (0, 1, 4), (1, 5, 4),
         (2, 6, 3), (3, 6, 7), (0, 4, 2), (2, 4, 6), (1, 3, 5), (3, 7, 5)]


def figure(phase):
    a = math.sin(phase) * 0.6
    parts = [
        box(0, 1.15, 0, 0.5, 0.7, 0.3),
        box(0, 1.7, 0, 0.3, 0.3, 0.3),
        box(-0.13, 0.4, 0, 0.18, 0.8, 0.18, a, 0.8),
        box(0.13, 0.4, 0, 0.18, 0.8, 0.18, -a, 0.8),
        box(-0.35, 1.1, 0, 0.14, 0.6, 0.14, -a, 1.4),
        box(0.35, 1.1, 0, 0.14, 0.6, 0.14, a, 1.4),
    ]
    return [p for part in parts for p in part]


frames = [("stand1", figure(0)), ("stand2", figure(0))]
frames += [(f"walk{i + 1}", figure(i * math.pi / 2)) for i in range(4)]
nv = len(frames[0][1])
tris = [tuple(v + 8 * k for v in f) for k in range(6) for f in FACES]

# Model coordinates: x right, y forward, z up (the reader turns z up into the scene's y).
def to_md2(p):
    x, y, z = p
    return (x, -z, y)


lo = [min(to_md2(p)[i] for _, f in frames for p in f) for i in range(3)]
hi = [max(to_md2(p)[i] for _, f in frames for p in f) for i in range(3)]
scale = [(hi[i] - lo[i]) / 255 or 1 for i in range(3)]
frame_size = 40 + 4 * nv
ofs_st = 68
ofs_tris = ofs_st + 4
ofs_frames = ofs_tris + 12 * len(tris)
ofs_end = ofs_frames + frame_size * len(frames)
out = bytearray(b"IDP2")
out += struct.pack("<16i", 8, 1, 1, frame_size, 0, nv, 1, len(tris), 0, len(frames), 68, ofs_st, ofs_tris,
                   ofs_frames, ofs_end, ofs_end)
out += struct.pack("<hh", 0, 0)
for t in tris:
    out += struct.pack("<6h", t[0], t[1], t[2], 0, 0, 0)
for name, pts in frames:
    out += struct.pack("<6f", *scale, *lo)
    out += name.encode().ljust(16, b"\0")
    for p in pts:
        q = to_md2(p)
        out += bytes(round((q[i] - lo[i]) / scale[i]) for i in range(3)) + b"\0"
with open(os.path.join(HERE, "walker.md2"), "wb") as f:
    f.write(out)
