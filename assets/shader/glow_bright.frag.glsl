// Glow input: what is brighter than the threshold, at a quarter of the scene's size.
// GLOW_SCENE: also the plain scene at that size into a second target (the far blur's input),
// from the same four fetches. SCENE_ONLY: only that.
in vec2 v_uv;
#ifndef SCENE_ONLY
layout(location = 0) out vec4 frag_color;
#ifdef GLOW_SCENE
layout(location = 1) out vec4 frag_scene;
#endif
#else
layout(location = 0) out vec4 frag_scene;
#endif
uniform sampler2D u_source;
uniform vec4 u_params;  // threshold, bloom share, exposure
uniform vec2 u_offset;  // one full-resolution texel
vec3 bright(vec3 c) {
    c *= u_params.z;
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
    vec3 a = texture(u_source, v_uv + vec2(-u_offset.x, -u_offset.y)).rgb;
    vec3 b = texture(u_source, v_uv + vec2(u_offset.x, -u_offset.y)).rgb;
    vec3 c = texture(u_source, v_uv + vec2(-u_offset.x, u_offset.y)).rgb;
    vec3 d = texture(u_source, v_uv + u_offset).rgb;
#ifndef SCENE_ONLY
    frag_color = vec4((bright(a) + bright(b) + bright(c) + bright(d)) * 0.25, 1.0);
#endif
#if defined(GLOW_SCENE) || defined(SCENE_ONLY)
    frag_scene = vec4((a + b + c + d) * 0.25, 1.0);
#endif
}
