"""Low-poly human figure: skeleton with the usual "mixamorig:" bone names, a segmented skinned mesh
and a painted colour atlas. Every figure shares one skeleton (same joint places), so every clip fits
every figure; figures differ by armature scale, girth, shape, colours, hair and hats."""
import math
import random

import bpy
import bmesh
import numpy as np
from mathutils import Vector, Matrix

import common

P = "mixamorig:"

# name, head, tail, parent (figure faces -Y, its left side is +X, Blender Z is up)
_ARM_DOWN = math.radians(12)


def _arm(side):
    s = 1 if side == "Left" else -1
    sh = Vector((0.17 * s, 0.0, 1.42))
    el = sh + Vector((math.sin(_ARM_DOWN) * s, 0, -math.cos(_ARM_DOWN))) * 0.28
    wr = el + Vector((math.sin(_ARM_DOWN) * s, 0, -math.cos(_ARM_DOWN))) * 0.25
    ha = wr + Vector((math.sin(_ARM_DOWN) * s, 0, -math.cos(_ARM_DOWN))) * 0.09
    return [
        (side + "Shoulder", Vector((0.035 * s, 0, 1.41)), sh, "Spine2"),
        (side + "Arm", sh, el, side + "Shoulder"),
        (side + "ForeArm", el, wr, side + "Arm"),
        (side + "Hand", wr, ha, side + "ForeArm"),
    ]


def _leg(side):
    s = 1 if side == "Left" else -1
    x = 0.095 * s
    return [
        (side + "UpLeg", Vector((x, 0, 0.93)), Vector((x, 0, 0.51)), "Hips"),
        (side + "Leg", Vector((x, 0, 0.51)), Vector((x, 0.01, 0.09)), side + "UpLeg"),
        (side + "Foot", Vector((x, 0.01, 0.09)), Vector((x, -0.10, 0.025)), side + "Leg"),
        (side + "ToeBase", Vector((x, -0.10, 0.025)), Vector((x, -0.17, 0.025)), side + "Foot"),
    ]


BONES = [
    ("Hips", Vector((0, 0, 0.96)), Vector((0, 0, 1.05)), None),
    ("Spine", Vector((0, 0, 1.05)), Vector((0, 0, 1.16)), "Hips"),
    ("Spine1", Vector((0, 0, 1.16)), Vector((0, 0, 1.28)), "Spine"),
    ("Spine2", Vector((0, 0, 1.28)), Vector((0, 0, 1.43)), "Spine1"),
    ("Neck", Vector((0, 0, 1.45)), Vector((0, 0, 1.55)), "Spine2"),
    ("Head", Vector((0, 0, 1.55)), Vector((0, 0, 1.78)), "Neck"),
] + _arm("Left") + _arm("Right") + _leg("Left") + _leg("Right")
BONE_NAMES = [b[0] for b in BONES]
JOINT = {b[0]: (b[1], b[2]) for b in BONES}


def build_armature(root, scale=1.0, name="Armature"):
    """The skeleton under an empty `root` that carries the figure's size. Clip files name their
    root differently from every figure, so a clip's root track never resizes a figure."""
    top = bpy.data.objects.new(root, None)
    bpy.context.scene.collection.objects.link(top)
    top.scale = (scale,) * 3
    arm = bpy.data.armatures.new(name)
    ob = bpy.data.objects.new(name, arm)
    bpy.context.scene.collection.objects.link(ob)
    ob.parent = top
    bpy.context.view_layer.objects.active = ob
    bpy.ops.object.mode_set(mode='EDIT')
    made = {}
    for n, h, t, par in BONES:
        eb = arm.edit_bones.new(P + n)
        eb.head, eb.tail = h, t
        eb.roll = 0.0
        if par:
            eb.parent = made[par]
            eb.use_connect = False
        made[n] = eb
    bpy.ops.object.mode_set(mode='OBJECT')
    return ob


# ---------------------------------------------------------------- look parameters

SKINS = [(0.93, 0.76, 0.64), (0.84, 0.64, 0.50), (0.66, 0.46, 0.33), (0.45, 0.30, 0.21), (0.30, 0.20, 0.14),
         (0.96, 0.82, 0.72)]
HAIRS = [(0.06, 0.05, 0.05), (0.25, 0.15, 0.08), (0.55, 0.38, 0.18), (0.85, 0.72, 0.45), (0.45, 0.45, 0.47),
         (0.55, 0.12, 0.08), (0.45, 0.15, 0.70), (0.85, 0.85, 0.85)]


class Look:
    """What tells one figure from another. Joint places never change."""

    def __init__(self, **kw):
        self.female = False
        self.scale = 1.0          # whole figure (armature object scale)
        self.girth = 1.0          # torso and limb thickness
        self.belly = 0.0          # extra belly depth
        self.shoulders = 1.0
        self.skin = SKINS[1]
        self.shirt = (0.3, 0.3, 0.35)
        self.pants = (0.15, 0.15, 0.2)
        self.shoes = (0.08, 0.08, 0.08)
        self.hair = HAIRS[0]
        self.hair_style = "short"  # short, long, ponytail, bun, bob, mohawk, bald, buzz
        self.hat = None            # None, "cap", "beanie"
        self.hat_colour = (0.1, 0.1, 0.1)
        self.beard = False
        self.sleeves = "short"     # short, long
        self.skirt = False
        self.jacket = None         # colour of an open jacket over the shirt (long sleeves), or None
        self.stripe = None         # colour of a stripe painted across the shirt
        self.eyes = (0.25, 0.16, 0.08)
        self.lips = None
        self.__dict__.update(kw)


# ---------------------------------------------------------------- mesh building

class Surface:
    """Geometry of one material, gathered from several solids; UV rectangles come from the layout."""

    def __init__(self, name, mat_name, region):
        self.name, self.mat_name, self.region = name, mat_name, region
        self.bm = bmesh.new()
        self.dl = self.bm.verts.layers.deform.verify()
        self.uvl = self.bm.loops.layers.uv.verify()
        self.uv = {}

    def weight(self, v, weights):
        for bn, w in weights.items():
            if w > 0:
                v[self.dl][BONE_NAMES.index(bn)] = w


def _basis(axis):
    a = axis.normalized()
    ref = Vector((1, 0, 0)) if abs(a.x) < 0.9 else Vector((0, 1, 0))
    u = (ref - a * ref.dot(a)).normalized()
    v = a.cross(u).normalized()
    return a, u, v


def loft(part, rings, sides=8, region=None, cap0=True, cap1=True, phase=0.0):
    """Tube through rings: (centre, axis, rx, ry, weights[, (dx, dy) shift]). UV: u around, v along."""
    bm = part.bm
    loops = []
    n = len(rings)
    for k, r in enumerate(rings):
        c, ax, rx, ry, w = r[:5]
        shift = r[5] if len(r) > 5 else (0, 0)
        a, u, v = _basis(ax)
        ring = []
        for i in range(sides):
            t = 2 * math.pi * i / sides + phase
            p = c + u * (math.cos(t) * rx + shift[0]) + v * (math.sin(t) * ry + shift[1])
            vert = bm.verts.new(p)
            part.weight(vert, w)
            ring.append(vert)
        loops.append(ring)
    reg = region or part.region
    faces = []
    for k in range(n - 1):
        for i in range(sides):
            j = (i + 1) % sides
            f = bm.faces.new((loops[k][i], loops[k][j], loops[k + 1][j], loops[k + 1][i]))
            uvs = [(i / sides, k / (n - 1)), ((i + 1) / sides, k / (n - 1)),
                   ((i + 1) / sides, (k + 1) / (n - 1)), (i / sides, (k + 1) / (n - 1))]
            _set_uv(part, f, uvs, reg)
            faces.append(f)
    if cap0:
        f = bm.faces.new(loops[0][::-1])
        _set_uv(part, f, [(0.5 + 0.4 * math.cos(2 * math.pi * i / sides), 0.5) for i in range(sides)][::-1], reg)
    if cap1:
        f = bm.faces.new(loops[-1])
        _set_uv(part, f, [(0.5 + 0.4 * math.cos(2 * math.pi * i / sides), 0.5) for i in range(sides)], reg)
    return loops


def _set_uv(part, face, uvs, region):
    u0, v0, u1, v1 = part.layout[region]
    # keep a margin so that mip levels do not bleed the neighbour cell in
    mu, mv = (u1 - u0) * 0.08, (v1 - v0) * 0.08
    for loop, (u, v) in zip(face.loops, uvs):
        loop[part.uvl].uv = (u0 + mu + (u1 - u0 - 2 * mu) * u, v0 + mv + (v1 - v0 - 2 * mv) * v)


def _lerp_w(z, centres):
    """Weights that blend linearly between the bones whose centre heights bracket z."""
    names = [c[0] for c in centres]
    zs = [c[1] for c in centres]
    if z <= zs[0]:
        return {names[0]: 1.0}
    if z >= zs[-1]:
        return {names[-1]: 1.0}
    for i in range(len(zs) - 1):
        if zs[i] <= z <= zs[i + 1]:
            t = (z - zs[i]) / (zs[i + 1] - zs[i])
            return {names[i]: 1 - t, names[i + 1]: t}


SPINE_CENTRES = [("Hips", 0.99), ("Spine", 1.10), ("Spine1", 1.22), ("Spine2", 1.36)]


def _limb(part, bone, parent, r0, r1, sides=8, start=0.0, end=1.0, blend=0.25, extra=None, rings=4):
    h, t = JOINT[bone]
    d = t - h
    rs = []
    for k in range(rings):
        f = start + (end - start) * k / (rings - 1)
        r = r0 + (r1 - r0) * f
        w = {bone: 1.0}
        if parent and f < blend:
            a = 0.5 + 0.5 * f / blend
            w = {bone: a, parent: 1 - a}
        if extra and f > 1 - blend:
            a = 0.5 + 0.5 * (1 - f) / blend
            w = {bone: a, extra: 1 - a}
        rs.append((h + d * f, d, r, r * 0.92, w))
    return loft(part, rs, sides)


def build_figure(name, look, layout, mat_names, arm):
    """Builds the meshes of a figure under `arm`; returns the list of mesh objects.
    `mat_names` maps a region to the material name; `layout` maps a region to its UV rectangle."""
    L = look
    g = L.girth
    parts = {}

    def part(key):
        if key not in parts:
            p = Surface(key, mat_names[key], key)
            p.layout = layout
            parts[key] = p
        return parts[key]

    # torso: shirt from the waist up, pants below
    if L.female:
        prof = [(0.86, 0.14, 0.10), (0.94, 0.175, 0.115), (1.03, 0.16, 0.105), (1.12, 0.128, 0.095),
                (1.22, 0.14, 0.11), (1.30, 0.155, 0.125), (1.37, 0.16, 0.11), (1.43, 0.15, 0.09), (1.48, 0.06, 0.05)]
    else:
        prof = [(0.86, 0.14, 0.10), (0.94, 0.165, 0.11), (1.03, 0.155, 0.105), (1.12, 0.15, 0.105),
                (1.22, 0.165, 0.115), (1.32, 0.185, 0.115), (1.40, 0.195, 0.105), (1.455, 0.16, 0.085), (1.49, 0.065, 0.055)]
    def ring_at(z, hw, hd, grow=1.0):
        belly = L.belly * math.exp(-((z - 1.12) / 0.09) ** 2) * 0.06
        sh = L.shoulders if z > 1.3 else 1.0
        return (Vector((0, -belly * 0.5, z)), Vector((0, 0, 1)), hw * g * sh * grow, (hd + belly) * g * grow,
                _lerp_w(z, SPINE_CENTRES))
    top = [ring_at(z, hw, hd) for (z, hw, hd) in prof if z >= 1.03]
    # the shirt hem sits a little wider than the pants so it reads as tucked over
    top[0] = ring_at(1.01, 0.162, 0.11, 1.03)
    loft(part("shirt"), top, 12)
    bottom = [ring_at(z, hw, hd) for (z, hw, hd) in prof if z <= 1.05]
    loft(part("pants"), bottom, 12)
    if L.skirt:
        sk = []
        for (z, r) in ((1.03, 0.16), (0.85, 0.21), (0.62, 0.25)):
            sk.append((Vector((0, 0, z)), Vector((0, 0, 1)), r * g, r * g * 0.8, {"Hips": 1.0}))
        loft(part("pants"), sk, 10, cap0=False, cap1=True)
    if L.jacket:
        jk = []
        for (z, hw, hd) in prof:
            if 1.0 <= z <= 1.44:
                r = ring_at(z, hw, hd, 1.07)
                jk.append(r)
        loft(part("jacket"), jk, 10, cap0=False, cap1=False, phase=0.0)

    # neck and head
    loft(part("skin"), [(Vector((0, 0.005, 1.44)), Vector((0, 0, 1)), 0.052 * g, 0.05 * g, {"Spine2": 0.5, "Neck": 0.5}),
                        (Vector((0, 0.01, 1.52)), Vector((0, 0, 1)), 0.048 * g, 0.047 * g, {"Neck": 1.0}),
                        (Vector((0, 0.01, 1.58)), Vector((0, 0, 1)), 0.046 * g, 0.045 * g, {"Head": 1.0})], 7)
    _head(part("head"), L)
    _hair(part, L)

    # arms
    sleeve_end = 0.45 if L.sleeves == "short" else 1.0
    for side in ("Left", "Right"):
        _limb(part("shirt"), side + "Shoulder", "Spine2", 0.06 * g, 0.06 * g, start=0.35, end=1.0, rings=2, sides=7)
        up = "jacket" if L.jacket else "shirt"
        _limb(part(up), side + "Arm", side + "Shoulder", 0.058 * g, 0.047 * g, start=-0.05,
              end=1.0 if L.sleeves == "long" or L.jacket else sleeve_end)
        if L.sleeves == "short" and not L.jacket:
            _limb(part("skin"), side + "Arm", side + "Shoulder", 0.05 * g, 0.042 * g, start=sleeve_end - 0.05, end=1.0, rings=3)
        if L.sleeves == "long" or L.jacket:
            _limb(part(up), side + "ForeArm", side + "Arm", 0.047 * g, 0.037 * g, start=0.0, end=0.92)
        else:
            _limb(part("skin"), side + "ForeArm", side + "Arm", 0.043 * g, 0.032 * g, start=-0.02, end=0.98)
        _hand(part("skin"), side, g)
        # legs
        _limb(part("pants"), side + "UpLeg", "Hips", 0.085 * g, 0.06 * g, start=-0.12, end=1.0, sides=10, rings=5)
        _limb(part("pants"), side + "Leg", side + "UpLeg", 0.06 * g, 0.042 * g, start=-0.03, end=0.9, sides=9, rings=5)
        _foot(part("shoes"), side)

    objs = []
    for key in ("skin", "head", "shirt", "jacket", "pants", "shoes", "hair", "hat"):
        if key not in parts:
            continue
        p = parts[key]
        bmesh.ops.recalc_face_normals(p.bm, faces=p.bm.faces)
        mat = bpy.data.materials[p.mat_name]
        ob = common.mesh_object(_MESH_NAMES[key], p.bm, [mat], parent=arm)
        for bn in BONE_NAMES:
            ob.vertex_groups.new(name=P + bn)
        mod = ob.modifiers.new("Armature", 'ARMATURE')
        mod.object = arm
        objs.append(ob)
    # one mesh per material: every extra mesh is one more draw call per person in the street
    # (the outfits need the shirt as its own mesh, and it has its own material anyway)
    merged = []
    groups = {}
    for o in objs:
        groups.setdefault(o.data.materials[0].name, []).append(o)
    for group in groups.values():
        if len(group) > 1:
            bpy.ops.object.select_all(action='DESELECT')
            for o in group:
                o.select_set(True)
            bpy.context.view_layer.objects.active = group[0]
            bpy.ops.object.join()
        merged.append(group[0])
    for o in merged:
        o.data.name = o.name
    return merged


# mesh names: the look code recolours meshes named with "Shirt" and treats "Body" as skin
_MESH_NAMES = {"skin": "Body", "head": "Head", "shirt": "Shirt", "jacket": "Jacket", "pants": "Pants",
               "shoes": "Shoes", "hair": "Hair", "hat": "Hat"}


def _head(part, L):
    """Egg-shaped head with jaw, chin, nose and ears; the face is painted into the atlas."""
    bm = part.bm
    c = Vector((0, -0.005, 1.665))
    segs, rings = 16, 10
    rx, ry, rz = (0.088, 0.105, 0.118) if not L.female else (0.083, 0.1, 0.113)
    grid = []
    for k in range(rings + 1):
        th = math.pi * k / rings            # 0 top .. pi bottom
        row = []
        for i in range(segs):
            ph = 2 * math.pi * i / segs - math.pi / 2   # i=0 at the back? -> front is -Y
            x = math.sin(th) * math.cos(ph)
            y = math.sin(th) * math.sin(ph)
            z = math.cos(th)
            sx, sy = rx, ry
            if z < -0.1:                   # jaw narrows
                sx *= 1.0 - 0.35 * (-z - 0.1)
                if y < 0:
                    sy *= 1.0 + 0.1 * (-z)
            if y > 0:                      # fuller back of the skull
                sy *= 1.05
            p = c + Vector((x * sx, y * sy, z * rz))
            if y < -0.5 and -0.55 < z < -0.2:   # chin forward
                p.y -= 0.012
            vert = bm.verts.new(p)
            part.weight(vert, {"Head": 1.0})
            row.append(vert)
        grid.append(row)
    # faces, with a cylindrical projection around the head: u = angle, v = height
    for k in range(rings):
        for i in range(segs):
            j = (i + 1) % segs
            a, b, cc, d = grid[k][i], grid[k][j], grid[k + 1][j], grid[k + 1][i]
            try:
                f = bm.faces.new((a, d, cc, b))
            except ValueError:
                continue
            uvs = []
            for vv in (a, d, cc, b):
                uvs.append(_head_uv(vv.co - c, rz))
            # seam at the back: unwrap u continuously
            us = [u for u, _ in uvs]
            if max(us) - min(us) > 0.5:
                uvs = [((u + 1.0) if u < 0.5 else u, v) for u, v in uvs]
                uvs = [(u - 0.0, v) for u, v in uvs]
            _set_uv_raw(part, f, uvs, "head")
    bmesh.ops.remove_doubles(bm, verts=[v for row in grid for v in row], dist=1e-5)
    # nose
    vs, fs = common.box(bm, (0.022, 0.024, 0.04), (0, c.y - ry + 0.002, c.z - 0.014), taper=(0.6, 0.3))
    for v in vs:
        part.weight(v, {"Head": 1.0})
    for f in fs:
        _set_uv_raw(part, f, [(0.5, 0.42)] * 4, "head")
    # ears
    for s in (1, -1):
        vs, fs = common.box(bm, (0.02, 0.035, 0.05), (s * (rx + 0.004), c.y + 0.01, c.z - 0.005))
        for v in vs:
            part.weight(v, {"Head": 1.0})
        for f in fs:
            _set_uv_raw(part, f, [(0.5, 0.95)] * 4, "head")


def _head_uv(p, rz):
    ang = math.atan2(p.x, -p.y)            # 0 at the front (-Y), +pi/2 at the figure's left
    u = 0.5 + ang / (2 * math.pi)
    v = 0.5 + 0.5 * (p.z / rz)
    return (u % 1.0, min(max(v, 0.0), 1.0))


def _set_uv_raw(part, face, uvs, region):
    u0, v0, u1, v1 = part.layout[region]
    for loop, (u, v) in zip(face.loops, uvs):
        loop[part.uvl].uv = (u0 + (u1 - u0) * min(u, 1.0), v0 + (v1 - v0) * v)


def _hair(part, L):
    c = Vector((0, -0.005, 1.665))
    st = L.hair_style
    if st != "bald":
        h = part("hair")
        # a cap over the skull, open at the face
        thick = {"buzz": 0.006, "short": 0.014, "mohawk": 0.004}.get(st, 0.018)
        segs, rings = 12, 5
        rx, ry, rz = (0.088 + thick, 0.105 + thick, 0.118 + thick)
        grid = []
        lowest = 0.62 if st in ("long", "bob") else 0.5
        for k in range(rings + 1):
            th = math.pi * lowest * k / rings
            row = []
            for i in range(segs):
                ph = 2 * math.pi * i / segs - math.pi / 2
                x, y, z = math.sin(th) * math.cos(ph), math.sin(th) * math.sin(ph), math.cos(th)
                # hairline: higher at the front
                zz = z
                if y < -0.3 and k == rings:
                    zz = max(z, 0.58)
                elif y < -0.3 and k == rings - 1:
                    zz = max(z, 0.74)
                elif y < 0.1 and k == rings:
                    zz = max(z, 0.2)
                row.append(h.bm.verts.new(c + Vector((x * rx, y * ry, zz * rz))))
                h.weight(row[-1], {"Head": 1.0})
            grid.append(row)
        for k in range(rings):
            for i in range(segs):
                j = (i + 1) % segs
                try:
                    f = h.bm.faces.new((grid[k][i], grid[k + 1][i], grid[k + 1][j], grid[k][j]))
                except ValueError:
                    continue
                _set_uv(h, f, [(i / segs, k / rings), (i / segs, (k + 1) / rings), ((i + 1) / segs, (k + 1) / rings),
                               ((i + 1) / segs, k / rings)], "hair")
        bmesh.ops.remove_doubles(h.bm, verts=[v for row in grid for v in row], dist=1e-5)
        if st == "long":
            loft(h, [(c + Vector((0, 0.06, -0.02)), Vector((0, 0, -1)), 0.1, 0.06, {"Head": 1.0}),
                     (c + Vector((0, 0.075, -0.14)), Vector((0, 0, -1)), 0.1, 0.05, {"Head": 0.5, "Neck": 0.5}),
                     (c + Vector((0, 0.085, -0.28)), Vector((0, 0, -1)), 0.09, 0.04, {"Spine2": 1.0})], 8)
        elif st == "bob":
            loft(h, [(c + Vector((0, 0.02, 0.0)), Vector((0, 0, -1)), 0.108, 0.12, {"Head": 1.0}),
                     (c + Vector((0, 0.03, -0.1)), Vector((0, 0, -1)), 0.112, 0.11, {"Head": 1.0})], 10, cap0=False, phase=0)
        elif st == "ponytail":
            loft(h, [(c + Vector((0, 0.11, 0.04)), Vector((0, 1, -0.3)), 0.035, 0.035, {"Head": 1.0}),
                     (c + Vector((0, 0.16, -0.06)), Vector((0, 0.4, -1)), 0.04, 0.04, {"Head": 1.0}),
                     (c + Vector((0, 0.17, -0.2)), Vector((0, 0.1, -1)), 0.03, 0.03, {"Head": 0.4, "Neck": 0.6}),
                     (c + Vector((0, 0.16, -0.3)), Vector((0, 0, -1)), 0.012, 0.012, {"Neck": 1.0})], 6)
        elif st == "bun":
            loft(h, [(c + Vector((0, 0.09, 0.11)), Vector((0, 0.6, 0.8)), 0.03, 0.03, {"Head": 1.0}),
                     (c + Vector((0, 0.12, 0.15)), Vector((0, 0.6, 0.8)), 0.055, 0.055, {"Head": 1.0}),
                     (c + Vector((0, 0.15, 0.19)), Vector((0, 0.6, 0.8)), 0.03, 0.03, {"Head": 1.0})], 8)
        elif st == "mohawk":
            vs, fs = common.box(h.bm, (0.03, 0.22, 0.07), (0, c.y + 0.01, c.z + 0.12), taper=(0.5, 0.9))
            for v in vs:
                h.weight(v, {"Head": 1.0})
            for f in fs:
                _set_uv(h, f, [(0.5, 0.5)] * 4, "hair")
        if L.beard:
            loft(h, [(c + Vector((0, -0.06, -0.05)), Vector((0, 0, -1)), 0.085, 0.06, {"Head": 1.0}),
                     (c + Vector((0, -0.075, -0.11)), Vector((0, 0, -1)), 0.06, 0.045, {"Head": 1.0}),
                     (c + Vector((0, -0.085, -0.15)), Vector((0, 0, -1)), 0.025, 0.02, {"Head": 1.0})], 8, cap0=False)
    if L.hat:
        t = part("hat")
        if L.hat == "cap":
            loft(t, [(c + Vector((0, 0, 0.04)), Vector((0, 0, 1)), 0.1, 0.117, {"Head": 1.0}),
                     (c + Vector((0, 0, 0.1)), Vector((0, 0, 1)), 0.088, 0.1, {"Head": 1.0}),
                     (c + Vector((0, 0.005, 0.135)), Vector((0, 0, 1)), 0.04, 0.05, {"Head": 1.0})], 10, cap0=False)
            vs, fs = common.box(t.bm, (0.15, 0.09, 0.012), (0, c.y - 0.14, c.z + 0.045))
        else:   # beanie
            loft(t, [(c + Vector((0, 0, 0.02)), Vector((0, 0, 1)), 0.102, 0.118, {"Head": 1.0}),
                     (c + Vector((0, 0, 0.09)), Vector((0, 0, 1)), 0.096, 0.11, {"Head": 1.0}),
                     (c + Vector((0, 0.01, 0.15)), Vector((0, 0, 1)), 0.05, 0.06, {"Head": 1.0})], 10, cap0=False)
            vs, fs = common.box(t.bm, (0.03, 0.03, 0.03), (0, c.y + 0.01, c.z + 0.17))
        for v in vs:
            t.weight(v, {"Head": 1.0})
        for f in fs:
            _set_uv(t, f, [(0.5, 0.5)] * 4, "hat")


def _hand(part, side, g):
    h, t = JOINT[side + "Hand"]
    d = (t - h).normalized()
    s = 1 if side == "Left" else -1
    c = h + d * 0.05
    # a mitten: palm box plus thumb, turned along the hand bone
    rot = d.to_track_quat('-Z', 'Y').to_matrix()
    vs, fs = common.box(part.bm, (0.035 * g, 0.08 * g, 0.1), (0, 0, 0), rot=rot, taper=(0.8, 0.9))
    for v in vs:
        v.co += c
        part.weight(v, {side + "Hand": 1.0})
    for f in fs:
        _set_uv(part, f, [(0.3, 0.3)] * 4, "skin")
    vs, fs = common.box(part.bm, (0.022, 0.022, 0.05), (0, 0, 0), rot=rot)
    for v in vs:
        v.co += h + d * 0.035 + Vector((0, -0.04, 0)) + Vector((s * 0.004, 0, 0))
        part.weight(v, {side + "Hand": 1.0})
    for f in fs:
        _set_uv(part, f, [(0.3, 0.3)] * 4, "skin")


def _foot(part, side):
    h, _ = JOINT[side + "Foot"]
    toe_h, toe_t = JOINT[side + "ToeBase"]
    bm = part.bm
    rings = [(Vector((h.x, 0.05, 0.05)), Vector((0, -1, 0)), 0.045, 0.05, {side + "Foot": 1.0}),
             (Vector((h.x, -0.02, 0.055)), Vector((0, -1, 0)), 0.05, 0.055, {side + "Foot": 1.0}),
             (Vector((h.x, -0.1, 0.04)), Vector((0, -1, 0)), 0.05, 0.04, {side + "Foot": 0.5, side + "ToeBase": 0.5}),
             (Vector((h.x, -0.17, 0.03)), Vector((0, -1, 0)), 0.04, 0.028, {side + "ToeBase": 1.0})]
    loft(part, rings, 8)
    # flatten the sole to the ground
    for v in bm.verts:
        if v.co.z < 0.0:
            v.co.z = 0.0


# ---------------------------------------------------------------- atlas painting

ATLAS = 256
# regions of the figure atlas (u0, v0, u1, v1); v grows upwards in UV space
FIG_LAYOUT = {"head": (0.0, 0.5, 0.5, 1.0), "skin": (0.5, 0.75, 0.75, 1.0), "shirt": (0.75, 0.75, 1.0, 1.0),
              "pants": (0.5, 0.5, 0.75, 0.75), "shoes": (0.75, 0.5, 1.0, 0.75), "hair": (0.0, 0.25, 0.25, 0.5),
              "hat": (0.25, 0.25, 0.5, 0.5), "jacket": (0.5, 0.25, 0.75, 0.5)}


def _noise(rng, h, w, amp):
    return (rng.random((h, w)) - 0.5) * amp


def paint_cell(img, rect, colour, rng, grain=0.06, stripes=None, stripe_colour=None):
    H, W = img.shape[:2]
    u0, v0, u1, v1 = rect
    x0, x1 = int(u0 * W), int(u1 * W)
    y0, y1 = int(v0 * H), int(v1 * H)
    h, w = y1 - y0, x1 - x0
    base = np.array(colour[:3], dtype=np.float32)
    n = _noise(rng, h, w, grain)
    # a weave: faint horizontal and vertical threads
    yy, xx = np.mgrid[0:h, 0:w]
    weave = 0.025 * (np.sin(xx * 1.7) * np.sin(yy * 1.7))
    cell = base[None, None, :] * (1.0 + n[..., None] + weave[..., None])
    if stripes is not None and stripe_colour is not None:
        band = ((yy / h) > stripes[0]) & ((yy / h) < stripes[1])
        cell[band] = np.array(stripe_colour[:3]) * (1.0 + n[band][:, None])
    img[y0:y1, x0:x1, :3] = np.clip(cell, 0, 1)
    img[y0:y1, x0:x1, 3] = 1.0


def paint_face(img, rect, look, rng, hair_back=True):
    """Skin over the whole head strip, with eyes, brows, nose shade and mouth at the front (u = 0.5)."""
    H, W = img.shape[:2]
    u0, v0, u1, v1 = rect
    x0, x1 = int(u0 * W), int(u1 * W)
    y0, y1 = int(v0 * H), int(v1 * H)
    h, w = y1 - y0, x1 - x0
    yy, xx = np.mgrid[0:h, 0:w]
    u = (xx + 0.5) / w
    v = (yy + 0.5) / h
    skin = np.array(look.skin)
    face = skin[None, None, :] * (1.0 + _noise(rng, h, w, 0.03)[..., None])
    # cheeks warmer, sides a little darker
    face *= (1.0 - 0.12 * np.abs(u - 0.5)[..., None] * 2)
    cheek = np.exp(-(((np.abs(u - 0.5) - 0.07) / 0.035) ** 2 + ((v - 0.42) / 0.05) ** 2))
    face[..., 0] += 0.06 * cheek

    def ellipse(cu, cv, ru, rv):
        return ((u - cu) / ru) ** 2 + ((v - cv) / rv) ** 2 < 1.0

    # head height maps v 0..1 to z -rz..rz: eye line at z ~ +0.01 -> v ~ 0.54
    for s in (-1, 1):
        cu = 0.5 + s * 0.058
        white = ellipse(cu, 0.545, 0.03, 0.026)
        face[white] = (0.95, 0.94, 0.9)
        iris = ellipse(cu, 0.54, 0.016, 0.024)
        face[iris] = look.eyes
        pupil = ellipse(cu, 0.54, 0.007, 0.011)
        face[pupil] = (0.02, 0.02, 0.02)
        # upper lid line
        lid = ellipse(cu, 0.565, 0.033, 0.008)
        face[lid] = np.array(look.skin) * 0.35
        brow_c = np.array(look.hair) * 0.9
        brow = ellipse(cu + s * 0.005, 0.625, 0.036, 0.011)
        face[brow] = brow_c
        if look.female:
            lash = ellipse(cu + s * 0.03, 0.565, 0.008, 0.01)
            face[lash] = (0.05, 0.04, 0.04)
    # nose shading and mouth
    nose = ellipse(0.5, 0.44, 0.016, 0.05)
    face[nose] *= 0.9
    lips = look.lips if look.lips else tuple(np.array(look.skin) * np.array((0.78, 0.5, 0.5)))
    mouth = ellipse(0.5, 0.335, 0.045, 0.014)
    face[mouth] = lips
    line = ellipse(0.5, 0.335, 0.043, 0.003)
    face[line] = np.array(lips) * 0.45
    if look.beard:
        beard = (v < 0.33) & (np.abs(u - 0.5) < 0.18)
        face[beard] = np.array(look.hair) * (1 + _noise(rng, h, w, 0.2)[beard][:, None])
    if hair_back and look.hair_style != "bald":
        hair = (v > 0.8) | ((np.abs(u - 0.5) > 0.2) & (v > 0.62))
        face[hair] = np.array(look.hair) * (1 + _noise(rng, h, w, 0.25)[hair][:, None])
    img[y0:y1, x0:x1, :3] = np.clip(face, 0, 1)
    img[y0:y1, x0:x1, 3] = 1.0


def paint_hair(img, rect, colour, rng, alpha_strands=False):
    H, W = img.shape[:2]
    u0, v0, u1, v1 = rect
    x0, x1 = int(u0 * W), int(u1 * W)
    y0, y1 = int(v0 * H), int(v1 * H)
    h, w = y1 - y0, x1 - x0
    yy, xx = np.mgrid[0:h, 0:w]
    strands = np.sin(xx * 0.9 + rng.random(w)[None, :] * 6.0) * 0.12
    cell = np.array(colour)[None, None, :] * (1.0 + strands[..., None] + _noise(rng, h, w, 0.1)[..., None])
    img[y0:y1, x0:x1, :3] = np.clip(cell, 0, 1)
    if alpha_strands:
        # ragged ends at the bottom of the strip for the alpha scissor
        ends = (yy / h) < (0.08 + 0.06 * rng.random(w)[None, :])
        img[y0:y1, x0:x1, 3] = np.where(ends, 0.0, 1.0)
    else:
        img[y0:y1, x0:x1, 3] = 1.0


def paint_atlas(look, seed):
    rng = np.random.default_rng(seed)
    img = np.zeros((ATLAS, ATLAS, 4), dtype=np.float32)
    img[..., 3] = 1.0
    img[..., :3] = look.skin
    paint_face(img, FIG_LAYOUT["head"], look, rng)
    paint_cell(img, FIG_LAYOUT["skin"], look.skin, rng, grain=0.03)
    paint_cell(img, FIG_LAYOUT["shirt"], look.shirt, rng, stripes=(0.45, 0.6) if look.stripe else None,
               stripe_colour=look.stripe)
    paint_cell(img, FIG_LAYOUT["pants"], look.pants, rng, grain=0.08)
    paint_cell(img, FIG_LAYOUT["shoes"], look.shoes, rng, grain=0.04)
    paint_hair(img, FIG_LAYOUT["hair"], look.hair, rng)
    paint_cell(img, FIG_LAYOUT["hat"], look.hat_colour, rng, grain=0.1)
    paint_cell(img, FIG_LAYOUT["jacket"], look.jacket or look.shirt, rng, grain=0.07)
    return img


def save_image(pixels, path, name, fmt='PNG', alpha=True, quality=90):
    """Writes an RGBA float array (rows bottom-up) through Blender's image writer."""
    h, w = pixels.shape[:2]
    img = bpy.data.images.new(name, w, h, alpha=alpha)
    img.pixels.foreach_set(np.ascontiguousarray(pixels, dtype=np.float32).ravel())
    img.filepath_raw = path
    img.file_format = fmt
    if fmt == 'JPEG':
        img.save(quality=quality)
    else:
        img.save()
    return img


def textured_material(name, image):
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    nt = m.node_tree
    bsdf = nt.nodes["Principled BSDF"]
    tex = nt.nodes.new("ShaderNodeTexImage")
    tex.image = image
    nt.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    bsdf.inputs["Roughness"].default_value = 0.8
    return m
