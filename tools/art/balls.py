"""The balls, tokens and special balls: one sheet per sprite, a row of cell-sized
frames (see FRAMES), and the board's highlight and lock pictures."""

import math

import numpy as np

import paint

CELL = 28  # the board's cell in screen units; pictures match it pixel for pixel
SS = 4  # supersampling factor
BIG = CELL * SS

# Ball colours 1 to 8: distinct in hue and brightness.
COLOURS = ["e53935", "fb8c00", "fdd835", "43a047", "00acc1", "1e63d6", "8e3fd0", "ec4f9c"]

# Frame layout of every ball sheet.
FRAMES = {
    "default": [0],
    "over": [1],
    "mouse_over": [2, 3, 4, 5],
    "lightwave": [6, 7, 8, 9, 10, 11, 12, 13],
}
FRAME_COUNT = 14
PULSE = [1.12, 1.22, 1.12, 1.04]


def _ball_shape(size):
    x, y = paint.grid(size, size)
    r = 0.42
    d = np.hypot(x, y) / r
    return x / r, y / r, d


def _sphere(base, size, glossy=True):
    nx, ny, d = _ball_shape(size)
    inside = np.clip((1.0 - d) * size * 0.42, 0.0, 1.0)
    z = np.sqrt(np.clip(1 - d * d, 0, 1))
    light = np.array([-0.45, -0.6, 0.66])
    light /= np.linalg.norm(light)
    diffuse = np.clip(nx * light[0] + ny * light[1] + z * light[2], 0, 1)
    base = np.array(paint.hex_rgb(base)) if isinstance(base, str) else np.array(base)
    shade = 0.30 + 0.85 * diffuse
    rgb = base[None, None, :] * shade[..., None]
    # light bounced up from below
    bounce = paint.smoothstep(0.35, 0.95, ny) * paint.smoothstep(1.0, 0.6, d) * 0.35
    rgb = rgb + (base * 0.6 + 0.4)[None, None, :] * bounce[..., None] * 0.6
    # darker rim and a thin outline
    rim = paint.smoothstep(0.80, 1.0, d)
    rgb = rgb * (1 - 0.35 * rim[..., None])
    outline = paint.smoothstep(0.90, 0.99, d)
    rgb = rgb * (1 - outline[..., None]) + (base * 0.25)[None, None, :] * outline[..., None]
    if glossy:
        spot = np.exp(-(((nx + 0.36) ** 2) / 0.05 + ((ny + 0.42) ** 2) / 0.03))
        sheen = paint.smoothstep(0.2, -0.6, ny) * paint.smoothstep(0.95, 0.5, d) * 0.22
        gloss = np.clip(spot * 0.95 + sheen, 0, 1)
        rgb = rgb * (1 - gloss[..., None]) + gloss[..., None]
    return paint.layer(np.clip(rgb, 0, 1), inside)


def _coin(size, label):
    """A gold coin facing the player, with its worth embossed."""
    nx, ny, d = _ball_shape(size)
    inside = np.clip((1.0 - d) * size * 0.42, 0.0, 1.0)
    gold = np.array(paint.hex_rgb("f2b632"))
    dark = np.array(paint.hex_rgb("a0650a"))
    light_side = np.clip(0.5 - 0.5 * (nx * 0.6 + ny * 0.8), 0, 1)
    rgb = dark + (gold - dark) * (0.35 + 0.9 * light_side[..., None])
    rim = (d > 0.78) & (d < 0.88)
    rgb = np.where(rim[..., None], rgb * 0.72, rgb)
    ring = paint.smoothstep(0.88, 0.99, d)
    rgb = rgb * (1 - 0.5 * ring[..., None])
    text = paint.text_mask(size, size, label, paint.SANS_BOLD, int(size * (0.46 if len(label) == 1 else 0.36)))
    shadow = np.roll(np.roll(text, 3, axis=0), 3, axis=1)
    rgb = rgb * (1 - 0.45 * shadow[..., None])
    rgb = rgb * (1 - text[..., None]) + (np.array(paint.hex_rgb("fff4c8")))[None, None, :] * text[..., None]
    spot = np.exp(-(((nx + 0.35) ** 2) / 0.06 + ((ny + 0.45) ** 2) / 0.03)) * 0.8
    rgb = rgb * (1 - spot[..., None]) + spot[..., None]
    return paint.layer(np.clip(rgb, 0, 1), inside)


# --- marks of the special balls, drawn in a 0..1 box over the ball ----------

def _poly(d, points, size):
    d.polygon([(x * size, y * size) for x, y in points], fill=255)


def _rotated(points, angle):
    c, s = math.cos(angle), math.sin(angle)
    return [(0.5 + (x - 0.5) * c - (y - 0.5) * s, 0.5 + (x - 0.5) * s + (y - 0.5) * c) for x, y in points]


def _arrow_points(length=0.62, thick=0.1):
    h = thick / 2
    l, r = 0.5 - length / 2, 0.5 + length / 2
    head = 0.15
    return [(l, 0.5), (l + head, 0.37), (l + head, 0.5 - h), (r - head, 0.5 - h), (r - head, 0.37),
            (r, 0.5), (r - head, 0.63), (r - head, 0.5 + h), (l + head, 0.5 + h), (l + head, 0.63)]


def _arrows(angles, length=0.62):
    def draw(d, size):
        for angle in angles:
            _poly(d, _rotated(_arrow_points(length), angle), size)
    return draw


def _block_mark(d, size):
    # a bomb: round body, fuse and spark
    d.ellipse([0.3 * size, 0.36 * size, 0.7 * size, 0.76 * size], fill=255)
    d.rectangle([0.44 * size, 0.28 * size, 0.56 * size, 0.4 * size], fill=255)
    d.line([(0.5 * size, 0.3 * size), (0.6 * size, 0.2 * size), (0.7 * size, 0.22 * size)],
           fill=255, width=int(0.05 * size))
    _poly(d, [(0.74, 0.1), (0.77, 0.18), (0.85, 0.2), (0.77, 0.23), (0.74, 0.31), (0.71, 0.23), (0.63, 0.2),
              (0.71, 0.18)], size)


def _star_points(cx, cy, outer, inner, count=5, turn=-math.pi / 2):
    points = []
    for i in range(count * 2):
        radius = outer if i % 2 == 0 else inner
        angle = turn + i * math.pi / count
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def _star_mark(d, size):
    _poly(d, _star_points(0.5, 0.52, 0.23, 0.1), size)


def _clock_mark(d, size):
    w = int(0.06 * size)
    d.ellipse([0.24 * size, 0.24 * size, 0.76 * size, 0.76 * size], outline=255, width=w)
    d.line([(0.5 * size, 0.5 * size), (0.5 * size, 0.33 * size)], fill=255, width=w)
    d.line([(0.5 * size, 0.5 * size), (0.63 * size, 0.56 * size)], fill=255, width=w)


def _plate_mark(d, size):
    for i in range(3):
        for j in range(3):
            x0 = 0.26 + i * 0.17
            y0 = 0.26 + j * 0.17
            d.rectangle([x0 * size, y0 * size, (x0 + 0.13) * size, (y0 + 0.13) * size], fill=255)


def _skull_mark(d, size):
    d.ellipse([0.28 * size, 0.24 * size, 0.72 * size, 0.64 * size], fill=255)
    d.rectangle([0.36 * size, 0.56 * size, 0.64 * size, 0.74 * size], fill=255)


def _skull_holes(d, size):
    d.ellipse([0.35 * size, 0.38 * size, 0.46 * size, 0.5 * size], fill=255)
    d.ellipse([0.54 * size, 0.38 * size, 0.65 * size, 0.5 * size], fill=255)
    for x in (0.43, 0.5, 0.57):
        d.line([(x * size, 0.64 * size), (x * size, 0.74 * size)], fill=255, width=int(0.03 * size))


def _mark(ball, draw, size, colour="ffffff", outline="202020", holes=None):
    mask = paint.mask_from_draw(size, size, lambda d: draw(d, size))
    if holes is not None:
        mask = mask * (1 - paint.mask_from_draw(size, size, lambda d: holes(d, size)))
    edge = paint.blur(paint.dilate(mask, size * 0.035), 1)
    shadow = paint.layer(paint.hex_rgb(outline), np.clip(edge, 0, 1) * 0.85)
    ball = paint.over(ball, shadow)
    return paint.over(ball, paint.layer(paint.hex_rgb(colour), mask))


def _stone(size):
    """The bad ball: a rough grey stone with cracks; it never matches."""
    ball = _sphere("6b6b70", size, glossy=False)
    rng = np.random.RandomState(11)
    noise = paint.blur(rng.rand(size, size), 2)
    noise = (noise - noise.mean()) / (noise.std() + 1e-9)
    ball[..., :3] = np.clip(ball[..., :3] * (1 + 0.12 * noise[..., None]), 0, 1)
    cracks = paint.mask_from_draw(size, size, lambda d: (
        d.line([(0.3 * size, 0.25 * size), (0.45 * size, 0.45 * size), (0.4 * size, 0.6 * size),
                (0.55 * size, 0.78 * size)], fill=255, width=int(0.035 * size)),
        d.line([(0.45 * size, 0.45 * size), (0.68 * size, 0.4 * size), (0.75 * size, 0.55 * size)],
               fill=255, width=int(0.03 * size))))
    ball[..., :3] = ball[..., :3] * (1 - 0.7 * cracks[..., None])
    return ball


SILVER = ("d8dde6", "1b2a4a", "ffffff")  # base, mark, mark outline

# kind: (base colour, mark, mark colour, mark outline)
SPECIALS = {
    "remove_row": SILVER[:1] + (_arrows([0.0]),) + SILVER[1:],
    "remove_col": SILVER[:1] + (_arrows([math.pi / 2]),) + SILVER[1:],
    "remove_cross": SILVER[:1] + (_arrows([0.0, math.pi / 2]),) + SILVER[1:],
    "remove_diag_left": SILVER[:1] + (_arrows([math.pi / 4], 0.7),) + SILVER[1:],
    "remove_diag_right": SILVER[:1] + (_arrows([-math.pi / 4], 0.7),) + SILVER[1:],
    "remove_diag_cross": SILVER[:1] + (_arrows([math.pi / 4, -math.pi / 4], 0.7),) + SILVER[1:],
    "remove_block": ("4a4f5c", _block_mark, "ffd27a", "1a1008"),
    "addtime": ("f5e6c8", _clock_mark, "4a3010", "fff8e8"),
    "replater": ("c9a66b", _plate_mark, "ffffff", "3a2a10"),
}


def _special(kind, size):
    base, draw, mark, outline = SPECIALS[kind]
    return _mark(_sphere(base, size), draw, size, mark, outline)


def _maker(size):
    ball = _sphere("4a2a5a", size)
    return _mark(ball, _skull_mark, size, "e8e0f0", "100010", holes=_skull_holes)


def _rainbow_mark(ball, size):
    """The remove-colour mark: a white star with a thin rainbow ring."""
    x, y = paint.grid(size, size)
    d = np.hypot(x, y)
    angle = np.arctan2(y, x)
    hue = (angle / (2 * np.pi)) % 1.0
    rgb = np.stack([np.clip(np.abs(hue * 6 - 3) - 1, 0, 1), np.clip(2 - np.abs(hue * 6 - 2), 0, 1),
                    np.clip(2 - np.abs(hue * 6 - 4), 0, 1)], axis=2)
    ring = np.exp(-((d - 0.34) / 0.022) ** 2) * 0.7
    ball = paint.over(ball, paint.layer(rgb, ring))
    return _mark(ball, _star_mark, size, "ffffff", "303030")


def _glow_ring(size, colour, strength):
    _, _, d = _ball_shape(size)
    ring = np.exp(-((d - 1.06) / 0.07) ** 2) * strength
    return paint.layer(paint.hex_rgb(colour), np.clip(ring, 0, 1))


def _shine(ball, size, position):
    nx, ny, d = _ball_shape(size)
    band = np.exp(-(((nx - ny) * 0.7 - position) / 0.22) ** 2) * 0.75
    band = band * ball[..., 3]
    return paint.over(ball, paint.layer((1, 1, 1), band))


def _brighter(ball, amount):
    out = ball.copy()
    out[..., :3] = np.clip(1 - (1 - out[..., :3]) / amount, 0, 1) if amount > 1 else out[..., :3] * amount
    return out


def frames_of(make):
    """The 14 frames of a ball sheet from one face picture maker."""
    face = make(BIG)
    frames = [face, paint.over(_glow_ring(BIG, "ffffff", 0.95), _brighter(face, 1.15))]
    frames += [paint.over(_glow_ring(BIG, "fff3b0", 0.6), _brighter(face, p)) for p in PULSE]
    frames += [_shine(face, BIG, -1.4 + i * 0.4) for i in range(8)]
    return frames


def sheet(frame_rows):
    """Rows of frames into one picture of CELL-sized frames."""
    rows = []
    for frames in frame_rows:
        rows.append(np.concatenate(frames, axis=1))
    big = np.concatenate(rows, axis=0)
    width = len(frame_rows[0]) * CELL
    return paint.to_image(big, (width, len(frame_rows) * CELL))


def ball_sheets():
    """Name to picture for every ball sheet under gfx/balls/."""
    sheets = {}
    for k, colour in enumerate(COLOURS):
        sheets["ball%d" % k] = sheet([frames_of(lambda s, c=colour: _sphere(c, s))])
    for kind in SPECIALS:
        sheets[kind] = sheet([frames_of(lambda s, k=kind: _special(k, s))])
    sheets["badball"] = sheet([frames_of(_stone)])
    sheets["makebadballs"] = sheet([frames_of(_maker)])
    rows = [frames_of(lambda s, c=colour: _rainbow_mark(_sphere(c, s), s)) for colour in COLOURS]
    rows.append(frames_of(lambda s: _rainbow_mark(_sphere("d8dde6", s), s)))
    sheets["remove_color"] = sheet(rows)
    for name, label in (("token", "1"), ("token5", "5"), ("token10", "10")):
        sheets[name] = sheet([frames_of(lambda s, t=label: _coin(s, t))])
    return sheets


def highlight_sheet(colour, strength):
    """Eight frames of a pulsing square glow that marks a plated cell."""
    frames = []
    for i in range(8):
        pulse = 0.55 + 0.45 * math.sin(i / 8 * 2 * math.pi)
        mask, dist = paint.rounded_rect_mask(BIG, BIG, 6, 6, BIG - 6, BIG - 6, 18)
        edge = np.exp(-((dist + 4) / 6.0) ** 2) * strength * pulse
        inner = np.clip(-dist / 40, 0, 1) * 0.18 * pulse * mask
        frames.append(paint.layer(paint.hex_rgb(colour), np.clip(edge + inner, 0, 1)))
    return sheet([frames])


def lock_picture():
    """Chains across the cell and a padlock in the middle, over a locked ball."""
    size = BIG
    chain = paint.canvas(size, size)
    for angle in (math.pi / 4, -math.pi / 4):
        for i in range(-3, 4):
            t = i * 0.14
            cx = 0.5 + t * math.cos(angle)
            cy = 0.5 + t * math.sin(angle)
            link = paint.mask_from_draw(size, size, lambda d, cx=cx, cy=cy: d.ellipse(
                [(cx - 0.085) * size, (cy - 0.05) * size, (cx + 0.085) * size, (cy + 0.05) * size],
                outline=255, width=int(0.035 * size)))
            edge = paint.dilate(link, 2.5)
            chain = paint.over(chain, paint.layer(paint.hex_rgb("2a2a30"), edge * 0.9))
            chain = paint.over(chain, paint.layer(paint.hex_rgb("b8bcc8"), link))
    body = paint.mask_from_draw(size, size, lambda d: d.rounded_rectangle(
        [0.33 * size, 0.45 * size, 0.67 * size, 0.74 * size], radius=0.05 * size, fill=255))
    shackle = paint.mask_from_draw(size, size, lambda d: d.arc(
        [0.39 * size, 0.28 * size, 0.61 * size, 0.56 * size], 180, 360, fill=255, width=int(0.06 * size)))
    hole = paint.mask_from_draw(size, size, lambda d: d.ellipse(
        [0.47 * size, 0.54 * size, 0.53 * size, 0.62 * size], fill=255))
    both = np.maximum(body, shackle)
    chain = paint.over(chain, paint.layer(paint.hex_rgb("1a1a1a"), paint.dilate(both, 3) * 0.9))
    chain = paint.over(chain, paint.layer(paint.hex_rgb("c0c4cc"), shackle))
    _, y = paint.grid(size, size)
    gold = np.array(paint.hex_rgb("f4c542"))[None, None, :] * (1.1 - 0.6 * (y[..., None] + 0.1))
    chain = paint.over(chain, paint.layer(np.clip(gold, 0, 1), body))
    chain = paint.over(chain, paint.layer(paint.hex_rgb("3a2a08"), hole))
    return paint.to_image(chain, (CELL, CELL))
