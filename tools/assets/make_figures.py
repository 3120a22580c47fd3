"""Builds the figures (figuren/*.fbx with their atlas), the people library (menschen/<model>/...)
and every clip file (figuren/<clip>.fbx, figuren/steh_<kind>.fbx, menschen/anim_<kind>.fbx), and
writes the clip table to tools/assets/clips.json for the tests.

    blender -b --factory-startup -P make_figures.py -- <assets dir> [only-clips|only-figures]
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bpy
import numpy as np
from mathutils import Euler, Quaternion, Vector

import common
import clips
import figur
from figur import Look, SKINS, HAIRS

HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------- who is who
G = (0.12, 0.12, 0.13)
FIGURES = {
    # the heroine and Sarah
    "zahra": Look(female=True, scale=0.97, girth=0.95, skin=SKINS[2], hair=HAIRS[0], hair_style="ponytail",
                  shirt=(0.42, 0.22, 0.72), stripe=(0.9, 0.9, 0.95), pants=(0.16, 0.16, 0.19), shoes=(0.9, 0.9, 0.9),
                  eyes=(0.3, 0.18, 0.08), lips=(0.55, 0.28, 0.3)),
    "sarah": Look(female=True, scale=0.94, girth=0.92, skin=SKINS[0], hair=HAIRS[3], hair_style="bob",
                  shirt=(0.55, 0.75, 0.85), sleeves="long", pants=(0.2, 0.3, 0.5), shoes=(0.5, 0.3, 0.2),
                  eyes=(0.2, 0.4, 0.55), lips=(0.75, 0.4, 0.42)),
    # bosses
    "gegner": Look(scale=1.08, girth=1.3, belly=0.6, shoulders=1.1, skin=SKINS[3], hair=HAIRS[0], hair_style="bald",
                   beard=True, shirt=(0.06, 0.06, 0.07), pants=(0.1, 0.1, 0.11), shoes=G),
    "suzie": Look(female=True, scale=1.0, girth=1.0, skin=SKINS[1], hair=HAIRS[5], hair_style="bun",
                  shirt=(0.7, 0.1, 0.12), jacket=(0.08, 0.08, 0.09), pants=(0.1, 0.1, 0.12), shoes=G,
                  lips=(0.6, 0.08, 0.12)),
    "leonard": Look(scale=1.1, girth=1.2, shoulders=1.12, skin=SKINS[0], hair=HAIRS[1], hair_style="short",
                    shirt=(0.1, 0.1, 0.12), jacket=(0.85, 0.84, 0.8), pants=(0.8, 0.79, 0.75), shoes=(0.5, 0.35, 0.2)),
    "joe": Look(scale=1.05, girth=1.05, skin=SKINS[2], hair=HAIRS[4], hair_style="short", beard=True,
                shirt=(0.9, 0.9, 0.92), jacket=(0.2, 0.21, 0.25), pants=(0.2, 0.21, 0.25), shoes=(0.05, 0.05, 0.05)),
    # the gang
    "james": Look(scale=1.0, girth=1.0, skin=SKINS[4], hair=HAIRS[0], hair_style="buzz", hat="cap",
                  hat_colour=(0.8, 0.1, 0.1), shirt=(0.15, 0.15, 0.16), stripe=(0.8, 0.1, 0.1), pants=(0.25, 0.3, 0.45)),
    "bryce": Look(scale=1.04, girth=1.15, skin=SKINS[0], hair=HAIRS[2], hair_style="mohawk", shirt=(0.35, 0.38, 0.2),
                  sleeves="short", pants=(0.12, 0.12, 0.12), shoes=(0.3, 0.2, 0.1)),
    "adam": Look(scale=0.98, girth=0.95, skin=SKINS[1], hair=HAIRS[1], hair_style="short", hat="beanie",
                 hat_colour=(0.15, 0.2, 0.35), shirt=(0.55, 0.55, 0.57), sleeves="long", pants=(0.1, 0.12, 0.2)),
    "alex": Look(scale=1.02, girth=1.1, skin=SKINS[3], hair=HAIRS[0], hair_style="short", beard=True,
                 shirt=(0.8, 0.55, 0.1), jacket=(0.12, 0.12, 0.14), pants=(0.15, 0.15, 0.15)),
    "david": Look(scale=1.0, girth=1.0, skin=SKINS[2], hair=HAIRS[6], hair_style="mohawk", shirt=(0.1, 0.5, 0.6),
                  stripe=(0.9, 0.3, 0.7), pants=(0.1, 0.1, 0.1), shoes=(0.9, 0.9, 0.9)),
    "lewis": Look(scale=1.06, girth=1.2, belly=0.4, skin=SKINS[5], hair=HAIRS[5], hair_style="short", hat="cap",
                  hat_colour=(0.1, 0.1, 0.1), shirt=(0.2, 0.35, 0.2), sleeves="long", pants=(0.3, 0.25, 0.18)),
}
# passers-by: a fixed spread of plain people; passant_3 is the huntress Nyx
_P = [
    dict(female=False, skin=0, hair=1, hair_style="short", shirt=(0.6, 0.2, 0.2), pants=(0.2, 0.25, 0.4)),
    dict(female=True, skin=1, hair=0, hair_style="long", shirt=(0.85, 0.8, 0.6), pants=(0.15, 0.15, 0.2), skirt=True),
    dict(female=True, skin=3, hair=6, hair_style="ponytail", shirt=(0.08, 0.08, 0.1), jacket=(0.3, 0.05, 0.4),
         pants=(0.08, 0.08, 0.1), scale=0.99, lips=(0.35, 0.1, 0.4)),
    dict(female=False, skin=4, hair=0, hair_style="buzz", hat="beanie", hat_colour=(0.7, 0.5, 0.1),
         shirt=(0.25, 0.3, 0.5), sleeves="long", pants=(0.3, 0.3, 0.3), girth=1.1),
    dict(female=False, skin=5, hair=7, hair_style="short", beard=True, shirt=(0.4, 0.4, 0.45), jacket=(0.35, 0.25, 0.15),
         pants=(0.25, 0.2, 0.15), belly=0.8, girth=1.15, scale=0.96),
    dict(female=True, skin=2, hair=2, hair_style="bun", shirt=(0.2, 0.55, 0.35), pants=(0.75, 0.7, 0.6), scale=0.95),
    dict(female=False, skin=1, hair=3, hair_style="short", shirt=(0.9, 0.9, 0.9), stripe=(0.1, 0.3, 0.7),
         pants=(0.2, 0.2, 0.25), hat="cap", hat_colour=(0.1, 0.3, 0.7)),
    dict(female=True, skin=0, hair=5, hair_style="bob", shirt=(0.7, 0.4, 0.6), sleeves="long", pants=(0.1, 0.1, 0.12),
         skirt=True, scale=0.93),
    dict(female=False, skin=2, hair=4, hair_style="bald", shirt=(0.45, 0.3, 0.2), sleeves="long",
         pants=(0.15, 0.18, 0.25), scale=1.03),
    dict(female=True, skin=4, hair=0, hair_style="long", shirt=(0.95, 0.6, 0.1), pants=(0.2, 0.2, 0.5)),
    dict(female=False, skin=3, hair=1, hair_style="mohawk", shirt=(0.1, 0.1, 0.1), stripe=(0.9, 0.8, 0.1),
         pants=(0.4, 0.4, 0.42), girth=0.92),
    dict(female=True, skin=5, hair=4, hair_style="bun", shirt=(0.35, 0.35, 0.6), jacket=(0.6, 0.55, 0.5),
         pants=(0.3, 0.3, 0.32), belly=0.3, scale=0.92),
]
for i, d in enumerate(_P):
    d = dict(d)
    d["skin"] = SKINS[d["skin"]]
    d["hair"] = HAIRS[d["hair"]]
    d.setdefault("shoes", (0.1 + 0.05 * (i % 3), 0.08, 0.07))
    FIGURES["passant_%d" % (i + 1)] = Look(**d)

# the people library: model name, texture code, look
MENSCHEN = [
    ("Male_Adult_01", "m002", Look(skin=SKINS[1], hair=HAIRS[1], hair_style="short", shirt=(0.25, 0.3, 0.45), pants=(0.2, 0.2, 0.22))),
    ("Male_Adult_03", "m004", Look(skin=SKINS[3], hair=HAIRS[0], hair_style="buzz", shirt=(0.7, 0.7, 0.65), jacket=(0.2, 0.25, 0.2), pants=(0.15, 0.15, 0.18), girth=1.1)),
    ("Male_Adult_05", "m009", Look(skin=SKINS[0], hair=HAIRS[3], hair_style="short", beard=True, shirt=(0.5, 0.15, 0.15), sleeves="long", pants=(0.25, 0.22, 0.2), scale=1.04)),
    ("Male_Adult_08", "m014", Look(skin=SKINS[4], hair=HAIRS[0], hair_style="buzz", hat="cap", hat_colour=(0.15, 0.15, 0.4), shirt=(0.85, 0.85, 0.85), pants=(0.3, 0.35, 0.5), belly=0.5)),
    ("Male_Adult_11", "m001", Look(skin=SKINS[2], hair=HAIRS[4], hair_style="short", shirt=(0.3, 0.4, 0.3), jacket=(0.45, 0.35, 0.25), pants=(0.4, 0.38, 0.33), scale=0.97)),
    ("Female_Adult_02", "f002", Look(female=True, skin=SKINS[0], hair=HAIRS[2], hair_style="long", shirt=(0.8, 0.5, 0.55), pants=(0.2, 0.25, 0.45), scale=0.95)),
    ("Female_Adult_04", "f004", Look(female=True, skin=SKINS[3], hair=HAIRS[0], hair_style="bun", shirt=(0.95, 0.85, 0.4), sleeves="long", pants=(0.12, 0.12, 0.14), skirt=True, scale=0.94)),
    ("Female_Adult_07", "f007", Look(female=True, skin=SKINS[1], hair=HAIRS[5], hair_style="bob", shirt=(0.2, 0.5, 0.6), jacket=(0.15, 0.15, 0.18), pants=(0.2, 0.2, 0.22), scale=0.96)),
    ("Female_Adult_10", "f201", Look(female=True, skin=SKINS[5], hair=HAIRS[4], hair_style="ponytail", hat="beanie", hat_colour=(0.5, 0.1, 0.2), shirt=(0.45, 0.45, 0.5), pants=(0.35, 0.3, 0.25), scale=0.93, belly=0.3)),
]


# ---------------------------------------------------------------- clips

def _bone_quat(pb, rot):
    q = Euler([math.radians(a) for a in rot], 'XYZ').to_quaternion()
    b = pb.bone.matrix_local.to_quaternion()
    return b.inverted() @ q @ b


def key_clip(arm, name, keys, frames):
    sc = bpy.context.scene
    sc.frame_start, sc.frame_end = 0, frames
    act = bpy.data.actions.new("mixamo_com")
    arm.animation_data_create()
    arm.animation_data.action = act
    prev = {}
    for frame, pose in keys:
        for pb in arm.pose.bones:
            bn = pb.name[len(figur.P):]
            pb.rotation_mode = 'QUATERNION'
            q = _bone_quat(pb, pose.get(bn, (0, 0, 0)))
            if bn in prev and prev[bn].dot(q) < 0:
                q.negate()       # stay on one side so a full turn interpolates the short way each step
            prev[bn] = q.copy()
            pb.rotation_quaternion = q
            pb.keyframe_insert("rotation_quaternion", frame=frame)
            if bn == "Hips":
                off = Vector(pose.get("pos", (0, 0, 0)))
                pb.location = pb.bone.matrix_local.to_3x3().inverted() @ off
                pb.keyframe_insert("location", frame=frame)
            else:
                pb.location = (0, 0, 0)
    return act


def write_clip(out_path, name, keys, frames):
    sc = common.reset("mixamo_com")   # the take is named after the scene: "mixamo_com"
    arm = figur.build_armature("Clip")
    key_clip(arm, name, keys, frames)
    common.export_fbx(out_path, anim=True)


def clip_files():
    """(relative path, clip name) for every clip file."""
    out = []
    for n in clips.FIGHT:
        out.append(("figuren/%s.fbx" % n, n))
    for n in clips.STEH:
        out.append(("figuren/steh_%s.fbx" % n, n))
    for n in clips.LEUTE:
        out.append(("menschen/anim_%s.fbx" % n, n))
    return out


def write_table():
    table = {"fps": clips.FPS, "take": "mixamo_com", "clips": {}, "files": {}}
    for n, (frames, loop) in clips.TABLE.items():
        table["clips"][n] = {"frames": frames, "seconds": round(frames / clips.FPS, 6), "loop": loop}
    for path, n in clip_files():
        table["files"][path] = n
    table["figures"] = sorted("figuren/%s.fbx" % f for f in FIGURES)
    table["menschen"] = [{"model": m, "code": c} for m, c, _ in MENSCHEN]
    table["bones"] = [figur.P + b for b in figur.BONE_NAMES]
    with open(os.path.join(HERE, "clips.json"), "w") as f:
        json.dump(table, f, indent=1, sort_keys=True)
        f.write("\n")


# ---------------------------------------------------------------- figures

def write_figure(out_dir, fid, look, seed):
    common.reset("Scene")
    arm = figur.build_armature(fid, look.scale)
    png = os.path.join(out_dir, "figuren", fid + ".png")
    os.makedirs(os.path.dirname(png), exist_ok=True)
    img = figur.save_image(figur.paint_atlas(look, seed), png, fid)
    mats = {}
    for key, mname in (("skin", "Body"), ("head", "Body"), ("shirt", "Shirt"), ("jacket", "Jacket"), ("pants", "Pants"),
                       ("shoes", "Shoes"), ("hair", "Hair"), ("hat", "Hat")):
        if mname not in bpy.data.materials:
            figur.textured_material(mname, img)
        mats[key] = mname
    figur.build_figure(fid, look, figur.FIG_LAYOUT, mats, arm)
    common.export_fbx(os.path.join(out_dir, "figuren", fid + ".fbx"))


MENSCHEN_LAYOUT = dict(figur.FIG_LAYOUT)
MENSCHEN_LAYOUT["head"] = (0.0, 0.0, 1.0, 1.0)
MENSCHEN_LAYOUT["hair"] = (0.0, 0.0, 1.0, 1.0)


def _normal_map(rng, size, amp):
    h = rng.random((size, size)).astype(np.float32)
    # a soft bump field -> tangent-space normals
    for _ in range(2):
        h = (h + np.roll(h, 1, 0) + np.roll(h, 1, 1) + np.roll(h, -1, 0) + np.roll(h, -1, 1)) / 5
    dx = (np.roll(h, -1, 1) - np.roll(h, 1, 1)) * amp
    dy = (np.roll(h, -1, 0) - np.roll(h, 1, 0)) * amp
    n = np.stack([-dx, -dy, np.ones_like(dx)], -1)
    n /= np.linalg.norm(n, axis=-1, keepdims=True)
    out = np.ones((size, size, 4), np.float32)
    out[..., :3] = n * 0.5 + 0.5
    return out


def write_mensch(out_dir, model, code, look, seed):
    common.reset("Scene")
    rng = np.random.default_rng(seed)
    d = os.path.join(out_dir, "menschen", model)
    os.makedirs(d, exist_ok=True)
    body = figur.paint_atlas(look, seed)
    figur.save_image(body, os.path.join(d, "%s_body_color.jpg" % code), code + "b", fmt='JPEG', alpha=False)
    head = np.zeros((256, 256, 4), np.float32)
    figur.paint_face(head, (0, 0, 1, 1), look, rng)
    figur.save_image(head, os.path.join(d, "%s_head_color.jpg" % code), code + "h", fmt='JPEG', alpha=False)
    hair = np.zeros((128, 128, 4), np.float32)
    figur.paint_hair(hair, (0, 0, 1, 1), look.hair, rng, alpha_strands=True)
    figur.save_image(hair, os.path.join(d, "%s_opacity_color.png" % code), code + "o")
    figur.save_image(_normal_map(rng, 128, 3.0), os.path.join(d, "%s_body_normal.jpg" % code), code + "bn", fmt='JPEG', alpha=False)
    figur.save_image(_normal_map(rng, 128, 1.5), os.path.join(d, "%s_head_normal.jpg" % code), code + "hn", fmt='JPEG', alpha=False)
    arm = figur.build_armature(model, look.scale)
    for part in ("body", "head", "opacity"):
        common.material("%s_%s" % (code, part), (0.8, 0.8, 0.8))
    mats = {k: "%s_body" % code for k in ("skin", "shirt", "jacket", "pants", "shoes", "hat")}
    mats["head"] = "%s_head" % code
    mats["hair"] = "%s_opacity" % code
    figur.build_figure(model, look, MENSCHEN_LAYOUT, mats, arm)
    common.export_fbx(os.path.join(d, model + ".fbx"))


def main():
    a = common.args()
    out = os.path.abspath(a[0])
    what = a[1] if len(a) > 1 else "all"
    write_table()
    if what in ("all", "only-clips"):
        C = clips.build()
        for path, n in clip_files():
            write_clip(os.path.join(out, path), n, C[n], clips.TABLE[n][0])
    if what in ("all", "only-figures"):
        for i, (fid, look) in enumerate(sorted(FIGURES.items())):
            write_figure(out, fid, look, 1000 + i)
        for i, (model, code, look) in enumerate(MENSCHEN):
            write_mensch(out, model, code, look, 2000 + i)


main()
