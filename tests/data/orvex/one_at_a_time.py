# Reference of the script string hash: one-at-a-time over the UTF-8 bytes (each a signed byte,
# up to the first zero byte) with a 64-bit accumulator, then the final mix; prints one signed
# 32-bit result per argument.
import sys

M = 2 ** 64


def script_hash(data):
    acc = 0
    for b in data:
        if b == 0:
            break
        acc = (acc + (b - 256 if b > 127 else b)) % M
        acc = (acc * 1025) % M
        acc ^= acc >> 6
    g = (9 * acc) % M
    r = ((((g >> 11) & 0xFFFFFFFF) ^ (g & 0xFFFFFFFF)) * 32769) % 2 ** 32
    return r - 2 ** 32 if r >= 2 ** 31 else r


for text in sys.argv[1:]:
    print(script_hash(text.encode("utf-8")))
