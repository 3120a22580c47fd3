// The post chain in one pass: exposure, glow, far depth of field, AgX, contrast, saturation
// and the per-channel colour ramp. Built for the switches in use (POST_HDR, POST_GLOW, POST_DOF,
// POST_TONEMAP, POST_RAMP, POST_SAME_SIZE, POST_GRADE): the software rasteriser pays for every
// branch, taken or not. POST_SAME_SIZE: the scene has the output's size, so its texels are read
// unfiltered. POST_GRADE: contrast or saturation differ from 1. POST_LUMA_ALPHA: the display
// luma goes to alpha, where FXAA reads its neighbours. u_glow holds both glows summed.
in vec2 v_uv;
out vec4 frag_color;
uniform sampler2D u_scene;
uniform sampler2D u_glow;
uniform sampler2D u_blurred;
uniform sampler2D u_depth;
uniform sampler2D u_ramp;
uniform vec4 u_grade;  // exposure, contrast, saturation, glow intensity
uniform vec4 u_dof;    // start, transition, strength, near plane
uniform vec4 u_clip;   // near, far

float linear_depth(float d) {
    float z = d * 2.0 - 1.0;
    float n = u_clip.x, f = u_clip.y;
    return 2.0 * n * f / (f + n - z * (f - n));
}

void main() {
#ifdef POST_SAME_SIZE
    ivec2 px = ivec2(gl_FragCoord.xy);
    vec3 c = texelFetch(u_scene, px, 0).rgb;
#else
    vec3 c = texture(u_scene, v_uv).rgb;
#endif
#ifdef POST_DOF
#ifdef POST_SAME_SIZE
    float dist = linear_depth(texelFetch(u_depth, px, 0).r);
#else
    float dist = linear_depth(texture(u_depth, v_uv).r);
#endif
    float k = smoothstep(u_dof.x, u_dof.x + max(u_dof.y, 1e-3), dist) * u_dof.z;
    c = mix(c, texture(u_blurred, v_uv).rgb, k);
#endif
#ifdef POST_HDR
    c *= u_grade.x;
#endif
#ifdef POST_GLOW
    c += texture(u_glow, v_uv).rgb * u_grade.w;
#endif
#ifdef POST_HDR
#ifdef POST_TONEMAP
    c = agx_tonemap(c);
#else
    c = pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2));
#endif
#endif
#ifdef POST_GRADE
    c = mix(vec3(0.5), c, u_grade.y);
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luma), c, u_grade.z);
#endif
    c = clamp(c, 0.0, 1.0);
#ifdef POST_RAMP
    // 256 texels: sample at texel centres.
    vec3 t = c * (255.0 / 256.0) + 0.5 / 256.0;
    c = vec3(texture(u_ramp, vec2(t.r, 0.5)).r, texture(u_ramp, vec2(t.g, 0.5)).g,
             texture(u_ramp, vec2(t.b, 0.5)).b);
#endif
#ifdef POST_LUMA_ALPHA
    frag_color = vec4(c, dot(c, vec3(0.299, 0.587, 0.114)));
#else
    frag_color = vec4(c, 1.0);
#endif
}
