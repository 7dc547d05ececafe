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
tutorID, weight, rescuer, sufferer, helicopter, traps; and for `verify
--strict` only: "needs", a list of meat, cave, raft, fight that the level's
idea needs, and "variant", true or the number of the level whose island
outline it shares on purpose).

"hintRoad" is no header key: compiling writes it into the record of a level
without a tutorial from the level's solution script beside the layout (the
strokes of its "world" points, points on a straight run left out), and the
game's hint button draws it as a ghost line to trace.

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

Usage:
    levelc.py LAYOUT.lvl OUT.png OUT.txt [--report]   compile one layout
    levelc.py --check LAYOUT.lvl...                   check layouts and their scripts
    levelc.py new LAYOUT.lvl [--theme N] [--size WxH] a new layout to start from
    levelc.py points LAYOUT.lvl                       world points of the markers
    levelc.py naive LAYOUT.lvl OUT.json               the straight road as a script (from 1 s;
                                                      a long stage's from 4 s, after its opening)
    levelc.py table SRC_DIR TABLE.json                add new layouts to the level table
Options of all: --data DIR (the data folder; default the checkout's data/).

A level with a tutorial (record "tutorID" 0 or more) needs its finger
animations in the data folder's Tutorials.json ("animations"): the one
named by the id and each one the id's moments and painting hints play;
--check fails a level that lacks one.

A level's scripts lie beside its layout: LevelN.solution.json (must win) and
LevelN.naive.json (the road a new player paints first; must not win on a
puzzle level); `rescue-isle verify` plays them.

Exit status 1 with a message on any error (unknown character, ragged rows,
a colour outside 0..255, a header that is not JSON, a missing team,
sufferer or helicopter, ...); 2 on a bad command line.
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
DEFAULT_DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data')

# Keys the game reads from a text record.
RECORD_KEYS = {'tutorID', 'weight', 'weather', 'cameraFollow', 'helpMePos', 'helpMeDirH', 'helpMeDirV', 'theme',
               'ocean', 'oceanScale', 'oceanFoam', 'oceanTex', 'helicopter', 'rescuer', 'sufferer', 'traps'}
# Keys `verify --strict` reads: what the level's idea needs, and the level
# whose island outline it shares on purpose.
VERIFY_KEYS = {'needs', 'variant'}
NEEDS = ('meat', 'cave', 'raft', 'fight')
# Trap record types that place something (any case).
TRAP_TYPES = {'vulcano', 'steam', 'tornado', 'beast', 'hunter', 'meat', 'shark', 'fruit', 'monkey', 'tako',
              'cave', 'raft', 'mermaid', 'bomb', 'swirl', 'skull', 'fire', 'fog', 'smoke', 'boiling'}
SCRIPT_TYPES = ('down', 'move', 'up', 'key')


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


# The game camera: pitch and vertical field of view (degrees), the canvas the
# help sign is placed on (canvas units, matching the screen's width).
CAMERA_PITCH, CAMERA_FOV = 60.0, 45.0
CANVAS_W, CANVAS_H = 1080.0, 1920.0
# The framing of the opening: an ordinary level looks at (width / 2, 0,
# depth * 0.4); a long stage's sign shows while it looks at (8, 0, 11.5).
LOOK_DEPTH, LONG_LOOK_X, LONG_LOOK_Z = 0.4, 8.0, 11.5
FRAMED_W, FRAMED_D = 16.0, 28.8
SIGN_ABOVE = 40.0  # canvas units between the sufferer and the arrow's tip


def read_json(name, default, data_dir=DEFAULT_DATA):
    try:
        with open(os.path.join(data_dir, name), encoding='utf-8') as f:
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


# Island units a point of a solution stroke may lie off the hint road's
# straight run through its neighbours and still be left out.
HINT_TOLERANCE = 0.01


def solution_strokes(events):
    """The painted strokes of a script in play order: each down ... up run of
    "world" points. A stroke with a "screen" point (a tap on the buttons) is
    no road and is left out."""
    strokes, current, on_island = [], None, True
    timed = sorted((e for e in events if isinstance(e, dict)), key=lambda e: e.get('t', 0))
    for e in timed:
        kind = e.get('type')
        if kind == 'down':
            if current is not None and on_island:
                strokes.append(current)
            current, on_island = [], True
        if kind in ('down', 'move') and current is not None:
            if 'world' in e:
                current.append((float(e['world'][0]), float(e['world'][1])))
            elif 'screen' in e:
                on_island = False
        if kind == 'up' and current is not None:
            if on_island:
                strokes.append(current)
            current = None
    if current is not None and on_island:
        strokes.append(current)
    return strokes


def off_line(p, a, b):
    """Distance of p from the segment a-b."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dz * dz
    f = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dz) / length2))
    return math.hypot(p[0] - a[0] - f * dx, p[1] - a[1] - f * dz)


def simplify(points, tolerance):
    """The points a polyline needs: its ends and every point further than
    `tolerance` from the straight run between the points kept round it."""
    if len(points) < 3:
        return list(points)
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    spans = [(0, len(points) - 1)]
    while spans:
        lo, hi = spans.pop()
        far, at = 0.0, None
        for i in range(lo + 1, hi):
            d = off_line(points[i], points[lo], points[hi])
            if d > far:
                far, at = d, i
        if at is not None and far > tolerance:
            keep[at] = True
            spans += [(lo, at), (at, hi)]
    return [p for p, k in zip(points, keep) if k]


def hint_road(events):
    """The hint road of a solution script: its strokes, each its points in
    [x, z] (3 decimals) without repeats and straight runs; strokes of one
    point (a dab) are left out."""
    road = []
    for stroke in solution_strokes(events):
        pts = []
        for x, z in stroke:
            p = (round(x, 3), round(z, 3))
            if not pts or pts[-1] != p:
                pts.append(p)
        if len(pts) >= 2:
            road.append([[x, z] for x, z in simplify(pts, HINT_TOLERANCE)])
    return road


def record_text(record):
    """The record as the game reads it: indented, the hint road one stroke a line."""
    road = record.get('hintRoad')
    rest = {k: v for k, v in record.items() if k != 'hintRoad'}
    text = json.dumps(rest, indent=4)
    if road:
        lines = ',\n'.join('        ' + json.dumps(stroke) for stroke in road)
        field = '    "hintRoad": [\n' + lines + '\n    ]'
        text = '{\n' + field + '\n}' if not rest else text[:-2] + ',\n' + field + '\n}'
    return text + '\n'


def compile_level(text, solution=None):
    """Picture, record text and pixels of a layout; `solution` is the events
    of its solution script (the hint road of a level without a tutorial)."""
    header, rows = parse(text)
    pix = rasterize(header, rows)
    problems = check(header, pix)
    if problems:
        raise LevelError('; '.join(problems))
    record = dict(header.get('record', {}))
    if record.get('helpMePos') == 'sufferer':
        record['helpMePos'], record['helpMeDirH'], record['helpMeDirV'] = help_sign(record, pix)
    if solution is not None and record.get('tutorID', -1) < 0:
        road = hint_road(solution)
        if road:
            record['hintRoad'] = road
    return png_bytes(pix), record_text(record), pix


def read_solution(layout_path):
    """The events of the solution script beside a layout; None without one."""
    path = script_paths(layout_path)[0]
    if not os.path.exists(path):
        return None
    with open(path, encoding='utf-8') as f:
        try:
            events = json.load(f)
        except ValueError as e:
            raise LevelError(f"{path}: not JSON: {e}")
    if not isinstance(events, list):
        raise LevelError(f"{path}: want a JSON array of events")
    return events


def terrain_scale(data_dir):
    """World length of one picture pixel: quadScale / gridNumPerQuad of Terrain.json."""
    q, g = 0.8, 6
    try:
        with open(os.path.join(data_dir, 'Terrain.json'), encoding='utf-8') as f:
            t = json.load(f)
        q, g = float(t.get('quadScale', q)), int(t.get('gridNumPerQuad', g))
    except (OSError, ValueError):
        pass
    return q / g if g > 0 else q / 6


def theme_count(data_dir):
    themes = read_json(os.path.join('InGameData', 'ThemeData.json'), None, data_dir)
    return None if themes is None else len(themes.get('infos', []))


def marker_points(pix, scale):
    """World (x, z) of every lump centre, as the game places them: [(type, x, z)]."""
    return [(t, round(scale * (x0 + x1) / 2, 3), round(scale * (y0 + y1) / 2, 3))
            for t, x0, x1, y0, y1, _ in lumps(pix)]


def trap_lumps(pix):
    """The trap lumps in the order the game pairs them with the records: by centre x, scan order kept."""
    traps = [l for l in lumps(pix) if l[0] == 'trap']
    return sorted(traps, key=lambda l: (l[1] + l[2]) / 2)


def check_traps(header, pix):
    """Problems and warnings of trap records against their lumps: (problems, warnings)."""
    record = header.get('record', {})
    traps = record.get('traps', []) if isinstance(record, dict) else []
    found = trap_lumps(pix)
    all_lumps = lumps(pix)
    points = sum(1 for l in all_lumps if l[0] == 'pos')
    # The game's curve chains need two points or more; a lone curve point makes no path.
    has_chain = sum(1 for l in all_lumps if l[0].startswith('curvePoint')) >= 2
    problems, warnings = [], []
    for i, (trap, lump) in enumerate(zip(traps, found)):
        if not isinstance(trap, dict):
            continue
        kind = str(trap.get('type', '')).lower()
        on_water = lump[5][1] == 0
        if kind == 'mermaid' and not on_water:
            # On land her song walks the team to her and holds it there: the level never ends.
            problems.append(f"trap record {i}: a mermaid must sit on water (a 't' lump), not on land")
        if kind == 'monkey':
            idx = trap.get('posIdx0', -1)
            if not isinstance(idx, int) or idx < 0:
                warnings.append(f"trap record {i}: the monkey has no target point (posIdx0 naming a 'P'/'p' lump); "
                                "it watches the world origin")
            elif idx >= points:
                warnings.append(f"trap record {i}: the monkey's posIdx0 {idx} names no point "
                                f"(the layout has {points})")
        if kind == 'tornado' and not has_chain:
            idx = trap.get('posIdx0', -1)
            if not isinstance(idx, int) or not 0 <= idx < points:
                warnings.append(f"trap record {i}: the tornado has no path: no curve-point chain and no second "
                                "point (posIdx0 naming a 'P'/'p' lump); it travels to the world origin")
    return problems, warnings


def check_record(header, themes):
    problems = []
    record = header.get('record', {})
    if not isinstance(record, dict):
        return ["record must be a JSON object"]
    for k in sorted(set(record) - RECORD_KEYS - VERIFY_KEYS):
        if k == 'hintRoad':
            problems.append("record key 'hintRoad' is written from the solution script; leave it out")
        else:
            problems.append(f"record key {k!r} is not read by the game")
    needs = record.get('needs', [])
    if not isinstance(needs, list) or any(n not in NEEDS for n in needs):
        problems.append(f"needs {needs!r}: want a list of {', '.join(NEEDS)}")
    variant = record.get('variant', False)
    if not (isinstance(variant, bool) or (isinstance(variant, int) and variant > 0)):
        problems.append(f"variant {variant!r}: want true or the number of the level it varies")
    theme = record.get('theme', 0)
    if not isinstance(theme, int) or (themes is not None and not 0 <= theme < themes):
        problems.append(f"theme {theme!r} is not a row of the theme table (0..{(themes or 1) - 1})")
    weight = record.get('weight', 0)
    if not isinstance(weight, int) or not 0 <= weight <= 5:
        problems.append(f"weight {weight!r}: want a loop weight 0..5")
    for i, trap in enumerate(record.get('traps', [])):
        kind = trap.get('type', '') if isinstance(trap, dict) else None
        if not isinstance(kind, str) or kind.lower() not in TRAP_TYPES:
            problems.append(f"trap record {i}: type {kind!r} places nothing")
    return problems


def tutorial_problems(header, data_dir):
    """A level with a tutorial needs the finger's animations in
    Tutorials.json: its own (the tutorial id's) and every one its moments and
    painting hints play."""
    record = header.get('record', {})
    tutor = record.get('tutorID', -1) if isinstance(record, dict) else -1
    if not isinstance(tutor, int) or isinstance(tutor, bool):
        return [f"tutorID {tutor!r}: want a tutorial id, or -1 for none"]
    if tutor < 0:
        return []
    tables = read_json('Tutorials.json', None, data_dir)
    if not isinstance(tables, dict):
        return [f"tutorID {tutor}: {os.path.join(data_dir, 'Tutorials.json')} cannot be read"]
    anims = tables.get('animations', {})
    anims = anims if isinstance(anims, dict) else {}
    wanted = [tutor]
    moments = tables.get('moments', {})
    for pairs in (moments.values() if isinstance(moments, dict) else []):
        for pair in (pairs if isinstance(pairs, list) else []):
            if isinstance(pair, list) and len(pair) >= 2 and pair[0] == tutor:
                wanted.append(pair[1])
    for hint in tables.get('paintHints', []):
        if isinstance(hint, dict) and hint.get('tutorIdx') == tutor:
            wanted.append(hint.get('animIdx'))
    problems = []
    for anim in dict.fromkeys(wanted):
        if str(anim) not in anims:
            problems.append(f"tutorID {tutor}: no finger animation {anim} in Tutorials.json \"animations\"")
    return problems


def record_warnings(header):
    """Things that build and play but are probably not what was meant."""
    warnings = []
    record = header.get('record', {})
    traps = record.get('traps', []) if isinstance(record, dict) else []
    for i, trap in enumerate(traps):
        if not isinstance(trap, dict) or str(trap.get('type', '')).lower() != 'shark':
            continue
        idx = trap.get('posIdx0', -1)
        if not isinstance(idx, int) or idx < 0:
            warnings.append(f"trap record {i}: a shark without a jump point (posIdx0) leaps toward the world origin")
    return warnings


def check_script(path, width, height):
    """Problems of an input script: the game's format, points on the island."""
    try:
        with open(path, encoding='utf-8') as f:
            events = json.load(f)
    except OSError as e:
        return [f"{path}: {e}"]
    except ValueError as e:
        return [f"{path}: not JSON: {e}"]
    if not isinstance(events, list):
        return [f"{path}: want a JSON array of events"]
    problems = []
    for i, e in enumerate(events):
        where = f"{path}: event {i}"
        if not isinstance(e, dict):
            problems.append(f"{where}: not an object")
            continue
        t = e.get('t')
        if isinstance(t, bool) or not isinstance(t, (int, float)) or t < 0:
            problems.append(f"{where}: \"t\" must be a number of seconds >= 0")
        kind = e.get('type')
        if kind not in SCRIPT_TYPES:
            problems.append(f"{where}: \"type\" must be one of {', '.join(SCRIPT_TYPES)}")
            continue
        if kind == 'key':
            if not isinstance(e.get('key'), str) or not e['key']:
                problems.append(f"{where}: \"key\" must name a key, e.g. \"f3\"")
            continue
        if 'world' in e and 'screen' in e:
            problems.append(f"{where}: give \"world\" or \"screen\", not both")
            continue
        if kind == 'down' and 'world' not in e and 'screen' not in e:
            problems.append(f"{where}: \"down\" needs a \"world\" or \"screen\" point")
            continue
        for space, (w, h) in (('world', (width, height)), ('screen', (1.0, 1.0))):
            if space not in e:
                continue
            p = e[space]
            if not isinstance(p, list) or len(p) != 2 or not all(
                    isinstance(v, (int, float)) and not isinstance(v, bool) for v in p):
                problems.append(f"{where}: \"{space}\" must be two numbers")
            elif not (0 <= p[0] <= w and 0 <= p[1] <= h):
                problems.append(f"{where}: {space} point {p} is off the {'island' if space == 'world' else 'screen'}")
    return problems


# Ground a road can run on: road (green 150, goals above it) or ground to
# paint (green 120) that is not unpaintable ground (x) or a rock (O).
UNPAINTABLE_REDS = (90, 255)


def is_ground(px):
    r, g, _ = px
    return g >= 150 or (g == 120 and r not in UNPAINTABLE_REDS)


def ground_near(pix, scale, x, z, reach):
    """True when a ground pixel's square lies within `reach` of world (x, z)."""
    half = scale / 2
    h, w = len(pix), len(pix[0])
    lo_x, hi_x = max(0, int((x - reach) / scale) - 1), min(w - 1, int((x + reach) / scale) + 1)
    lo_y, hi_y = max(0, int((z - reach) / scale) - 1), min(h - 1, int((z + reach) / scale) + 1)
    for py in range(lo_y, hi_y + 1):
        dz = max(0.0, abs(z - scale * py) - half)
        for px in range(lo_x, hi_x + 1):
            dx = max(0.0, abs(x - scale * px) - half)
            if dx * dx + dz * dz <= reach * reach and is_ground(pix[py][px]):
                return True
    return False


def ground_under_rect(pix, scale, cx, cz, yaw, half_len, half_wid):
    """True when a ground pixel's centre lies in the rectangle round (cx, cz),
    its length along the yaw (degrees about the up axis) of local +z."""
    ax, az = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
    reach = math.hypot(half_len, half_wid)
    h, w = len(pix), len(pix[0])
    for py in range(max(0, int((cz - reach) / scale)), min(h, int((cz + reach) / scale) + 2)):
        for px in range(max(0, int((cx - reach) / scale)), min(w, int((cx + reach) / scale) + 2)):
            dx, dz = scale * px - cx, scale * py - cz
            along, across = dx * ax + dz * az, dx * az - dz * ax
            if abs(along) <= half_len and abs(across) <= half_wid and is_ground(pix[py][px]):
                return True
    return False


def heli_spot_problems(pix, scale, data_dir):
    """The helicopter's spot (the follower's start) must have ground within the
    helicopter's road reach, or the way back has nowhere to end."""
    prefabs = read_json(os.path.join('InGameData', 'PrefabData.json'), {}, data_dir)
    reach = float(prefabs.get('helicopter', {}).get('roadReach', 1.5))
    team = [(x, z) for t, x, z in marker_points(pix, scale) if t == 'rescuer']
    if len(team) != 2:
        return []  # named by the team check
    x, z = team[1]
    if ground_near(pix, scale, x, z, reach):
        return []
    return [f"the helicopter's spot ({x}, {z}) has no road or ground to paint within {reach:g} units"]


def raft_pier_problems(header, pix, scale, data_dir):
    """A raft's deck, lying at either pier, must reach over ground, or the team
    never walks aboard (nor off)."""
    record = header.get('record', {})
    traps = record.get('traps', []) if isinstance(record, dict) else []
    points = marker_points(pix, scale)
    trap_pts = sorted(((x, z) for t, x, z in points if t == 'trap'), key=lambda p: p[0])
    pos_pts = sorted(((x, z) for t, x, z in points if t == 'pos'), key=lambda p: p[0])
    if len(trap_pts) != len(traps):
        return []  # named by the trap check
    raft = read_json(os.path.join('InGameData', 'PrefabData.json'), {}, data_dir).get('raft', {})
    ends = [raft.get('forward', [0, 0, 1]), raft.get('back', [0, 0, -1])]
    agent = float(read_json('NavSettings.json', {}, data_dir).get('agentRadius', 0.15))
    # The deck as the raft's template builds it, less an agent's radius at its ends.
    half_len = max(abs(float(e[2])) for e in ends) + float(raft.get('deckOverhang', 0.4)) - agent
    half_wid = float(raft.get('deckHalfWidth', 0.6))
    problems = []
    for i, trap in enumerate(traps):
        if not isinstance(trap, dict) or str(trap.get('type', '')).lower() != 'raft':
            continue
        idx = trap.get('posIdx0', -1)
        piers = [trap_pts[i]]
        if isinstance(idx, int) and 0 <= idx < len(pos_pts):
            piers.append(pos_pts[idx])
        else:
            problems.append(f"trap record {i}: a raft without its far pier (posIdx0 {idx!r})")
        yaw = float(trap.get('rotation', 0) or 0)
        for n, (x, z) in enumerate(piers):
            if not ground_under_rect(pix, scale, x, z, yaw, half_len, half_wid):
                problems.append(f"trap record {i}: the raft's deck at pier {n} ({x}, {z}) reaches no ground; "
                                "the team cannot walk aboard")
    return problems


def script_paths(layout_path):
    base = os.path.splitext(layout_path)[0]
    return [base + '.solution.json', base + '.naive.json']


def check_layout(path, data_dir):
    """Every problem of a layout and the scripts beside it; [] when it is sound."""
    try:
        with open(path, encoding='utf-8') as f:
            text = f.read()
    except OSError as e:
        return [str(e)]
    try:
        header, rows = parse(text)
        pix = rasterize(header, rows)
    except LevelError as e:
        return [str(e)]
    trap_faults, warnings = check_traps(header, pix)
    problems = check(header, pix) + check_record(header, theme_count(data_dir)) + trap_faults
    problems += tutorial_problems(header, data_dir)
    for w in warnings:
        print(f"{path}: warning: {w}", file=sys.stderr)
    if not text.startswith('#'):
        problems.append("the first line should be a '#' comment with the level's idea")
    scale = terrain_scale(data_dir)
    problems += heli_spot_problems(pix, scale, data_dir) + raft_pier_problems(header, pix, scale, data_dir)
    width, height = len(pix[0]) * scale, len(pix) * scale
    script_faults = []
    for script in script_paths(path):
        if os.path.exists(script):
            script_faults += check_script(script, width, height)
    problems += script_faults
    if not script_faults:
        problems += hint_road_problems(path, header)
    return problems


def hint_road_problems(path, header):
    """A level without a tutorial shows its solution's road as the hint. A
    solution that paints none, and a compiled record beside the layouts
    (../LevelN.txt) that carries another road, are warned of."""
    record = header.get('record', {})
    tutor = record.get('tutorID', -1) if isinstance(record, dict) else -1
    if not isinstance(tutor, int) or tutor >= 0:
        return []
    events = read_solution(path)
    if events is None:
        return []
    road = hint_road(events)
    if not road:
        print(f"{path}: warning: {script_paths(path)[0]} paints no stroke of two or more island points: "
              "the hint button offers nothing here", file=sys.stderr)
        return []
    stem = os.path.splitext(os.path.basename(path))[0]
    compiled = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(path))), stem + '.txt')
    try:
        with open(compiled, encoding='utf-8') as f:
            kept = json.load(f).get('hintRoad')
    except (OSError, ValueError, AttributeError):
        return []
    if kept != road:
        print(f"{path}: warning: {compiled} carries another hint road than the solution's; "
              "compile the layout again (tools/build-levels.sh)", file=sys.stderr)
    return []


def layout_warnings(path):
    """The record's warnings of a layout that parses; [] otherwise."""
    try:
        with open(path, encoding='utf-8') as f:
            header, _ = parse(f.read())
    except (OSError, LevelError):
        return []
    return record_warnings(header)


def new_layout(theme, width, height):
    """A plain island: water round it, the team and the helicopter at the bottom, the sufferer at the top."""
    rows = []
    mid = width // 2
    for y in range(height):
        if y in (0, height - 1):
            rows.append('~' * width)
            continue
        row = ['~'] + ['3' if y in (1, height - 2) else '.' for _ in range(width - 2)] + ['~']
        row[1] = row[-2] = '3'
        rows.append(row)
    rows[2][mid - 1:mid + 2] = list('#S#')
    rows[height - 3][mid - 2:mid + 3] = list('R#H#R')
    rows = [r if isinstance(r, str) else ''.join(r) for r in rows]
    record = {
        "tutorID": -1, "weight": 1, "weather": "", "cameraFollow": 0, "helpMePos": {"x": 86, "y": -217},
        "helpMeDirH": 1, "helpMeDirV": 1, "theme": theme, "helicopter": {"rotation": 0.0, "scale": 1.0},
        "rescuer": {"rotation": 0.0}, "sufferer": {"rotation": 180.0, "skinName": "beach"}, "traps": []}
    head = json.dumps({"scale": 4, "record": record}, indent=2)
    return "# LevelN: the one idea of this level (what the player must notice)\n" + head + "\n---\n" + \
        '\n'.join(rows) + '\n'


# A long stage's opening shows the sufferer's end and flies to the team's
# (3 s, and a click would skip it): its strokes begin after that.
NAIVE_START, LONG_STAGE_START = 1.0, 4.0


def naive_script(pix, scale, steps=12, start=NAIVE_START):
    """One stroke from the middle of the two rescuers straight to the sufferer, from `start` s."""
    pts = marker_points(pix, scale)
    team = [(x, z) for t, x, z in pts if t == 'rescuer']
    sufferer = [(x, z) for t, x, z in pts if t == 'sufferer']
    if len(team) != 2 or len(sufferer) != 1:
        raise LevelError("want two rescuers and one sufferer for the straight road")
    (ax, az), (bx, bz) = team
    sx, sz = ((ax + bx) / 2, (az + bz) / 2)
    ex, ez = sufferer[0]
    events = [{"t": start, "type": "down", "world": [round(sx, 3), round(sz, 3)]}]
    for i in range(1, steps + 1):
        f = i / steps
        events.append({"t": round(start + 0.05 * i, 2), "type": "move",
                       "world": [round(sx + (ex - sx) * f, 3), round(sz + (ez - sz) * f, 3)]})
    events.append({"t": round(start + 0.05 + 0.05 * steps, 2), "type": "up"})
    return '[' + ',\n '.join(json.dumps(e) for e in events) + ']\n'


def level_number(name):
    """n of "Level<n>" (plain decimal), else None."""
    digits = name[5:] if name.startswith('Level') else ''
    if not digits.isdigit() or (len(digits) > 1 and digits[0] == '0'):
        return None
    return int(digits)


def update_table(src_dir, table_path):
    """The level table with every layout of src_dir listed: entries keep their
    order (the order of play), new layouts follow by number; weights come from
    the records. Returns (table text, notes)."""
    with open(table_path, encoding='utf-8') as f:
        table = json.load(f)
    datas = table.get('datas', [])
    layouts = {}
    for name in os.listdir(src_dir):
        stem, ext = os.path.splitext(name)
        if ext == '.lvl' and level_number(stem) is not None:
            layouts[stem] = os.path.join(src_dir, name)
    notes = []
    listed = {d.get('name') for d in datas}
    for stem in sorted(set(layouts) - listed, key=level_number):
        datas.append({"name": stem, "levelIdx": level_number(stem), "txt": stem + ".txt", "json": ""})
        notes.append(f"added {stem}")
    weights = []
    for d in datas:
        path = layouts.get(d.get('name'))
        if path is None:
            notes.append(f"{d.get('name')}: in the table without a layout")
            weights.append(0)
            continue
        with open(path, encoding='utf-8') as f:
            header, _ = parse(f.read())
        weights.append(header.get('record', {}).get('weight', 0))
    lines = ',\n'.join('    ' + json.dumps(d) for d in datas)
    text = '{\n  "datas": [\n' + lines + '\n  ],\n  "weightArr": ' + json.dumps(weights) + '\n}\n'
    return text, notes


def load_pix(path):
    with open(path, encoding='utf-8') as f:
        header, rows = parse(f.read())
    return rasterize(header, rows)


def take_option(argv, name, default):
    if name in argv:
        i = argv.index(name)
        if i + 1 >= len(argv):
            raise SystemExit(f"levelc.py: {name} needs a value")
        value = argv[i + 1]
        del argv[i:i + 2]
        return value
    return default


def main(argv):
    argv = list(argv)
    try:
        data_dir = take_option(argv, '--data', DEFAULT_DATA)
        theme = int(take_option(argv, '--theme', '0'))
        size = take_option(argv, '--size', '24x36').lower().split('x')
        width, height = int(size[0]), int(size[1])
    except (ValueError, IndexError):
        print("levelc.py: --theme wants a number, --size WxH", file=sys.stderr)
        return 2
    command = argv[1] if len(argv) > 1 else ''
    if command == '--check' and len(argv) > 2:
        status = 0
        for path in argv[2:]:
            problems = check_layout(path, data_dir)
            for p in problems:
                print(f"{path}: {p}", file=sys.stderr)
            for w in layout_warnings(path):
                print(f"{path}: warning: {w}", file=sys.stderr)
            if problems:
                status = 1
            else:
                print(f"{path}: ok")
        return status
    if command == 'new' and len(argv) == 3:
        if os.path.exists(argv[2]):
            print(f"{argv[2]}: already exists; not replaced", file=sys.stderr)
            return 1
        if not (8 <= width <= MAX_SIZE // 4 and 7 <= height <= MAX_SIZE // 4):
            print("levelc.py: --size from 8x7 up to 256x256", file=sys.stderr)
            return 2
        with open(argv[2], 'w', encoding='utf-8') as f:
            f.write(new_layout(theme, width, height))
        print(f"{argv[2]}: written; draw the island, then levelc.py --check {argv[2]}")
        return 0
    if command == 'table' and len(argv) == 4:
        try:
            text, notes = update_table(argv[2], argv[3])
        except (OSError, ValueError, LevelError) as e:
            print(f"{argv[3]}: {e}", file=sys.stderr)
            return 1
        for n in notes:
            print(f"{argv[3]}: {n}")
        with open(argv[3], 'w', encoding='utf-8') as f:
            f.write(text)
        return 0
    if command in ('points', 'naive') and len(argv) == (3 if command == 'points' else 4):
        try:
            with open(argv[2], encoding='utf-8') as f:
                header, rows = parse(f.read())
            pix = rasterize(header, rows)
            scale = terrain_scale(data_dir)
            if command == 'points':
                for t, x, z in marker_points(pix, scale):
                    print(f"{t:16s} [{x}, {z}]")
                return 0
            long_stage = header.get('record', {}).get('cameraFollow') == 2
            text = naive_script(pix, scale, start=LONG_STAGE_START if long_stage else NAIVE_START)
        except (OSError, LevelError) as e:
            print(f"{argv[2]}: {e}", file=sys.stderr)
            return 1
        with open(argv[3], 'w', encoding='utf-8') as f:
            f.write(text)
        return 0
    if len(argv) < 4 or command.startswith('-') or command in ('new', 'points', 'naive', 'table'):
        print(__doc__[__doc__.index('Usage:'):].split('\n\n')[0], file=sys.stderr)
        return 2
    try:
        with open(argv[1], encoding='utf-8') as f:
            png, txt, pix = compile_level(f.read(), read_solution(argv[1]))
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
