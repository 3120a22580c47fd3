// The glow cone under a lamp head: faint at the edges seen side-on, strongest near the head.
uniform vec3 farbe = vec3(1.0, 0.75, 0.45);
uniform float nacht = 1.0;
uniform float regen = 0.0;
uniform float blitz = 0.0;
uniform bool einfach = false;

void fragment() {
    float kante = abs(dot(normalize(world_normal), view_dir));
    float oben = clamp(uv.y, 0.0, 1.0);
    float f = kante * kante * (0.2 + 0.8 * (1.0 - oben));
    if (einfach) f *= 0.6;
    albedo = vec3(0.0);
    emission = farbe * f * 0.12 * nacht * (1.0 + 1.5 * regen);
    alpha = 1.0;
}
