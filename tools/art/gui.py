"""Screen art: buttons, check boxes, slider, progress bars, panels, the title,
power-up button tiles, jigsaw borders, particle pictures and backgrounds."""

import math

import numpy as np
from PIL import Image

import balls
import paint

SS = 2


def _gradient(height, width, top, bottom):
    t = (np.arange(height)[:, None] + 0.5) / height * np.ones((1, width))
    a, b = np.array(paint.hex_rgb(top)), np.array(paint.hex_rgb(bottom))
    return a + (b - a) * t[..., None]


def _glossy_box(width, height, top, bottom, border, radius, gloss=0.35, pressed=False):
    w, h = width * SS, height * SS
    mask, dist = paint.rounded_rect_mask(w, h, 2 * SS, 2 * SS, w - 2 * SS, h - 2 * SS, radius * SS)
    shadow_mask, _ = paint.rounded_rect_mask(w, h, 2 * SS, 4 * SS, w - 2 * SS, h, radius * SS)
    picture = paint.layer((0, 0, 0), paint.blur(shadow_mask, 2 * SS) * (0.15 if pressed else 0.4))
    rgb = _gradient(h, w, bottom, top) if pressed else _gradient(h, w, top, bottom)
    rim = np.clip(-dist / (2.5 * SS), 0, 1)
    rgb = rgb * (0.55 + 0.45 * rim[..., None]) + np.array(paint.hex_rgb(border)) * (1 - rim[..., None]) * 0.45
    picture = paint.over(picture, paint.layer(np.clip(rgb, 0, 1), mask))
    gloss_mask, _ = paint.rounded_rect_mask(w, h, 5 * SS, 4 * SS, w - 5 * SS, h * 0.5, max(1, radius - 3) * SS)
    if not pressed:
        fade = paint.smoothstep(h * 0.5, 0, np.arange(h))[:, None] * np.ones((1, w))
        picture = paint.over(picture, paint.layer((1, 1, 1), gloss_mask * fade * gloss * mask))
    return paint.to_image(picture, (width, height))


BUTTON_LOOKS = {
    "normal": ("4fb3e8", "1c5d9e", "0b2c52", False),
    "hover": ("7fd0ff", "2a7cc4", "0b2c52", False),
    "pressed": ("6cc4f5", "1a5592", "0b2c52", True),
    "disabled": ("9aa4ae", "5d6670", "30363c", False),
}


def buttons():
    pictures = {}
    for state, (top, bottom, border, pressed) in BUTTON_LOOKS.items():
        pictures["button_" + state] = _glossy_box(220, 52, top, bottom, border, 16, pressed=pressed)
        pictures["button_small_" + state] = _glossy_box(140, 40, top, bottom, border, 12, pressed=pressed)
    green = ("8be06a", "2f8f2a", "0d3a10")
    pictures["button_green_normal"] = _glossy_box(220, 52, *green, 16)
    pictures["button_green_hover"] = _glossy_box(220, 52, "b0f090", "3fae38", "0d3a10", 16)
    pictures["button_green_pressed"] = _glossy_box(220, 52, *green, 16, pressed=True)
    return pictures


def _tick(size):
    return paint.mask_from_draw(size, size, lambda d: d.line(
        [(0.22 * size, 0.52 * size), (0.42 * size, 0.72 * size), (0.8 * size, 0.25 * size)],
        fill=255, width=int(0.14 * size), joint="curve"))


def check_boxes():
    pictures = {}
    for hover in (False, True):
        suffix = "_hover" if hover else ""
        box = paint.from_image(_glossy_box(32, 32, "ffffff" if hover else "eef3f8", "b9c8d8", "3a4a5c", 7, 0.5))
        pictures["check_off" + suffix] = paint.to_image(box)
        size = 32 * 4
        tick = _tick(size)
        mark = paint.over(paint.layer(paint.hex_rgb("0b3d0b"), paint.dilate(tick, 5) * 0.8),
                          paint.layer(paint.hex_rgb("37c837" if not hover else "5ee05e"), tick))
        mark = paint.from_image(paint.to_image(mark, (32, 32)))
        pictures["check_on" + suffix] = paint.to_image(paint.over(box, mark))
    return pictures


# The play screen's time bar stands beside the board and empties downwards.
TIME_BAR_HEIGHT = 490


def _standing(picture):
    """A bar drawn lying down, stood up with its top edge to the left."""
    return picture.transpose(Image.Transpose.ROTATE_90)


def slider_and_bars():
    pictures = {
        "slider_track": _glossy_box(240, 16, "20344c", "3b5878", "0a1420", 7, 0.1, pressed=True),
        "slider_fill": _glossy_box(240, 16, "7fd0ff", "1c6fb8", "0b2c52", 7),
        "slider_knob": _glossy_box(24, 30, "ffffff", "aebfd0", "2a3a4c", 8, 0.6),
        "progress_back": _glossy_box(300, 24, "1a2838", "34485e", "0a1420", 10, 0.1, pressed=True),
        "progress_fill": _glossy_box(300, 24, "a8f07a", "2f9a2a", "0d3a10", 10),
        "time_back": _standing(_glossy_box(TIME_BAR_HEIGHT, 24, "1a2838", "34485e", "0a1420", 10, 0.1, pressed=True)),
        "time_fill": _standing(_glossy_box(TIME_BAR_HEIGHT, 24, "ffd36b", "e0521f", "5a1a05", 10)),
        "editbox": _glossy_box(260, 36, "0e1c2e", "243a54", "e0b050", 8, 0.0, pressed=True),
        "listbox": _glossy_box(300, 220, "f2f6fb", "d6e0ec", "3a4a5c", 10, 0.0, pressed=True),
        "list_selection": _glossy_box(296, 26, "ffe28a", "f0b43a", "7a5208", 6, 0.3),
    }
    return pictures


def _panel(width, height):
    w, h = width * SS, height * SS
    mask, dist = paint.rounded_rect_mask(w, h, 6 * SS, 6 * SS, w - 6 * SS, h - 6 * SS, 22 * SS)
    picture = paint.layer((0, 0, 0), paint.blur(mask, 4 * SS) * 0.45)
    rgb = _gradient(h, w, "24456e", "0f2139")
    picture = paint.over(picture, paint.layer(rgb, mask))
    border = np.exp(-((dist + 3 * SS) / (1.6 * SS)) ** 2)
    picture = paint.over(picture, paint.layer(paint.hex_rgb("e0b050"), np.clip(border, 0, 1)))
    inner = np.exp(-((dist + 7 * SS) / (1.0 * SS)) ** 2) * 0.35
    picture = paint.over(picture, paint.layer((1, 1, 1), np.clip(inner, 0, 1)))
    return paint.to_image(picture, (width, height))


ARROW_LOOKS = {
    "": ("ffd36b", "e08a1f", False),
    "_hover": ("ffe9a8", "f4a43a", False),
    "_pressed": ("ffd36b", "c8741a", True),
}


def _arrow_button(direction, look):
    size = 40 * 4
    top, bottom, pressed = ARROW_LOOKS[look]
    box = paint.from_image(_glossy_box(40, 40, top, bottom, "5a3005", 17, pressed=pressed))
    points = [(0.38, 0.25), (0.7, 0.5), (0.38, 0.75)]
    if direction == "left":
        points = [(1 - x, y) for x, y in points]
    arrow = paint.mask_from_draw(size, size, lambda d: d.polygon([(x * size, y * size) for x, y in points], fill=255))
    mark = paint.over(paint.layer(paint.hex_rgb("4a2a05"), paint.dilate(arrow, 4) * 0.7), paint.layer((1, 1, 1), arrow))
    return paint.to_image(paint.over(box, paint.from_image(paint.to_image(mark, (40, 40)))))


def title():
    width, height = 480, 128
    w, h = width * SS, height * SS
    mask = paint.text_mask(w, h, "Velmora", paint.SERIF_BOLD, 92 * SS)
    rim = np.clip(paint.dilate(mask, 4 * SS), 0, 1)
    glow = paint.blur(paint.dilate(mask, 6 * SS), 8 * SS)
    picture = paint.layer(paint.hex_rgb("ffe9a0"), np.clip(glow * 0.55, 0, 1))
    picture = paint.over(picture, paint.layer(paint.hex_rgb("3a1e04"), rim))
    rgb = _gradient(h, w, "fff6c8", "d98a14")
    stripe = np.exp(-((np.arange(h)[:, None] - h * 0.52) / (3 * SS)) ** 2) * np.ones((1, w)) * 0.25
    rgb = np.clip(rgb + stripe[..., None], 0, 1)
    picture = paint.over(picture, paint.layer(rgb, mask))
    return paint.to_image(picture, (width, height))


def widgets():
    pictures = {}
    pictures.update(buttons())
    pictures.update(check_boxes())
    pictures.update(slider_and_bars())
    pictures["panel"] = _panel(480, 360)
    pictures["panel_small"] = _panel(360, 220)
    for direction in ("left", "right"):
        for look in ARROW_LOOKS:
            pictures["arrow_" + direction + look] = _arrow_button(direction, look)
    pictures["title"] = title()
    return pictures


# --- power-up buttons ------------------------------------------------------

def _reshuffle_mark(d, size):
    w = int(0.09 * size)
    d.arc([0.22 * size, 0.22 * size, 0.78 * size, 0.78 * size], 200, 340, fill=255, width=w)
    d.arc([0.22 * size, 0.22 * size, 0.78 * size, 0.78 * size], 20, 160, fill=255, width=w)
    d.polygon([(0.7 * size, 0.18 * size), (0.86 * size, 0.36 * size), (0.64 * size, 0.4 * size)], fill=255)
    d.polygon([(0.3 * size, 0.82 * size), (0.14 * size, 0.64 * size), (0.36 * size, 0.6 * size)], fill=255)


def _drop_mark(d, size):
    d.polygon([(0.5 * size, 0.16 * size), (0.72 * size, 0.52 * size), (0.28 * size, 0.52 * size)], fill=255)
    d.ellipse([0.28 * size, 0.38 * size, 0.72 * size, 0.82 * size], fill=255)


def _burst_mark(d, size):
    d.polygon([(x * size, y * size) for x, y in balls._star_points(0.5, 0.5, 0.36, 0.16, 8)], fill=255)


def _bombs_mark(d, size):
    for cx, cy, r in ((0.36, 0.58, 0.17), (0.64, 0.42, 0.15)):
        d.ellipse([(cx - r) * size, (cy - r) * size, (cx + r) * size, (cy + r) * size], fill=255)
        d.line([(cx * size, (cy - r) * size), ((cx + 0.08) * size, (cy - r - 0.1) * size)], fill=255,
               width=int(0.04 * size))


POWERUPS = {
    "remove_row": ("2f7fd0", balls._arrows([0.0])),
    "remove_col": ("2f7fd0", balls._arrows([math.pi / 2])),
    "remove_block": ("e08a1f", balls._block_mark),
    "remove_color": ("9a45d8", balls._star_mark),
    "recolor": ("d83a7a", _drop_mark),
    "reshuffle": ("2aa58a", _reshuffle_mark),
    "remove_rb": ("d84a2a", _burst_mark),
    "rnd_bombs": ("5a5f6a", _bombs_mark),
}
POWERUP_SIZE = 56


def _powerup_face(colour, draw, level, lit, owned=None):
    """A power-up's disc with level + 1 pips; `owned` pips of them gold when given, else all
    gold when lit."""
    size = POWERUP_SIZE * 4
    x, y = paint.grid(size, size)
    d = np.hypot(x, y)
    disc = np.clip((0.44 - d) * size, 0, 1)
    base = np.array(paint.hex_rgb(colour))
    if not lit:
        base = np.array([base.mean()] * 3) * 0.55
    rgb = base * (0.75 + 0.6 * np.clip(0.2 - y, -0.4, 0.6))[..., None]
    picture = paint.layer(np.clip(rgb, 0, 1), disc)
    mark = paint.mask_from_draw(size, size, lambda dr: draw(dr, size))
    picture = paint.over(picture, paint.layer((0, 0, 0), paint.dilate(mark, 6) * 0.6 * disc))
    picture = paint.over(picture, paint.layer((1, 1, 1) if lit else (0.75, 0.75, 0.75), mark * disc))
    for i in range(level + 1):
        cx = 0.5 + (i - level / 2) * 0.14
        pip = paint.mask_from_draw(size, size, lambda dr, cx=cx: dr.ellipse(
            [(cx - 0.05) * size, 0.84 * size, (cx + 0.05) * size, 0.94 * size], fill=255))
        picture = paint.over(picture, paint.layer((0, 0, 0), paint.dilate(pip, 4) * 0.7))
        gold = lit if owned is None else i < owned
        picture = paint.over(picture, paint.layer(paint.hex_rgb("ffd84a" if gold else "9a9a9a"), pip))
    if lit:
        gloss = np.exp(-((x + 0.1) ** 2 / 0.05 + (y + 0.24) ** 2 / 0.012)) * 0.5 * disc
        picture = paint.over(picture, paint.layer((1, 1, 1), gloss))
    return paint.to_image(picture, (POWERUP_SIZE, POWERUP_SIZE))


def _powerup_ring(colour, strength):
    size = POWERUP_SIZE * 4
    x, y = paint.grid(size, size)
    d = np.hypot(x, y)
    ring = np.exp(-((d - 0.465) / 0.025) ** 2) * strength
    return paint.to_image(paint.layer(paint.hex_rgb(colour), np.clip(ring, 0, 1)), (POWERUP_SIZE, POWERUP_SIZE))


def powerups():
    pictures = {}
    for name, (colour, draw) in POWERUPS.items():
        for level in range(3):
            pictures["%s_front_%d" % (name, level)] = _powerup_face(colour, draw, level, True)
            pictures["%s_back_%d" % (name, level)] = _powerup_face(colour, draw, level, False)
        for owned in range(4):
            pictures["%s_shop_%d" % (name, owned)] = _powerup_face(colour, draw, 2, owned > 0, owned)
    pictures["ring_normal"] = _powerup_ring("e0b050", 0.9)
    pictures["ring_active"] = _powerup_ring("fff4b0", 1.0)
    pictures["ring_pressed"] = _powerup_ring("ff9a30", 1.0)
    pictures["disabled"] = _powerup_face("808080", lambda d, s: None, -1, False)
    lock = paint.from_image(balls.lock_picture().resize((POWERUP_SIZE, POWERUP_SIZE)))
    pictures["unavailable"] = paint.to_image(paint.over(paint.from_image(pictures["disabled"]), lock))
    return pictures


# --- jigsaw borders and particles ------------------------------------------

def jigsaw_borders():
    size = 64 * SS
    pictures = {}
    for name, colour, width in (("normal", "f0f4ff", 1.2), ("active", "ffd84a", 2.2), ("start", "4aff8a", 2.6)):
        _, dist = paint.rounded_rect_mask(size, size, 0, 0, size, size, 3 * SS)
        edge = np.exp(-((dist + width * SS) / (width * SS)) ** 2)
        dark = np.exp(-((dist + 2.6 * width * SS) / (width * SS)) ** 2) * 0.4
        picture = paint.over(paint.layer((0, 0, 0), np.clip(dark, 0, 1)),
                             paint.layer(paint.hex_rgb(colour), np.clip(edge, 0, 1)))
        pictures["jigsaw_border_" + name] = paint.to_image(picture, (64, 64))
    return pictures


def particles():
    pictures = {}
    size = 32 * 4
    x, y = paint.grid(size, size)
    d = np.hypot(x, y)
    pictures["spark"] = paint.to_image(paint.layer((1, 1, 1), np.exp(-(d / 0.2) ** 2)), (32, 32))
    pictures["glow"] = paint.to_image(paint.layer((1, 1, 1), np.exp(-(d / 0.3) ** 2) * 0.8), (32, 32))
    star = paint.mask_from_draw(size, size, lambda dr: dr.polygon(
        [(px * size, py * size) for px, py in balls._star_points(0.5, 0.52, 0.46, 0.19)], fill=255))
    core = np.exp(-(d / 0.12) ** 2)
    pictures["star"] = paint.to_image(paint.layer((1, 1, 1), np.clip(star * 0.85 + core, 0, 1)), (32, 32))
    ring = np.exp(-((d - 0.4) / 0.05) ** 2)
    pictures["ring"] = paint.to_image(paint.layer((1, 1, 1), np.clip(ring, 0, 1)), (32, 32))
    shard = paint.mask_from_draw(size, size, lambda dr: dr.polygon(
        [(0.2 * size, 0.3 * size), (0.75 * size, 0.15 * size), (0.85 * size, 0.7 * size),
         (0.35 * size, 0.85 * size)], fill=255))
    pictures["shard"] = paint.to_image(paint.layer((1, 1, 1), shard), (32, 32))
    flare = np.exp(-(np.abs(x) / 0.03) ** 2) * np.exp(-(np.abs(y) / 0.45) ** 2)
    flare = np.maximum(flare, np.exp(-(np.abs(y) / 0.03) ** 2) * np.exp(-(np.abs(x) / 0.45) ** 2))
    pictures["flare"] = paint.to_image(paint.layer((1, 1, 1), np.clip(flare + core, 0, 1)), (32, 32))
    return pictures


# --- backgrounds -------------------------------------------------------------

# name: (sky top, sky bottom, hill colours back to front, seed, decoration)
BACKGROUNDS = {
    "menu": ("0d1b3d", "3a6fb0", ["1d3d6a", "15304f", "0e2036"], 1, "balls"),
    "map": ("2a6fb0", "a8d8f0", ["5a9a5a", "3f7f40", "2a5f2c"], 2, "flowers"),
    "shop": ("3a1d4d", "b0608a", ["5a2d5f", "41204a", "2a1433"], 3, "balls"),
    "gallery": ("1d2d3d", "6a8aa0", ["3a4a5a", "2a3a4a", "1a2a38"], 4, "stars"),
    "jigsaw": ("2d1d0d", "b08050", ["6a4a2a", "503418", "38220c"], 5, "bokeh"),
    "garden": ("5aa0e0", "e0f0c0", ["7ab05a", "5a9a40", "3a7a2a"], 6, "flowers"),
    "garden2": ("e07a3a", "f8d890", ["a86a3a", "7a4a2a", "4a2a1a"], 7, "flowers"),
    "garden3": ("101838", "4a3a7a", ["2a2a5a", "1d1d44", "121230"], 8, "stars"),
    "splash": ("1a0d3d", "d0704a", ["4a2a6a", "35204f", "201433"], 9, "balls"),
    "01_01": ("123a5a", "4aa0c0", ["1d5a6a", "154a58", "0d3440"], 11, "bokeh"),
    "01_02": ("1a3a1a", "6aa05a", ["2d5a2d", "224a22", "163816"], 12, "flowers"),
    "01_03": ("3a1a3a", "a05a8a", ["5a2d5a", "4a224a", "381638"], 13, "bokeh"),
    "01_04": ("3a2a0a", "c09040", ["6a4a1a", "5a3a12", "40280a"], 14, "bokeh"),
    "01_05": ("0a1a3a", "3a5ab0", ["1a2a6a", "141f58", "0d1640"], 15, "stars"),
    "01_06": ("3a0a0a", "c05a3a", ["6a2a1a", "5a2012", "40160a"], 16, "bokeh"),
}

LEVEL_BACKGROUNDS = [name for name in BACKGROUNDS if name[0].isdigit()]


def _hills(rgb, hills, rng, width, height, xs, ys):
    edges = []
    for i, colour in enumerate(hills):
        base = height * (0.55 + 0.14 * i)
        phase = rng.rand() * 6.28
        wave = (np.sin(xs[0] / width * (2 + i) * math.pi + phase) * height * 0.05
                + np.sin(xs[0] / width * (5 + 2 * i) * math.pi + phase * 2) * height * 0.02)
        edge = base + wave
        hill = np.clip(ys - edge[None, :], 0, 1)
        depth = np.clip((ys - edge[None, :]) / height, 0, 1)
        shade = np.array(paint.hex_rgb(colour)) * (1.1 - 0.3 * depth)[..., None]
        rim = np.exp(-((ys - edge[None, :] - 2) / 2.5) ** 2) * 0.12
        rgb = rgb * (1 - hill[..., None]) + (shade + rim[..., None]) * hill[..., None]
        edges.append(edge)
    return rgb, edges


def _flowers(picture, rng, edges, width, height):
    colours = balls.COLOURS
    for layer, edge in enumerate(edges):
        for _ in range(10 + 8 * layer):
            x = int(rng.rand() * width)
            y = int(edge[min(x, width - 1)] + 8 + rng.rand() * (height * 0.12))
            if y >= height - 4:
                continue
            size = int(10 + 6 * layer + rng.rand() * 8)
            colour = np.array(paint.hex_rgb(colours[rng.randint(len(colours))]))
            box = size * 4
            stem_top = 0.45
            mask_stem = paint.mask_from_draw(box, box * 2, lambda d: d.line(
                [(box / 2, box * stem_top), (box / 2, box * 2)], fill=255, width=max(2, box // 12)))
            petals = paint.mask_from_draw(box, box * 2, lambda d: [d.ellipse(
                [box / 2 + math.cos(a) * box * 0.22 - box * 0.16, box * stem_top + math.sin(a) * box * 0.22 - box * 0.16,
                 box / 2 + math.cos(a) * box * 0.22 + box * 0.16, box * stem_top + math.sin(a) * box * 0.22 + box * 0.16],
                fill=255) for a in np.arange(5) * 2 * math.pi / 5])
            centre = paint.mask_from_draw(box, box * 2, lambda d: d.ellipse(
                [box * 0.4, box * (stem_top - 0.1), box * 0.6, box * (stem_top + 0.1)], fill=255))
            flower = paint.layer(paint.hex_rgb("2f6a22"), mask_stem)
            flower = paint.over(flower, paint.layer(colour, petals))
            flower = paint.over(flower, paint.layer(paint.hex_rgb("ffe070"), centre))
            small = paint.from_image(paint.to_image(flower, (size, size * 2)))
            top = y - size
            left = x - size // 2
            region = picture[max(top, 0):top + 2 * size, max(left, 0):left + size]
            part = small[max(0, -top):max(0, -top) + region.shape[0], max(0, -left):max(0, -left) + region.shape[1]]
            picture[max(top, 0):top + 2 * size, max(left, 0):left + size] = paint.over(region, part)
    return picture


def _stars(rgb, rng, width, height, xs, ys):
    for _ in range(120):
        cx, cy = rng.rand() * width, rng.rand() * height * 0.6
        r = 0.6 + rng.rand() * 1.4
        x0, y0 = int(cx) - 4, int(cy) - 4
        x0, y0 = max(x0, 0), max(y0, 0)
        patch = np.exp(-((xs[y0:y0 + 9, x0:x0 + 9] - cx) ** 2 + (ys[y0:y0 + 9, x0:x0 + 9] - cy) ** 2) / (r * r))
        rgb[y0:y0 + 9, x0:x0 + 9] += patch[..., None] * (0.5 + 0.5 * rng.rand())
    return rgb


def _floating_balls(picture, rng, width, height):
    for _ in range(9):
        size = int(50 + rng.rand() * 110)
        face = balls._sphere(balls.COLOURS[rng.randint(len(balls.COLOURS))], size)
        face[..., 3] *= 0.35 + 0.3 * rng.rand()
        face[..., 3] = paint.blur(face[..., 3], 1 + int(rng.rand() * 3))
        x = int(rng.rand() * (width - size))
        y = int(rng.rand() * (height * 0.7 - size))
        picture[y:y + size, x:x + size] = paint.over(picture[y:y + size, x:x + size], face)
    return picture


def background(name, width=800, height=600):
    top, bottom, hills, seed, decoration = BACKGROUNDS[name]
    rng = np.random.RandomState(seed)
    rgb = _gradient(height, width, top, bottom)
    ys, xs = np.mgrid[0:height, 0:width].astype(np.float64)
    sun_x, sun_y = width * (0.25 + 0.5 * rng.rand()), height * 0.3
    sun = np.exp(-(((xs - sun_x) ** 2 + (ys - sun_y) ** 2) / (2 * (width * 0.25) ** 2)))
    rgb = rgb + sun[..., None] * 0.25
    if decoration == "stars":
        rgb = _stars(rgb, rng, width, height, xs, ys)
    else:
        for _ in range(40 if decoration == "bokeh" else 18):
            cx, cy = rng.rand() * width, rng.rand() * height * 0.75
            r = (0.01 + 0.04 * rng.rand()) * width
            dot = np.clip((r - np.hypot(xs - cx, ys - cy)) / 2.0, 0, 1) * (0.04 + 0.08 * rng.rand())
            rgb = rgb + dot[..., None]
    picture = paint.layer(np.clip(rgb, 0, 1), np.ones((height, width)))
    if decoration == "balls":
        picture = _floating_balls(picture, rng, width, height)
    rgb, edges = _hills(picture[..., :3], hills, rng, width, height, xs, ys)
    picture = paint.layer(np.clip(rgb, 0, 1), np.ones((height, width)))
    if decoration == "flowers":
        picture = _flowers(picture, rng, edges, width, height)
    vignette = np.hypot((xs - width / 2) / width, (ys - height / 2) / height)
    picture[..., :3] *= (1 - 0.55 * np.clip(vignette - 0.3, 0, 1))[..., None]
    return paint.to_image(picture)


def wallpaper(index):
    """Jigsaw pictures: a flower meadow of glossy balls under a sky, varied by index."""
    width, height = 960, 720
    names = ["garden", "01_01", "garden2", "map"]
    picture = paint.from_image(background(names[index], width, height))
    rng = np.random.RandomState(100 + index)
    faces = []
    for colour in balls.COLOURS:
        faces.append(balls._sphere(colour, 96))
    for _ in range(26):
        face = faces[rng.randint(len(faces))]
        size = int(40 + rng.rand() * 90)
        small = paint.from_image(paint.to_image(face).resize((size, size), resample=1))
        x = int(rng.rand() * (width - size))
        y = int(height * 0.35 + rng.rand() * (height * 0.65 - size))
        region = picture[y:y + size, x:x + size]
        picture[y:y + size, x:x + size] = paint.over(region, small)
    return paint.to_image(picture)


def butterfly():
    """Four frames of a butterfly seen from above, head to the left, flapping."""
    size = 24 * 4
    frames = []
    for flap in (1.0, 0.65, 0.3, 0.65):
        def wings(d, flap=flap):
            for sign in (-1, 1):
                reach = 0.42 * flap
                d.ellipse([0.2 * size, 0.5 * size + min(0, sign) * reach * size, 0.52 * size,
                           0.5 * size + max(0, sign) * reach * size], fill=255)
                d.ellipse([0.54 * size, 0.5 * size + min(0, sign) * reach * 0.7 * size, 0.8 * size,
                           0.5 * size + max(0, sign) * reach * 0.7 * size], fill=255)
        mask = paint.mask_from_draw(size, size, wings)
        _, y = paint.grid(size, size)
        colour = np.array(paint.hex_rgb("ff9a3a")) * (1 - 0.5 * np.abs(y)[..., None] * 2) + \
            np.array(paint.hex_rgb("ff4a8a")) * (np.abs(y)[..., None])
        picture = paint.layer(paint.hex_rgb("2a1a10"), paint.dilate(mask, 3) * 0.9)
        picture = paint.over(picture, paint.layer(np.clip(colour, 0, 1), mask))
        spots = paint.mask_from_draw(size, size, lambda d, flap=flap: [d.ellipse(
            [0.3 * size, (0.5 + sign * 0.26 * flap) * size - 4 * flap, 0.4 * size,
             (0.5 + sign * 0.26 * flap) * size + 4 * flap], fill=255) for sign in (-1, 1)])
        picture = paint.over(picture, paint.layer((1, 1, 1), spots * mask * 0.9))
        body = paint.mask_from_draw(size, size, lambda d: d.ellipse(
            [0.18 * size, 0.45 * size, 0.82 * size, 0.55 * size], fill=255))
        picture = paint.over(picture, paint.layer(paint.hex_rgb("2a1a10"), body))
        frames.append(picture)
    return paint.to_image(np.concatenate(frames, axis=1), (24 * 4, 24))


def map_markers():
    """Level markers of the map: open, done (with a star) and locked; 48 by 48."""
    size = 48 * 4
    pictures = {}
    for name, colour, mark in (("map_open", "2f8fe0", None), ("map_done", "f2b632", balls._star_mark),
                               ("map_locked", "7a808a", None)):
        face = balls._sphere(colour, size)
        x, y = paint.grid(size, size)
        shadow = paint.layer((0, 0, 0), np.clip((0.46 - np.hypot(x - 0.02, y - 0.04)) * 20, 0, 1) * 0.4)
        face = paint.over(shadow, face)
        if mark is not None:
            face = balls._mark(face, mark, size, "ffffff", "6a3a00")
        if name == "map_locked":
            lock = paint.from_image(balls.lock_picture().resize((size, size), resample=1))
            face = paint.over(face, lock)
        pictures[name] = paint.to_image(face, (48, 48))
    return pictures
