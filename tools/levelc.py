#!/usr/bin/env python3
"""Level compiler: turns a text layout (.lvl) into a level picture (PNG) and
its text record (.txt). Standard library only.

Layout file:
    # comment lines (before the header only)
    { ...JSON header... }
    ---
    map rows, the top row of the picture first

Header keys: "scale" (pixels per map character, default 4), "legend" (extra
characters: {"q": [r, g, b]}), "record" (the text record, written out as the
.txt: theme, weather, cameraFollow, helpMePos, helpMeDirH, helpMeDirV,
tutorID, weight, rescuer, sufferer, helicopter, traps).

"helpMePos": "sufferer" in the record places the help sign's arrow just over
the sufferer as the opening's camera shows it (the game camera of
data/Camera.json and data/Terrain.json on a 9:16 screen) and turns the bubble
toward the middle of the screen: helpMeDirH and helpMeDirV are written too.

Map characters (red, green, blue of every pixel of the character's block):
    ~  water                 (0, 0, 0)      height 3, no ground
    1  lowest bank           (0, 30, 0)     height 4
    2  bank                  (0, 60, 0)     height 5
    3  upper bank            (0, 90, 0)     height 6
    .  ground to paint       (0, 120, 0)    height 7
    #  road                  (0, 150, 0)    height 8
    x  unpaintable ground    (90, 120, 0)
    R  rescuer on road       (240, 150, 0)  two separate R blocks needed
    H  helicopter on road    (140, 150, 0)
    S  sufferer on road      (190, 150, 0)
    O  rock on ground        (255, 120, 0)  unpaintable
    D  gem on ground         (250, 120, 0)
    C  coin on ground        (170, 120, 0)
    K  key on ground         (100, 120, 0)
    a..i  goal 1..9 (road)   (0, 255 - 10 * n, 0): goal 1 has the highest green
    T  trap on ground        (0, 120, 255)  matched to "traps" sorted by x
    t  trap on water         (0, 0, 255)
    P  "pos" point, ground   (0, 120, 127)  indexed by x order (posIdx0..3)
    p  "pos" point, water    (0, 0, 127)
    *  curve point           (0, 120, 160)
    E  curve point end       (0, 120, 220)
    +  curve point cross     (0, 120, 200)

Usage: levelc.py LAYOUT.lvl OUT.png OUT.txt [--report]
Exit status 1 with a message on any error (unknown character, ragged rows,
a colour outside 0..255, a header that is not JSON).
"""
import json
import math
import os
import struct
import sys
import zlib

BASE_LEGEND = {
    '~': (0, 0, 0), '1': (0, 30, 0), '2': (0, 60, 0), '3': (0, 90, 0),
    '.': (0, 120, 0), '#': (0, 150, 0), 'x': (90, 120, 0),
    'R': (240, 150, 0), 'H': (140, 150, 0), 'S': (190, 150, 0),
    'O': (255, 120, 0), 'D': (250, 120, 0), 'C': (170, 120, 0), 'K': (100, 120, 0),
    'T': (0, 120, 255), 't': (0, 0, 255), 'P': (0, 120, 127), 'p': (0, 0, 127),
    '*': (0, 120, 160), 'E': (0, 120, 220), '+': (0, 120, 200),
}
for n, ch in enumerate('abcdefghi', start=1):
    BASE_LEGEND[ch] = (0, 255 - 10 * (n - 1), 0)

RED_TYPES = {240: 'rescuer', 140: 'helicopter', 190: 'sufferer', 255: 'rock', 250: 'diamond', 170: 'coin', 100: 'key'}
BLUE_TYPES = {255: 'trap', 127: 'pos', 160: 'curvePoint', 220: 'curvePointEnd', 200: 'curvePointCross'}
MAX_SIZE = 1024


class LevelError(Exception):
    pass


def parse(text):
    """Returns (header dict, list of map rows, top first)."""
    lines = text.splitlines()
    try:
        sep = next(i for i, l in enumerate(lines) if l.strip() == '---')
    except StopIteration:
        raise LevelError("missing the '---' line between header and map")
    head = '\n'.join(l for l in lines[:sep] if not l.lstrip().startswith('#'))
    try:
        header = json.loads(head) if head.strip() else {}
    except json.JSONDecodeError as e:
        raise LevelError(f"header is not JSON: {e}")
    if not isinstance(header, dict):
        raise LevelError("header must be a JSON object")
    rows = [l.rstrip('\n').rstrip() for l in lines[sep + 1:]]
    while rows and not rows[-1]:
        rows.pop()
    if not rows:
        raise LevelError("empty map")
    width = len(rows[0])
    for i, r in enumerate(rows):
        if len(r) != width:
            raise LevelError(f"map row {i + 1} has {len(r)} characters, the first has {width}")
    return header, rows


def legend_of(header):
    legend = dict(BASE_LEGEND)
    for ch, rgb in header.get('legend', {}).items():
        if len(ch) != 1 or not isinstance(rgb, list) or len(rgb) != 3 or \
                not all(isinstance(v, int) and 0 <= v <= 255 for v in rgb):
            raise LevelError(f"legend entry {ch!r}: want one character and [r, g, b] in 0..255")
        legend[ch] = tuple(rgb)
    return legend


def rasterize(header, rows):
    """Pixels as a list of rows, row 0 = bottom of the picture; each pixel (r, g, b)."""
    scale = header.get('scale', 4)
    if not isinstance(scale, int) or scale < 1 or scale > 16:
        raise LevelError("scale must be a whole number from 1 to 16")
    legend = legend_of(header)
    h, w = len(rows) * scale, len(rows[0]) * scale
    if w > MAX_SIZE or h > MAX_SIZE:
        raise LevelError(f"picture {w} x {h} is larger than {MAX_SIZE} x {MAX_SIZE}")
    pix = []
    for y in range(h):
        row = rows[len(rows) - 1 - y // scale]  # map's last row is picture row 0
        out = []
        for ch in row:
            if ch not in legend:
                raise LevelError(f"unknown map character {ch!r}")
            out.extend([legend[ch]] * scale)
        pix.append(out)
    return pix


def png_bytes(pix):
    """RGBA8 PNG, top row first in the file (pix row 0 is the bottom)."""
    h, w = len(pix), len(pix[0])
    raw = bytearray()
    for y in range(h - 1, -1, -1):
        raw.append(0)
        for r, g, b in pix[y]:
            raw.extend((r, g, b, 255))

    def chunk(kind, data):
        c = struct.pack('>I', len(data)) + kind + data
        return c + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def lumps(pix):
    """Lumps per channel as the game scans them: (type, minX, maxX, minY, maxY, first colour)."""
    h, w = len(pix), len(pix[0])
    kinds = [lambda c: RED_TYPES.get(c[0]), lambda c: 'goal' if c[1] >= 151 else None,
             lambda c: BLUE_TYPES.get(c[2])]
    out = []
    for kind in kinds:
        seen = [[False] * w for _ in range(h)]
        for y in range(h):
            for x in range(w):
                t = kind(pix[y][x])
                if seen[y][x] or t is None:
                    seen[y][x] = True
                    continue
                b = [x, x, y, y]
                stack = [(x, y)]
                seen[y][x] = True
                while stack:
                    px, py = stack.pop()
                    b = [min(b[0], px), max(b[1], px), min(b[2], py), max(b[3], py)]
                    for nx, ny in ((px + 1, py), (px - 1, py), (px, py + 1), (px, py - 1)):
                        if 0 <= nx < w and 0 <= ny < h and not seen[ny][nx] and kind(pix[ny][nx]) == t:
                            seen[ny][nx] = True
                            stack.append((nx, ny))
                out.append((t, b[0], b[1], b[2], b[3], pix[y][x]))
    return out


def layer_count(pix):
    best = 0
    for row in pix:
        for _, g, _ in row:
            if 1 <= g <= 150:
                best = max(best, 6 - g // 30)
    return best


def check(header, pix):
    """Problems that make the level unplayable; returns a list of texts."""
    found = lumps(pix)
    count = lambda t: sum(1 for l in found if l[0] == t)
    problems = []
    if count('rescuer') != 2:
        problems.append(f"want exactly 2 rescuer lumps, found {count('rescuer')}")
    for t in ('sufferer', 'helicopter'):
        if count(t) != 1:
            problems.append(f"want exactly 1 {t} lump, found {count(t)}")
    n = layer_count(pix)
    if not 1 <= n <= 5:
        problems.append(f"layer count {n} outside 1..5")
    traps = header.get('record', {}).get('traps', [])
    if count('trap') != len(traps):
        problems.append(f"{count('trap')} trap lumps but {len(traps)} trap records")
    return problems


DATA_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data')
# The game camera: pitch and vertical field of view (degrees), the canvas the
# help sign is placed on (canvas units, matching the screen's width).
CAMERA_PITCH, CAMERA_FOV = 60.0, 45.0
CANVAS_W, CANVAS_H = 1080.0, 1920.0
# The framing of the opening: an ordinary level looks at (width / 2, 0,
# depth * 0.4); a long stage's sign shows while it looks at (8, 0, 11.5).
LOOK_DEPTH, LONG_LOOK_X, LONG_LOOK_Z = 0.4, 8.0, 11.5
FRAMED_W, FRAMED_D = 16.0, 28.8
SIGN_ABOVE = 40.0  # canvas units between the sufferer and the arrow's tip


def read_json(name, default):
    try:
        with open(os.path.join(DATA_DIR, name), encoding='utf-8') as f:
            return json.load(f)
    except (OSError, ValueError):
        return default


def help_sign(record, pix):
    """The help sign's canvas point over the sufferer and its directions."""
    terrain = read_json('Terrain.json', {})
    camera = read_json('Camera.json', {})
    cell = terrain.get('quadScale', 0.8) / terrain.get('gridNumPerQuad', 6)
    block = terrain.get('quadScale', 0.8)
    n = terrain.get('gridNumPerQuad', 6)
    offset = camera.get('offset', [0, 38, -22])
    min_scale = camera.get('minOffsetScale', 1.0)
    sufferer = next(l for l in lumps(pix) if l[0] == 'sufferer')
    sx = (sufferer[1] + sufferer[2] + 1) * 0.5 * cell
    sz = (sufferer[3] + sufferer[4] + 1) * 0.5 * cell
    width = math.ceil(len(pix[0]) / n) * block
    depth = math.ceil(len(pix) / n) * block
    if record.get('cameraFollow') == 2:
        look, scale = (LONG_LOOK_X, 0.0, LONG_LOOK_Z), 1.0
    else:
        look = (width * 0.5, 0.0, depth * LOOK_DEPTH)
        scale = max(min_scale, width / FRAMED_W, depth / FRAMED_D)
    eye = [look[i] + offset[i] * scale for i in range(3)]
    a = math.radians(CAMERA_PITCH)
    forward, up = (0.0, -math.sin(a), math.cos(a)), (0.0, math.cos(a), math.sin(a))
    d = (sx - eye[0], -eye[1], sz - eye[2])
    along = sum(d[i] * forward[i] for i in range(3))
    t = math.tan(math.radians(CAMERA_FOV * 0.5))
    x = d[0] / (along * t * (CANVAS_W / CANVAS_H)) * CANVAS_W * 0.5
    y = sum(d[i] * up[i] for i in range(3)) / (along * t) * CANVAS_H * 0.5 + SIGN_ABOVE
    return {'x': round(x), 'y': round(y)}, (-1 if x > 150 else 1), (-1 if y > 350 else 1)


def compile_level(text):
    header, rows = parse(text)
    pix = rasterize(header, rows)
    problems = check(header, pix)
    if problems:
        raise LevelError('; '.join(problems))
    record = dict(header.get('record', {}))
    if record.get('helpMePos') == 'sufferer':
        record['helpMePos'], record['helpMeDirH'], record['helpMeDirV'] = help_sign(record, pix)
    return png_bytes(pix), json.dumps(record, indent=4) + '\n', pix


def main(argv):
    if len(argv) < 4:
        print(__doc__.split('\n\n')[0] + '\nusage: levelc.py LAYOUT.lvl OUT.png OUT.txt [--report]', file=sys.stderr)
        return 2
    try:
        with open(argv[1], encoding='utf-8') as f:
            png, txt, pix = compile_level(f.read())
    except (OSError, LevelError) as e:
        print(f"{argv[1]}: {e}", file=sys.stderr)
        return 1
    with open(argv[2], 'wb') as f:
        f.write(png)
    with open(argv[3], 'w', encoding='utf-8') as f:
        f.write(txt)
    if '--report' in argv:
        print(f"{argv[1]}: {len(pix[0])} x {len(pix)} pixels, {layer_count(pix)} layers")
        for t, x0, x1, y0, y1, c in lumps(pix):
            print(f"  {t:16s} x {x0}..{x1} y {y0}..{y1} colour {c}")
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
