// Background: the sky's gradient (or a flat colour) as the dome's vertices worked it out, mixed
// towards the fog colour there; the sun's disc per pixel, fogged the same way.
in vec3 v_ray;
in vec3 v_color;
out vec4 frag_color;
void main() {
    vec3 c = v_color;
#ifdef SKY_SUN_DISC
    c += sun_disc(normalize(v_ray)) * (1.0 - u_fog.z * u_fog.w);
#endif
#ifdef FRAME_TONEMAP
    c = agx_tonemap(c * u_post.x);  // 8-bit targets
#endif
    frag_color = vec4(c, 1.0);
}
