// Scene fragment stage: the material's fragment() fills the surface values, then the shared
// lighting (sky ambient and reflections, sun with shadow, fill lights, the light grid) and fog.
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_custom;
flat in int v_instance;

out vec4 frag_color;

uniform highp sampler2D u_light_data;   // the cells' entries, 4 texels each
uniform highp sampler2D u_light_grid;   // per cell: count, first entry
uniform highp sampler2DShadow u_shadow_map;
#ifdef SCREEN_TEXTURE
uniform highp sampler2D u_screen_texture;
#endif

// What the material's fragment() sees and fills.
vec3 world_pos;
vec3 world_normal;
vec3 view_dir;          // from the surface towards the camera
vec2 uv;
vec2 screen_uv;
vec4 instance_color;
vec4 instance_custom;
int instance_id;
float time;
vec3 camera_position;
vec3 albedo;
float alpha;
float roughness;
float metallic;
float specular;
vec3 emission;
vec3 normal_map;        // tangent-space normal (0..1 encoded); used when normal_map_strength > 0
float normal_map_strength;
float rim;
float rim_tint;
float clearcoat;        // lacquer amount over the surface, 0 for none
float clearcoat_roughness;
float alpha_scissor;    // discard below, when > 0
bool receive_shadow = true;

#include "material_uniforms"
#include "user_shared"
#include "user_fragment"

const float PI = 3.14159265;

// pow() costs a log and an exp per pixel in a software rasterizer; Schlick's fifth power is three products.
float pow5(float x) {
    float x2 = x * x;
    return x2 * x2 * x;
}

#ifndef SHADOW_TAPS
#define SHADOW_TAPS 0
#endif

// The filter is chosen when the shader is built (SHADOW_TAPS 0, 1, 4 or 9).
float shadow_factor(vec3 p, vec3 n) {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    if (!receive_shadow) return 1.0;
    float dist = length(p - u_camera.xyz);
    if (dist > u_shadow.w) return 1.0;
    // Push the lookup off the surface by about a shadow texel against acne.
    vec4 s = u_shadow_matrix * vec4(p + n * u_sun_disc.w, 1.0);
    vec3 c = s.xyz / s.w * 0.5 + 0.5;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    float texel = u_shadow.y;
    float sum = 0.0;
#if SHADOW_TAPS == 1
    sum = texture(u_shadow_map, c);
#elif SHADOW_TAPS == 4
    for (int i = 0; i < 4; ++i) {
        vec2 o = vec2(float(i & 1), float(i >> 1)) - 0.5;
        sum += texture(u_shadow_map, vec3(c.xy + o * texel * 1.5, c.z));
    }
    sum *= 0.25;
#else
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) sum += texture(u_shadow_map, vec3(c.xy + vec2(x, y) * texel * 1.2, c.z));
    sum /= 9.0;
#endif
    // Fade out towards the far end so the shadow edge does not sweep across the street.
    float fade = smoothstep(u_shadow.w * 0.8, u_shadow.w, dist);
    return mix(sum, 1.0, fade);
#endif
}

// What the lighting of one pixel shares between all its lights: worked out once, not per light.
struct surface_terms {
    float ndv;      // at least 1e-3
    float a2;       // GGX alpha squared
    float k;        // Smith-Schlick k
    float vis_v;    // the view half of the visibility term
};

surface_terms surface_for(vec3 n, vec3 v, float rough) {
    surface_terms s;
    s.ndv = max(dot(n, v), 1e-3);
    float a = max(rough * rough, 0.02);
    s.a2 = a * a;
    s.k = a * 0.5;
    s.vis_v = s.ndv * (1.0 - s.k) + s.k;
    return s;
}

vec3 brdf(vec3 n, vec3 v, vec3 l, vec3 radiance, float spec_factor, vec3 diffuse_color, vec3 f0, float rough,
          surface_terms st) {
    float nl = dot(n, l);
    float ndl = max(nl, 0.0);
#ifdef DIFFUSE_WRAP
    // Faces: the light reaches a little past the terminator, so a cheek in side light is not cut
    // off hard by the shadow line.
    float diffuse_ndl = max((nl + 0.5) / 1.5, 0.0);
    if (diffuse_ndl <= 0.0) return vec3(0.0);
    vec3 diffuse = diffuse_color * diffuse_ndl;
    if (ndl <= 0.0) return radiance * diffuse;
#else
    if (ndl <= 0.0) return vec3(0.0);
    vec3 diffuse = diffuse_color * ndl;
#endif
    vec3 h = normalize(l + v);
    float ndh = max(dot(n, h), 0.0);
    float d = ndh * ndh * (st.a2 - 1.0) + 1.0;
    float D = st.a2 / (PI * d * d);
    float vis = 0.25 / ((ndl * (1.0 - st.k) + st.k) * st.vis_v);
    // Unit vectors can dot to a hair above 1 (view along the light); a negative base would turn the
    // Fresnel term negative (NaN with pow()), which the glow blur would spread into a black block.
    float vdh = clamp(dot(v, h), 0.0, 1.0);
    vec3 F = f0 + (1.0 - f0) * pow5(1.0 - vdh);
#ifdef DIFFUSE_BURLEY
    // Skin and cloth: rough surfaces brighten towards grazing light and view, smooth ones darken.
    float fd90 = 0.5 + 2.0 * rough * vdh * vdh;
    diffuse *= (1.0 + (fd90 - 1.0) * pow5(1.0 - ndl)) * (1.0 + (fd90 - 1.0) * pow5(1.0 - min(st.ndv, 1.0)));
#endif
    return radiance * (diffuse + ndl * D * vis * F * spec_factor * PI * 0.25);
}

#ifdef LOCAL_SHADOWS
// Omni and spot shadows: tiles of one depth atlas; an omni light's six tiles are cube faces
// (+X -X +Y -Y +Z -Z), picked by the major axis from the light to the pixel.
#define LOCAL_TILES_PER_ROW 8
uniform highp sampler2DShadow u_local_shadow;
uniform highp sampler2D u_local_tiles;  // 4 texels per tile: the columns of its view-projection

float local_shadow(float first_tile, float bias, vec3 from_light, vec3 p, vec3 n, bool omni) {
    int tile = int(first_tile);
    if (omni) {
        vec3 a = abs(from_light);
        if (a.x >= a.y && a.x >= a.z) tile += from_light.x > 0.0 ? 0 : 1;
        else if (a.y >= a.z) tile += from_light.y > 0.0 ? 2 : 3;
        else tile += from_light.z > 0.0 ? 4 : 5;
    }
    mat4 m = mat4(texelFetch(u_local_tiles, ivec2(tile * 4 + 0, 0), 0), texelFetch(u_local_tiles, ivec2(tile * 4 + 1, 0), 0),
                  texelFetch(u_local_tiles, ivec2(tile * 4 + 2, 0), 0), texelFetch(u_local_tiles, ivec2(tile * 4 + 3, 0), 0));
    vec4 s = m * vec4(p + n * (bias * length(from_light)), 1.0);
    if (s.w <= 0.0) return 1.0;
    vec3 c = s.xyz / s.w * 0.5 + 0.5;
    if (c.z >= 1.0) return 1.0;
    // Stay half a texel inside the tile, so the filter never reads the neighbour.
    float inset = 0.5 / float(textureSize(u_local_shadow, 0).x / LOCAL_TILES_PER_ROW);
    c.xy = clamp(c.xy, inset, 1.0 - inset);
    vec2 cell = vec2(float(tile % LOCAL_TILES_PER_ROW), float(tile / LOCAL_TILES_PER_ROW));
    return texture(u_local_shadow, vec3((cell + c.xy) / float(LOCAL_TILES_PER_ROW), c.z));
}
#endif

#ifdef FRAME_GRID_LIGHTS
vec3 grid_lights(vec3 p, vec3 n, vec3 v, vec3 diffuse_color, vec3 f0, float rough, surface_terms st) {
    vec2 cell_f = floor((p.xz - u_grid.xy) * u_grid.z);
    bool in_grid = u_counts.y > 0.5 && cell_f.x >= 0.0 && cell_f.y >= 0.0 && cell_f.x < u_counts.z &&
                   cell_f.y < u_counts.w;
    // count, first entry; an entry carries its light's texels, so no index lookup per light
    vec2 cell = in_grid ? texelFetch(u_light_grid, ivec2(cell_f), 0).rg : vec2(0.0);
    int count = int(cell.x), first = int(cell.y);
    vec3 sum = vec3(0.0);
    // Tested at the end: a software rasterizer runs a loop's body until no pixel of its block is
    // left, so a test at the top costs one more body than the block's largest count. The first
    // body runs either way; pixels of an empty cell add nothing from it.
    int i = 0;
    do {
        int e = first + i;
        ivec2 at = ivec2((e & 255) * 4, e >> 8);  // 256 entries of 4 texels per row
        vec4 t0 = texelFetch(u_light_data, at, 0);                 // position, 1 / range^2
        vec4 t1 = texelFetch(u_light_data, at + ivec2(1, 0), 0);   // colour x energy, specular
        vec3 to_l = t0.xyz - p;
        float dist2 = dot(to_l, to_l);
        vec3 l = to_l * inversesqrt(max(dist2, 1e-8));
        // Smooth window to zero at the range times a soft inverse-square falloff.
        float r2 = dist2 * t0.w;
        float q = 1.0 - r2;
        float att = q * q / (1.0 + 8.0 * r2);
#ifdef FRAME_GRID_SPOTS
        // The spot cone as one product: the axis comes scaled by 1 / (cos inner - cos outer), w the
        // matching offset; omni lights store (0, 0, 0, 1), so no branch (both sides would run).
        vec4 t2 = texelFetch(u_light_data, at + ivec2(2, 0), 0);
        float cone = clamp(dot(-l, t2.xyz) + t2.w, 0.0, 1.0);
        att *= cone * cone * (3.0 - 2.0 * cone);
#endif
#ifdef LOCAL_SHADOWS
        // x 1 for omni, z first shadow tile (-1 none), w bias
        vec4 ts = texelFetch(u_light_data, at + ivec2(3, 0), 0);
        if (ts.z >= 0.0 && receive_shadow) att *= local_shadow(ts.z, ts.w, -to_l, p, n, ts.x > 0.5);
#endif
        if (i < count && r2 < 1.0 && att > 0.0)
            sum += brdf(n, v, l, t1.rgb * att, t1.w, diffuse_color, f0, rough, st);
        ++i;
    } while (i < count);
    return sum;
}
#endif

void main() {
    world_pos = v_world;
    world_normal = normalize(v_normal);
    if (!gl_FrontFacing) world_normal = -world_normal;
    view_dir = normalize(u_camera.xyz - v_world);
    uv = v_uv;
    screen_uv = gl_FragCoord.xy * u_screen.zw;
    instance_color = v_color;
    instance_custom = v_custom;
    instance_id = v_instance;
    time = u_camera.w;
    camera_position = u_camera.xyz;
    albedo = vec3(1.0);
    alpha = 1.0;
    roughness = 0.5;
    metallic = 0.0;
    specular = 0.5;
    emission = vec3(0.0);
    normal_map = vec3(0.5, 0.5, 1.0);
    normal_map_strength = 0.0;
    rim = 0.0;
    rim_tint = 0.5;
    clearcoat = 0.0;
    clearcoat_roughness = 0.5;
    alpha_scissor = 0.0;
    receive_shadow = true;
#ifdef NO_RECEIVE_SHADOW
    receive_shadow = false;
#endif
#ifdef USER_FRAGMENT
    fragment();
#endif
#ifdef DEPTH_ONLY
    if (alpha_scissor > 0.0 && alpha < alpha_scissor) discard;
    frag_color = vec4(1.0);
    return;
#else
    if (alpha_scissor > 0.0) {
        if (alpha < alpha_scissor) discard;
        alpha = 1.0;
    }
    vec3 n = normalize(world_normal);
    if (normal_map_strength > 0.0) {
        // Tangent frame from screen derivatives: no tangent attribute needed.
        vec3 dp1 = dFdx(world_pos), dp2 = dFdy(world_pos);
        vec2 duv1 = dFdx(uv), duv2 = dFdy(uv);
        vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
        vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
        vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
        float invmax = inversesqrt(max(dot(t, t), dot(b, b)) + 1e-20);
        vec3 m = normal_map * 2.0 - 1.0;
        m.xy *= normal_map_strength;
        n = normalize(mat3(t * invmax, b * invmax, n) * m);
    }
    vec3 v = view_dir;
    float dist = length(u_camera.xyz - world_pos);
    vec3 color;
#ifdef UNSHADED
    color = albedo + emission;
#else
    float rough = clamp(roughness, 0.03, 1.0);
    vec3 diffuse_color = albedo * (1.0 - metallic);
    vec3 f0 = mix(vec3(0.04 * specular * 2.0), albedo, metallic);
    surface_terms st = surface_for(n, v, rough);
    vec3 ambient = mix(u_ambient.rgb, sky_irradiance(n), u_ambient.w) * u_ambient_params.x;
    color = diffuse_color * ambient;
    // Sky reflection, blurred towards its average by roughness.
    vec3 r = reflect(-v, n);
    vec3 refl = mix(sky_color(r, false), sky_irradiance(r), rough);
    float ndv = clamp(dot(n, v), 0.0, 1.0);  // the powers below need a base of at least 0
    vec3 fres = f0 + (max(vec3(1.0 - rough), f0) - f0) * pow5(1.0 - ndv);
    color += refl * fres * u_ambient_params.y * (1.0 - rough * 0.7);
    if (u_sun_dir.w > 0.5) {
        float sh = shadow_factor(world_pos, n);
        color += brdf(n, v, u_sun_dir.xyz, u_sun_color.rgb * sh, u_sun_color.w, diffuse_color, f0, rough, st);
    }
#ifdef FRAME_FILL_LIGHTS
    // At least one this frame; the count is the same on every pixel.
    int fill = 0;
    do {
        color +=
            brdf(n, v, u_fill_dir[fill].xyz, u_fill_color[fill].rgb, u_fill_color[fill].w, diffuse_color, f0, rough, st);
        ++fill;
    } while (fill < min(int(u_counts.x), 4));
#endif
#ifdef FRAME_GRID_LIGHTS
    color += grid_lights(world_pos, n, v, diffuse_color, f0, rough, st);
#endif
    if (clearcoat > 0.0) {
        // The lacquer reflects a little at every angle and much at grazing ones, sharply.
        float cr = clamp(clearcoat_roughness, 0.03, 1.0);
        float cf = (0.04 + 0.96 * pow5(1.0 - ndv)) * clearcoat;
        vec3 coat = mix(sky_color(r, false), sky_irradiance(r), cr) * u_ambient_params.y;
        color = color * (1.0 - cf) + coat * cf;
        if (u_sun_dir.w > 0.5)
            color += brdf(n, v, u_sun_dir.xyz, u_sun_color.rgb * shadow_factor(world_pos, n), u_sun_color.w * clearcoat,
                          vec3(0.0), vec3(0.04), cr, surface_for(n, v, cr));
    }
    if (rim > 0.0) {
        float g2 = (1.0 - ndv) * (1.0 - ndv);
        float rim_amount = g2 * g2 * rim;
        color += mix(vec3(1.0), albedo, rim_tint) * rim_amount * (ambient + u_sun_color.rgb * 0.25);
    }
    color += emission;
#endif
#ifndef NO_FOG
    float fog = fog_amount(world_pos, dist);
#ifdef BLEND_ADD
    color *= 1.0 - fog;
#else
    color = mix(color, u_fog_color.rgb, fog);
#endif
#endif
#ifdef FRAME_TONEMAP
    color = agx_tonemap(color * u_post.x);
#endif
#ifdef OPAQUE_ALPHA
    alpha = 1.0;  // the sky goes behind by this alpha
#endif
    frag_color = vec4(color, alpha);
#endif
}
