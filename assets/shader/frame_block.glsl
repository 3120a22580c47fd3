// Per-frame values shared by every scene shader (one uniform buffer, std140).
layout(std140) uniform frame_block {
    mat4 u_view;
    mat4 u_projection;
    mat4 u_view_projection;
    mat4 u_inv_view;
    mat4 u_inv_projection;
    mat4 u_inv_view_projection;
    mat4 u_shadow_matrix;
    vec4 u_camera;          // xyz position, w time in seconds
    vec4 u_screen;          // width, height, 1/width, 1/height of the 3D target
    vec4 u_sun_dir;         // xyz towards the sun, w 1 when there is a sun
    vec4 u_sun_color;       // rgb colour x energy, w specular factor
    vec4 u_shadow;          // x on, y texel size, z filter taps, w distance
    vec4 u_fill_dir[4];     // further directional lights without shadows
    vec4 u_fill_color[4];   // rgb colour x energy, w specular factor
    vec4 u_counts;          // x fill lights, y grid lights, z grid width, w grid depth
    vec4 u_grid;            // grid origin x, origin z, 1 / cell size
    vec4 u_fog_color;       // rgb, w depth density
    vec4 u_fog;             // x fog height, y height density, z sky affect, w on
    vec4 u_sky_top;
    vec4 u_sky_horizon;
    vec4 u_ground_horizon;
    vec4 u_ground_bottom;
    vec4 u_sun_disc;        // x cos of the disc radius, y disc energy, z curve, w shadow normal offset (m)
    vec4 u_ambient;         // rgb ambient colour, w sky share
    vec4 u_ambient_params;  // x ambient energy, y reflection energy
    vec4 u_post;            // x exposure, y 1 when the scene shader tone maps (8-bit targets)
};

// The sun's disc seen along the unit ray d (nothing without a sun).
vec3 sun_disc(vec3 d) {
    float cs = dot(d, u_sun_dir.xyz);
    float edge = u_sun_disc.x;
    return u_sun_color.rgb * (u_sun_disc.y * step(0.5, u_sun_dir.w) * smoothstep(edge, edge + (1.0 - edge) * 0.3, cs));
}

vec3 sky_color(vec3 d, bool with_sun) {
    // One power for both halves: shaders here pay for both sides of a branch.
    float curve = max(u_sun_disc.z, 0.01);
    float t = pow(clamp(abs(d.y), 0.0, 1.0), curve);
    bool up = d.y >= 0.0;
    vec3 c = mix(up ? u_sky_horizon.rgb : u_ground_horizon.rgb, up ? u_sky_top.rgb : u_ground_bottom.rgb, t);
    if (with_sun && u_sun_dir.w > 0.5) c += sun_disc(d);
    return c;
}

// Light arriving from the sky on a surface facing n (a cheap stand-in for irradiance).
vec3 sky_irradiance(vec3 n) {
    vec3 up = (u_sky_top.rgb + u_sky_horizon.rgb) * 0.5;
    vec3 down = (u_ground_horizon.rgb + u_ground_bottom.rgb) * 0.5;
    return mix(down, up, n.y * 0.5 + 0.5);
}

// Depth and height fog as the scene shader was built for the frame (FRAME_FOG, FRAME_HEIGHT_FOG).
float fog_amount(vec3 world, float dist) {
#ifdef FRAME_FOG
    float f = 1.0 - exp(-u_fog_color.w * dist);
#ifdef FRAME_HEIGHT_FOG
    float below = clamp((u_fog.x - world.y) / u_fog.x, 0.0, 1.0);
    f = max(f, 1.0 - exp(-u_fog.y * dist * below));
#endif
    return clamp(f, 0.0, 1.0);
#else
    return 0.0;
#endif
}

// AgX tone mapping (a fitted polynomial of the base contrast curve) to display values.
vec3 agx_tonemap(vec3 c) {
    const mat3 to_agx = mat3(0.842479062253094, 0.0423282422610123, 0.0423756549057051,
                             0.0784335999999992, 0.878468636469772, 0.0784336,
                             0.0792237451477643, 0.0791661274605434, 0.879142973793104);
    const mat3 from_agx = mat3(1.19687900512017, -0.0528968517574562, -0.0529716355144438,
                               -0.0980208811401368, 1.15190312990417, -0.0980434501171241,
                               -0.0990297440797205, -0.0989611768448433, 1.15107367264116);
    const float min_ev = -12.47393;
    const float max_ev = 4.026069;
    c = to_agx * max(c, vec3(1e-10));
    // log2 from the exponent and a cubic on the mantissa (off by under 0.001, a 25th of a display
    // step after the curve): the software rasteriser's log2 costs several times as much.
    ivec3 bits = floatBitsToInt(c);
    vec3 t = intBitsToFloat((bits & 0x007fffff) | 0x3f800000) - 1.0;
    vec3 l = vec3((bits >> 23) - 127) + t + t * (1.0 - t) * (0.42285971 - 0.15921165 * t);
    c = clamp((l - min_ev) * (1.0 / (max_ev - min_ev)), 0.0, 1.0);
    c = ((((((15.5 * c - 40.14) * c + 31.96) * c - 6.868) * c + 0.4298) * c + 0.1191) * c) - 0.00232;
    c = from_agx * c;
    // The curve already ends in display encoding.
    return clamp(c, 0.0, 1.0);
}
