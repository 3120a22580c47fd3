"""The stray dog (tiere/hund.glb): a skinned low-poly dog whose first clip is a walk that loops.

Model units as the game expects: it scales the model by about 0.115, turns its +x front onto its
direction of travel and lifts it by 2.584 units, so the paws stand at y = -2.584.

    blender -b --factory-startup -P make_dog.py -- <assets dir>
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bpy
import bmesh
from mathutils import Vector, Euler

import common

FOOT = -2.584
WALK_FRAMES = 24

# bone, head, tail, parent  (Blender axes: +X front, Z up)
LEGS = {"VL": (1.7, 0.55), "VR": (1.7, -0.55), "HL": (-1.6, 0.55), "HR": (-1.6, -0.55)}
BONES = [("Koerper", (-1.8, 0, 0.2), (1.8, 0, 0.2), None),
         ("Hals", (1.8, 0, 0.4), (2.4, 0, 1.4), "Koerper"),
         ("Kopf", (2.4, 0, 1.4), (3.5, 0, 1.2), "Hals"),
         ("Schwanz", (-1.9, 0, 0.5), (-3.3, 0, 1.4), "Koerper")]
for leg, (x, y) in LEGS.items():
    BONES.append(("Bein_" + leg, (x, y, -0.2), (x, y, -1.4), "Koerper"))
    BONES.append(("Pfote_" + leg, (x, y, -1.4), (x + 0.05, y, FOOT + 0.25), "Bein_" + leg))
NAMES = [b[0] for b in BONES]


def ring_tube(bm, dl, rings, sides=7):
    loops = []
    for c, ax, rx, ry, w in rings:
        a = Vector(ax).normalized()
        ref = Vector((0, 0, 1)) if abs(a.z) < 0.9 else Vector((1, 0, 0))
        u = (ref - a * ref.dot(a)).normalized()
        v = a.cross(u)
        ring = []
        for i in range(sides):
            t = 2 * math.pi * i / sides
            vert = bm.verts.new(Vector(c) + u * math.cos(t) * rx + v * math.sin(t) * ry)
            for bn, ww in w.items():
                vert[dl][NAMES.index(bn)] = ww
            ring.append(vert)
        loops.append(ring)
    for k in range(len(loops) - 1):
        for i in range(sides):
            j = (i + 1) % sides
            bm.faces.new((loops[k][i], loops[k][j], loops[k + 1][j], loops[k + 1][i]))
    bm.faces.new(loops[0][::-1])
    bm.faces.new(loops[-1])


def main():
    out = os.path.join(os.path.abspath(common.args()[0]), "tiere")
    os.makedirs(out, exist_ok=True)
    sc = common.reset("Scene")
    root = bpy.data.objects.new("Hund", None)
    sc.collection.objects.link(root)
    arm_d = bpy.data.armatures.new("Skelett")
    arm = bpy.data.objects.new("Skelett", arm_d)
    sc.collection.objects.link(arm)
    arm.parent = root
    bpy.context.view_layer.objects.active = arm
    bpy.ops.object.mode_set(mode='EDIT')
    made = {}
    for n, h, t, p in BONES:
        eb = arm_d.edit_bones.new(n)
        eb.head, eb.tail = h, t
        if p:
            eb.parent = made[p]
        made[n] = eb
    bpy.ops.object.mode_set(mode='OBJECT')

    fur = common.material("fell", (0.42, 0.3, 0.18), rough=0.9)
    dark = common.material("fell_dunkel", (0.16, 0.11, 0.08), rough=0.9)
    bm = bmesh.new()
    dl = bm.verts.layers.deform.verify()
    K = {"Koerper": 1.0}
    ring_tube(bm, dl, [((-2.0, 0, 0.25), (1, 0, 0), 0.8, 0.7, K), ((-1.2, 0, 0.2), (1, 0, 0), 1.0, 0.85, K),
                       ((0.4, 0, 0.15), (1, 0, 0), 1.05, 0.9, K), ((1.6, 0, 0.35), (1, 0, 0), 1.15, 0.95, K),
                       ((2.1, 0, 0.7), (1, 0, 0.6), 0.8, 0.7, {"Koerper": 0.5, "Hals": 0.5}),
                       ((2.4, 0, 1.3), (1, 0, 1), 0.55, 0.5, {"Hals": 1.0})], 8)
    # head with a snout
    ring_tube(bm, dl, [((2.2, 0, 1.45), (1, 0, -0.1), 0.6, 0.55, {"Kopf": 1.0}), ((2.8, 0, 1.5), (1, 0, -0.1), 0.7, 0.62, {"Kopf": 1.0}),
                       ((3.3, 0, 1.3), (1, 0, -0.2), 0.42, 0.38, {"Kopf": 1.0}), ((3.8, 0, 1.1), (1, 0, -0.2), 0.3, 0.3, {"Kopf": 1.0})], 8)
    ring_tube(bm, dl, [((-1.9, 0, 0.5), (-1, 0, 0.6), 0.18, 0.18, {"Schwanz": 1.0}), ((-2.6, 0, 1.0), (-1, 0, 0.8), 0.14, 0.14, {"Schwanz": 1.0}),
                       ((-3.2, 0, 1.5), (-1, 0, 1), 0.06, 0.06, {"Schwanz": 1.0})], 6)
    for leg, (x, y) in LEGS.items():
        b, p = "Bein_" + leg, "Pfote_" + leg
        thick = 0.36 if leg[0] == "V" else 0.42
        ring_tube(bm, dl, [((x, y, 0.0), (0, 0, -1), thick, thick * 0.9, {b: 1.0}), ((x, y, -1.4), (0, 0, -1), 0.26, 0.24, {b: 0.5, p: 0.5}),
                           ((x + 0.05, y, FOOT + 0.3), (0, 0, -1), 0.2, 0.2, {p: 1.0}),
                           ((x + 0.12, y, FOOT), (0, 0, -1), 0.27, 0.24, {p: 1.0})], 6)
    for v in bm.verts:
        v.co.z = max(v.co.z, FOOT)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    body = common.mesh_object("Hund_Koerper", bm, [fur], parent=arm)
    # ears and nose in the darker fur
    bm2 = bmesh.new()
    dl2 = bm2.verts.layers.deform.verify()
    for s in (1, -1):
        vs, _ = common.box(bm2, (0.35, 0.12, 0.6), (2.55, s * 0.42, 2.05), taper=(0.4, 0.6))
        for v in vs:
            v[dl2][NAMES.index("Kopf")] = 1.0
    vs, _ = common.box(bm2, (0.18, 0.3, 0.22), (3.95, 0, 1.15))
    for v in vs:
        v[dl2][NAMES.index("Kopf")] = 1.0
    ears = common.mesh_object("Hund_Ohren", bm2, [dark], parent=arm)
    for ob in (body, ears):
        for n in NAMES:
            ob.vertex_groups.new(name=n)
        ob.modifiers.new("Skelett", 'ARMATURE').object = arm

    # walk: diagonal pairs swing together, the head nods and the tail wags
    sc.frame_start, sc.frame_end = 0, WALK_FRAMES
    arm.animation_data_create()
    arm.animation_data.action = bpy.data.actions.new("laufen")
    for f in range(0, WALK_FRAMES + 1, 3):
        ph = 2 * math.pi * f / WALK_FRAMES
        pose = {"Bein_VL": (0, 24 * math.sin(ph), 0), "Bein_HR": (0, 24 * math.sin(ph), 0),
                "Bein_VR": (0, -24 * math.sin(ph), 0), "Bein_HL": (0, -24 * math.sin(ph), 0),
                "Pfote_VL": (0, -20 * max(0, math.cos(ph)), 0), "Pfote_HR": (0, 20 * max(0, math.cos(ph)), 0),
                "Pfote_VR": (0, -20 * max(0, -math.cos(ph)), 0), "Pfote_HL": (0, 20 * max(0, -math.cos(ph)), 0),
                "Kopf": (0, 4 * math.sin(2 * ph), 0), "Schwanz": (0, 0, 25 * math.sin(ph)),
                "Koerper": (3 * math.sin(2 * ph), 0, 0)}
        for pb in arm.pose.bones:
            pb.rotation_mode = 'QUATERNION'
            q = Euler([math.radians(a) for a in pose.get(pb.name, (0, 0, 0))], 'XYZ').to_quaternion()
            b = pb.bone.matrix_local.to_quaternion()
            pb.rotation_quaternion = b.inverted() @ q @ b
            pb.keyframe_insert("rotation_quaternion", frame=f)
    common.export_glb(os.path.join(out, "hund.glb"), anim=True)


main()
