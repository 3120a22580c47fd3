"""Shared helpers for the asset scripts: scene reset, materials, mesh building and deterministic export.

Run inside Blender 3.4 (`blender -b --factory-startup -P <script> -- <args>`). The build script sets
PYTHONHASHSEED=0; together with the fixed header time below, the same script writes the same bytes.
"""
import datetime
import math
import os
import sys

import bpy
import bmesh
from mathutils import Vector, Matrix, Euler, Quaternion

import io_scene_fbx.export_fbx_bin as _fbx_bin
import io_scene_fbx.fbx_utils as _fbx_utils

# The FBX writer stamps the wall clock into its header; pin it so rebuilt files compare equal.
_orig_header = _fbx_bin.fbx_header_elements
_fbx_bin.fbx_header_elements = lambda root, scene_data, time=None: _orig_header(
    root, scene_data, datetime.datetime(2026, 1, 1))

# Texture references: write the bare file name in both path fields, so a model finds its picture
# beside it and no builder's folder ends up inside the file.
_fbx_bin._gen_vid_path = lambda img, scene_data: (os.path.basename(img.filepath),) * 2

FPS = 30


def strip_png_text(path):
    """Cycles also writes its render times as PNG text chunks; drop every text chunk."""
    import struct
    with open(path, "rb") as f:
        data = f.read()
    out, i = [data[:8]], 8
    while i < len(data):
        n, = struct.unpack(">I", data[i:i + 4])
        kind = data[i + 4:i + 8]
        if kind not in (b"tEXt", b"iTXt", b"zTXt", b"tIME"):
            out.append(data[i:i + 12 + n])
        i += 12 + n
    with open(path, "wb") as f:
        f.write(b"".join(out))


def render_still(sc, path):
    no_stamps(sc)
    sc.render.filepath = path
    bpy.ops.render.render(write_still=True)
    strip_png_text(path)


def no_stamps(sc):
    """Rendered PNGs carry date, time and host name as text chunks unless told not to."""
    r = sc.render
    for k in dir(r):
        if k.startswith("use_stamp") and isinstance(getattr(r, k), bool):
            setattr(r, k, False)


def args():
    """Arguments after the `--` separator."""
    return sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []


def reset(scene_name="Scene"):
    bpy.ops.wm.read_factory_settings(use_empty=True)
    sc = bpy.context.scene
    sc.name = scene_name
    sc.render.fps = FPS
    return sc


def material(name, colour, rough=0.8, metal=0.0, emit=None, alpha=1.0):
    """A Principled material; the FBX and glTF writers take base colour, roughness and metallic from it."""
    m = bpy.data.materials.get(name)
    if m is not None:
        return m
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    c = tuple(colour) + (1.0,) if len(colour) == 3 else tuple(colour)
    bsdf.inputs["Base Color"].default_value = c
    bsdf.inputs["Roughness"].default_value = rough
    bsdf.inputs["Metallic"].default_value = metal
    if alpha < 1.0:
        bsdf.inputs["Alpha"].default_value = alpha
        m.blend_method = 'BLEND'
    if emit is not None:
        bsdf.inputs["Emission"].default_value = tuple(emit[:3]) + (1.0,)
        bsdf.inputs["Emission Strength"].default_value = emit[3] if len(emit) > 3 else 1.0
    m.diffuse_color = c
    return m


def mesh_object(name, bm, mats, parent=None, coll=None):
    me = bpy.data.meshes.new(name)
    bm.to_mesh(me)
    bm.free()
    for m in mats:
        me.materials.append(m)
    ob = bpy.data.objects.new(name, me)
    (coll or bpy.context.scene.collection).objects.link(ob)
    if parent is not None:
        ob.parent = parent
    return ob


def box(bm, size, centre, mat=0, rot=None, taper=None):
    """Adds a box (size x, y, z at centre). `taper` (tx, ty) shrinks the top face for wedge shapes."""
    sx, sy, sz = (s / 2 for s in size)
    vs = []
    for z in (-sz, sz):
        for (x, y) in ((-sx, -sy), (sx, -sy), (sx, sy), (-sx, sy)):
            if taper and z > 0:
                x *= taper[0]
                y *= taper[1]
            p = Vector((x, y, z))
            if rot is not None:
                p = rot @ p
            vs.append(bm.verts.new(p + Vector(centre)))
    faces = [(0, 3, 2, 1), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)]
    out = []
    for f in faces:
        face = bm.faces.new([vs[i] for i in f])
        face.material_index = mat
        out.append(face)
    return vs, out


def cylinder(bm, radius, depth, centre, axis='X', sides=12, mat=0):
    """A closed cylinder along an axis."""
    vs0, vs1 = [], []
    for i in range(sides):
        a = 2 * math.pi * i / sides
        u, v = math.cos(a) * radius, math.sin(a) * radius
        for (vs, d) in ((vs0, -depth / 2), (vs1, depth / 2)):
            if axis == 'X':
                p = (d, u, v)
            elif axis == 'Y':
                p = (u, d, v)
            else:
                p = (u, v, d)
            vs.append(bm.verts.new(Vector(p) + Vector(centre)))
    faces = [bm.faces.new(vs0[::-1]), bm.faces.new(vs1)]
    for i in range(sides):
        j = (i + 1) % sides
        faces.append(bm.faces.new((vs0[i], vs0[j], vs1[j], vs1[i])))
    for f in faces:
        f.material_index = mat
    return vs0 + vs1


def clear_fbx_ids():
    # Object ids come from hashes of names; start every file from the same table so that the
    # ids do not depend on what the same Blender session exported before.
    _fbx_utils._keys_to_uuids.clear()
    _fbx_utils._uuids_to_keys.clear()


def export_fbx(path, anim=False, objects=None):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    clear_fbx_ids()
    if objects is not None:
        bpy.ops.object.select_all(action='DESELECT')
        for o in objects:
            o.select_set(True)
    bpy.ops.export_scene.fbx(
        filepath=path, use_selection=objects is not None, object_types={'ARMATURE', 'MESH', 'EMPTY'},
        apply_scale_options='FBX_SCALE_ALL', add_leaf_bones=False, use_armature_deform_only=False,
        bake_anim=anim, bake_anim_use_all_bones=True, bake_anim_use_nla_strips=False,
        bake_anim_use_all_actions=False, bake_anim_force_startend_keying=True,
        bake_anim_simplify_factor=1.0, mesh_smooth_type='FACE', use_mesh_modifiers=False,
        path_mode='STRIP', embed_textures=False)


def export_glb(path, anim=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bpy.ops.export_scene.gltf(
        filepath=path, export_format='GLB', export_animations=anim, export_apply=False,
        export_yup=True, export_texcoords=True, export_normals=True, export_materials='EXPORT',
        export_cameras=False, export_lights=False, export_extras=False)
