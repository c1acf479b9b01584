"""Drawing helpers shared by the picture makers: float RGBA canvases held as
numpy arrays, drawn at a multiple of the final size and reduced with a box
filter, so every edge is smooth and every run gives the same bytes."""

import io

import numpy as np
from PIL import Image, ImageDraw, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
SANS_BOLD = FONT_DIR + "DejaVuSans-Bold.ttf"
SANS = FONT_DIR + "DejaVuSans.ttf"
SERIF_BOLD = FONT_DIR + "DejaVuSerif-Bold.ttf"


def hex_rgb(text):
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def grid(width, height):
    """Pixel-centre coordinates in units of the picture's smaller side, 0 at the centre."""
    scale = min(width, height)
    ys, xs = np.mgrid[0:height, 0:width].astype(np.float64)
    return (xs + 0.5 - width / 2) / scale, (ys + 0.5 - height / 2) / scale


def smoothstep(edge0, edge1, x):
    t = np.clip((x - edge0) / (edge1 - edge0), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def canvas(width, height):
    return np.zeros((height, width, 4))


def over(dst, src):
    """Draws straight-alpha src over dst (both float RGBA)."""
    sa = src[..., 3:4]
    da = dst[..., 3:4]
    out_a = sa + da * (1 - sa)
    safe = np.where(out_a > 0, out_a, 1)
    rgb = (src[..., :3] * sa + dst[..., :3] * da * (1 - sa)) / safe
    return np.concatenate([rgb, out_a], axis=2)


def layer(rgb, alpha):
    """An RGBA layer of one colour (or a per-pixel colour array) with the given alpha."""
    alpha = np.asarray(alpha, dtype=np.float64)
    rgb = np.broadcast_to(np.asarray(rgb, dtype=np.float64), alpha.shape + (3,))
    return np.concatenate([rgb, alpha[..., None]], axis=2)


def to_image(array, size=None):
    """Float RGBA to a PIL picture, reduced to size with premultiplied box filtering."""
    array = np.clip(array, 0.0, 1.0)
    if size is not None and (array.shape[1], array.shape[0]) != size:
        factor = array.shape[1] // size[0]
        premul = array.copy()
        premul[..., :3] *= premul[..., 3:4]
        h, w = size[1], size[0]
        premul = premul.reshape(h, factor, w, factor, 4).mean(axis=(1, 3))
        alpha = premul[..., 3:4]
        premul[..., :3] = np.where(alpha > 0, premul[..., :3] / np.where(alpha > 0, alpha, 1), 0)
        array = premul
    data = np.round(array * 255).astype(np.uint8)
    return Image.fromarray(data, "RGBA")


def from_image(picture):
    return np.asarray(picture.convert("RGBA"), dtype=np.float64) / 255.0


def mask_from_draw(width, height, draw_fn):
    """A coverage mask in 0..1 drawn by draw_fn(ImageDraw) on an L picture."""
    picture = Image.new("L", (width, height), 0)
    draw_fn(ImageDraw.Draw(picture))
    return np.asarray(picture, dtype=np.float64) / 255.0


def text_mask(width, height, text, font_path, font_size, centre=None):
    font = ImageFont.truetype(font_path, font_size)

    def draw(d):
        cx, cy = centre if centre else (width / 2, height / 2)
        d.text((cx, cy), text, font=font, fill=255, anchor="mm")

    return mask_from_draw(width, height, draw)


def dilate(mask, radius):
    """Grows a mask by radius pixels (max filter over a disc)."""
    out = mask.copy()
    r = int(np.ceil(radius))
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            if dx * dx + dy * dy <= radius * radius:
                out = np.maximum(out, np.roll(np.roll(mask, dy, axis=0), dx, axis=1))
    return out


def blur(mask, radius):
    """A cheap, deterministic box blur applied three times (close to a Gaussian)."""
    r = max(1, int(radius))
    out = mask.astype(np.float64)
    for _ in range(3):
        for axis in (0, 1):
            padded = np.pad(out, [(r, r) if a == axis else (0, 0) for a in range(out.ndim)], mode="edge")
            c = np.cumsum(padded, axis=axis)
            c = np.insert(c, 0, 0, axis=axis)
            n = out.shape[axis]
            hi = np.take(c, np.arange(2 * r + 1, 2 * r + 1 + n), axis=axis)
            lo = np.take(c, np.arange(0, n), axis=axis)
            out = (hi - lo) / (2 * r + 1)
    return out


def rounded_rect_mask(width, height, left, top, right, bottom, radius):
    """Coverage (anti-aliased by one pixel) and signed distance to the edge of
    a rounded rectangle in pixel coordinates; the distance is negative inside."""
    radius = min(radius, (right - left) / 2, (bottom - top) / 2)
    ys, xs = np.mgrid[0:height, 0:width].astype(np.float64)
    qx = np.abs(xs + 0.5 - (left + right) / 2) - ((right - left) / 2 - radius)
    qy = np.abs(ys + 0.5 - (top + bottom) / 2) - ((bottom - top) / 2 - radius)
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
    inside = np.minimum(np.maximum(qx, qy), 0)
    d = outside + inside - radius
    return np.clip(0.5 - d, 0.0, 1.0), d


def png_bytes(picture):
    buffer = io.BytesIO()
    picture.save(buffer, "PNG", optimize=True)
    return buffer.getvalue()


def jpg_bytes(picture, quality=88):
    buffer = io.BytesIO()
    picture.convert("RGB").save(buffer, "JPEG", quality=quality, optimize=True, progressive=False)
    return buffer.getvalue()
