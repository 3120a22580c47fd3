// Background: the procedural sky (or a flat colour), mixed towards the fog colour.
in vec3 v_ray;
out vec4 frag_color;
uniform vec4 u_background;  // rgb flat colour, w 1 for the sky
void main() {
    vec3 d = normalize(v_ray);
#ifdef SKY_SUN_DISC
    vec3 c = sky_color(d, true);
#else
    vec3 c = sky_color(d, false);
#endif
    c = u_background.w > 0.5 ? c : u_background.rgb;
    c = mix(c, u_fog_color.rgb, u_fog.z * u_fog.w);
#ifdef FRAME_TONEMAP
    c = agx_tonemap(c * u_post.x);  // 8-bit targets
#endif
    frag_color = vec4(c, 1.0);
}
