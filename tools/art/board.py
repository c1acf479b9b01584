"""The board: the base board and plate boards spread over the 22 by 16 grid, the
per-cell plate tiles, the seventeen frame pieces and the small tile-map tiles."""

import numpy as np

import paint
from balls import CELL, SS

COLUMNS, ROWS = 22, 16

# Frame pieces by index with the neighbour pattern each is registered under:
# characters top-left, top, top-right, left, right, bottom-left, bottom,
# bottom-right; '1' marks a neighbouring cell of the board.
PIECES = [
    ("inside_block", " 1 11 1 "),
    ("inside_corner_left_down", " 001011 "),
    ("inside_corner_left_top", "11 10 00"),
    ("inside_corner_right_down", "00 01 11"),
    ("inside_corner_right_top", " 110100 "),
    ("inside_horizontal_u_left", " 1 10 1 "),
    ("inside_horizontal_u_right", " 1 01 1 "),
    ("inside_vertical_u_bottom", " 0 11 1 "),
    ("inside_vertical_u_top", " 1 11 0 "),
    ("outside_corner_down_left", "00100000"),
    ("outside_corner_down_right", "10000000"),
    ("outside_corner_top_left", "00000001"),
    ("outside_corner_top_right", "00000100"),
    ("outside_down", " 1 00000"),
    ("outside_left", "00 0100 "),
    ("outside_right", " 0010 00"),
    ("outside_top", "00000 1 "),
]

BAND = 0.46  # frame width as a share of a cell
GOLD = np.array(paint.hex_rgb("d9a441"))
GOLD_DARK = np.array(paint.hex_rgb("6b4a12"))


def _cells_picture(tint, depth):
    """A W x H grid of bevelled cells; tint and depth give the plate look."""
    size = CELL * SS
    x, y = paint.grid(size, size)
    mask, dist = paint.rounded_rect_mask(size, size, 3, 3, size - 3, size - 3, 14)
    bevel = np.clip(-dist / 10.0, 0, 1)
    light = np.clip(0.5 - (x + y) * 0.9, 0, 1)
    cell = np.zeros((size, size, 3))
    base = np.array(paint.hex_rgb(tint))
    cell[:] = base * (0.82 + 0.25 * light[..., None] * (1 - bevel[..., None]) + 0.1 * bevel[..., None])
    inner = paint.smoothstep(0.5, 0.0, np.hypot(x, y))
    cell = cell * (1 + depth * 0.12 * inner[..., None])
    groove = np.array(paint.hex_rgb(tint)) * 0.55
    cell = cell * mask[..., None] + groove * (1 - mask[..., None])
    tile = np.concatenate([np.clip(cell, 0, 1), np.ones((size, size, 1))], axis=2)
    small = paint.from_image(paint.to_image(tile, (CELL, CELL)))
    rows = []
    for r in range(ROWS):
        row = []
        for c in range(COLUMNS):
            shade = 1.0 + (0.035 if (r + c) % 2 == 0 else -0.035)
            vertical = 1.05 - 0.12 * r / ROWS
            piece = small.copy()
            piece[..., :3] = np.clip(piece[..., :3] * shade * vertical, 0, 1)
            row.append(piece)
        rows.append(np.concatenate(row, axis=1))
    return paint.to_image(np.concatenate(rows, axis=0))


def board_pictures():
    return {
        "board_01": _cells_picture("2f4f7a", 0.0),
        "board_02": _cells_picture("3f7fa8", 1.0),
        "board_03": _cells_picture("6a5fb0", 1.5),
        "board_04": _cells_picture("a0508a", 2.0),
    }


def plate_tile(layers):
    """A glassy plate over a cell; rivets in the corners tell how many layers are left."""
    size = CELL * SS
    mask, dist = paint.rounded_rect_mask(size, size, 4, 4, size - 4, size - 4, 16)
    rim = np.exp(-((dist + 5) / 4.0) ** 2)
    picture = paint.layer((1, 1, 1), np.clip(rim * 0.55, 0, 1))
    glass = paint.smoothstep(0.2, -0.5, paint.grid(size, size)[1]) * 0.12 * mask
    picture = paint.over(picture, paint.layer((1, 1, 1), glass))
    corners = [(0.2, 0.2), (0.8, 0.8), (0.8, 0.2), (0.2, 0.8), (0.5, 0.5)][:layers]
    for cx, cy in corners:
        rivet = paint.mask_from_draw(size, size, lambda d, cx=cx, cy=cy: d.ellipse(
            [(cx - 0.07) * size, (cy - 0.07) * size, (cx + 0.07) * size, (cy + 0.07) * size], fill=255))
        picture = paint.over(picture, paint.layer(paint.hex_rgb("20242c"), paint.dilate(rivet, 3) * 0.6))
        picture = paint.over(picture, paint.layer(paint.hex_rgb("e8eef8"), rivet))
    return paint.to_image(picture, (CELL, CELL))


def _sides(pattern):
    top, left, right, bottom = (pattern[i] == "1" for i in (1, 3, 4, 6))
    corners = {
        "tl": pattern[0] == "1" and not top and not left,
        "tr": pattern[2] == "1" and not top and not right,
        "bl": pattern[5] == "1" and not bottom and not left,
        "br": pattern[7] == "1" and not bottom and not right,
    }
    return {"top": top, "left": left, "right": right, "bottom": bottom}, corners


def frame_piece(pattern):
    """A rounded golden rail along every side and corner where the board lies."""
    size = CELL * SS
    ys, xs = np.mgrid[0:size, 0:size].astype(np.float64)
    u = (xs + 0.5) / size
    v = (ys + 0.5) / size
    sides, corners = _sides(pattern)
    if all(sides.values()):
        dist = np.zeros_like(u)  # a hole in the board: fill it whole
    else:
        dist = np.full_like(u, 9.0)
        for side, on in sides.items():
            if on:
                d = {"top": v, "left": u, "right": 1 - u, "bottom": 1 - v}[side]
                dist = np.minimum(dist, d)
        for corner, on in corners.items():
            if on:
                cx = 0.0 if corner[1] == "l" else 1.0
                cy = 0.0 if corner[0] == "t" else 1.0
                dist = np.minimum(dist, np.hypot(u - cx, v - cy))
    t = np.clip(dist / BAND, 0, 1)
    coverage = np.clip((BAND - dist) * size, 0, 1)
    # a tube: bright ridge a third of the way out, dark lip at the outer edge
    ridge = np.exp(-((t - 0.35) / 0.22) ** 2)
    lip = paint.smoothstep(0.75, 1.0, t)
    inner = paint.smoothstep(0.12, 0.0, t)
    rgb = GOLD_DARK + (GOLD - GOLD_DARK) * (0.45 + 0.75 * ridge[..., None])
    rgb = rgb * (1 - 0.55 * lip[..., None]) * (1 - 0.35 * inner[..., None])
    sparkle = np.exp(-((t - 0.3) / 0.06) ** 2) * 0.35
    rgb = rgb + sparkle[..., None]
    if all(sides.values()):
        rgb = GOLD_DARK + (GOLD - GOLD_DARK) * 0.7 * np.ones_like(u)[..., None]
        edge = np.minimum(np.minimum(u, 1 - u), np.minimum(v, 1 - v))
        rgb = rgb * (0.7 + 0.5 * paint.smoothstep(0.0, 0.2, edge)[..., None])
    return paint.to_image(paint.layer(np.clip(rgb, 0, 1), coverage), (CELL, CELL))


def frame_pieces():
    return {name: frame_piece(pattern) for name, pattern in PIECES}


def tilemap_pictures():
    """The small tiles of the board's tile map besides the lock and the plates."""
    size = CELL * SS
    x, y = paint.grid(size, size)
    mask, dist = paint.rounded_rect_mask(size, size, 3, 3, size - 3, size - 3, 14)
    cell = paint.layer(np.array(paint.hex_rgb("2f4f7a")) * (0.9 + 0.2 * (0.5 - y))[..., None], mask)
    funnel = paint.mask_from_draw(size, size, lambda d: d.polygon(
        [(0.2 * size, 0.15 * size), (0.8 * size, 0.15 * size), (0.58 * size, 0.55 * size),
         (0.58 * size, 0.85 * size), (0.42 * size, 0.85 * size), (0.42 * size, 0.55 * size)], fill=255))
    emitter = paint.over(paint.layer(paint.hex_rgb("101820"), paint.dilate(funnel, 4) * 0.8),
                         paint.layer(np.clip(GOLD * (1.1 - 0.5 * (y + 0.5))[..., None], 0, 1), funnel))
    pictures = {"cell": paint.to_image(cell, (CELL, CELL)), "emitter": paint.to_image(emitter, (CELL, CELL))}
    for layers in (4, 5):
        pictures["plate%d" % layers] = plate_tile(layers)
    return pictures
