"""Bitmap fonts from the DejaVu faces: a square glyph page and its description.

Glyphs cover the printable ASCII and Latin-1 bytes. Plain fonts are white with
a dark rim, so the text colour tints them and they stay readable on any
background; the score and title fonts carry their own gold colouring."""

import numpy as np
from PIL import Image, ImageDraw, ImageFont

import paint

CODES = list(range(32, 127)) + list(range(160, 256))

# name: (face, pixel size, style, codes)
FONTS = {
    "small": (paint.SANS_BOLD, 13, "plain", CODES),
    "normal": (paint.SANS_BOLD, 17, "plain", CODES),
    "big": (paint.SANS_BOLD, 24, "plain", CODES),
    "title": (paint.SERIF_BOLD, 40, "gold", CODES),
    "score": (paint.SANS_BOLD, 22, "gold", list(range(32, 127))),
}

PAD = 3  # room for the rim and the shadow around each glyph


def _glyph(font, char, style):
    """The glyph picture (RGBA) and its metrics: width, bearing, advance, top."""
    left, top, right, bottom = font.getbbox(char, anchor="ls")
    advance = font.getlength(char)
    ascent, _ = font.getmetrics()
    width = max(1, right - left) + 2 * PAD
    height = max(1, bottom - top) + 2 * PAD
    mask_picture = Image.new("L", (width, height), 0)
    ImageDraw.Draw(mask_picture).text((PAD - left, PAD - top), char, font=font, fill=255, anchor="ls")
    mask = np.asarray(mask_picture, dtype=np.float64) / 255.0
    rim = np.clip(paint.dilate(mask, 1.4 if style == "plain" else 2.0), 0, 1)
    shadow = np.roll(np.roll(rim, 1, axis=0), 1, axis=1)
    picture = paint.layer((0, 0, 0), shadow * 0.45)
    picture = paint.over(picture, paint.layer(paint.hex_rgb("1a1408") if style == "gold" else (0.08, 0.08, 0.1),
                                               rim * 0.9))
    if style == "gold":
        ys = np.arange(height)[:, None] / max(1, height - 1) * np.ones((1, width))
        top_colour = np.array(paint.hex_rgb("fff2b0"))
        bottom_colour = np.array(paint.hex_rgb("e59a1c"))
        rgb = top_colour + (bottom_colour - top_colour) * ys[..., None]
        picture = paint.over(picture, paint.layer(rgb, mask))
    else:
        picture = paint.over(picture, paint.layer((1, 1, 1), mask))
    return picture, {
        "width": width,
        "height": height,
        "xoffset": left - PAD,
        "yoffset": ascent + top - PAD,
        "advance": int(round(advance)),
    }


def _pack(glyphs):
    """Shelf packing into the smallest square power-of-two page that holds them."""
    for size in (128, 256, 512, 1024):
        x = y = shelf = 1
        places = {}
        fits = True
        for code, (picture, _) in glyphs:
            w, h = picture.shape[1], picture.shape[0]
            if x + w + 1 > size:
                x, y, shelf = 1, y + shelf + 1, 0
            if y + h + 1 > size:
                fits = False
                break
            places[code] = (x, y)
            x += w + 1
            shelf = max(shelf, h)
        if fits:
            return size, places
    raise ValueError("glyphs do not fit a page")


def make_font(name):
    """The page picture and the description text of one font."""
    face, pixels, style, codes = FONTS[name]
    font = ImageFont.truetype(face, pixels)
    glyphs = [(code, _glyph(font, bytes([code]).decode("latin-1"), style)) for code in codes]
    glyphs.sort(key=lambda item: (-item[1][0].shape[0], item[0]))
    size, places = _pack(glyphs)
    page = np.zeros((size, size, 4))
    lines = ['<font filename="%s.png" size="%d">' % (name, size), '  <common scaleW="%d"/>' % size, "  <chars>"]
    for code, (picture, metrics) in sorted(glyphs, key=lambda item: item[0]):
        x, y = places[code]
        page[y:y + metrics["height"], x:x + metrics["width"]] = picture
        # the layout moves the pen by xadvance minus xoffset
        lines.append('    <char id="%d" x="%d" y="%d" width="%d" height="%d" xoffset="%d" yoffset="%d" '
                     'xadvance="%d"/>' % (code, x, y, metrics["width"], metrics["height"], metrics["xoffset"],
                                          metrics["yoffset"], metrics["advance"] + metrics["xoffset"]))
    lines += ["  </chars>", "</font>", ""]
    return paint.to_image(page), "\n".join(lines)


def fonts():
    return {name: make_font(name) for name in FONTS}
