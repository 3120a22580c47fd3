// Separable Gaussian blur, 9 taps folded into 5 bilinear fetches. BLUR_ADD: the pass adds a small
// blur of u_add in both directions, 3 x 3 bilinear fetches that give the separable blur's texel
// weights at a spread below 0.6 (u_add has the target's size).
in vec2 v_uv;
out vec4 frag_color;
uniform sampler2D u_source;
uniform vec2 u_step;  // texel size times direction times spread
#ifdef BLUR_ADD
uniform sampler2D u_add;
uniform vec2 u_add_step;     // the side fetches' offset in x and y
uniform vec2 u_add_weights;  // the centre's and one side's weight in one direction
#endif
void main() {
    vec3 c = texture(u_source, v_uv).rgb * 0.227027;
    c += texture(u_source, v_uv + u_step * 1.384615).rgb * 0.316216;
    c += texture(u_source, v_uv - u_step * 1.384615).rgb * 0.316216;
    c += texture(u_source, v_uv + u_step * 3.230769).rgb * 0.070270;
    c += texture(u_source, v_uv - u_step * 3.230769).rgb * 0.070270;
#ifdef BLUR_ADD
    vec3 row[3];
    for (int j = 0; j < 3; ++j) {
        float y = v_uv.y + u_add_step.y * float(j - 1);
        row[j] = texture(u_add, vec2(v_uv.x, y)).rgb * u_add_weights.x +
                 (texture(u_add, vec2(v_uv.x - u_add_step.x, y)).rgb +
                  texture(u_add, vec2(v_uv.x + u_add_step.x, y)).rgb) * u_add_weights.y;
    }
    c += row[1] * u_add_weights.x + (row[0] + row[2]) * u_add_weights.y;
#endif
    frag_color = vec4(c, 1.0);
}
