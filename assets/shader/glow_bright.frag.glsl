// Glow input: what is brighter than the threshold, at half resolution.
in vec2 v_uv;
out vec4 frag_color;
uniform sampler2D u_source;
uniform vec4 u_params;  // threshold, bloom share, exposure, texel size x
void main() {
    // One bilinear fetch between four full-resolution texels.
    vec3 c = texture(u_source, v_uv).rgb * u_params.z;
    float luma = max(c.r, max(c.g, c.b));
    float knee = u_params.x * 0.5;
    float soft = clamp(luma - u_params.x + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 1e-4);
    float contrib = max(soft, luma - u_params.x) / max(luma, 1e-4);
    frag_color = vec4(c * max(contrib, 0.0) + c * u_params.y, 1.0);
}
