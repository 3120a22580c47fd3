"""Pictures painted in code: ground, walls, dirt, decals, blood, cloth grain, graffiti, touch symbols.
Every "_diff"/"_nor" pair and the grain and dirt layers tile seamlessly (noise made periodic through
the FFT, brick and panel counts that divide the picture).

    blender -b --factory-startup -P make_textures.py -- <assets dir>
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bpy
import numpy as np

import common
import figur

RNG = np.random.default_rng(3417)


def noise(n, scale, rng=RNG):
    """Tileable noise in [0, 1]: white noise low-passed in the frequency domain."""
    w = rng.standard_normal((n, n))
    fy = np.fft.fftfreq(n)[:, None]
    fx = np.fft.fftfreq(n)[None, :]
    f = np.sqrt(fx * fx + fy * fy)
    filt = np.exp(-(f * scale) ** 2)
    out = np.real(np.fft.ifft2(np.fft.fft2(w) * filt))
    out -= out.min()
    return out / max(out.max(), 1e-9)


def fractal(n, scales, weights):
    out = sum(w * noise(n, s) for s, w in zip(scales, weights))
    return (out - out.min()) / (out.max() - out.min())


def rgba(rgb, a=None):
    h, w = rgb.shape[:2]
    out = np.ones((h, w, 4), np.float32)
    out[..., :3] = np.clip(rgb, 0, 1)
    if a is not None:
        out[..., 3] = np.clip(a, 0, 1)
    return out


def normal_from_height(hgt, strength):
    dx = (np.roll(hgt, -1, 1) - np.roll(hgt, 1, 1)) * strength
    dy = (np.roll(hgt, -1, 0) - np.roll(hgt, 1, 0)) * strength
    n = np.stack([-dx, -dy, np.ones_like(hgt)], -1)
    n /= np.linalg.norm(n, axis=-1, keepdims=True)
    return rgba(n * 0.5 + 0.5)


def save(out, rel, px, fmt=None):
    path = os.path.join(out, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    fmt = fmt or ('JPEG' if rel.endswith(".jpg") else 'PNG')
    # normal maps suffer most from JPEG ringing
    figur.save_image(px, path, os.path.basename(rel), fmt=fmt, alpha=(fmt == 'PNG'), quality=95 if "_nor" in rel else 88)


def tint(base, col, amount):
    return base[..., None] * np.array(col)[None, None, :] * amount


# ------------------------------------------------------------------ ground and walls

def asphalt(n=512):
    h = fractal(n, [3, 12, 40], [0.5, 0.3, 0.2])
    grit = RNG.random((n, n))
    v = 0.16 + 0.08 * h + 0.06 * (grit > 0.93) - 0.03 * (grit < 0.05)
    col = np.stack([v, v, v * 1.05], -1)
    return rgba(col), normal_from_height(h * 0.6 + grit * 0.4, 2.0)


def pavement(n=512, tiles=4):
    """Square slabs with dark joints, each slab a slightly different grey."""
    yy, xx = np.mgrid[0:n, 0:n]
    s = n // tiles
    jx, jy = xx % s, yy % s
    joint = (jx < 3) | (jy < 3)
    slab = (yy // s) * tiles + (xx // s)
    shade = RNG.random(tiles * tiles)[slab] * 0.06
    h = fractal(n, [4, 20], [0.6, 0.4])
    v = 0.42 + shade + 0.06 * h
    v = np.where(joint, 0.2, v)
    col = np.stack([v, v * 0.98, v * 0.95], -1)
    height = np.where(joint, 0.0, 0.7 + 0.3 * h)
    return rgba(col), normal_from_height(height, 3.0)


def bricks(n=512, rows=16, cols=8, base=(0.48, 0.2, 0.14), mortar=(0.55, 0.53, 0.5)):
    yy, xx = np.mgrid[0:n, 0:n]
    bh, bw = n // rows, n // cols
    row = yy // bh
    off = (row % 2) * (bw // 2)
    bx = ((xx + off) % n) // bw
    joint = ((yy % bh) < 3) | ((((xx + off) % n) % bw) < 3)
    idx = (row * cols + bx) % (rows * cols)
    var = RNG.random(rows * cols)[idx]
    h = fractal(n, [3, 16], [0.5, 0.5])
    col = np.array(base)[None, None, :] * (0.8 + 0.35 * var[..., None] + 0.15 * h[..., None])
    col = np.where(joint[..., None], np.array(mortar)[None, None, :] * (0.9 + 0.1 * h[..., None]), col)
    height = np.where(joint, 0.0, 0.8 + 0.2 * h)
    return rgba(col), normal_from_height(height, 4.0)


def plaster(n=512):
    h = fractal(n, [2, 8, 30], [0.5, 0.3, 0.2])
    stain = noise(n, 2)
    v = 0.55 + 0.12 * h - 0.15 * np.clip(stain - 0.6, 0, 1)
    col = np.stack([v * 1.02, v * 0.97, v * 0.88], -1)
    return rgba(col), normal_from_height(h, 1.5)


def corrugated(n=512, waves=16):
    yy, xx = np.mgrid[0:n, 0:n]
    wave = 0.5 + 0.5 * np.sin(2 * np.pi * xx * waves / n)
    rust = np.clip(noise(n, 3) - 0.55, 0, 1) * 2.0
    v = 0.4 + 0.15 * wave
    col = np.stack([v + 0.25 * rust, v + 0.05 * rust, v - 0.05 * rust], -1) * np.array([0.9, 0.95, 1.0])
    return rgba(col), normal_from_height(wave, 6.0)


def shutter(n=512, slats=32):
    yy, xx = np.mgrid[0:n, 0:n]
    s = n // slats
    p = ((yy + s // 4) % s) / s   # the picture edge falls on a flat stretch of the slat
    prof = 0.5 - 0.5 * np.cos(2 * np.pi * p)   # smooth grooves: a crease would ring in the JPEG
    dirt = noise(n, 4)
    v = 0.35 + 0.2 * prof - 0.1 * dirt
    col = np.stack([v, v * 1.02, v * 1.05], -1)
    return rgba(col), normal_from_height(prof, 3.0)


def grille(n=256, cells=8):
    yy, xx = np.mgrid[0:n, 0:n]
    s = n // cells
    d1 = np.abs(((xx + yy) % s) - s / 2) < 2.5
    d2 = np.abs(((xx - yy) % s) - s / 2) < 2.5
    wire = d1 | d2
    col = np.where(wire[..., None], np.array([0.6, 0.6, 0.62])[None, None, :], np.array([0.05, 0.05, 0.05])[None, None, :])
    return rgba(col)


def dirt(n=512):
    a = np.clip(fractal(n, [2, 6, 20], [0.5, 0.3, 0.2]) * 2.0 - 0.7, 0, 1)
    col = np.stack([0.2 + 0 * a, 0.17 + 0 * a, 0.13 + 0 * a], -1)
    return rgba(col, a * 0.85)


def cloth_grain(n=256):
    yy, xx = np.mgrid[0:n, 0:n]
    warp = 0.5 + 0.5 * np.sin(2 * np.pi * xx * 64 / n)
    weft = 0.5 + 0.5 * np.sin(2 * np.pi * yy * 64 / n)
    over = ((xx // 4 + yy // 4) % 2 == 0)
    weave = np.where(over, warp, weft)
    v = 0.82 + 0.12 * weave + 0.06 * noise(n, 40)
    return rgba(np.stack([v, v, v], -1))


# ------------------------------------------------------------------ decals

def splat(n, rng, blobs, spread, size):
    yy, xx = np.mgrid[0:n, 0:n] / n - 0.5
    field = np.zeros((n, n))
    for _ in range(blobs):
        cx, cy = rng.normal(0, spread, 2)
        r = size * (0.4 + rng.random())
        field += np.exp(-((xx - cx) ** 2 + (yy - cy) ** 2) / (r * r))
    edge = noise(n, 10, rng)
    radial = np.sqrt(xx * xx + yy * yy)
    field *= np.clip((0.48 - radial) * 8, 0, 1)
    return np.clip((field + 0.25 * edge - 0.55) * 6, 0, 1)


def blood():
    rng = np.random.default_rng(7)
    n = 256
    a = splat(n, rng, 16, 0.13, 0.1)
    drops = splat(n, rng, 30, 0.22, 0.012)
    a = np.maximum(a, drops)
    shade = 0.7 + 0.3 * noise(n, 8, rng)
    col = np.stack([0.45 * shade, 0.02 * shade, 0.03 * shade], -1)
    return rgba(col, a * 0.95)


def stain(kind):
    rng = np.random.default_rng({"fleck_oel": 11, "fleck_dreck": 12, "fleck_laub": 13, "fleck_kaugummi": 14}[kind])
    n = 256
    if kind == "fleck_oel":
        a = splat(n, rng, 8, 0.08, 0.12)
        sheen = noise(n, 6, rng)
        col = np.stack([0.05 + 0.06 * sheen, 0.05 + 0.04 * sheen, 0.06 + 0.09 * sheen], -1)
        return rgba(col, a * 0.85)
    if kind == "fleck_dreck":
        a = splat(n, rng, 12, 0.12, 0.1) * (0.5 + 0.5 * noise(n, 5, rng))
        return rgba(np.stack([0.22 + 0 * a, 0.18 + 0 * a, 0.12 + 0 * a], -1), a * 0.8)
    if kind == "fleck_laub":
        yy, xx = np.mgrid[0:n, 0:n]
        out = np.zeros((n, n, 4), np.float32)
        for _ in range(24):
            cx, cy = rng.normal(n / 2, n * 0.16, 2)
            ang = rng.random() * np.pi
            r = rng.uniform(8, 18)
            u = (xx - cx) * np.cos(ang) + (yy - cy) * np.sin(ang)
            v = -(xx - cx) * np.sin(ang) + (yy - cy) * np.cos(ang)
            leaf = (u / r) ** 2 + (v / (r * 0.5)) ** 2 < 1
            col = np.array([0.45, 0.28, 0.08]) * (0.6 + 0.6 * rng.random())
            out[leaf, :3] = col
            out[leaf, 3] = 1.0
        return out
    # chewing gum: a few small flat grey dots
    yy, xx = np.mgrid[0:n, 0:n]
    out = np.zeros((n, n, 4), np.float32)
    for _ in range(16):
        cx, cy = rng.normal(n / 2, n * 0.18, 2)
        r = rng.uniform(4, 9)
        d = np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2) < r
        out[d, :3] = 0.5 + 0.1 * rng.random()
        out[d, 3] = 0.9
    return out


# ------------------------------------------------------------------ graffiti and symbols

def fill_polygon(mask, pts):
    """Even-odd fill of a polygon given in pixel coordinates (x, y), y down."""
    h, w = mask.shape
    yy, xx = np.mgrid[0:h, 0:w] + 0.5
    inside = np.zeros((h, w), bool)
    n = len(pts)
    for i in range(n):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % n]
        cond = (y0 > yy) != (y1 > yy)
        with np.errstate(divide='ignore', invalid='ignore'):
            xint = x0 + (yy - y0) * (x1 - x0) / (y1 - y0)
        inside ^= cond & (xx < xint)
    mask |= inside
    return mask


def disc(mask, cx, cy, r, value=True):
    h, w = mask.shape
    yy, xx = np.mgrid[0:h, 0:w] + 0.5
    d = (xx - cx) ** 2 + (yy - cy) ** 2 < r * r
    mask[d] = value
    return mask


def thick_line(mask, pts, width):
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy) or 1
        nx, ny = -dy / ln * width / 2, dx / ln * width / 2
        fill_polygon(mask, [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)])
        disc(mask, x1, y1, width / 2)
    disc(mask, pts[0][0], pts[0][1], width / 2)
    return mask


def symbol(kind, n=128):
    m = np.zeros((n, n), bool)
    c = n / 2
    if kind == "schlag":    # a fist: knuckles over a palm block
        fill_polygon(m, [(34, 56), (94, 56), (98, 100), (30, 100)])
        for i in range(4):
            disc(m, 40 + i * 16, 50, 10)
        thick_line(m, [(30, 76), (52, 70)], 10)
    elif kind == "block":   # a shield
        fill_polygon(m, [(c, 14), (104, 30), (98, 76), (c, 114), (30, 76), (24, 30)])
    elif kind == "rolle":   # a round arrow
        yy, xx = np.mgrid[0:n, 0:n] + 0.5
        r = np.sqrt((xx - c) ** 2 + (yy - c) ** 2)
        ang = np.arctan2(yy - c, xx - c)
        m |= (r > 30) & (r < 44) & (ang > -2.4)
        fill_polygon(m, [(8, 40), (52, 34), (30, 70)])
    elif kind == "auto":    # a car from the side
        fill_polygon(m, [(12, 84), (12, 66), (30, 60), (44, 40), (86, 40), (100, 60), (116, 66), (116, 84)])
        disc(m, 36, 86, 12, False)
        disc(m, 92, 86, 12, False)
        disc(m, 36, 86, 8)
        disc(m, 92, 86, 8)
    elif kind == "trick":   # a star
        pts = []
        for i in range(10):
            r = 52 if i % 2 == 0 else 22
            a = -math.pi / 2 + i * math.pi / 5
            pts.append((c + r * math.cos(a), c + r * math.sin(a)))
        fill_polygon(m, pts)
    elif kind == "gas":     # two up chevrons
        for y in (20, 58):
            thick_line(m, [(26, y + 40), (c, y), (102, y + 40)], 16)
    elif kind == "bremse":  # an octagon with a bar
        pts = [(c + 54 * math.cos(math.pi / 8 + i * math.pi / 4), c + 54 * math.sin(math.pi / 8 + i * math.pi / 4)) for i in range(8)]
        fill_polygon(m, pts)
        inner = np.zeros_like(m)
        fill_polygon(inner, [(30, 54), (98, 54), (98, 74), (30, 74)])
        m &= ~inner
    elif kind == "ulti":    # a lightning bolt
        fill_polygon(m, [(74, 8), (30, 72), (60, 72), (48, 120), (98, 52), (66, 52), (84, 8)])
    # a soft dark outline under the white symbol, rows flipped for Blender's bottom-up pixels
    out = np.zeros((n, n, 4), np.float32)
    grown = m.copy()
    for dy in (-2, 0, 2):
        for dx in (-2, 0, 2):
            grown |= np.roll(np.roll(m, dy, 0), dx, 1)
    out[grown, 3] = 0.5
    out[m, :3] = 1.0
    out[m, 3] = 1.0
    return out[::-1]


def graffiti_atlas(n=512, cells=4):
    """A 4 x 4 atlas of tags and throw-ups on transparent ground."""
    rng = np.random.default_rng(99)
    out = np.zeros((n, n, 4), np.float32)
    s = n // cells
    palette = [(0.9, 0.2, 0.6), (0.2, 0.8, 0.9), (0.95, 0.8, 0.1), (0.5, 0.9, 0.3), (0.95, 0.4, 0.1), (0.6, 0.3, 1.0),
               (0.95, 0.95, 0.95), (0.1, 0.1, 0.1)]
    for cy in range(cells):
        for cx in range(cells):
            m = np.zeros((s, s), bool)
            fill = np.zeros((s, s), bool)
            kind = (cy * cells + cx) % 3
            if kind == 0:      # a scribbled tag
                pts = [(12 + rng.random() * 10, s * 0.6)]
                for _ in range(10):
                    x = min(s - 12, pts[-1][0] + rng.uniform(6, 14))
                    pts.append((x, s * 0.5 + rng.uniform(-s * 0.28, s * 0.28)))
                thick_line(m, pts, rng.uniform(4, 7))
            elif kind == 1:    # bubble letters
                for i in range(3):
                    disc(fill, s * (0.25 + 0.25 * i), s * 0.5 + rng.uniform(-6, 6), s * 0.17)
                m = fill.copy()
                grown = fill.copy()
                for d in (-4, 4):
                    grown |= np.roll(fill, d, 0) | np.roll(fill, d, 1)
                fill = grown
            else:              # an arrow and a crown
                thick_line(m, [(s * 0.15, s * 0.7), (s * 0.5, s * 0.45), (s * 0.85, s * 0.55)], 8)
                fill_polygon(m, [(s * 0.75, s * 0.4), (s * 0.95, s * 0.56), (s * 0.72, s * 0.7)])
                fill_polygon(m, [(s * 0.3, s * 0.35), (s * 0.35, s * 0.15), (s * 0.45, s * 0.28), (s * 0.5, s * 0.1),
                                 (s * 0.55, s * 0.28), (s * 0.65, s * 0.15), (s * 0.7, s * 0.35)])
            col = np.array(palette[rng.integers(len(palette))])
            col2 = np.array(palette[rng.integers(len(palette))])
            cell = np.zeros((s, s, 4), np.float32)
            cell[fill, :3] = col2 * 0.3
            cell[fill, 3] = 0.95
            cell[m, :3] = col
            cell[m, 3] = 1.0
            out[cy * s:(cy + 1) * s, cx * s:(cx + 1) * s] = cell[::-1]
    return out


def main():
    out = os.path.abspath(common.args()[0])
    t = "texturen"
    d, nrm = asphalt()
    save(out, t + "/asphalt_diff.jpg", d)
    save(out, t + "/asphalt_nor.jpg", nrm)
    d, nrm = pavement()
    save(out, t + "/gehweg_diff.jpg", d)
    save(out, t + "/gehweg_nor.jpg", nrm)
    d, nrm = bricks()
    save(out, t + "/backstein_diff.jpg", d)
    save(out, t + "/backstein_nor.jpg", nrm)
    d, nrm = bricks(rows=8, cols=4, base=(0.42, 0.36, 0.3), mortar=(0.3, 0.29, 0.27))
    save(out, t + "/backstein2_diff.jpg", d)
    save(out, t + "/backstein2_nor.jpg", nrm)
    d, nrm = plaster()
    save(out, t + "/putz_diff.jpg", d)
    save(out, t + "/putz_nor.jpg", nrm)
    d, nrm = corrugated()
    save(out, t + "/blech_diff.jpg", d)
    save(out, t + "/blech_nor.jpg", nrm)
    d, nrm = shutter()
    save(out, t + "/rollladen_diff.jpg", d)
    save(out, t + "/rollladen_nor.jpg", nrm)
    save(out, t + "/gitter_diff.jpg", grille())
    save(out, t + "/dreck.png", dirt())
    save(out, t + "/stoffkorn.png", cloth_grain())
    save(out, t + "/blut.png", blood())
    for k in ("fleck_oel", "fleck_dreck", "fleck_laub", "fleck_kaugummi"):
        save(out, t + "/%s.png" % k, stain(k))
    save(out, t + "/graffiti_atlas.png", graffiti_atlas())
    for k in ("schlag", "block", "rolle", "auto", "trick", "gas", "bremse", "ulti"):
        save(out, t + "/symbole/%s.png" % k, symbol(k))


main()
