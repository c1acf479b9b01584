"""Sound samples and music loops, synthesised here and encoded as Ogg Vorbis
with a fixed stream serial number so that every run gives the same bytes."""

import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 22050


def _t(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def _env(n, attack, decay):
    t = np.arange(n) / RATE
    return np.minimum(1.0, t / max(attack, 1e-4)) * np.exp(-t / decay)


def _tone(freq, seconds, attack=0.005, decay=0.3, partials=(1.0,), sweep=0.0):
    t = _t(seconds)
    f = freq * (1 + sweep * t)
    phase = 2 * np.pi * np.cumsum(f) / RATE
    wave_ = sum(a * np.sin(phase * (i + 1)) for i, a in enumerate(partials))
    return wave_ * _env(len(t), attack, decay)


def _bell(freq, seconds, decay=0.5):
    t = _t(seconds)
    out = np.zeros_like(t)
    for ratio, amp, dec in ((1.0, 1.0, 1.0), (2.76, 0.4, 0.5), (5.4, 0.2, 0.25), (8.9, 0.08, 0.12)):
        out += amp * np.sin(2 * np.pi * freq * ratio * t) * np.exp(-t / (decay * dec))
    return out * np.minimum(1, t / 0.002)


def _noise(seconds, seed, colour=0.0):
    rng = np.random.RandomState(seed)
    x = rng.uniform(-1, 1, int(seconds * RATE))
    return _lowpass(x, colour) if colour > 0 else x


def _lowpass(x, amount):
    """One-pole low-pass; amount near 1 keeps only low frequencies."""
    y = np.empty_like(x)
    acc = 0.0
    for i, v in enumerate(x):
        acc = acc * amount + v * (1 - amount)
        y[i] = acc
    return y / (np.max(np.abs(y)) + 1e-9)


def _mix(*parts):
    length = max(int(start * RATE) + len(p) for start, p in parts)
    out = np.zeros(length)
    for start, p in parts:
        s = int(start * RATE)
        end = min(length, s + len(p))
        if s < length:
            out[s:end] += p[:end - s]
    return out


def _normalise(x, peak=0.7):
    return x * (peak / (np.max(np.abs(x)) + 1e-9))


def _fade_out(x, seconds=0.015):
    """Ends a sample at silence, so it never stops with a click."""
    n = min(len(x), int(seconds * RATE))
    x = x.copy()
    x[len(x) - n:] *= np.linspace(1, 0, n)
    return x


NOTE = {name: 440.0 * 2 ** ((i - 9) / 12) for i, name in enumerate(
    ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def note(name, octave):
    return NOTE[name] * 2 ** (octave - 4)


def _pop(pitch=1.0, seed=1):
    body = _tone(520 * pitch, 0.18, 0.001, 0.05, (1.0, 0.3), sweep=-2.5)
    click = _noise(0.02, seed) * _env(int(0.02 * RATE), 0.0005, 0.004)
    return _mix((0, body), (0, click * 0.5))


def samples():
    """Name (under sfx/) to mono float signal."""
    s = {}
    s["pop"] = _normalise(_mix((0, _pop(1.0, 1)), (0.03, _pop(1.3, 2) * 0.6), (0.06, _pop(0.9, 3) * 0.4)))
    s["click"] = _normalise(_mix((0, _tone(1400, 0.05, 0.0005, 0.012, (1, 0.5))),
                                 (0, _noise(0.01, 4) * 0.3)), 0.55)
    s["hover"] = _normalise(_tone(1900, 0.04, 0.001, 0.01), 0.25)
    s["tick"] = _normalise(_mix((0, _tone(2600, 0.04, 0.0003, 0.006, (1, 0.4, 0.2))),
                                (0, _noise(0.01, 5, 0.3) * 0.4)), 0.5)
    for i, notes in enumerate((["E", "G", "B"], ["E", "G", "B", "E"], ["C", "E", "G", "C", "E"])):
        parts = []
        for k, n in enumerate(notes):
            octave = 5 + (1 if k >= 3 else 0)
            parts.append((k * 0.07, _bell(note(n, octave), 0.9, 0.5)))
        s["chime%d" % (i + 1)] = _normalise(_mix(*parts), 0.6)
    fanfare = [("C", 5, 0.0), ("E", 5, 0.12), ("G", 5, 0.24), ("C", 6, 0.36), ("G", 5, 0.6), ("C", 6, 0.72)]
    s["win"] = _normalise(_mix(*[(t, _tone(note(n, o), 1.2 if t > 0.5 else 0.4, 0.01, 0.35, (1, 0.5, 0.25, 0.12)))
                                 for n, o, t in fanfare] + [(0.72, _bell(note("C", 7), 1.2, 0.6) * 0.4)]))
    lose = [("G", 4, 0.0), ("D#", 4, 0.3), ("C", 4, 0.6)]
    s["lose"] = _normalise(_mix(*[(t, _tone(note(n, o), 0.9, 0.02, 0.4, (1, 0.3, 0.2), sweep=-0.03))
                                  for n, o, t in lose]), 0.6)
    s["coin"] = _normalise(_mix((0, _bell(note("B", 5), 0.5, 0.25)), (0.07, _bell(note("E", 6), 0.7, 0.35))), 0.55)
    s["coin_big"] = _normalise(_mix((0, _bell(note("B", 5), 0.5, 0.25)), (0.07, _bell(note("E", 6), 0.6, 0.3)),
                                    (0.14, _bell(note("B", 6), 0.9, 0.4))), 0.6)
    s["unlock"] = _normalise(_mix((0, _bell(800, 0.3, 0.08)), (0.06, _bell(1150, 0.4, 0.1)),
                                  (0, _noise(0.05, 6) * _env(int(0.05 * RATE), 0.001, 0.01) * 0.5)), 0.55)
    crack = _noise(0.25, 7) * _env(int(0.25 * RATE), 0.001, 0.05)
    s["plate"] = _normalise(_mix((0, crack), (0, _bell(2300, 0.4, 0.12) * 0.3)), 0.45)
    whoosh = _noise(0.5, 8, 0.6) * np.sin(np.linspace(0, np.pi, int(0.5 * RATE))) ** 2
    s["whoosh"] = _normalise(_mix((0, whoosh), (0, _tone(300, 0.5, 0.1, 0.3, sweep=2.0) * 0.3)), 0.6)
    for name, length, seed in (("boom", 0.9, 9), ("boom_small", 0.5, 10)):
        rumble = _noise(length, seed, 0.9) * _env(int(length * RATE), 0.002, length / 4)
        thump = _tone(70, length, 0.002, length / 5, sweep=-0.6)
        s[name] = _normalise(_mix((0, rumble), (0, thump * 0.8)), 0.75)
    s["boom_chain"] = _normalise(_mix((0, s["boom_small"]), (0.12, s["boom_small"] * 0.6)), 0.7)
    zap = _tone(300, 0.6, 0.01, 0.3, (1, 0.6, 0.4, 0.3), sweep=4.0)
    s["zap"] = _normalise(_mix((0, zap), (0.1, _bell(note("E", 6), 0.8, 0.4) * 0.5)), 0.6)
    s["time"] = _normalise(_mix(*[(k * 0.06, _bell(note(n, 6), 0.6, 0.3)) for k, n in enumerate("CDEG")]), 0.55)
    s["drop"] = _normalise(_tone(150, 0.12, 0.002, 0.03, (1, 0.3), sweep=-1.5), 0.3)
    s["buzz"] = _normalise(_tone(110, 0.3, 0.005, 0.15, (1, 0.7, 0.5, 0.4, 0.3)), 0.45)
    s["magic"] = _normalise(_mix(*[(k * 0.05, _bell(note(n, o), 0.7, 0.3)) for k, (n, o) in
                                   enumerate([("C", 6), ("G", 6), ("E", 6), ("C", 7), ("G", 6), ("E", 7)])]), 0.5)
    s["shuffle"] = _normalise(_mix(*[(k * 0.05, _pop(1.4 + 0.2 * (k % 3), 20 + k) * 0.8) for k in range(6)]), 0.55)
    s["bomb_set"] = _normalise(_mix((0, _tone(600, 0.2, 0.002, 0.05, sweep=-1.0)),
                                    (0.05, _noise(0.3, 11, 0.2) * _env(int(0.3 * RATE), 0.01, 0.08) * 0.4)), 0.5)
    s["curse"] = _normalise(_mix((0, _tone(220, 0.7, 0.05, 0.3, (1, 0.5, 0.3), sweep=-0.3)),
                                 (0, _tone(233, 0.7, 0.05, 0.3, (1, 0.5), sweep=-0.3))), 0.5)
    s["restore"] = _normalise(_mix((0, _bell(note("A", 5), 0.5, 0.2)), (0.05, _bell(note("E", 5), 0.5, 0.2))), 0.35)
    s["ready"] = _normalise(_mix((0, _bell(note("G", 5), 0.6, 0.3)), (0.08, _bell(note("D", 6), 0.8, 0.4))), 0.5)
    s["armed"] = _normalise(_tone(400, 0.25, 0.005, 0.1, (1, 0.4), sweep=3.0), 0.45)
    s["place"] = _normalise(_mix((0, _tone(330, 0.12, 0.001, 0.03, (1, 0.5))), (0, _noise(0.02, 12) * 0.2)), 0.4)
    s["swap"] = _normalise(_mix((0, whoosh * 0.5), (0.25, s["place"])), 0.5)
    return {name: _fade_out(signal) for name, signal in s.items()}


def _pad_chord(freqs, seconds):
    t = _t(seconds)
    env = np.minimum(1, t / 0.4) * np.minimum(1, (seconds - t) / 0.4)
    out = np.zeros_like(t)
    for f in freqs:
        for detune in (0.997, 1.003):
            out += np.sin(2 * np.pi * f * detune * t) + 0.25 * np.sin(4 * np.pi * f * detune * t)
    return out * env / len(freqs)


# mood: (tempo, chords as (root, quality, octave), melody scale, seed, drums)
MUSIC = {
    "menu": (92, [("C", "maj"), ("A", "min"), ("F", "maj"), ("G", "maj")], 1, True),
    "map": (100, [("F", "maj"), ("C", "maj"), ("D", "min"), ("A#", "maj")], 2, True),
    "game1": (112, [("A", "min"), ("F", "maj"), ("C", "maj"), ("G", "maj")], 3, True),
    "game2": (120, [("D", "min"), ("A#", "maj"), ("F", "maj"), ("C", "maj")], 4, True),
    "relax": (76, [("G", "maj"), ("E", "min"), ("C", "maj"), ("D", "maj")], 5, False),
}
NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def _chord_notes(root, quality):
    i = NAMES.index(root)
    steps = (0, 4, 7) if quality == "maj" else (0, 3, 7)
    return [NAMES[(i + s) % 12] for s in steps], [(i + s) // 12 for s in steps]


def music(mood):
    tempo, chords, seed, drums = MUSIC[mood]
    beat = 60.0 / tempo
    bars = 8
    length = bars * 4 * beat
    rng = np.random.RandomState(seed)
    tail = 4.0
    out = np.zeros(int((length + tail) * RATE))

    def add(start, signal, gain):
        s = int(start * RATE)
        out[s:s + len(signal)] += signal[:len(out) - s] * gain

    for bar in range(bars):
        root, quality = chords[bar % len(chords)]
        names, carries = _chord_notes(root, quality)
        freqs = [note(n, 4 + c) for n, c in zip(names, carries)]
        start = bar * 4 * beat
        add(start, _pad_chord(freqs, 4 * beat), 0.18)
        bass = note(root, 2)
        for b in range(4):
            f = bass if b % 2 == 0 else bass * 1.5
            add(start + b * beat, _tone(f, beat, 0.005, beat * 0.5, (1, 0.5, 0.2)), 0.35)
        for step in range(8):
            if rng.rand() < (0.55 if step % 2 == 0 else 0.3):
                n = names[rng.randint(3)]
                octave = 5 + (1 if rng.rand() < 0.25 else 0)
                add(start + step * beat / 2, _bell(note(n, octave), beat * 2, beat * 0.8), 0.16)
        if drums:
            for b in range(4):
                if b % 2 == 0:
                    add(start + b * beat, _tone(60, 0.25, 0.001, 0.08, sweep=-1.5), 0.4)
                hat = _noise(0.05, seed * 100 + bar * 4 + b) * _env(int(0.05 * RATE), 0.0005, 0.01)
                add(start + (b + 0.5) * beat, hat, 0.08)
    # a soft echo on the off-beat gives the room some depth
    delay = int(beat * 0.75 * RATE)
    echo = np.zeros_like(out)
    for tap in range(1, 4):
        echo[tap * delay:] += out[:len(out) - tap * delay] * (0.28 ** tap)
    out = out + echo
    n = int(length * RATE)
    loop = out[:n].copy()
    loop[:len(out) - n] += out[n:]  # the tail sounds over the loop's start
    return _normalise(loop, 0.6)


def encode(signal, quality):
    """Ogg Vorbis bytes of a mono signal."""
    pcm = (np.clip(signal, -1, 1) * 32767).astype("<i2")
    with tempfile.TemporaryDirectory() as folder:
        wav_path = os.path.join(folder, "in.wav")
        ogg_path = os.path.join(folder, "out.ogg")
        with wave.open(wav_path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", "20261214", "-o", ogg_path, wav_path],
                       check=True)
        with open(ogg_path, "rb") as f:
            return f.read()
