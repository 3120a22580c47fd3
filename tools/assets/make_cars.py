"""The six car models (fahrzeuge/*.glb). Front at Blender -Y (glTF +Z), left side at +X.

Names the game looks for: a node "Headlights" at the front (its cover is "Headlights_glass"),
outermost wheel nodes "Wheel_*" (the rims below them are not wheels of their own), a
"SteeringWheel", glass meshes named "glass", meshes "Headlights" and "Brakelights", the paint
material "<car>_bodymat", and on the police car a node "Lightbar".

    blender -b --factory-startup -P make_cars.py -- <assets dir>
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bpy
import bmesh
from mathutils import Vector

import common

# profile: (y, z) around the lower body, from the front bottom, front at -y
CARS = {
    "kiri86": dict(
        length=4.3, width=1.74, paint=(0.75, 0.08, 0.1), wheel_r=0.31, wheelbase=2.5,
        body=[(-2.15, 0.22), (-2.17, 0.52), (-2.05, 0.66), (-0.75, 0.8), (1.75, 0.84), (2.12, 0.8), (2.15, 0.5), (2.13, 0.22)],
        cabin=[(-0.8, 0.8), (-0.05, 1.24), (0.55, 1.25), (1.8, 0.86)], cabin_w=0.86),
    "shvan92": dict(
        length=4.8, width=1.78, paint=(0.15, 0.3, 0.55), wheel_r=0.32, wheelbase=2.75,
        body=[(-2.4, 0.24), (-2.42, 0.6), (-2.3, 0.78), (-0.95, 0.88), (1.45, 0.92), (2.35, 0.93), (2.4, 0.6), (2.38, 0.24)],
        cabin=[(-0.98, 0.88), (-0.2, 1.42), (0.9, 1.42), (1.5, 0.92)], cabin_w=0.88),
    "fairheaven_lt80": dict(
        length=5.1, width=1.9, paint=(0.45, 0.42, 0.35), wheel_r=0.34, wheelbase=2.95,
        body=[(-2.55, 0.26), (-2.57, 0.7), (-2.5, 0.86), (-0.85, 0.92), (1.55, 0.95), (2.52, 0.95), (2.57, 0.7), (2.55, 0.26)],
        cabin=[(-0.88, 0.92), (-0.35, 1.45), (1.0, 1.47), (1.6, 0.95)], cabin_w=0.93),
    "fairheaven_sw84": dict(
        length=5.1, width=1.9, paint=(0.2, 0.35, 0.25), wheel_r=0.34, wheelbase=2.95,
        body=[(-2.55, 0.26), (-2.57, 0.7), (-2.5, 0.86), (-0.85, 0.92), (2.5, 0.95), (2.57, 0.7), (2.55, 0.26)],
        cabin=[(-0.88, 0.92), (-0.35, 1.47), (2.3, 1.46), (2.5, 0.95)], cabin_w=0.93),
    "fairheaven_taxi": dict(
        length=5.1, width=1.9, paint=(0.95, 0.72, 0.08), wheel_r=0.34, wheelbase=2.95,
        body=[(-2.55, 0.26), (-2.57, 0.7), (-2.5, 0.86), (-0.85, 0.92), (1.55, 0.95), (2.52, 0.95), (2.57, 0.7), (2.55, 0.26)],
        cabin=[(-0.88, 0.92), (-0.35, 1.45), (1.0, 1.47), (1.6, 0.95)], cabin_w=0.93, sign=True),
    "fairheaven_polizei": dict(
        length=5.1, width=1.9, paint=(0.92, 0.93, 0.95), wheel_r=0.34, wheelbase=2.95,
        body=[(-2.55, 0.26), (-2.57, 0.7), (-2.5, 0.86), (-0.85, 0.92), (1.55, 0.95), (2.52, 0.95), (2.57, 0.7), (2.55, 0.26)],
        cabin=[(-0.88, 0.92), (-0.35, 1.45), (1.0, 1.47), (1.6, 0.95)], cabin_w=0.93, lightbar=True,
        stripe=(0.1, 0.25, 0.7)),
}


def extrude_profile(bm, pts, half_w, mat=0):
    left = [bm.verts.new((half_w, y, z)) for y, z in pts]
    right = [bm.verts.new((-half_w, y, z)) for y, z in pts]
    fl = bm.faces.new(left)
    fr = bm.faces.new(right[::-1])
    faces = [fl, fr]
    n = len(pts)
    for i in range(n):
        j = (i + 1) % n
        faces.append(bm.faces.new((left[i], right[i], right[j], left[j])))
    for f in faces:
        f.material_index = mat
    bmesh.ops.recalc_face_normals(bm, faces=faces)
    return left + right


def obj(name, build, mats, parent, location=(0, 0, 0)):
    bm = bmesh.new()
    build(bm)
    o = common.mesh_object(name, bm, mats, parent=parent)
    o.data.name = name
    o.location = location
    return o


def wheel(name, root, pos, r, mats):
    def tyre(bm):
        common.cylinder(bm, r, 0.24, (0, 0, 0), axis='X', sides=16)
    w = obj(name, tyre, [mats["rubber"]], root, pos)

    def rim(bm):
        common.cylinder(bm, r * 0.62, 0.02, (math.copysign(0.115, pos[0]), 0, 0), axis='X', sides=10)
    obj(name + "_Rim", rim, [mats["chrome"]], w)
    return w


def build_car(name, c):
    common.reset("Scene")
    root = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(root)
    L, W = c["length"], c["width"]
    mats = {
        "body": common.material(name + "_bodymat", c["paint"], rough=0.35, metal=0.5),
        "glass": common.material("glass", (0.08, 0.1, 0.13), rough=0.05, metal=0.2, alpha=0.6),
        "rubber": common.material("rubber", (0.05, 0.05, 0.05), rough=0.9),
        "chrome": common.material("chrome", (0.75, 0.76, 0.78), rough=0.25, metal=1.0),
        "trim": common.material("trim", (0.04, 0.04, 0.045), rough=0.6),
        "head": common.material("headlight", (0.85, 0.85, 0.8), rough=0.2, emit=(1.0, 0.95, 0.85, 0.5)),
        "brake": common.material("brakelight", (0.5, 0.03, 0.03), rough=0.3, emit=(1.0, 0.05, 0.03, 0.3)),
        "interior": common.material("interior", (0.12, 0.11, 0.1), rough=0.8),
    }
    hw = W / 2
    obj("Body", lambda bm: extrude_profile(bm, c["body"], hw), [mats["body"]], root)
    cw = hw * c["cabin_w"]
    obj("Cabin_glass", lambda bm: extrude_profile(bm, c["cabin"], cw), [mats["glass"]], root)
    # the roof: a thin paint slab over the top of the greenhouse
    top = [p for p in c["cabin"] if p[1] > 1.2]
    y0, y1 = min(p[0] for p in top), max(p[0] for p in top)
    zt = max(p[1] for p in top)
    obj("Roof", lambda bm: common.box(bm, (cw * 2 + 0.04, y1 - y0 + 0.1, 0.05), (0, (y0 + y1) / 2, zt + 0.02)), [mats["body"]], root)
    # pillars between windscreen and roof
    def pillars(bm):
        cab = c["cabin"]
        for s in (1, -1):
            for (a, b) in ((cab[0], cab[1]), (cab[-2], cab[-1])):
                mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
                ln = math.hypot(b[0] - a[0], b[1] - a[1])
                ang = math.atan2(b[1] - a[1], b[0] - a[0])
                from mathutils import Matrix
                rot = Matrix.Rotation(ang, 3, 'X')
                common.box(bm, (0.05, ln, 0.07), (s * cw, mid[0], mid[1]), rot=rot)
    obj("Pillars", pillars, [mats["body"]], root)
    # bumpers and sills
    front, back = c["body"][0][0], c["body"][-1][0]
    obj("Bumpers", lambda bm: (common.box(bm, (W + 0.02, 0.12, 0.18), (0, front - 0.02, 0.34)),
                               common.box(bm, (W + 0.02, 0.12, 0.18), (0, back + 0.02, 0.34)),
                               common.box(bm, (0.06, L * 0.55, 0.1), (hw + 0.01, 0, 0.3)),
                               common.box(bm, (0.06, L * 0.55, 0.1), (-hw - 0.01, 0, 0.3))), [mats["trim"]], root)
    # grille between the head lamps
    obj("Grille", lambda bm: common.box(bm, (W * 0.4, 0.03, 0.12), (0, front - 0.01, 0.58)), [mats["trim"]], root)
    # lamps: one mesh each for the pair, plus a clear cover in front of the head lamps
    lamp_z = 0.6 if L < 4.5 else 0.66
    obj("Headlights", lambda bm: [common.box(bm, (0.34, 0.04, 0.1), (s * (hw - 0.26), front - 0.015, lamp_z)) for s in (1, -1)],
        [mats["head"]], root)
    obj("Headlights_glass", lambda bm: [common.box(bm, (0.36, 0.01, 0.12), (s * (hw - 0.26), front - 0.04, lamp_z)) for s in (1, -1)],
        [mats["glass"]], root)
    rear_z = c["body"][-2][1] - 0.12
    obj("Brakelights", lambda bm: [common.box(bm, (0.38, 0.04, 0.1), (s * (hw - 0.24), back + 0.015, rear_z)) for s in (1, -1)],
        [mats["brake"]], root)
    # wheels: front pair at -y
    r = c["wheel_r"]
    wb = c["wheelbase"] / 2
    for tag, x, y in (("FL", 1, -1), ("FR", -1, -1), ("RL", 1, 1), ("RR", -1, 1)):
        wheel("Wheel_" + tag, root, (x * (hw - 0.1), y * wb, r), r, mats)
    # steering wheel on the driver's (left) side
    cab0 = c["cabin"][0]
    obj("SteeringWheel", lambda bm: common.cylinder(bm, 0.17, 0.03, (0, 0, 0), axis='Y', sides=10), [mats["interior"]], root,
        (hw * 0.4, cab0[0] + 0.45, cab0[1] + 0.12))
    obj("Seats", lambda bm: [common.box(bm, (0.5, 0.5, 0.5), (s * hw * 0.4, cab0[0] + 0.9, cab0[1] + 0.05)) for s in (1, -1)],
        [mats["interior"]], root)
    if c.get("sign"):
        obj("TaxiSign", lambda bm: common.box(bm, (0.5, 0.2, 0.16), (0, 0.3, zt + 0.12), taper=(0.8, 0.7)),
            [common.material("taxisign", (0.95, 0.9, 0.6), rough=0.3, emit=(1.0, 0.9, 0.5, 0.8))], root)
    if c.get("lightbar"):
        red = common.material("lightbar_red", (0.8, 0.05, 0.05), rough=0.3, emit=(1, 0.1, 0.1, 0.6))
        blue = common.material("lightbar_blue", (0.05, 0.15, 0.9), rough=0.3, emit=(0.15, 0.3, 1, 0.6))

        def bar(bm):
            common.box(bm, (0.6, 0.24, 0.1), (0.33, 0.2, zt + 0.1), mat=0)
            common.box(bm, (0.6, 0.24, 0.1), (-0.33, 0.2, zt + 0.1), mat=1)
        # the red half on the car's right side (-x), as the lamps of the light bar are placed
        obj("Lightbar", bar, [blue, red], root)
        obj("Livery", lambda bm: [common.box(bm, (0.01, L * 0.7, 0.14), (s * (hw + 0.005), 0, 0.62)) for s in (1, -1)],
            [common.material("livery", c["stripe"], rough=0.4)], root)
    return root


def main():
    out = os.path.join(os.path.abspath(common.args()[0]), "fahrzeuge")
    os.makedirs(out, exist_ok=True)
    for name, c in CARS.items():
        build_car(name, c)
        common.export_glb(os.path.join(out, name + ".glb"))


main()
