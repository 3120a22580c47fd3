// The standard material as a scene-shader material: its uniforms and its fragment().
uniform vec4 m_albedo;
uniform vec4 m_uv_scale;        // xy scale, zw offset
uniform vec4 m_surface;         // roughness, metallic, specular, normal scale
uniform vec4 m_emission;        // rgb x energy
uniform vec4 m_rim;             // rim, tint, alpha scissor threshold
uniform vec4 m_clearcoat;       // amount, roughness
uniform sampler2D m_albedo_tex;
uniform sampler2D m_normal_tex;

#ifdef STAGE_FRAGMENT
void fragment() {
    vec4 a = m_albedo;
#ifdef MAT_ALBEDO_TEX
    a *= texture(m_albedo_tex, uv);
#endif
#ifdef MAT_INSTANCE_COLOR
    a *= instance_color;
#endif
    albedo = a.rgb;
    alpha = a.a;
    roughness = m_surface.x;
    metallic = m_surface.y;
    specular = m_surface.z;
    emission = m_emission.rgb;
#ifdef MAT_NORMAL_TEX
    normal_map = texture(m_normal_tex, uv).rgb;
    normal_map_strength = m_surface.w;
#endif
#ifdef MAT_RIM
    rim = m_rim.x;
    rim_tint = m_rim.y;
#endif
#ifdef MAT_CLEARCOAT
    clearcoat = m_clearcoat.x;
    clearcoat_roughness = m_clearcoat.y;
#endif
#ifdef MAT_ALPHA_SCISSOR
    alpha_scissor = m_rim.z;
#endif
}
#endif
