#!/usr/bin/env python3
"""Writes the reference table of the 33 easing types at t = 0, .25, .5, .75, 1.

An independent transcription of the standard easing equations, each Out and InOut written in
its own closed form where the equations give one. It follows the engine's choices where they
differ from the classic set: Back and Elastic InOut built from their In (no widened overshoot
or period), and the None step.

Usage: make_ease_table.py > tests/data/runtime/ease-table.txt
"""
import math

S = 1.70158
P = 0.3


def bounce_out(t):
    if t < 1 / 2.75:
        return 7.5625 * t * t
    if t < 2 / 2.75:
        t -= 1.5 / 2.75
        return 7.5625 * t * t + 0.75
    if t < 2.5 / 2.75:
        t -= 2.25 / 2.75
        return 7.5625 * t * t + 0.9375
    t -= 2.625 / 2.75
    return 7.5625 * t * t + 0.984375


def elastic_in(t):
    if t == 0:
        return 0.0
    t -= 1
    return -(2 ** (10 * t)) * math.sin((t - P / 4) * (2 * math.pi) / P)


def elastic_out(t):
    if t == 1:
        return 1.0
    return 2 ** (-10 * t) * math.sin((t - P / 4) * (2 * math.pi) / P) + 1


def back_in(t):
    return t * t * ((S + 1) * t - S)


def back_out(t):
    t -= 1
    return t * t * ((S + 1) * t + S) + 1


def in_out(f_in, f_out):
    return lambda t: f_in(2 * t) / 2 if t < 0.5 else f_out(2 * t - 1) / 2 + 0.5


def none(t):
    return 1.0 if t == 1 else 0.0


EASES = [
    ("BackIn", back_in),
    ("BackOut", back_out),
    ("BackInOut", in_out(back_in, back_out)),
    ("BounceIn", lambda t: 1 - bounce_out(1 - t)),
    ("BounceOut", bounce_out),
    ("BounceInOut", lambda t: (1 - bounce_out(1 - 2 * t)) / 2 if t < 0.5 else bounce_out(2 * t - 1) / 2 + 0.5),
    ("CircIn", lambda t: -(math.sqrt(1 - t * t) - 1)),
    ("CircOut", lambda t: math.sqrt(1 - (t - 1) ** 2)),
    ("CircInOut", lambda t: -(math.sqrt(1 - 4 * t * t) - 1) / 2 if t < 0.5
     else (math.sqrt(1 - (2 * t - 2) ** 2) + 1) / 2),
    ("CubicIn", lambda t: t ** 3),
    ("CubicOut", lambda t: (t - 1) ** 3 + 1),
    ("CubicInOut", lambda t: 4 * t ** 3 if t < 0.5 else (2 * t - 2) ** 3 / 2 + 1),
    ("ElasticIn", elastic_in),
    ("ElasticOut", elastic_out),
    ("ElasticInOut", in_out(elastic_in, elastic_out)),
    ("LinearIn", lambda t: t),
    ("LinearOut", lambda t: t),
    ("LinearInOut", lambda t: t),
    ("NoneIn", none),
    ("NoneOut", none),
    ("NoneInOut", none),
    ("QuadIn", lambda t: t * t),
    ("QuadOut", lambda t: -t * (t - 2)),
    ("QuadInOut", lambda t: 2 * t * t if t < 0.5 else -2 * t * t + 4 * t - 1),
    ("QuartIn", lambda t: t ** 4),
    ("QuartOut", lambda t: 1 - (t - 1) ** 4),
    ("QuartInOut", lambda t: 8 * t ** 4 if t < 0.5 else 1 - 8 * (t - 1) ** 4),
    ("QuintIn", lambda t: t ** 5),
    ("QuintOut", lambda t: (t - 1) ** 5 + 1),
    ("QuintInOut", lambda t: 16 * t ** 5 if t < 0.5 else 16 * (t - 1) ** 5 + 1),
    ("SineIn", lambda t: 1 - math.cos(t * math.pi / 2)),
    ("SineOut", lambda t: math.sin(t * math.pi / 2)),
    ("SineInOut", lambda t: -(math.cos(math.pi * t) - 1) / 2),
]

print("# type name f(0) f(.25) f(.5) f(.75) f(1), from tests/graphics/tweens/make_ease_table.py")
for number, (name, f) in enumerate(EASES):
    values = " ".join(repr(float(f(t))) for t in (0.0, 0.25, 0.5, 0.75, 1.0))
    print(f"{number} {name} {values}")
