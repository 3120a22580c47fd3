// Glow input: what is brighter than the threshold, at half resolution.
in vec2 v_uv;
out vec4 frag_color;
uniform sampler2D u_source;
uniform vec4 u_params;  // threshold, bloom share, exposure
uniform vec2 u_offset;  // one full-resolution texel
vec3 bright(vec2 at) {
    vec3 c = texture(u_source, at).rgb * u_params.z;
    float luma = max(c.r, max(c.g, c.b));
    float knee = u_params.x * 0.5;
    float soft = clamp(luma - u_params.x + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 1e-4);
    float contrib = max(soft, luma - u_params.x) / max(luma, 1e-4);
    return c * max(contrib, 0.0) + c * u_params.y;
}
void main() {
    // Four bilinear fetches, each between four full-resolution texels, thresholded one by one:
    // the same as a half-resolution bright pass scaled down by two.
    vec3 c = bright(v_uv + vec2(-u_offset.x, -u_offset.y)) + bright(v_uv + vec2(u_offset.x, -u_offset.y)) +
             bright(v_uv + vec2(-u_offset.x, u_offset.y)) + bright(v_uv + u_offset);
    frag_color = vec4(c * 0.25, 1.0);
}
