"""Renders every figure (posed) and every car into one picture, for looking the pack over.

    blender -b --factory-startup -P contact_sheet.py -- <assets dir> <out.png> [pattern]
"""
import glob
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bpy
from mathutils import Euler, Vector

import common
import clips
import numpy

# Blender 3.4's glTF importer still spells numpy.bool, which Debian's numpy 1.24 no longer has
if not hasattr(numpy, "bool"):
    numpy.bool = bool

ROW = 2.8
SIDE = os.environ.get("SHEET_SIDE") == "1"
POSES = ["idle", "punch:13", "tritt:10", "block:10", "haken:12", "run:5", "reden:15", "jubeln:0", "winken:5",
         "zeigen:20", "rauchen:40", "aufwaerts:12"]


def pose_armature(arm, clip, frame):
    keys = clips.build()[clip]
    # take the key at or before the frame (the sheet only needs a readable pose)
    pose = keys[0][1]
    for f, p in keys:
        if f <= frame:
            pose = p
    # poses are written in world axes (Z up, figure facing -Y); the importer may turn the armature
    r = arm.matrix_world.to_quaternion()
    s = arm.matrix_world.to_scale()[0]
    for pb in arm.pose.bones:
        bn = pb.name.split(":")[-1]
        pb.rotation_mode = 'QUATERNION'
        q = Euler([math.radians(a) for a in pose.get(bn, (0, 0, 0))], 'XYZ').to_quaternion()
        q = r.inverted() @ q @ r
        b = pb.bone.matrix_local.to_quaternion()
        pb.rotation_quaternion = b.inverted() @ q @ b
        if bn == "Hips":
            v = r.inverted() @ Vector(pose.get("pos", (0, 0, 0))) / s
            pb.location = pb.bone.matrix_local.to_3x3().inverted() @ v


def texture_person(path, objs):
    d = os.path.dirname(path)
    for o in objs:
        for slot in o.material_slots:
            m = slot.material
            if m is None or not m.use_nodes:
                continue
            code, _, part = m.name.partition("_")
            fn = os.path.join(d, "%s_%s_color.%s" % (code, part, "png" if part == "opacity" else "jpg"))
            if not os.path.exists(fn):
                continue
            nt = m.node_tree
            bsdf = next(n for n in nt.nodes if n.type == 'BSDF_PRINCIPLED')
            tex = nt.nodes.new("ShaderNodeTexImage")
            tex.image = bpy.data.images.load(fn)
            nt.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])


def import_file(path):
    before = set(bpy.data.objects)
    if path.endswith(".fbx"):
        bpy.ops.import_scene.fbx(filepath=path)
    else:
        bpy.ops.import_scene.gltf(filepath=path)
    return [o for o in bpy.data.objects if o not in before]


def main():
    a = common.args()
    root, out = os.path.abspath(a[0]), os.path.abspath(a[1])
    pattern = a[2] if len(a) > 2 else None
    figures = sorted(glob.glob(os.path.join(root, "figuren", "*.fbx")))
    figures = [f for f in figures if os.path.exists(f[:-4] + ".png")]
    figures += sorted(glob.glob(os.path.join(root, "menschen", "*", "*.fbx")))
    cars = sorted(glob.glob(os.path.join(root, "fahrzeuge", "*.glb")))
    dog = glob.glob(os.path.join(root, "tiere", "*.glb"))
    if pattern and not pattern.startswith("poses:"):
        figures = [f for f in figures if pattern in f]
        cars = [f for f in cars if pattern in f]
        dog = [f for f in dog if pattern in f]
    per_row = 12
    if pattern and pattern.startswith("poses:"):
        # one figure in every pose of a list, for checking the clips up close
        name, _, plist = pattern[6:].partition("=")
        figures = [f for f in sorted(glob.glob(os.path.join(root, "figuren", "*.fbx"))) if os.path.basename(f) == name + ".fbx"]
        POSES[:] = plist.split(",")
        figures = figures * len(POSES)
        per_row = len(POSES)
        cars, dog = [], []
        panel(figures, [], per_row, out)
        return
    # two panels at their own scale, figures above and vehicles below, stacked into one picture
    panel(figures, [], 17, out + ".figuren.png")
    panel([], cars + dog, 17, out + ".fahrzeuge.png")
    stack([out + ".figuren.png", out + ".fahrzeuge.png"], out)
    for p in (out + ".figuren.png", out + ".fahrzeuge.png"):
        os.remove(p)


def stack(parts, out):
    imgs = []
    for p in parts:
        im = bpy.data.images.load(p)
        w, h = im.size
        imgs.append(numpy.array(im.pixels[:], dtype=numpy.float32).reshape(h, w, 4))
    w = max(i.shape[1] for i in imgs)
    rows = []
    for i in reversed(imgs):   # pixel rows run bottom-up
        pad = numpy.ones((i.shape[0], w, 4), numpy.float32)
        pad[:, :i.shape[1]] = i
        rows.append(pad)
    px = numpy.concatenate(rows, 0)
    img = bpy.data.images.new("sheet", w, px.shape[0])
    img.pixels.foreach_set(px.ravel())
    img.filepath_raw = out
    img.file_format = 'PNG'
    img.save()


def panel(figures, vehicles, per_row, out):
    sc = common.reset("Sheet")
    for i, f in enumerate(figures):
        objs = import_file(f)
        arm = next((o for o in objs if o.type == 'ARMATURE'), None)
        if "menschen" in f:
            texture_person(f, objs)
        roots = [o for o in objs if o.parent is None]
        x = (i % per_row) * 0.9
        y = (i // per_row) * ROW
        for o in roots:
            o.location.x += x
            o.location.y += y
            o.rotation_euler.z += math.radians(-70 if SIDE else -25)
        if arm:
            p = POSES[i % len(POSES)]
            clip, _, fr = p.partition(":")
            pose_armature(arm, clip, int(fr or 0))
        # a label under the figure
        bpy.ops.object.text_add(location=(x - 0.35, y - 0.45, 0.0))
        t = bpy.context.object
        t.data.body = os.path.basename(f)[:-4]
        t.data.size = 0.13
    rows = (len(figures) + per_row - 1) // per_row
    per_row = max(per_row, 1)
    base_y = rows * ROW + 3.8 if figures else 0.0
    for j, f in enumerate(vehicles):
        objs = import_file(f)
        roots = [o for o in objs if o.parent is None]
        x, y = j * 5.2, base_y
        for o in roots:
            o.rotation_mode = 'XYZ'    # the glTF importer leaves its nodes in quaternion mode
            if "hund" in f:
                o.scale = tuple(s * 0.115 for s in o.scale)
                o.location = (x, y, 0.3)
                o.rotation_euler.z += math.radians(-150)
            else:
                o.location = (x, y, 0.0)
                o.rotation_euler.z += math.radians(-40)
        bpy.ops.object.text_add(location=(x - 1.6, y - 3.0, 0.0))
        t = bpy.context.object
        t.data.body = os.path.basename(f)[:-4]
        t.data.size = 0.34
    # ground, light, camera
    bpy.ops.mesh.primitive_plane_add(size=300, location=(0, 0, -0.001))
    g = bpy.context.object
    g.data.materials.append(common.material("Ground", (0.35, 0.35, 0.38), rough=0.9))
    sun = bpy.data.objects.new("Sun", bpy.data.lights.new("Sun", 'SUN'))
    sun.data.energy = 3.5
    sun.rotation_euler = Euler((math.radians(50), 0, math.radians(-30)))
    sc.collection.objects.link(sun)
    world = bpy.data.worlds.new("W")
    world.use_nodes = True
    world.node_tree.nodes["Background"].inputs["Color"].default_value = (0.5, 0.52, 0.6, 1)
    world.node_tree.nodes["Background"].inputs["Strength"].default_value = 0.8
    sc.world = world
    # an orthographic camera looking down at 50 degrees, fitted to everything placed
    cam = bpy.data.objects.new("Cam", bpy.data.cameras.new("Cam"))
    sc.collection.objects.link(cam)
    cam.data.type = 'ORTHO'
    rot = Euler((math.radians(50), 0, 0))
    cam.rotation_euler = rot
    bpy.context.view_layer.update()
    m = rot.to_matrix()
    right, up = m.col[0], m.col[1]
    xs, ys = [], []
    for o in bpy.data.objects:
        if o.type not in ('MESH', 'FONT') or o is g:
            continue
        for c in o.bound_box:
            p = o.matrix_world @ Vector(c)
            xs.append(p.dot(right))
            ys.append(p.dot(up))
    x0, x1, y0, y1 = min(xs) - 0.3, max(xs) + 0.3, min(ys) - 0.3, max(ys) + 0.3
    centre = right * (x0 + x1) / 2 + up * (y0 + y1) / 2
    cam.location = centre - m.col[2] * -40.0
    cam.data.ortho_scale = max(x1 - x0, y1 - y0)
    cam.data.clip_end = 200
    sc.camera = cam
    sc.render.resolution_x = 2400 if x1 - x0 >= y1 - y0 else int(2400 * (x1 - x0) / (y1 - y0))
    sc.render.resolution_y = int(2400 * (y1 - y0) / (x1 - x0)) if x1 - x0 >= y1 - y0 else 2400
    sc.render.engine = 'CYCLES'
    sc.cycles.samples = 24
    sc.cycles.device = 'CPU'
    sc.cycles.use_denoising = False
    sc.render.filepath = out
    sc.render.image_settings.file_format = 'PNG'
    common.render_still(sc, out)


main()
