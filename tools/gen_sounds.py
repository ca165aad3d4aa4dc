#!/usr/bin/env python3
"""Synthesises the sound effects and the two music loops of Skybreak as WAV files under assets/Sound/.

Run from anywhere:  python3 tools/gen_sounds.py
Standard library only (wave, math, struct, random). Mono, 22050 Hz, 16-bit. Deterministic.
"""

import io
import math
import os
import random
import struct
import wave

from gen_output import finish, write as write_file

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "assets", "Sound")
RATE = 22050
TAU = 2 * math.pi

# resource path, description, length (the table of docs/art.md is built from this list)
CATALOGUE = [
    ("Sound/shoot", "Main gun shot: short bright blip falling in pitch", "0.09 s"),
    ("Sound/laser", "Laser or beam switching on: buzzing sweep", "0.4 s"),
    ("Sound/missile", "Missile launch: rising hiss", "0.35 s"),
    ("Sound/zap", "Lightning strike: crackle", "0.25 s"),
    ("Sound/hit", "A hit on an enemy: dull tick", "0.07 s"),
    ("Sound/hurt", "The ship is hit: low thud with grit", "0.25 s"),
    ("Sound/shield", "Shield raised: soft shimmering rise", "0.4 s"),
    ("Sound/shield_hit", "The shield takes a hit and breaks: glassy crack and ring", "0.35 s"),
    ("Sound/explosion", "Enemy destroyed: noise burst with a low rumble", "0.7 s"),
    ("Sound/explosion_big", "Boss or ship destroyed: long heavy explosion", "1.6 s"),
    ("Sound/blood", "Heal pickup collected (played by \"BOX/bloodVoice\"): warm rising chime", "0.4 s"),
    ("Sound/gold", "Gold collected: bright two-note coin", "0.25 s"),
    ("Sound/box", "Supply box collected (played by \"BOX/boxvoice\"): pop and chime", "0.3 s"),
    ("Sound/upgrade", "Skill chosen (played by \"BOX/upgradeVoice\"): rising fanfare", "0.7 s"),
    ("Sound/levelup", "Battle level gained, the level-up panel opens: sparkling arpeggio", "0.9 s"),
    ("Sound/click", "Button click", "0.05 s"),
    ("Sound/boss_warning", "Boss arrives: two-tone alarm, three times", "1.8 s"),
    ("Sound/win", "Battle won: major fanfare", "1.5 s"),
    ("Sound/lose", "Battle lost: falling minor phrase", "1.5 s"),
    ("Sound/music_battle", "Battle music, loops seamlessly (132 beats per minute, minor key)", "14.5 s"),
    ("Sound/music_hub", "Hub music, loops seamlessly (calm pads and a soft arpeggio)", "16 s"),
]


# ---------------------------------------------------------------- building blocks
def n2f(note):
    """MIDI note number to frequency."""
    return 440.0 * 2 ** ((note - 69) / 12.0)


def buf(seconds):
    return [0.0] * int(seconds * RATE)


def env_ad(i, n, attack=0.005, curve=3.0):
    """Attack-decay envelope over n samples."""
    t = i / float(RATE)
    a = min(1.0, t / attack) if attack > 0 else 1.0
    return a * (1.0 - i / float(n)) ** curve


def osc(kind, phase):
    p = phase % 1.0
    if kind == "sine":
        return math.sin(TAU * p)
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    if kind == "saw":
        return 2.0 * p - 1.0
    if kind == "tri":
        return 4.0 * abs(p - 0.5) - 1.0
    raise ValueError(kind)


def tone(out, start, dur, f0, f1=None, kind="sine", vol=0.5, attack=0.005, curve=2.0, vib=0.0):
    """Add a tone gliding from f0 to f1 (exponentially) into out at time start."""
    f1 = f0 if f1 is None else f1
    s0, n = int(start * RATE), int(dur * RATE)
    phase = 0.0
    for i in range(n):
        k = s0 + i
        if k >= len(out):
            break
        x = i / float(n)
        fr = f0 * (f1 / f0) ** x
        if vib:
            fr *= 1.0 + vib * math.sin(TAU * 6.0 * i / RATE)
        phase += fr / RATE
        out[k] += vol * osc(kind, phase) * env_ad(i, n, attack, curve)


def noise(out, start, dur, vol=0.5, tone_=0.5, attack=0.002, curve=2.0, rnd=None, sweep=None):
    """Add filtered noise; tone_ is a one-pole low-pass factor (1 = bright, 0.05 = dark)."""
    rnd = rnd or random.Random(7)
    s0, n = int(start * RATE), int(dur * RATE)
    y = 0.0
    for i in range(n):
        k = s0 + i
        if k >= len(out):
            break
        a = tone_ if sweep is None else tone_ + (sweep - tone_) * i / float(n)
        y += a * (rnd.uniform(-1, 1) - y)
        out[k] += vol * y * env_ad(i, n, attack, curve)


def write(name, data, peak=0.85):
    m = max(1e-9, max(abs(v) for v in data))
    g = peak / m
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v * g)) * 32767)) for v in data)
    blob = io.BytesIO()
    with wave.open(blob, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    write_file(os.path.join(OUT, name + ".wav"), blob.getvalue())


# ---------------------------------------------------------------- effects
def effects():
    o = buf(0.09)
    tone(o, 0, 0.09, 1800, 600, "square", 0.35, curve=2.5)
    tone(o, 0, 0.06, 900, 300, "sine", 0.4)
    write("shoot", o, 0.6)

    o = buf(0.4)
    tone(o, 0, 0.4, 200, 900, "saw", 0.3, attack=0.02, curve=1.2, vib=0.03)
    tone(o, 0, 0.4, 203, 905, "saw", 0.3, attack=0.02, curve=1.2)
    write("laser", o, 0.6)

    o = buf(0.35)
    noise(o, 0, 0.35, 0.7, 0.1, attack=0.05, curve=1.5, sweep=0.6)
    tone(o, 0, 0.3, 220, 660, "tri", 0.25, attack=0.03)
    write("missile", o, 0.7)

    o = buf(0.25)
    rnd = random.Random(3)
    for k in range(6):
        noise(o, k * 0.035, 0.05, 0.8, 0.9, curve=3, rnd=rnd)
    tone(o, 0, 0.2, 1200, 200, "square", 0.15)
    write("zap", o, 0.7)

    o = buf(0.07)
    noise(o, 0, 0.07, 0.8, 0.35, curve=4)
    tone(o, 0, 0.05, 500, 200, "sine", 0.5, curve=3)
    write("hit", o, 0.55)

    o = buf(0.25)
    tone(o, 0, 0.25, 160, 50, "sine", 0.8, curve=2)
    noise(o, 0, 0.15, 0.5, 0.3, curve=3)
    write("hurt", o, 0.8)

    o = buf(0.35)
    noise(o, 0, 0.06, 0.9, 0.95, curve=4, rnd=random.Random(11))
    tone(o, 0, 0.35, 2400, 1900, "sine", 0.35, curve=2.5, vib=0.02)
    tone(o, 0.01, 0.3, 3100, 2600, "tri", 0.2, curve=3)
    write("shield_hit", o, 0.7)

    o = buf(0.4)
    for k, fr in enumerate((660, 880, 1320)):
        tone(o, k * 0.05, 0.3, fr, fr * 1.5, "sine", 0.3, attack=0.03, curve=1.5, vib=0.01)
    write("shield", o, 0.6)

    o = buf(0.7)
    noise(o, 0, 0.7, 1.0, 0.5, curve=2.5, sweep=0.04)
    tone(o, 0, 0.6, 110, 35, "sine", 0.8, curve=2)
    write("explosion", o, 0.85)

    o = buf(1.6)
    noise(o, 0, 1.6, 1.0, 0.45, curve=2.2, sweep=0.02, rnd=random.Random(11))
    noise(o, 0.25, 1.0, 0.6, 0.3, curve=2.5, sweep=0.03, rnd=random.Random(12))
    tone(o, 0, 1.4, 80, 28, "sine", 0.9, curve=1.8)
    write("explosion_big", o, 0.9)

    o = buf(0.4)
    for k, note in enumerate((72, 76, 79, 84)):
        tone(o, k * 0.06, 0.22, n2f(note), None, "sine", 0.4, curve=2)
        tone(o, k * 0.06, 0.22, n2f(note) * 2, None, "sine", 0.1, curve=3)
    write("blood", o, 0.65)

    o = buf(0.25)
    tone(o, 0, 0.08, n2f(88), None, "square", 0.25, curve=1)
    tone(o, 0.07, 0.18, n2f(93), None, "square", 0.25, curve=2)
    tone(o, 0.07, 0.18, n2f(93) * 2, None, "sine", 0.15, curve=2)
    write("gold", o, 0.55)

    o = buf(0.3)
    tone(o, 0, 0.06, 300, 900, "sine", 0.5)
    tone(o, 0.05, 0.25, n2f(84), None, "tri", 0.4, curve=2)
    write("box", o, 0.6)

    o = buf(0.7)
    for k, note in enumerate((67, 71, 74, 79)):
        tone(o, k * 0.08, 0.45 - k * 0.05, n2f(note), None, "square", 0.16, attack=0.01, curve=1.5)
        tone(o, k * 0.08, 0.45 - k * 0.05, n2f(note), None, "sine", 0.3, attack=0.01, curve=1.5)
    tone(o, 0.32, 0.38, n2f(86), None, "sine", 0.3, attack=0.02, curve=1.3, vib=0.006)
    write("upgrade", o, 0.7)

    o = buf(0.9)
    for k, note in enumerate((72, 76, 79, 84, 88, 91)):
        tone(o, k * 0.07, 0.5, n2f(note), None, "tri", 0.3, curve=2.2)
    for k in range(10):
        tone(o, 0.3 + k * 0.05, 0.1, n2f(96 + (k * 5) % 12), None, "sine", 0.12, curve=3)
    write("levelup", o, 0.7)

    o = buf(0.05)
    tone(o, 0, 0.05, 1400, 900, "square", 0.3, curve=4)
    noise(o, 0, 0.02, 0.3, 0.8, curve=3)
    write("click", o, 0.5)

    o = buf(1.8)
    for k in range(3):
        tone(o, k * 0.6, 0.3, 740, 740, "saw", 0.3, attack=0.01, curve=0.4)
        tone(o, k * 0.6 + 0.3, 0.3, 520, 520, "saw", 0.3, attack=0.01, curve=0.4)
        tone(o, k * 0.6, 0.6, 90, 70, "sine", 0.35, curve=1)
    write("boss_warning", o, 0.75)

    o = buf(1.5)
    for k, note in enumerate((67, 72, 76)):
        tone(o, k * 0.14, 0.18, n2f(note), None, "square", 0.18, curve=1)
    for note in (72, 76, 79, 84):
        tone(o, 0.42, 1.05, n2f(note), None, "tri", 0.22, attack=0.02, curve=1.4, vib=0.005)
    write("win", o, 0.7)

    o = buf(1.5)
    for k, note in enumerate((67, 65, 63, 60)):
        tone(o, k * 0.3, 0.5 if k < 3 else 0.9, n2f(note), None, "tri", 0.35, attack=0.02, curve=1.5)
        tone(o, k * 0.3, 0.5 if k < 3 else 0.9, n2f(note - 12), None, "sine", 0.25, attack=0.02, curve=1.5)
    write("lose", o, 0.7)


# ---------------------------------------------------------------- music
def _wrap_add(out, src, start):
    """Add src into out at sample start, wrapping around the end so the loop stays seamless."""
    n = len(out)
    for i, v in enumerate(src):
        out[(start + i) % n] += v


def _voice(dur, f0, kind, vol, attack=0.005, curve=2.0, f1=None, vib=0.0):
    o = buf(dur)
    tone(o, 0, dur, f0, f1, kind, vol, attack, curve, vib)
    return o


def _drum(kind, rnd):
    if kind == "kick":
        o = buf(0.22)
        tone(o, 0, 0.22, 130, 40, "sine", 0.9, 0.002, 2.0)
    elif kind == "snare":
        o = buf(0.18)
        noise(o, 0, 0.18, 0.55, 0.55, curve=3, rnd=rnd)
        tone(o, 0, 0.08, 220, 160, "tri", 0.3, curve=2)
    else:
        o = buf(0.05)
        noise(o, 0, 0.05, 0.22, 0.95, curve=4, rnd=rnd)
    return o


def music_battle():
    bpm = 132
    beat = 60.0 / bpm
    bars = 8
    total = int(round(bars * 4 * beat * RATE))
    out = [0.0] * total
    rnd = random.Random(5)
    kick, snare, hat = _drum("kick", rnd), _drum("snare", rnd), _drum("hat", rnd)
    # A minor: Am F C G, twice
    chords = [(57, 60, 64), (53, 57, 60), (48, 52, 55), (55, 59, 62)] * 2
    roots = [45, 41, 48, 43] * 2
    cache = {}
    for bar in range(bars):
        b0 = bar * 4 * beat
        for step in range(8):  # eighth notes
            t = b0 + step * beat / 2
            s = int(t * RATE)
            if step in (0, 3, 4):
                _wrap_add(out, kick, s)
            if step in (2, 6):
                _wrap_add(out, snare, s)
            _wrap_add(out, hat, s)
            # driving bass in eighths
            note = roots[bar] + (12 if step % 2 else 0)
            key = ("b", note)
            if key not in cache:
                cache[key] = _voice(beat / 2 * 0.9, n2f(note), "saw", 0.22, 0.003, 1.5)
            _wrap_add(out, cache[key], s)
            # arpeggio lead in sixteenths over the chord
            for sub in range(2):
                ch = chords[bar]
                an = ch[(step * 2 + sub) % 3] + 12 + (12 if (step * 2 + sub) % 6 == 5 else 0)
                key = ("a", an)
                if key not in cache:
                    cache[key] = _voice(beat / 4 * 0.85, n2f(an), "square", 0.07, 0.002, 2.0)
                _wrap_add(out, cache[key], int((t + sub * beat / 4) * RATE))
        # a held melody note per half bar
        mel = [76, 74, 72, 71, 72, 74, 76, 79][bar]
        for half, dn in ((0, 0), (1, -3 if bar % 2 == 0 else 2)):
            key = ("m", mel + dn)
            if key not in cache:
                cache[key] = _voice(beat * 1.9, n2f(mel + dn), "tri", 0.16, 0.03, 1.2, vib=0.004)
            _wrap_add(out, cache[key], int((b0 + half * 2 * beat) * RATE))
    write("music_battle", out, 0.7)


def music_hub():
    bpm = 90
    beat = 60.0 / bpm
    bars = 6
    total = int(round(bars * 4 * beat * RATE))
    out = [0.0] * total
    # C major pads: C Am F G ...
    chords = [(60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62), (60, 64, 67), (55, 59, 62)]
    for bar in range(bars):
        b0 = bar * 4 * beat
        for note in chords[bar]:
            pad = _voice(4 * beat + 0.6, n2f(note), "tri", 0.09, 0.4, 1.0, vib=0.003)
            _wrap_add(out, pad, int(b0 * RATE))
            pad2 = _voice(4 * beat + 0.6, n2f(note) * 1.003, "sine", 0.07, 0.5, 1.0)
            _wrap_add(out, pad2, int(b0 * RATE))
        bass = _voice(4 * beat, n2f(chords[bar][0] - 24), "sine", 0.25, 0.05, 1.0)
        _wrap_add(out, bass, int(b0 * RATE))
        for step in range(8):
            an = chords[bar][step % 3] + 12 + (12 if step in (3, 7) else 0)
            arp = _voice(beat * 0.9, n2f(an), "sine", 0.12, 0.01, 2.5)
            _wrap_add(out, arp, int((b0 + step * beat / 2) * RATE))
    write("music_hub", out, 0.6)


def main():
    effects()
    music_battle()
    music_hub()
    total = sum(os.path.getsize(os.path.join(OUT, fn)) for fn in os.listdir(OUT))
    print("wrote %d sounds, %d KB" % (len(os.listdir(OUT)), total // 1024))


if __name__ == "__main__":
    main()
    finish()
