// Separable Gaussian blur, 9 taps folded into 5 bilinear fetches. BLUR_ADD: the pass adds u_add
// (the target's size) blurred by 1 2 1 in both directions: four bilinear fetches at the corners
// of the texel, each the mean of a 2 x 2 block. It stands in for a second separable pass at a
// spread of 0.4 (off by about one display step at most).
in vec2 v_uv;
out vec4 frag_color;
uniform sampler2D u_source;
uniform vec2 u_step;  // texel size times direction times spread
#ifdef BLUR_ADD
uniform sampler2D u_add;
uniform vec2 u_add_half_texel;
#endif
void main() {
    vec3 c = texture(u_source, v_uv).rgb * 0.227027;
    c += texture(u_source, v_uv + u_step * 1.384615).rgb * 0.316216;
    c += texture(u_source, v_uv - u_step * 1.384615).rgb * 0.316216;
    c += texture(u_source, v_uv + u_step * 3.230769).rgb * 0.070270;
    c += texture(u_source, v_uv - u_step * 3.230769).rgb * 0.070270;
#ifdef BLUR_ADD
    vec2 h = u_add_half_texel;
    c += (texture(u_add, v_uv + h).rgb + texture(u_add, v_uv - h).rgb + texture(u_add, v_uv + vec2(h.x, -h.y)).rgb +
          texture(u_add, v_uv + vec2(-h.x, h.y)).rgb) * 0.25;
#endif
    frag_color = vec4(c, 1.0);
}
