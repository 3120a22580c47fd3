// Sky vertex stage: one triangle over the whole target with the view ray to the far plane at
// each corner. On the far plane the unprojected w is the same everywhere, so the ray is linear
// across the screen and the pixels get it interpolated instead of a matrix product each.
out vec3 v_ray;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = u_inv_view_projection * vec4(p, 1.0, 1.0);
    v_ray = far.xyz / far.w - u_camera.xyz;
    gl_Position = vec4(p, 1.0, 1.0);
}
