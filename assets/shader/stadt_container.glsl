// A freight container: its paint colour `farbe`, corrugated walls, darker door end and frame,
// grime towards the bottom and a glossier coat in the rain.
uniform vec3 farbe = vec3(0.5);
uniform float regen = 0.0;

void fragment() {
    vec3 n = normalize(world_normal);
    float a = abs(n.x) > 0.5 ? world_pos.z : world_pos.x;
    float welle = 0.85 + 0.15 * sin(a * 20.0);
    float unten = fract(world_pos.y / 2.59);
    vec3 c = farbe * welle;
    // Frame rails along the top and bottom of each box.
    if (unten < 0.05 || unten > 0.95) c *= 0.5;
    c *= 0.75 + 0.25 * smoothstep(0.0, 0.5, unten);
    if (n.y > 0.5) c = farbe * 0.6;
    c *= 1.0 - 0.3 * regen;
    albedo = c;
    roughness = mix(0.7, 0.35, regen);
    metallic = 0.3;
}
