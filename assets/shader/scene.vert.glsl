// Scene vertex stage: instance transform from the streamed buffer, optional skinning from the
// frame's bone palette (the instance's pose starts at a_bone_offset joints), billboards, then
// the material's vertex() hook.
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_joints;
in vec4 a_weights;
in vec4 a_row0;
in vec4 a_row1;
in vec4 a_row2;
in vec4 a_color;
in vec4 a_custom;

out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_custom;
flat out int v_instance;

#ifdef SKINNED
in float a_bone_offset;
uniform highp sampler2D u_bones;
mat4 bone_matrix(int i) {
    // A joint's four texels share one row: the row width is a multiple of four.
    int t = (int(a_bone_offset) + i) * 4;
    int w = textureSize(u_bones, 0).x;
    ivec2 at = ivec2(t % w, t / w);
    return mat4(texelFetch(u_bones, at, 0), texelFetch(u_bones, at + ivec2(1, 0), 0),
                texelFetch(u_bones, at + ivec2(2, 0), 0), texelFetch(u_bones, at + ivec2(3, 0), 0));
}
#endif

// What the material's vertex() sees and may change.
vec3 local_pos;
vec3 local_normal;
vec2 uv;
vec4 instance_color = vec4(1.0);
vec4 instance_custom = vec4(0.0);
int instance_id;
mat4 model_matrix;
vec3 world_pos;
vec3 world_normal;
bool world_set;  // vertex() wrote world_pos / world_normal itself
float time;
vec3 camera_position;

#ifdef DEPTH_ONLY
uniform highp mat4 u_depth_matrix;
#endif

#include "material_uniforms"
#include "user_shared"
#include "user_vertex"

void main() {
    model_matrix = mat4(vec4(a_row0.x, a_row1.x, a_row2.x, 0.0), vec4(a_row0.y, a_row1.y, a_row2.y, 0.0),
                        vec4(a_row0.z, a_row1.z, a_row2.z, 0.0), vec4(a_row0.w, a_row1.w, a_row2.w, 1.0));
    local_pos = a_position;
    local_normal = a_normal;
    uv = a_uv;
    instance_color = a_color;
    instance_custom = a_custom;
    instance_id = gl_InstanceID;
    time = u_camera.w;
    camera_position = u_camera.xyz;
    world_set = false;
#ifdef SKINNED
    float wsum = a_weights.x + a_weights.y + a_weights.z + a_weights.w;
    if (wsum > 0.0) {
        mat4 skin = bone_matrix(int(a_joints.x)) * a_weights.x + bone_matrix(int(a_joints.y)) * a_weights.y +
                    bone_matrix(int(a_joints.z)) * a_weights.z + bone_matrix(int(a_joints.w)) * a_weights.w;
        local_pos = (skin * vec4(local_pos, 1.0)).xyz;
        local_normal = mat3(skin) * local_normal;
    }
#endif
#ifdef MAT_UV_TRANSFORM
    uv = uv * m_uv_scale.xy + m_uv_scale.zw;
#endif
#ifdef USER_VERTEX
    vertex();
#endif
    if (!world_set) {
        vec3 ax = model_matrix[0].xyz, ay = model_matrix[1].xyz, az = model_matrix[2].xyz;
#if defined(BILLBOARD_FULL) || defined(BILLBOARD_Y)
        // Keep the instance scale, face the camera about the instance origin.
        vec3 origin = model_matrix[3].xyz;
        vec3 scaled = local_pos * vec3(length(ax), length(ay), length(az));
#ifdef BILLBOARD_FULL
        vec3 right = u_inv_view[0].xyz, up = u_inv_view[1].xyz, back = u_inv_view[2].xyz;
#else
        vec3 to_cam = camera_position - origin;
        to_cam.y = 0.0;
        vec3 back = length(to_cam) > 1e-5 ? normalize(to_cam) : vec3(0.0, 0.0, 1.0);
        vec3 up = vec3(0.0, 1.0, 0.0);
        vec3 right = cross(up, back);
#endif
        world_pos = origin + right * scaled.x + up * scaled.y + back * scaled.z;
        world_normal = normalize(right * local_normal.x + up * local_normal.y + back * local_normal.z);
#else
        world_pos = (model_matrix * vec4(local_pos, 1.0)).xyz;
        // Cofactor matrix: correct normals under non-uniform scale and shear.
        mat3 cof = mat3(cross(ay, az), cross(az, ax), cross(ax, ay));
        world_normal = normalize(cof * local_normal);
#endif
    }
    v_world = world_pos;
    v_normal = world_normal;
    v_uv = uv;
    v_color = instance_color;
    v_custom = instance_custom;
    v_instance = instance_id;
#ifdef DEPTH_ONLY
    gl_Position = u_depth_matrix * vec4(world_pos, 1.0);  // the sun's map or a lamp's atlas tile
#else
    gl_Position = u_view_projection * vec4(world_pos, 1.0);
#endif
}
