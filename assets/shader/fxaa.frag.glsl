// Fast approximate anti-aliasing on the display picture (luma edges, one search step). The
// composite leaves each pixel's luma in alpha, so the neighbours are read for that alone.
in vec2 v_uv;
out vec4 frag_color;
uniform sampler2D u_source;
uniform vec2 u_texel;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
// The centre and its four diagonal neighbours sit on texel centres: read them unfiltered,
// clamped to the edge as the sampler would.
vec4 texel(ivec2 p, ivec2 last) { return texelFetch(u_source, clamp(p, ivec2(0), last), 0); }
void main() {
    ivec2 px = ivec2(gl_FragCoord.xy), last = textureSize(u_source, 0) - 1;
    vec4 m = texel(px, last);
    float l_nw = texel(px + ivec2(-1, -1), last).a;
    float l_ne = texel(px + ivec2(1, -1), last).a;
    float l_sw = texel(px + ivec2(-1, 1), last).a;
    float l_se = texel(px + ivec2(1, 1), last).a;
    float l_m = m.a;
    float l_min = min(l_m, min(min(l_nw, l_ne), min(l_sw, l_se)));
    float l_max = max(l_m, max(max(l_nw, l_ne), max(l_sw, l_se)));
    if (l_max - l_min < max(0.0312, l_max * 0.125)) {
        frag_color = vec4(m.rgb, 1.0);
        return;
    }
    vec2 dir = vec2(-((l_nw + l_ne) - (l_sw + l_se)), (l_nw + l_sw) - (l_ne + l_se));
    float reduce = max((l_nw + l_ne + l_sw + l_se) * 0.03125, 1.0 / 128.0);
    float rcp = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * rcp, vec2(-8.0), vec2(8.0)) * u_texel;
    vec3 a = 0.5 * (texture(u_source, v_uv + dir * (1.0 / 3.0 - 0.5)).rgb +
                    texture(u_source, v_uv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(u_source, v_uv - dir * 0.5).rgb + texture(u_source, v_uv + dir * 0.5).rgb);
    float l_b = luma(b);
    frag_color = vec4((l_b < l_min || l_b > l_max) ? a : b, 1.0);
}
