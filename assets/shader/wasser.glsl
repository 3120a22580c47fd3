// The harbour water: near-black, glossy, with slow moving ripples that break up the reflections
// of the quay lights; rain roughens it.
uniform float nacht = 1.0;
uniform float regen = 0.0;
uniform float blitz = 0.0;
uniform bool einfach = false;

void fragment() {
    vec2 p = world_pos.xz;
    float t = time;
    vec3 wn = vec3(0.0, 1.0, 0.0);
    if (!einfach) {
        float w1 = sin(p.x * 0.35 + t * 0.9) + sin(p.y * 0.28 - t * 0.7);
        float w2 = sin((p.x + p.y) * 1.3 + t * 1.7) * 0.5;
        wn = normalize(vec3(0.08 * (w1 + w2) , 1.0, 0.08 * (cos(p.y * 0.31 + t) + w2)));
    }
    albedo = vec3(0.01, 0.018, 0.024);
    roughness = mix(0.06, 0.2, regen);
    metallic = 0.0;
    specular = 0.8;
    normal_map = vec3(wn.x * 0.5 + 0.5, wn.z * 0.5 + 0.5, 1.0);
    normal_map_strength = einfach ? 0.0 : 1.0;
    emission = vec3(0.004, 0.008, 0.012) * (1.0 - nacht * 0.5) + vec3(0.3, 0.35, 0.45) * blitz * 0.1;
}
