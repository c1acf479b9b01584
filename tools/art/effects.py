"""Effect files (effects/), sprite files (sprites/) and the board's tile map,
written as plain XML text."""

import balls

SFX_VOLUME = 'volume_key="sfx_volume"'
PARTICLES = "data/gfx/particles/"


def _f(value):
    text = ("%.7f" % value).rstrip("0").rstrip(".")
    return text if text not in ("", "-0") else "0"


def sound(sample):
    return '<sound sample="%s" %s/>' % (sample, SFX_VOLUME)


def emitter(count, speed=(60, 120), spread=360, direction=0, energy=(0.6, 0.9), period=None, delay=None,
            area=0, accel=None, spin=None, radial=None, tangential=None):
    attrs = 'count="%d" energy_min="%s" energy_max="%s"' % (count, _f(energy[0]), _f(energy[1]))
    if period is not None:
        attrs += ' period="%d"' % period
    if delay is not None:
        attrs += ' delay="%d"' % delay
    inner = ['<speed direction="%s" spread="%s" min="%s" max="%s"/>' % (
        _f(direction), _f(spread), _f(speed[0]), _f(speed[1]))]
    if area:
        ax, ay = area if isinstance(area, tuple) else (area, area)
        inner.append('<position left="%s" top="%s" right="%s" bottom="%s"/>' % (_f(-ax), _f(-ay), _f(ax), _f(ay)))
    acc = []
    if accel:
        acc.append('left="%s" top="%s" right="%s" bottom="%s"' % tuple(_f(v) for v in (
            accel[0], accel[1], accel[0], accel[1])))
    if radial is not None:
        acc.append('radial="%s"' % _f(radial))
    if tangential is not None:
        acc.append('tangential="%s"' % _f(tangential))
    if acc:
        inner.append("<acceleration %s/>" % " ".join(acc))
    if spin:
        inner.append('<spin min="%s" max="%s"/>' % (_f(spin[0]), _f(spin[1])))
    return "<emitter %s>%s</emitter>" % (attrs, "".join(inner))


def particles(texture, size, start, end, emitters, start_size=1.0, end_size=0.3):
    return ('<particle_system texture="%s%s.png" w="%s" h="%s" start_color="%s" end_color="%s" '
            'start_size="%s" end_size="%s">%s</particle_system>' % (
                PARTICLES, texture, _f(size), _f(size), start, end, _f(start_size), _f(end_size),
                "".join(emitters)))


def key(tm, scale=(1, 1), move=(0, 0), colour="FFFFFFFF", angle=0):
    text = '<key tm="%d"><scale x="%s" y="%s"/><move x="%s" y="%s"/>' % (
        tm, _f(scale[0]), _f(scale[1]), _f(move[0]), _f(move[1]))
    if angle:
        text += '<angle value="%s"/>' % _f(angle)
    return text + '<color value="%s"/></key>' % colour


def affine(keys, children, loop=False):
    return '<affine%s>%s%s</affine>' % (' loop="true"' if loop else "", "".join(keys), "".join(children))


def image(texture, w, h, rect=None):
    inner = ""
    if rect:
        inner = '<rect left="%s" top="%s" right="%s" bottom="%s"/>' % tuple(_f(v) for v in rect)
    return '<image texture="%s" w="%s" h="%s">%s</image>' % (texture, _f(w), _f(h), inner)


def text(font, colour, label=None):
    attrs = 'font="%s" color="%s" align="center"' % (font, colour)
    if label:
        attrs += ' text="%s"' % label
    return "<text %s/>" % attrs


def document(*children):
    return "<effect>\n" + "".join("  %s\n" % c for c in children) + "</effect>\n"


def _rising_text(font, colour, label=None, rise=34, length=900, grow=1.25, lift=0):
    """Text that pops up `lift` units above its point and rises `rise` more as it fades."""
    return affine([key(0, (0.6, 0.6), (0, -lift)), key(120, (grow, grow), (0, -8 - lift)),
                   key(300, (1, 1), (0, -14 - lift)), key(length, (1, 1), (0, -rise - lift), "FFFFFF00")],
                  [text(font, colour, label)])


def _bonus_portion():
    """A portion of the time bonus: pops up centred on the time bar's draining
    edge, then rises steadily and fades. It rises a number's height in the
    time between two portions, so the next one, starting on the edge below,
    never reaches it, and it is gone before the one after that comes."""
    centre, speed = 13, 0.1  # half the score font's line; units a millisecond
    keys = [key(0, (0.7, 0.7), (0, -centre)), key(80, (1.1, 1.1), (0, -centre - 80 * speed)),
            key(160, (1, 1), (0, -centre - 160 * speed)), key(250, (1, 1), (0, -centre - 250 * speed)),
            key(500, (1, 1), (0, -centre - 500 * speed), "FFFFFF00")]
    return affine(keys, [text("score.xml", "FFFFFFFF")])


# Praise starts this far above the click, clear of the score that rises from it.
PRAISE_LIFT = 64


def _burst(colour, count=12, size=12, speed=(50, 130), texture="spark", energy=(0.45, 0.8)):
    return particles(texture, size, colour + "FF", colour + "00", [emitter(count, speed, energy=energy)])


def _line(directions, colour, half_width):
    spread = 0 if half_width == 0 else 4
    emitters = []
    for direction in directions:
        emitters.append(emitter(6 + 4 * half_width, (620, 760), spread, direction, (0.85, 1.0),
                                area=half_width * balls.CELL if half_width else 0))
    glow = particles("flare", 30, "FFFFFFFF", colour + "00", [emitter(3, (0, 10), energy=(0.3, 0.4))], 1.5, 0.4)
    return particles("glow", 22, "FFFFFFFF", colour + "00", emitters, 1.0, 0.6), glow


def _explosion(radius):
    scale = 1 + radius
    fire = particles("glow", 20 + 8 * radius, "FFE080FF", "E0401000",
                     [emitter(14 + 10 * radius, (30 * scale, 90 * scale), energy=(0.35, 0.6))], 1.2, 0.4)
    shards = particles("shard", 8, "FFD070FF", "80402000",
                       [emitter(8 + 6 * radius, (80 * scale, 160 * scale), energy=(0.4, 0.7), spin=(-12, 12),
                                accel=(0, 260))], 1.0, 0.6)
    ring = particles("ring", 20 * scale, "FFF0C0C0", "FFA04000", [emitter(1, (0, 0), energy=(0.35, 0.35))],
                     0.3, 1.6)
    return fire, shards, ring


def _fireworks(points, period, cycles, extra=()):
    colours = ["FF6A6A", "FFD84A", "6AFF8A", "6AD0FF", "D08AFF", "FF9AD8"]
    bursts = []
    for colour in colours:
        bursts.append(
            "<effect>" + particles("star", 14, colour + "FF", colour + "00",
                                   [emitter(22, (110, 200), energy=(0.7, 1.1), accel=(0, 90), spin=(-6, 6))],
                                   1.0, 0.4)
            + particles("flare", 46, "FFFFFFFF", colour + "00", [emitter(1, (0, 0), energy=(0.3, 0.3))], 1.0, 0.2)
            + "</effect>")
    pts = "".join('<point x="%s" y="%s"/>' % (_f(x), _f(y)) for x, y in points)
    runner = ('<random_runner period="%d" count="1" cycles_count="%d"><points>%s</points>'
              '<running_effect><random_effect count="1"><running_effects>%s</running_effects>'
              '</random_effect></running_effect></random_runner>' % (period, cycles, pts, "".join(bursts)))
    return (runner,) + tuple(extra)


def board_effects():
    """File name (under effects/) to text, for every effect the board loads."""
    e = {}
    for k, colour in enumerate(balls.COLOURS):
        c = colour.upper()
        e["remove_ball%d" % k] = document(
            _burst(c, 10, 11),
            particles("star", 9, "FFFFFFFF", c + "00", [emitter(3, (30, 70), energy=(0.4, 0.6), spin=(-5, 5))]),
            particles("ring", 26, c + "C0", c + "00", [emitter(1, (0, 0), energy=(0.3, 0.3))], 0.4, 1.2))
        e["all_ball_remove%d" % k] = document(sound("pop.ogg"))
    rows = {"b_remove_row": (0, 180), "b_remove_col": (90, 270)}
    for stem, directions in rows.items():
        for suffix, half_width in (("", 0), ("2", 1), ("3", 2)):
            e[stem + suffix] = document(*_line(directions, "80D8FF", half_width), sound("whoosh.ogg"))
    e["b_remove_cross"] = document(*_line((0, 90, 180, 270), "80D8FF", 0), sound("whoosh.ogg"))
    e["b_remove_diag_left"] = document(*_line((45, 225), "C0A0FF", 0), sound("whoosh.ogg"))
    e["b_remove_diag_right"] = document(*_line((135, 315), "C0A0FF", 0), sound("whoosh.ogg"))
    e["b_remove_diag_cross"] = document(*_line((45, 135, 225, 315), "C0A0FF", 0), sound("whoosh.ogg"))
    for stem, row in (("remove_token", "token"), ("remove_token5", "token5"), ("remove_token10", "token10")):
        coin = image("data/gfx/balls/%s.png" % row, balls.CELL, balls.CELL, (0, 0, 1 / balls.FRAME_COUNT, 1))
        e[stem] = document(
            affine([key(0), key(150, (1.4, 1.4), (0, -10)), key(600, (0.6, 0.6), (0, -40), "FFFFFF00")], [coin]),
            particles("star", 12, "FFE070FF", "FFB02000",
                      [emitter(10 if stem == "remove_token" else 18, (60, 150), energy=(0.5, 0.9), spin=(-6, 6))]),
            sound("coin.ogg" if stem == "remove_token" else "coin_big.ogg"))
    e["ball_drop"] = document(sound("drop.ogg"))
    e["noresult"] = document(particles("glow", 18, "A0A0A0A0", "60606000", [emitter(6, (20, 50))]),
                             sound("buzz.ogg"))
    for stem, radius in (("b_remove_block0", 0), ("b_remove_block", 1), ("b_remove_block2", 2)):
        e[stem] = document(*_explosion(radius))
    for stem, sample in (("b_remove_block0_snd", "boom_small.ogg"), ("b_remove_block_snd", "boom.ogg"),
                         ("b_remove_block2_snd", "boom.ogg"), ("b_remove_block_chain_snd", "boom_chain.ogg"),
                         ("b_remove_block_chain2_snd", "boom_small.ogg")):
        e[stem] = document(sound(sample))
    e["unlock"] = document(
        particles("shard", 7, "D8DCE8FF", "80889800", [emitter(8, (60, 130), energy=(0.4, 0.7), spin=(-10, 10),
                                                               accel=(0, 200))]),
        particles("ring", 30, "FFFFFFD0", "FFFFFF00", [emitter(1, (0, 0), energy=(0.35, 0.35))], 0.3, 1.3),
        sound("unlock.ogg"))
    e["add_time"] = document(
        _rising_text("big.xml", "80E8FFFF", "+10", 40, 1200),
        particles("star", 10, "A0F0FFFF", "40C0FF00", [emitter(14, (40, 110), energy=(0.6, 1.0), accel=(0, -80))]),
        sound("time.ogg"))
    for index in range(3):
        e["remove_plate%d" % index] = document(
            particles("shard", 6 + index, "C8E8FFE0", "80B0FF00",
                      [emitter(5 + 3 * index, (40, 110), energy=(0.4, 0.7), spin=(-10, 10), accel=(0, 220))]),
            particles("glow", 30, "FFFFFFA0" if index == 0 else "C0E0FF80", "80C0FF00",
                      [emitter(1, (0, 0), energy=(0.3, 0.3))], 0.6, 1.4))
    rainbow = ["FF5A5A", "FFB040", "FFF060", "60E070", "50D0F0", "6080FF", "B070F0", "FF70C0"]
    e["remove_color"] = document(
        *[particles("star", 12, c + "FF", c + "00", [emitter(4, (120, 220), 45, i * 45, (0.6, 0.9),
                                                            spin=(-6, 6))]) for i, c in enumerate(rainbow)],
        sound("zap.ogg"))
    e["remove_plates"] = document(sound("plate.ogg"))
    e["recolor_cell"] = document(particles("star", 9, "FFFFFFFF", "FF80D000", [emitter(4, (20, 60))]))
    for stem, half_width in (("recolor", 1), ("recolor2", 2), ("recolor3", 3)):
        size = (2 * half_width + 1) * balls.CELL
        e[stem] = document(
            particles("ring", size * 1.2, "FF90E0E0", "FF90E000", [emitter(1, (0, 0), energy=(0.5, 0.5))], 0.2, 1.0),
            particles("star", 10, "FFFFFFFF", "FF60C000",
                      [emitter(10 + 6 * half_width, (10, 40), area=size / 2, energy=(0.5, 0.9))]),
            sound("magic.ogg"))
    for stem, half_width in (("reshuffle", 3), ("reshuffle2", 4), ("reshuffle3", 5)):
        size = half_width * balls.CELL
        e[stem] = document(
            particles("spark", 12, "80FFD0FF", "40A0FF00",
                      [emitter(20 + 6 * half_width, (10, 30), area=size, energy=(0.6, 1.0),
                               radial=-60, tangential=260)]),
            sound("shuffle.ogg"))
    e["remove_rbs"] = document(sound("boom_chain.ogg"))
    e["remove_rb"] = document(*_explosion(0))
    e["rnd_bombs"] = document(sound("bomb_set.ogg"))
    e["insert_bomb"] = document(
        particles("ring", 30, "FFC060E0", "FF800000", [emitter(1, (0, 0), energy=(0.4, 0.4))], 1.4, 0.3),
        particles("spark", 8, "FFE0A0FF", "FF800000", [emitter(6, (30, 70))]))
    e["restore_plate"] = document(
        particles("ring", 34, "C0E8FF00", "C0E8FFC0", [emitter(1, (0, 0), energy=(0.4, 0.4))], 1.3, 0.7),
        sound("restore.ogg"))
    e["makebadball"] = document(
        particles("glow", 22, "8040A0D0", "30103000", [emitter(10, (15, 45), energy=(0.6, 1.0), accel=(0, -60))],
                  0.8, 1.6),
        sound("curse.ogg"))
    wows = (("wow1", "Great!", "big.xml", "FFE89AFF", "chime1.ogg", 12),
            ("wow2", "Excellent!", "big.xml", "9AF0FFFF", "chime2.ogg", 20),
            ("wow3", "Fantastic!", "title.xml", "FFFFFFFF", "chime3.ogg", 32))
    for stem, label, font, colour, sample, stars in wows:
        e[stem] = document(
            _rising_text(font, colour, label, 50, 1400, 1.4, PRAISE_LIFT),
            particles("star", 14, "FFFFFFFF", "FFD04000",
                      [emitter(stars, (80, 200), energy=(0.6, 1.1), spin=(-6, 6), accel=(0, 120))]),
            sound(sample))
    e["score"] = document(_rising_text("score.xml", "FFFFFFFF", None, 36, 900))
    e["bonus_score"] = document(_bonus_portion())
    return e


def win_effect():
    points = [(-220, -120), (180, -150), (0, -40), (-140, 60), (220, 40), (-40, -180), (120, 120), (-260, 0)]
    return document(*_fireworks(points, 180, 12, (
        sound("win.ogg"),
        particles("star", 18, "FFF0A0FF", "FFA02000",
                  [emitter(40, (150, 320), energy=(0.9, 1.4), spin=(-5, 5), accel=(0, 120))]))))


def jigsaw_effects():
    sparkle = particles("star", 10, "FFFFFFFF", "80D0FF00", [emitter(8, (30, 80), energy=(0.4, 0.7))])
    gold = particles("star", 12, "FFE070FF", "FFA02000", [emitter(14, (50, 120), energy=(0.5, 0.9), spin=(-6, 6))])
    return {
        "place": document(sparkle, sound("place.ogg")),
        "place_orig": document(gold, sound("place.ogg")),
        "swap": document(sound("swap.ogg")),
        "swap_result": document(gold, sound("ready.ogg")),
        "swap_result2": document(gold, gold, sound("chime2.ogg")),
        "no_way": document(particles("glow", 20, "FF6060A0", "FF000000", [emitter(5, (10, 30))]), sound("buzz.ogg")),
        "win": document(*_fireworks([(-160, -90), (150, -110), (0, 0), (-120, 80), (140, 70)], 200, 10,
                                    (sound("win.ogg"),))),
    }


def screen_effects():
    """Effects the screens name: power-up button feedback and a menu sparkle."""
    return {
        "powerup_ready": document(
            particles("ring", 60, "FFF0A0FF", "FFD04000", [emitter(1, (0, 0), energy=(0.5, 0.5))], 0.5, 1.3),
            particles("star", 12, "FFFFFFFF", "FFD04000", [emitter(12, (60, 140), energy=(0.5, 0.8))]),
            sound("ready.ogg")),
        "powerup_not_ready": document(sound("buzz.ogg")),
        "powerup_armed": document(sound("armed.ogg")),
        "powerup_mouse": document(
            particles("star", 10, "FFF0A0FF", "FFA02000",
                      [emitter(2, (10, 40), energy=(0.4, 0.6), period=60, spin=(-6, 6))])),
        "butterflies": document(
            '<boids filename="data/sprites/butterfly.xml" count="7" x="400" y="250" min_speed="40" '
            'max_speed="110" min_distance="30" vis_distance="120" cohesion_k="0.6" separation_k="0.08" '
            'alignment_k="0.4" from_mouse_k="0.5"><bound left="60" top="60" right="740" bottom="420"/></boids>'),
        "sparkle": document(
            particles("star", 12, "FFFFFFFF", "A0D0FF00", [emitter(1, (5, 20), area=(300, 200), energy=(0.8, 1.4),
                                                                   period=120, spin=(-3, 3))])),
    }


# --- sprites -----------------------------------------------------------------

def _frames(texture, columns, row, rows, length):
    w, h = 1 / balls.FRAME_COUNT, 1 / rows
    return "".join('<frame texture="%s" x="%s" y="%s" w="%s" h="%s" length="%d"/>' % (
        texture, _f(c * w), _f(row * h), _f(w), _f(h), length) for c in columns)


def _animation(name, texture, columns, row=0, rows=1, length=1000, loop=True, default=False, inner=""):
    attrs = 'name="%s"' % name
    if default:
        attrs += ' default="true"'
    if loop:
        attrs += ' loop="true"'
    return "  <animation %s>%s%s</animation>\n" % (attrs, inner, _frames(texture, columns, row, rows, length))


def _squash():
    return ("<affine>" + key(0) + key(120, (1.16, 0.86)) + key(260, (0.9, 1.1)) + key(380, (1.04, 0.97))
            + key(480) + "</affine>")


def _flip():
    return "<affine>" + key(0) + key(180, (0.05, 1)) + key(360) + "</affine>"


def _throb():
    """A slow heartbeat for the balls that act on a timer."""
    return ('<affine loop="true">' + key(0) + key(500) + key(650, (1.08, 1.08), colour="FFE0E0FF") + key(800)
            + key(1600) + "</affine>")


def _ball_animations(texture, row=0, rows=1, random=None, named=True, idle=""):
    frames = balls.FRAMES
    text = ""
    if named:
        text += _animation("default", texture, frames["default"], row, rows, default=True, inner=idle)
        text += _animation("over", texture, frames["over"], row, rows)
    text += _animation("mouse_over", texture, frames["mouse_over"], row, rows, 90)
    text += _animation("lightwave", texture, frames["lightwave"], row, rows, 45, loop=False)
    text += _animation("random", texture, frames["default"], row, rows, 480, loop=False,
                       inner=random or _squash())
    return text


def sprite(body):
    return '<sprite w="%d" h="%d">\n%s</sprite>\n' % (balls.CELL, balls.CELL, body)


def sprites():
    s = {}
    names = ["ball%d" % k for k in range(8)] + list(balls.SPECIALS) + ["badball", "makebadballs"]
    for name in names:
        idle = _throb() if name in ("replater", "makebadballs") else ""
        s[name] = sprite(_ball_animations("data/gfx/balls/%s.png" % name, idle=idle))
    for name in ("token", "token5", "token10"):
        s[name] = sprite(_ball_animations("data/gfx/balls/%s.png" % name, random=_flip()))
    texture = "data/gfx/balls/remove_color.png"
    rows = len(balls.COLOURS) + 1
    body = ""
    for k in range(len(balls.COLOURS)):
        body += _animation("default_%d" % (k + 1), texture, balls.FRAMES["default"], k, rows)
        body += _animation("over_%d" % (k + 1), texture, balls.FRAMES["over"], k, rows)
    neutral = len(balls.COLOURS)
    body += _animation("default", texture, balls.FRAMES["default"], neutral, rows, default=True)
    body += _animation("over", texture, balls.FRAMES["over"], neutral, rows)
    body += _ball_animations(texture, neutral, rows, named=False)
    s["remove_color"] = sprite(body)
    for name in ("highlight", "highlight2"):
        texture = "data/gfx/board/%s.png" % name
        frames = "".join('<frame texture="%s" x="%s" y="0" w="%s" h="1" length="%d"/>' % (
            texture, _f(i / 8), _f(1 / 8), 110 if name == "highlight" else 70) for i in range(8))
        s[name] = sprite('  <animation name="default" default="true" loop="true">%s</animation>\n' % frames)
    frames = "".join('<frame texture="data/gfx/gui/butterfly.png" x="%s" y="0" w="0.25" h="1" length="70"/>'
                     % _f(i / 4) for i in range(4))
    s["butterfly"] = '<sprite w="24" h="24" max_shift="280">\n  <animation name="default" default="true" ' \
        'loop="true">%s</animation>\n</sprite>\n' % frames
    return s


def tilemap():
    tiles = [("board", "cell.png"), ("emitter", "emitter.png"), ("lock", "lock.png"), ("plate1", "t_01h.png"),
             ("plate2", "t_02h.png"), ("plate3", "t_03h.png"), ("plate4", "plate4.png"), ("plate5", "plate5.png")]
    lines = ['  <tile name="%s" texture="data/gfx/board/%s"/>' % t for t in tiles]
    return "<tilemap>\n" + "\n".join(lines) + "\n</tilemap>\n"
