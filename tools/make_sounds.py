#!/usr/bin/env python3
"""Builds the phone's one-shot sounds: data/sounds/*.wav, 16-bit PCM mono at 44.1 kHz.

Every sound is synthesised here from sines, a few partials and filtered noise, so the files are ours and the
same bytes come out of every run. Noise comes from a small xorshift32 of our own with a fixed seed, because
the algorithm behind Python's `random` is free to change between versions. Each sound is normalised to a
peak of -3 dBFS and gets a short fade at both ends, so nothing clicks when a clip starts or stops.

| file           | played when                                          |
| open.wav       | a phone screen opens (also when desk placing starts) |
| close.wav      | the phone closes back to the AR view                 |
| camera_app.wav | the camera, video or sound app opens                 |
| error.wav      | an error banner shows                                |
| popup.wav      | a popup or success banner shows                      |
| select.wav     | a settings control is pressed                        |
| page.wav       | a page of a multi-page screen turns                  |
| click.wav      | a shop or skin row is pressed                        |
| purchase.wav   | a shop purchase goes through                         |
| clatter.wav    | a dropped or thrown item hits a surface              |
| emf_beep.wav   | the EMF reader's alarm, looped while the level is up |
| bell_ring.wav  | the hand bell rings by itself                        |
| shutter.wav    | a photo is taken                                     |
| rec_start.wav  | a video or sound recording starts                    |
| rec_end.wav    | a video or sound recording ends                      |
| trash.wav      | a piece of evidence is thrown away                   |
| reward.wav     | an analysis or a request pays out                    |

Run it again after changing a sound: python3 tools/make_sounds.py [--out DIR]
"""
import argparse
import math
import os
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "sounds")

RATE = 44100
PEAK = 10 ** (-3 / 20)  # -3 dBFS
TAU = 2 * math.pi


class XorShift32:
    """Marsaglia's xorshift32; draws uniform floats in [-1, 1)."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def uniform(self):
        return self.next() / 2147483648.0 - 1.0


def frames(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * frames(seconds)


def mix_into(buffer, sound, at_seconds, gain=1.0):
    """Adds `sound` into `buffer` from `at_seconds`, growing the buffer when the sound runs past its end."""
    start = frames(at_seconds)
    end = start + len(sound)
    if end > len(buffer):
        buffer.extend([0.0] * (end - len(buffer)))
    for i, s in enumerate(sound):
        buffer[start + i] += gain * s


def envelope(t, attack, decay):
    """A quick linear rise then an exponential fall with time constant `decay`."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def tone(hertz, seconds, attack=0.006, decay=0.08, partials=((1, 1.0),), glide=0.0):
    """A soft tone: the given (ratio, level) partials of `hertz`, sliding by `glide` octaves over its length."""
    out = []
    phase = 0.0
    n = frames(seconds)
    for i in range(n):
        t = i / RATE
        f = hertz * 2 ** (glide * i / n)
        phase += TAU * f / RATE
        s = sum(level * math.sin(ratio * phase) for ratio, level in partials)
        out.append(s * envelope(t, attack, decay))
    return out


def bell(hertz, seconds):
    """A struck bell: inharmonic partials, the higher ones dying sooner, with a faint beat on the hum."""
    partials = ((0.5, 0.18, 0.9), (1.0, 1.0, 0.55), (2.0, 0.35, 0.30), (2.76, 0.30, 0.22), (5.40, 0.12, 0.10),
                (8.93, 0.05, 0.05))
    out = []
    for i in range(frames(seconds)):
        t = i / RATE
        s = 0.0
        for ratio, level, decay in partials:
            s += level * math.sin(TAU * hertz * ratio * t + ratio) * math.exp(-t / decay)
        s *= 1 + 0.04 * math.sin(TAU * 3.1 * t)
        out.append(s * min(1.0, t / 0.002))
    return out


def band_noise(seed, seconds, cutoff_of, q=0.7, gain_of=lambda t: 1.0, stages=1):
    """Xorshift noise through `stages` state-variable band-passes whose centre `cutoff_of(t)` may move."""
    rng = XorShift32(seed)
    low = [0.0] * stages
    band = [0.0] * stages
    out = []
    for i in range(frames(seconds)):
        t = i / RATE
        f = 2 * math.sin(math.pi * min(cutoff_of(t), RATE / 6) / RATE)
        x = rng.uniform()
        for k in range(stages):
            high = x - low[k] - q * band[k]
            band[k] += f * high
            low[k] += f * band[k]
            x = band[k]
        out.append(x * gain_of(t))
    return out


def soft_clip(sound, drive):
    return [math.tanh(drive * s) for s in sound]


def finish(sound, fade_in=0.003, fade_out=0.012):
    """Removes the offset, fades both ends to exact silence and scales the peak to -3 dBFS."""
    mean = sum(sound) / len(sound)
    sound = [s - mean for s in sound]
    n_in = max(1, frames(fade_in))
    n_out = max(1, frames(fade_out))
    for i in range(min(n_in, len(sound))):
        sound[i] *= i / n_in
    for i in range(min(n_out, len(sound))):
        sound[-1 - i] *= i / n_out
    peak = max(abs(s) for s in sound)
    return [s * PEAK / peak for s in sound]


# Two soft notes a fifth apart with a little octave and twelfth: a friendly "ding-ding".
NOTE_PARTIALS = ((1, 1.0), (2, 0.22), (3, 0.06))


def make_open():
    out = silence(0.0)
    mix_into(out, tone(659.26, 0.16, decay=0.07, partials=NOTE_PARTIALS), 0.0)       # E5
    mix_into(out, tone(987.77, 0.26, decay=0.10, partials=NOTE_PARTIALS), 0.075)     # B5
    return finish(out)


def make_close():
    out = silence(0.0)
    mix_into(out, tone(987.77, 0.14, decay=0.06, partials=NOTE_PARTIALS), 0.0)       # B5
    mix_into(out, tone(659.26, 0.24, decay=0.09, partials=NOTE_PARTIALS, glide=-0.04), 0.07)  # E5, sagging
    return finish(out)


def make_camera_app():
    """A shutter: a sharp click, the blades' rustle and a second softer click, then a short rising whirr."""
    out = silence(0.0)
    click = band_noise(11, 0.02, lambda t: 4200, q=0.5, gain_of=lambda t: math.exp(-t / 0.003))
    rustle = band_noise(12, 0.06, lambda t: 2600 + 20000 * t, q=0.9, gain_of=lambda t: 0.35 * math.exp(-t / 0.02))
    mix_into(out, click, 0.0)
    mix_into(out, rustle, 0.004)
    mix_into(out, click, 0.055, 0.6)
    whirr = []
    phase = 0.0
    n = frames(0.28)
    for i in range(n):
        t = i / RATE
        f = 320 + 900 * (i / n) ** 0.7
        phase += TAU * f / RATE
        buzz = math.sin(phase) + 0.35 * math.sin(2 * phase) + 0.15 * math.sin(3 * phase)
        flutter = 0.75 + 0.25 * math.sin(TAU * 38 * t)
        swell = math.sin(math.pi * i / n) ** 1.5
        whirr.append(0.22 * buzz * flutter * swell)
    mix_into(out, whirr, 0.09)
    return finish(out, fade_in=0.0005)


def make_error():
    """Two low, buzzy blips: a rounded square wave near 155 Hz, the second a step lower."""
    def blip(hertz, seconds):
        out = []
        n = frames(seconds)
        for i in range(n):
            t = i / RATE
            s = sum(math.sin(TAU * hertz * k * t) / k for k in (1, 3, 5, 7))
            s += 0.5 * math.sin(TAU * hertz * 1.007 * t)
            gate = min(1.0, t / 0.006, (seconds - t) / 0.02) * math.exp(-t / 0.08)
            out.append(s * gate)
        return soft_clip(out, 1.2)
    out = silence(0.0)
    mix_into(out, blip(155.56, 0.11), 0.0)     # D#3
    mix_into(out, blip(138.59, 0.14), 0.15)    # C#3
    return finish(out)


def make_popup():
    """A two-stroke chime, G5 then C6, ringing out."""
    out = silence(0.0)
    mix_into(out, bell(783.99, 0.9), 0.0, 0.8)
    mix_into(out, bell(1046.50, 0.9), 0.11)
    return finish(out, fade_out=0.08)


def make_select():
    """A tiny tick: a few cycles of a high tone and a breath of noise, gone in 40 ms."""
    out = tone(2900, 0.04, attack=0.0004, decay=0.006, partials=((1, 1.0), (1.5, 0.3)))
    mix_into(out, band_noise(21, 0.02, lambda t: 6000, q=0.6, gain_of=lambda t: 0.4 * math.exp(-t / 0.003)), 0.0)
    return finish(out, fade_in=0.0003, fade_out=0.006)


def make_page():
    """A paper swish: noise whose band sweeps up and back as the page lifts and settles."""
    length = 0.32

    def cutoff(t):
        x = t / length
        return 450 + 2400 * math.sin(math.pi * min(1.0, x * 1.2)) ** 2

    def gain(t):
        x = t / length
        return math.sin(math.pi * x) ** 2 * (1 + 0.5 * math.sin(TAU * 9 * t))

    out = band_noise(31, length, cutoff, q=1.0, gain_of=gain, stages=2)
    return finish(out, fade_in=0.005, fade_out=0.02)


def make_click():
    """A soft wooden tap: a short low-mid knock with a touch of its octave, under 60 ms."""
    out = tone(1320, 0.05, attack=0.0005, decay=0.009, partials=((1, 1.0), (2.01, 0.25)))
    mix_into(out, band_noise(41, 0.015, lambda t: 3200, q=0.7, gain_of=lambda t: 0.3 * math.exp(-t / 0.002)), 0.0)
    return finish(out, fade_in=0.0003, fade_out=0.008)


def make_purchase():
    """A cash-register sparkle: three quick rising bell strokes, C6 E6 G6, over a small coin jingle."""
    out = silence(0.0)
    for k, hertz in enumerate((1046.50, 1318.51, 1567.98)):
        mix_into(out, bell(hertz, 0.55), 0.06 * k, 0.7 if k < 2 else 0.9)
    jingle = band_noise(51, 0.18, lambda t: 7000 - 8000 * t, q=0.3,
                        gain_of=lambda t: 0.25 * math.exp(-t / 0.05) * (1 + math.sin(TAU * 40 * t)))
    mix_into(out, jingle, 0.0)
    return finish(out, fade_out=0.06)


def make_clatter():
    """A plastic item landing: a dull thud, then two smaller bounces, each a burst of band noise."""
    out = silence(0.0)
    for at, gain, centre in ((0.0, 1.0, 900), (0.085, 0.55, 1300), (0.14, 0.3, 1700)):
        hit = band_noise(61 + int(centre), 0.07, lambda t, c=centre: c - 3000 * t, q=0.6,
                         gain_of=lambda t: math.exp(-t / 0.012), stages=2)
        mix_into(hit, tone(centre * 0.18, 0.07, attack=0.0008, decay=0.018), 0.0, 0.6)
        mix_into(out, hit, at, gain)
    return finish(out, fade_in=0.0004, fade_out=0.02)


def make_emf_beep():
    """One period of the EMF reader's alarm, made to loop: a reedy 1.2 kHz beep, then as long a rest. The
    loop's pitch follows the level, so at higher levels the beeps come faster and higher. Both ends are
    silent, so the loop joins without a click."""
    out = tone(1200, 0.12, attack=0.004, decay=1.0, partials=((1, 1.0), (3, 0.28), (5, 0.1)))
    for i in range(len(out) - frames(0.01), len(out)):
        out[i] *= (len(out) - i) / frames(0.01)
    out.extend(silence(0.12))
    return finish(out, fade_in=0.004, fade_out=0.125)


def make_bell_ring():
    """A hand bell shaken twice: two strokes of a bright bell near A5, the second softer, ringing out."""
    out = silence(0.0)
    mix_into(out, bell(880.0, 1.6), 0.0)
    mix_into(out, bell(880.0 * 1.003, 1.4), 0.16, 0.7)
    mix_into(out, band_noise(71, 0.01, lambda t: 5000, q=0.5, gain_of=lambda t: 0.3 * math.exp(-t / 0.002)), 0.0)
    return finish(out, fade_out=0.15)


def make_shutter():
    """A mechanical shutter: the blades snap open and shut, a tight metallic tick each, with a low thunk of
    the body under the first. Shorter and drier than the camera app's whirr, so a photo reads as a photo."""
    out = silence(0.0)
    tick = band_noise(81, 0.03, lambda t: 5200 - 30000 * t, q=0.4, gain_of=lambda t: math.exp(-t / 0.0035),
                      stages=2)
    thunk = tone(180, 0.05, attack=0.0006, decay=0.012, partials=((1, 1.0), (2.3, 0.3)))
    mix_into(out, tick, 0.0)
    mix_into(out, thunk, 0.0, 0.5)
    mix_into(out, band_noise(82, 0.04, lambda t: 3000, q=0.9, gain_of=lambda t: 0.3 * math.exp(-t / 0.01)),
             0.006)
    mix_into(out, tick, 0.07, 0.7)
    mix_into(out, thunk, 0.07, 0.25)
    return finish(out, fade_in=0.0003, fade_out=0.015)


def beeps(notes):
    """Short pure beeps, (hertz, start) each, with a touch of their octave: a recorder's status tones."""
    out = silence(0.0)
    for hertz, at in notes:
        beep = tone(hertz, 0.11, attack=0.003, decay=1.0, partials=((1, 1.0), (2, 0.12)))
        for i in range(len(beep) - frames(0.02), len(beep)):
            beep[i] *= (len(beep) - i) / frames(0.02)
        mix_into(out, beep, at)
    return out


def make_rec_start():
    """Two rising beeps, A5 then E6: the recorder is listening."""
    return finish(beeps(((880.0, 0.0), (1318.51, 0.13))))


def make_rec_end():
    """The start's beeps turned round, E6 then A5, and a third lower one: the take is over."""
    return finish(beeps(((1318.51, 0.0), (880.0, 0.13), (659.26, 0.26))))


def make_trash():
    """Paper crumpled and tossed: a run of dry crackles of falling density, then a whoosh sweeping down."""
    rng = XorShift32(91)
    out = silence(0.0)
    at = 0.0
    for k in range(14):
        centre = 2500 + 2500 * (rng.uniform() + 1) / 2
        length = 0.012 + 0.01 * (rng.uniform() + 1) / 2
        crackle = band_noise(92 + k, length, lambda t, c=centre: c, q=0.5,
                             gain_of=lambda t, n=length: math.sin(math.pi * t / n))
        mix_into(out, crackle, at, 0.8 - 0.035 * k)
        at += 0.01 + 0.0025 * k * (rng.uniform() + 1.5) / 2

    def cutoff(t):
        return 2200 - 4500 * t

    def gain(t):
        return 0.55 * math.sin(math.pi * min(1.0, t / 0.3)) ** 2

    mix_into(out, band_noise(110, 0.3, cutoff, q=1.2, gain_of=gain, stages=2), at - 0.04)
    return finish(out, fade_in=0.001, fade_out=0.03)


def make_reward():
    """A bright coin: B5 struck, then E6 ringing on, over a glint of high noise."""
    out = silence(0.0)
    mix_into(out, bell(987.77, 0.25), 0.0, 0.6)
    mix_into(out, bell(1318.51, 0.9), 0.07)
    glint = band_noise(121, 0.08, lambda t: 9000, q=0.4, gain_of=lambda t: 0.15 * math.exp(-t / 0.02))
    mix_into(out, glint, 0.07)
    return finish(out, fade_out=0.08)


SOUNDS = {
    "open": make_open,
    "close": make_close,
    "camera_app": make_camera_app,
    "error": make_error,
    "popup": make_popup,
    "select": make_select,
    "page": make_page,
    "click": make_click,
    "purchase": make_purchase,
    "clatter": make_clatter,
    "emf_beep": make_emf_beep,
    "bell_ring": make_bell_ring,
    "shutter": make_shutter,
    "rec_start": make_rec_start,
    "rec_end": make_rec_end,
    "trash": make_trash,
    "reward": make_reward,
}


def write_wav(path, sound):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in sound)
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=OUT, help="folder to write the WAV files to (default data/sounds)")
    out = parser.parse_args().out
    os.makedirs(out, exist_ok=True)
    for name, make in SOUNDS.items():
        sound = make()
        write_wav(os.path.join(out, name + ".wav"), sound)
        print(f"{name}.wav: {len(sound) / RATE:.3f} s")


if __name__ == "__main__":
    main()
