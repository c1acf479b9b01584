"""Makes every picture, font, sound, sprite, effect and tile-map file of the
game under one data folder. Run through tools/art/make-art."""

import argparse
import filecmp
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import balls  # noqa: E402
import board  # noqa: E402
import effects  # noqa: E402
import fonts  # noqa: E402
import gui  # noqa: E402
import paint  # noqa: E402
import sounds  # noqa: E402


def files():
    """Yields (path under the data folder, bytes) for every made file."""
    for name, picture in balls.ball_sheets().items():
        yield "gfx/balls/%s.png" % name, paint.png_bytes(picture)
    yield "gfx/board/highlight.png", paint.png_bytes(balls.highlight_sheet("fff2a0", 0.9))
    yield "gfx/board/highlight2.png", paint.png_bytes(balls.highlight_sheet("ff8a3a", 1.0))
    yield "gfx/board/lock.png", paint.png_bytes(balls.lock_picture())
    for name, picture in board.board_pictures().items():
        yield "gfx/board/%s.png" % name, paint.png_bytes(picture)
    for layers in (1, 2, 3):
        yield "gfx/board/t_0%dh.png" % layers, paint.png_bytes(board.plate_tile(layers))
    for name, picture in board.frame_pieces().items():
        yield "gfx/board/%s.png" % name, paint.png_bytes(picture)
    for name, picture in board.tilemap_pictures().items():
        yield "gfx/board/%s.png" % name, paint.png_bytes(picture)
    yield "tilemaps/board.xml", effects.tilemap().encode()

    for name, picture in gui.widgets().items():
        yield "gfx/gui/%s.png" % name, paint.png_bytes(picture)
    for name, picture in gui.powerups().items():
        yield "gfx/powerups/%s.png" % name, paint.png_bytes(picture)
    for name, picture in gui.jigsaw_borders().items():
        yield "gfx/%s.png" % name, paint.png_bytes(picture)
    yield "gfx/gui/butterfly.png", paint.png_bytes(gui.butterfly())
    for name, picture in gui.map_markers().items():
        yield "gfx/gui/%s.png" % name, paint.png_bytes(picture)
    for name, picture in gui.particles().items():
        yield "gfx/particles/%s.png" % name, paint.png_bytes(picture)
    for name in gui.BACKGROUNDS:
        picture = gui.background(name)
        yield "gfx/backgrounds/%s.jpg" % name, paint.jpg_bytes(picture)
        if name in gui.LEVEL_BACKGROUNDS:
            yield "gfx/backgrounds/minibacks/%s.png" % name, paint.png_bytes(picture.resize((176, 132), 1))
    for index in range(4):
        yield "gfx/backgrounds/walps/0%d_wp_x1280b.jpg" % (index + 1), paint.jpg_bytes(gui.wallpaper(index), 85)

    for name, (page, description) in fonts.fonts().items():
        yield "fonts/%s.png" % name, paint.png_bytes(page)
        yield "fonts/%s.xml" % name, description.encode()

    for name, signal in sounds.samples().items():
        yield "sfx/%s.ogg" % name, sounds.encode(signal, 3)
    for mood in sounds.MUSIC:
        yield "music/%s.ogg" % mood, sounds.encode(sounds.music(mood), 1)

    for name, text in effects.board_effects().items():
        yield "effects/%s.xml" % name, text.encode()
    yield "effects/win.xml", effects.win_effect().encode()
    for name, text in effects.jigsaw_effects().items():
        yield "effects/jigsaw/%s.xml" % name, text.encode()
    for name, text in effects.screen_effects().items():
        yield "effects/%s.xml" % name, text.encode()
    for name, text in effects.sprites().items():
        yield "sprites/%s.xml" % name, text.encode()


def write_all(folder):
    written = []
    for path, data in files():
        target = os.path.join(folder, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(data)
        written.append(path)
    return written


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("data", help="the data folder to write into")
    parser.add_argument("--check", action="store_true",
                        help="make everything in a temporary folder and compare it with the data folder")
    args = parser.parse_args()
    if not args.check:
        count = len(write_all(args.data))
        print("made %d files under %s" % (count, args.data))
        return 0
    scratch = tempfile.mkdtemp()
    try:
        made = write_all(scratch)
        differ = [p for p in made if not os.path.isfile(os.path.join(args.data, p))
                  or not filecmp.cmp(os.path.join(scratch, p), os.path.join(args.data, p), shallow=False)]
    finally:
        shutil.rmtree(scratch)
    for path in differ:
        print("differs: %s" % path)
    print("%d of %d made files match %s" % (len(made) - len(differ), len(made), args.data))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
