// Separable Gaussian blur, 9 taps folded into 5 bilinear fetches.
in vec2 v_uv;
out vec4 frag_color;
uniform sampler2D u_source;
uniform vec2 u_step;  // texel size times direction times spread
void main() {
    vec3 c = texture(u_source, v_uv).rgb * 0.227027;
    c += texture(u_source, v_uv + u_step * 1.384615).rgb * 0.316216;
    c += texture(u_source, v_uv - u_step * 1.384615).rgb * 0.316216;
    c += texture(u_source, v_uv + u_step * 3.230769).rgb * 0.070270;
    c += texture(u_source, v_uv - u_step * 3.230769).rgb * 0.070270;
    frag_color = vec4(c, 1.0);
}
