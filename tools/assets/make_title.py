"""The start picture vesk_start.png: the title in neon over a night skyline, rendered with Cycles.

    blender -b --factory-startup -P make_title.py -- <assets dir>
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bpy
from mathutils import Euler

import common


def main():
    out = os.path.join(os.path.abspath(common.args()[0]), "vesk_start.png")
    sc = common.reset("Titel")
    rng = random.Random(3417)
    neon = common.material("neon", (0.7, 0.35, 1.0), emit=(0.62, 0.3, 1.0, 5.0))
    pink = common.material("neon_rosa", (1.0, 0.3, 0.7), emit=(1.0, 0.25, 0.65, 5.0))
    tower = common.material("turm", (0.02, 0.015, 0.04), rough=0.8)
    window = common.material("fenster", (1.0, 0.8, 0.5), emit=(1.0, 0.75, 0.45, 3.0))
    street = common.material("strasse", (0.03, 0.025, 0.05), rough=0.15, metal=0.2)

    bpy.ops.object.text_add(location=(0, 0, 2.2))
    t = bpy.context.object
    t.data.body = "VESK 3417"
    t.data.align_x = 'CENTER'
    t.data.size = 2.2
    t.data.extrude = 0.06
    t.data.space_character = 1.05
    t.rotation_euler = Euler((math.radians(90), 0, 0))
    t.data.materials.append(neon)
    # a thin line under the title
    bpy.ops.mesh.primitive_cube_add(size=1, location=(0, 0, 1.75))
    ln = bpy.context.object
    ln.scale = (8.5, 0.02, 0.03)
    ln.data.materials.append(pink)
    # skyline behind, with a few lit windows
    for i in range(46):
        x = -16 + i * 0.72 + rng.uniform(-0.2, 0.2)
        h = rng.uniform(1.5, 7.5) if abs(x) > 6 else rng.uniform(1.0, 3.2)
        w = rng.uniform(0.5, 1.1)
        bpy.ops.mesh.primitive_cube_add(size=1, location=(x, 6 + rng.uniform(0, 4), h / 2 - 1.5))
        b = bpy.context.object
        b.scale = (w, 1.0, h)
        b.data.materials.append(tower)
        for _ in range(int(h * 1.5)):
            if rng.random() < 0.45:
                bpy.ops.mesh.primitive_plane_add(size=0.12, location=(x + rng.uniform(-w / 2.5, w / 2.5), b.location.y - 0.51,
                                                                      rng.uniform(-1.3, h - 1.6)))
                p = bpy.context.object
                p.rotation_euler = Euler((math.radians(90), 0, 0))
                p.data.materials.append(window)
    bpy.ops.mesh.primitive_plane_add(size=80, location=(0, 0, -1.5))
    bpy.context.object.data.materials.append(street)

    world = bpy.data.worlds.new("Nacht")
    world.use_nodes = True
    bg = world.node_tree.nodes["Background"]
    bg.inputs["Color"].default_value = (0.05, 0.02, 0.09, 1)
    bg.inputs["Strength"].default_value = 1.0
    sc.world = world
    cam = bpy.data.objects.new("Kamera", bpy.data.cameras.new("Kamera"))
    sc.collection.objects.link(cam)
    cam.location = (0, -17, 2.0)
    cam.rotation_euler = Euler((math.radians(90), 0, 0))
    cam.data.lens = 42
    sc.camera = cam
    sc.render.engine = 'CYCLES'
    sc.cycles.device = 'CPU'
    sc.cycles.samples = 48
    sc.cycles.seed = 3417
    sc.cycles.use_denoising = False
    sc.view_settings.look = 'None'
    sc.render.resolution_x, sc.render.resolution_y = 1024, 576
    sc.render.filepath = out
    sc.render.image_settings.file_format = 'PNG'
    sc.render.image_settings.color_mode = 'RGB'
    # glow around the neon letters
    sc.use_nodes = True
    nt = sc.node_tree
    rl = nt.nodes["Render Layers"]
    comp = nt.nodes["Composite"]
    glare = nt.nodes.new("CompositorNodeGlare")
    glare.glare_type = 'FOG_GLOW'
    glare.quality = 'HIGH'
    glare.size = 8
    glare.threshold = 0.8
    nt.links.new(rl.outputs["Image"], glare.inputs["Image"])
    nt.links.new(glare.outputs["Image"], comp.inputs["Image"])
    common.render_still(sc, out)


main()
