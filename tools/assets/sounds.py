"""Synthesised music and effects, written as WAV and encoded to MP3 with lame."""
import os
import subprocess
import tempfile
import wave

import numpy as np

import gfx

SR = 44100
TARGET_RMS = 0.16


def t_axis(sec):
    return np.arange(int(SR * sec)) / SR


def env(n, a=0.005, r=0.02):
    e = np.ones(n)
    na, nr = max(1, int(a * SR)), max(1, int(r * SR))
    e[:na] = np.linspace(0, 1, na)
    e[-nr:] = np.minimum(e[-nr:], np.linspace(1, 0, nr))
    return e


def bell_tone(freq, dur, decay=3.0, bright=1.0):
    t = t_axis(dur)
    # inharmonic partials give the celesta / glockenspiel colour
    parts = [(1.0, 1.0), (2.0, 0.45 * bright), (3.01, 0.22 * bright), (4.2, 0.12 * bright), (5.43, 0.06 * bright)]
    y = sum(a * np.sin(2 * np.pi * freq * m * t) * np.exp(-t * decay * (1 + 0.6 * m)) for m, a in parts)
    return y * env(len(t), 0.002, 0.03)


def soft_pad(freq, dur):
    t = t_axis(dur)
    y = sum(np.sin(2 * np.pi * freq * m * t + m) / m for m in (1, 2, 3)) * 0.4
    return y * env(len(t), 0.4, 0.5)


def mix_in(buf, sig, at):
    i = int(at * SR)
    j = min(len(buf), i + len(sig))
    buf[i:j] += sig[: j - i]


def normalise(y, fade=0.01):
    y = y - np.mean(y)
    rms = np.sqrt(np.mean(y ** 2)) + 1e-9
    y = y * (TARGET_RMS / rms)
    peak = np.max(np.abs(y))
    if peak > 0.95:
        y = y * (0.95 / peak)
    return y * env(len(y), fade, fade)


def note(n):
    return 440.0 * 2 ** ((n - 69) / 12)


def music():
    bpm = 96
    beat = 60 / bpm
    bars = 16
    dur = bars * 4 * beat  # 40 s
    n = int(dur * SR)
    buf = np.zeros(n + SR * 4)
    chords = [(60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62)] * 4  # C Am F G
    melody = [76, 79, 77, 76, 74, 72, 74, 76, 72, 76, 74, 72, 71, 72, 74, 79]
    rng = np.random.default_rng(3)
    for b, ch in enumerate(chords):
        t0 = b * 4 * beat
        for nn in ch:
            mix_in(buf, 0.18 * soft_pad(note(nn - 12), 4 * beat + 0.3), t0)
        mix_in(buf, 0.35 * bell_tone(note(ch[0] - 24), 2 * beat, 1.5, 0.3), t0)
        mix_in(buf, 0.3 * bell_tone(note(ch[0] - 24 + 7), 2 * beat, 1.5, 0.3), t0 + 2 * beat)
        for i in range(4):
            m = melody[(b * 4 + i) % len(melody)] if b % 2 == 0 else ch[(i + b) % 3] + 12 + (12 if i == 3 else 0)
            mix_in(buf, 0.45 * bell_tone(note(m), 1.6, 2.2), t0 + i * beat)
            if rng.random() < 0.5:
                mix_in(buf, 0.18 * bell_tone(note(m + 12), 0.8, 3.5), t0 + (i + 0.5) * beat)
        for i in range(8):
            mix_in(buf, 0.05 * bell_tone(note(96 + (i % 2) * 3), 0.2, 20), t0 + i * beat / 2)
    # fold the tail back onto the start so the loop is seamless
    tail = buf[n:]
    buf = buf[:n]
    buf[: len(tail)] += tail
    y = buf - np.mean(buf)
    y = y * (TARGET_RMS / (np.sqrt(np.mean(y ** 2)) + 1e-9))
    peak = np.max(np.abs(y))
    if peak > 0.95:
        y *= 0.95 / peak
    return y


def right():
    y = np.zeros(int(0.7 * SR))
    for i, nn in enumerate((84, 88, 91)):
        mix_in(y, bell_tone(note(nn), 0.6, 5), i * 0.06)
    return normalise(y)


def wrong():
    t = t_axis(0.35)
    f = 110 * np.exp(-t * 1.5)
    y = np.sin(2 * np.pi * np.cumsum(f) / SR) + 0.3 * np.sin(2 * np.pi * np.cumsum(f * 1.5) / SR)
    y *= np.exp(-t * 8)
    return normalise(y * env(len(t), 0.004, 0.05))


def hints():
    y = np.zeros(int(1.0 * SR))
    rng = np.random.default_rng(9)
    for i in range(14):
        mix_in(y, 0.6 * bell_tone(note(84 + int(rng.integers(0, 12))), 0.4, 9), i * 0.045)
    return normalise(y, 0.02)


def click(freq=1800, dur=0.08):
    t = t_axis(dur)
    y = np.sin(2 * np.pi * freq * t) * np.exp(-t * 60) + 0.4 * np.sin(2 * np.pi * freq * 0.5 * t) * np.exp(-t * 40)
    return normalise(y * env(len(t), 0.001, 0.01), 0.002)


def button_press():
    y = np.zeros(int(0.2 * SR))
    mix_in(y, bell_tone(note(79), 0.18, 14), 0)
    mix_in(y, 0.6 * bell_tone(note(86), 0.15, 16), 0.04)
    return normalise(y, 0.003)


def level_select():
    y = np.zeros(int(0.8 * SR))
    for i, nn in enumerate((72, 76, 79, 84)):
        mix_in(y, bell_tone(note(nn), 0.5, 6), i * 0.07)
    return normalise(y)


def tick_tock():
    # exactly 2.0 s: tick at 0.0 / 1.0, tock at 0.5 / 1.5; silence at both ends loops cleanly
    y = np.zeros(2 * SR)
    for at, f in ((0.02, 2400), (0.52, 1600), (1.02, 2400), (1.52, 1600)):
        t = t_axis(0.05)
        s = np.sin(2 * np.pi * f * t) * np.exp(-t * 120) * env(len(t), 0.0005, 0.005)
        mix_in(y, s, at)
    y = y / (np.max(np.abs(y)) + 1e-9) * 0.6
    return y


def level_fail():
    y = np.zeros(int(1.8 * SR))
    for i, nn in enumerate((67, 65, 63, 60)):
        mix_in(y, soft_pad(note(nn), 0.5) * 0.8 + 0.5 * bell_tone(note(nn), 0.5, 4, 0.5), i * 0.32)
    return normalise(y, 0.05)


def level_complete():
    y = np.zeros(int(2.6 * SR))
    seq = [(72, 0), (76, 0.15), (79, 0.3), (84, 0.45), (79, 0.7), (84, 0.85)]
    for nn, at in seq:
        mix_in(y, bell_tone(note(nn), 1.2, 3), at)
        mix_in(y, 0.4 * soft_pad(note(nn - 12), 0.6), at)
    for nn in (60, 64, 67, 72):
        mix_in(y, 0.35 * soft_pad(note(nn), 1.5), 1.0)
        mix_in(y, 0.5 * bell_tone(note(nn + 12), 1.5, 2), 1.0)
    return normalise(y, 0.05)


def write_mp3(rel, y):
    pcm = (np.clip(y, -1, 1) * 32767).astype("<i2").tobytes()
    with tempfile.TemporaryDirectory() as d:
        wav = os.path.join(d, "a.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(SR)
            w.writeframes(pcm)
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "96", "--resample", "44.1",
                        wav, gfx.path_of(rel)], check=True)


def build():
    mus = music()
    write_mp3("Sound/Mainscreen.mp3", mus)
    write_mp3("Sound/Right.mp3", right())
    write_mp3("Sound/Wrong.mp3", wrong())
    h = hints()
    write_mp3("Sound/Hints.mp3", h)
    write_mp3("Hints.mp3", h)
    write_mp3("Sound/Button.mp3", click())
    bp = button_press()
    write_mp3("Sound/Button_press.mp3", bp)
    write_mp3("Sound/Butoon_press.mp3", bp)
    write_mp3("Button_press.mp3", bp)
    write_mp3("Sound/Level_Selection.mp3", level_select())
    write_mp3("Sound/mantle_clock_quick_tick_tock.mp3", tick_tock())
    write_mp3("Sound/Level fail.mp3", level_fail())
    write_mp3("Sound/Level complete.mp3", level_complete())
