"""The two music loops, synthesised: klaenge/musik_stadt.ogg (a slow, dark city groove) and
klaenge/musik_kampf.ogg (a driving fight track).

    /usr/bin/python3 tools/assets/make_music.py <assets dir>      # needs python3-numpy, oggenc

Every note is rendered into a circular buffer, so tails that run past the end sound again at the
start and each file loops without a seam. The random streams are seeded: the same WAV every run.
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

RATE = 44100


def note_hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


class Loop:
    """A stereo loop of fixed length; notes wrap round its end."""

    def __init__(self, seconds):
        self.n = int(round(seconds * RATE))
        self.buf = np.zeros((2, self.n))

    def add(self, start_s, mono, pan=0.0, gain=1.0):
        i0 = int(round(start_s * RATE)) % self.n
        left = gain * np.sqrt(0.5 * (1.0 - pan))
        right = gain * np.sqrt(0.5 * (1.0 + pan))
        idx = (i0 + np.arange(len(mono))) % self.n
        np.add.at(self.buf[0], idx, mono * left)
        np.add.at(self.buf[1], idx, mono * right)

    def add_stereo(self, start_s, l, r, gain=1.0):
        i0 = int(round(start_s * RATE)) % self.n
        idx = (i0 + np.arange(len(l))) % self.n
        np.add.at(self.buf[0], idx, l * gain)
        np.add.at(self.buf[1], idx, r * gain)


def t_axis(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def envelope(seconds, attack, release):
    t = t_axis(seconds)
    env = np.minimum(1.0, t / max(attack, 1e-4))
    tail = np.clip((seconds - t) / max(release, 1e-4), 0.0, 1.0)
    return env * tail


def lowpass(x, cutoff_hz, passes=2):
    # Frequency-domain low-pass: fast on long pads, and no state to carry across the seam.
    spektrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1.0 / RATE)
    spektrum *= 1.0 / (1.0 + (f / cutoff_hz) ** (2 * passes))
    return np.fft.irfft(spektrum, len(x))


def highpass(x, cutoff_hz):
    spektrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1.0 / RATE)
    spektrum *= (f / cutoff_hz) ** 4 / (1.0 + (f / cutoff_hz) ** 4)
    return np.fft.irfft(spektrum, len(x))


def saw(freq, t, phase=0.0):
    return 2.0 * ((freq * t + phase) % 1.0) - 1.0


# ---- instruments

def kick(rng, punch=1.0, length=0.45):
    t = t_axis(length)
    f = 45.0 + 110.0 * np.exp(-t * 28.0)
    ph = 2 * np.pi * np.cumsum(f) / RATE
    body = np.sin(ph) * np.exp(-t * 7.0)
    click = rng.standard_normal(len(t)) * np.exp(-t * 400.0) * 0.3
    return np.tanh((body + click) * 1.6 * punch) * 0.9


def snare(rng, length=0.3, tone=190.0, bright=5000.0):
    t = t_axis(length)
    noise = lowpass(rng.standard_normal(len(t)), bright) * np.exp(-t * 16.0)
    body = np.sin(2 * np.pi * tone * t) * np.exp(-t * 30.0) * 0.6
    return (noise * 0.7 + body) * 0.8


def hat(rng, length=0.07, open_=False):
    length = 0.35 if open_ else length
    t = t_axis(length)
    noise = highpass(rng.standard_normal(len(t)), 7000.0)
    return noise * np.exp(-t * (9.0 if open_ else 70.0)) * 0.35


def bass(midi, length, drive=1.0, cutoff=400.0):
    t = t_axis(length)
    f = note_hz(midi)
    tone = np.sin(2 * np.pi * f * t) + 0.45 * saw(f, t)
    tone = lowpass(tone, cutoff)
    return np.tanh(tone * (1.0 + drive)) * envelope(length, 0.005, 0.06) * 0.55


def pad(midis, length, cutoff=900.0, rng=None):
    t = t_axis(length)
    l = np.zeros(len(t))
    r = np.zeros(len(t))
    for m in midis:
        f = note_hz(m)
        for k, det in enumerate((-0.11, 0.0, 0.13)):
            ph = rng.random() if rng is not None else 0.0
            v = saw(f * 2 ** (det / 12.0), t, ph)
            if k == 0:
                l += v
            elif k == 2:
                r += v
            else:
                l += 0.7 * v
                r += 0.7 * v
    env = envelope(length, length * 0.3, length * 0.35)
    return lowpass(l, cutoff) * env * 0.06, lowpass(r, cutoff) * env * 0.06


def keys(midi, length):
    # An electric piano: a sine with a decaying bell partial from light FM.
    t = t_axis(length)
    f = note_hz(midi)
    mod = np.sin(2 * np.pi * f * 2.0 * t) * 1.4 * np.exp(-t * 5.0)
    tone = np.sin(2 * np.pi * f * t + mod)
    return tone * np.exp(-t * 2.2) * envelope(length, 0.003, 0.2) * 0.22


def stab(midis, length, rng):
    t = t_axis(length)
    v = np.zeros(len(t))
    for m in midis:
        f = note_hz(m)
        v += saw(f, t, rng.random()) + saw(f * 1.007, t, rng.random())
    v = lowpass(v, 2400.0) * np.exp(-t * 9.0) * envelope(length, 0.002, 0.03)
    return v * 0.07


def sweep(rng, length):
    t = t_axis(length)
    noise = rng.standard_normal(len(t))
    rise = (t / length) ** 2
    return highpass(noise, 1200.0) * rise * envelope(length, 0.01, 0.05) * 0.18


def delay_circular(loop, seconds, feedback, mix):
    """A stereo ping-pong delay that has already run once round the loop, so its echoes wrap."""
    d = int(seconds * RATE)
    src = loop.buf.copy()
    out = np.zeros_like(src)
    echo_l = np.roll(src[1], d) * mix
    echo_r = np.roll(src[0], d) * mix
    for _ in range(6):
        out[0] += echo_l
        out[1] += echo_r
        echo_l, echo_r = np.roll(echo_r, d) * feedback, np.roll(echo_l, d) * feedback
    return out


# ---- the two tracks

MINOR_PENT = [0, 3, 5, 7, 10]


def city_track():
    rng = np.random.default_rng(3417)
    bpm = 80.0
    beat = 60.0 / bpm
    bars = 32
    music = Loop(bars * 4 * beat)
    fx = Loop(bars * 4 * beat)
    # i - VI - iv - V in A minor, two bars each; the V keeps its raised third for the pull home.
    chords = [(57, [57, 60, 64, 67]), (53, [53, 57, 60, 64]), (50, [50, 53, 57, 60]), (52, [52, 56, 59, 62])]
    kick_s = kick(rng, 0.8, 0.5)
    snare_s = lowpass(snare(rng, 0.35, 180.0, 3500.0), 3000.0)
    for bar in range(bars):
        root, chord = chords[(bar // 2) % 4]
        t0 = bar * 4 * beat
        if bar % 2 == 0:
            l, r = pad(chord, 8 * beat + 0.6, 700.0 + 300.0 * ((bar // 8) % 2), rng)
            music.add_stereo(t0, l, r)
        drums_in = bar >= 2
        for b in range(4):
            tb = t0 + b * beat
            if drums_in and b in (0, 2):
                music.add(tb, kick_s, 0.0, 0.9)
            if drums_in and b == 2 and rng.random() < 0.3:
                music.add(tb + beat * 0.75, kick_s, 0.0, 0.5)
            if drums_in and b in (1, 3):
                music.add(tb, snare_s, 0.05, 0.55)
            for h in range(2):
                swing = 0.58 if h == 1 else 0.0
                if drums_in:
                    music.add(tb + swing * beat, hat(rng), 0.3, 0.5 + 0.3 * rng.random())
        # The bass walks the root with a push into the next chord.
        music.add(t0, bass(root - 12, beat * 1.5, 0.4, 300.0), 0.0, 1.0)
        music.add(t0 + beat * 1.5, bass(root - 12, beat * 0.5, 0.4, 300.0), 0.0, 0.8)
        music.add(t0 + beat * 2.5, bass(root - 5 if bar % 2 else root - 12, beat * 1.4, 0.4, 300.0), 0.0, 0.9)
        # Sparse keys from the minor pentatonic over A, more of them in the second half.
        n = rng.integers(1, 3) + (1 if bar >= 16 else 0)
        for _ in range(n):
            step = rng.integers(0, 8)
            m = 69 + MINOR_PENT[rng.integers(0, 5)] + (12 if rng.random() < 0.2 else 0)
            fx.add(t0 + step * beat * 0.5, keys(int(m), 1.6), rng.uniform(-0.5, 0.5), 1.0)
    music.buf += fx.buf + delay_circular(fx, beat * 0.75, 0.45, 0.35)
    # A faint rain hiss under everything.
    hiss = lowpass(rng.standard_normal(music.n), 2500.0) * 0.006
    music.buf += hiss
    return music


def fight_track():
    rng = np.random.default_rng(3418)
    bpm = 128.0
    beat = 60.0 / bpm
    bars = 48
    music = Loop(bars * 4 * beat)
    kick_s = kick(rng, 1.3, 0.35)
    snare_s = snare(rng, 0.28, 210.0, 7000.0)
    roots = [45, 45, 41, 43]  # A, A, F, G: one root for two bars each
    riff = [0, 0, 12, 0, 0, 10, 0, 7, 0, 0, 12, 0, 3, 0, 5, 7]
    for bar in range(bars):
        t0 = bar * 4 * beat
        root = roots[(bar // 2) % 4]
        section = (bar // 8) % 3  # 0: full, 1: full with lead, 2: break on the last two bars
        brk = section == 2 and bar % 8 >= 6
        for b in range(4):
            tb = t0 + b * beat
            if not brk:
                music.add(tb, kick_s, 0.0, 1.0)
            if b in (1, 3):
                music.add(tb, snare_s, -0.05, 0.8)
            for s in range(4):
                music.add(tb + s * beat / 4, hat(rng, 0.05), 0.35 if s % 2 else -0.2, 0.35 + 0.25 * (s == 2))
            if b == 3 and bar % 4 == 3:
                music.add(tb + beat * 0.5, hat(rng, open_=True), 0.2, 0.6)
        if not brk:
            for s in range(16):
                m = root - 12 + riff[s]
                music.add(t0 + s * beat / 4, bass(m, beat / 4 * 0.9, 2.5, 900.0), 0.0, 0.75)
        # Off-beat stabs of the minor chord on the root.
        for b in range(4):
            if rng.random() < 0.8:
                music.add(t0 + b * beat + beat / 2, stab([root + 12, root + 15, root + 19], beat * 0.4, rng), 0.25 * (-1) ** b, 1.0)
        if section == 1:
            lead = [12, 15, 17, 19, 17, 15, 12, 10]
            for i, step in enumerate(lead):
                if (i + bar) % 3 == 2:
                    continue
                music.add(t0 + i * beat / 2, keys(root + 24 + step, beat * 0.8) * 1.2, 0.2, 0.8)
        if bar % 8 == 7:
            music.add(t0, sweep(rng, 4 * beat), 0.0, 1.0)
    return music


def write(loop, path_ogg, quality):
    peak = np.max(np.abs(loop.buf))
    pcm = loop.buf / max(peak, 1e-9) * 0.89  # about -1 dBFS, no clipping
    data = (np.clip(pcm.T, -1, 1) * 32767).astype("<i2")
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "musik.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(2)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(data.tobytes())
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "--serial", "3417", "-o", path_ogg, wav], check=True)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    folder = os.path.join(out, "klaenge")
    os.makedirs(folder, exist_ok=True)
    write(city_track(), os.path.join(folder, "musik_stadt.ogg"), 1)
    write(fight_track(), os.path.join(folder, "musik_kampf.ogg"), 1)


if __name__ == "__main__":
    main()
