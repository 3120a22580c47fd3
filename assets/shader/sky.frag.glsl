// Background: the procedural sky (or a flat colour), mixed towards the fog colour.
in vec2 v_uv;
out vec4 frag_color;
uniform vec4 u_background;  // rgb flat colour, w 1 for the sky
void main() {
    vec4 p = u_inv_view_projection * vec4(v_uv * 2.0 - 1.0, 1.0, 1.0);
    vec3 d = normalize(p.xyz / p.w - u_camera.xyz);
    vec3 c = u_background.w > 0.5 ? sky_color(d, true) : u_background.rgb;
    if (u_fog.w > 0.5) c = mix(c, u_fog_color.rgb, u_fog.z);
#ifdef FRAME_TONEMAP
    c = agx_tonemap(c * u_post.x);  // 8-bit targets
#endif
    frag_color = vec4(c, 1.0);
}
