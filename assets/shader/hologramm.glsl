// A picture hanging in the air before a tall facade: a tinted, scan-lined frame with a slowly
// turning sign inside, flickering a little; its random number picks the sign and the rhythm.
uniform float nacht = 1.0;
uniform float regen = 0.0;
uniform float blitz = 0.0;
uniform bool einfach = false;

void fragment() {
    float u = instance_custom.x;
    vec3 c = instance_custom.yzw;
    vec2 p = uv * 2.0 - 1.0;
    float rahmen = step(0.9, max(abs(p.x), abs(p.y))) * step(max(abs(p.x), abs(p.y)), 0.97);
    float zeilen = einfach ? 1.0 : 0.65 + 0.35 * sin((uv.y * 140.0) + time * 3.0);
    float w = time * (0.4 + u) + u * 6.28;
    vec2 q = vec2(p.x * cos(w) - p.y * 0.2, p.y);
    float zeichen;
    if (u < 0.33) zeichen = step(abs(length(q) - 0.45), 0.08);                 // ring
    else if (u < 0.66) zeichen = step(abs(q.x) + abs(q.y), 0.55) * step(0.35, abs(q.x) + abs(q.y));  // diamond
    else zeichen = step(abs(q.x), 0.12) + step(abs(q.y - 0.2), 0.08) * step(abs(q.x), 0.5);          // cross
    float flimmer = 0.85 + 0.15 * sin(time * 23.0 + u * 50.0);
    float f = (rahmen * 0.9 + clamp(zeichen, 0.0, 1.0) * 0.8 + 0.06) * zeilen * flimmer;
    albedo = vec3(0.0);
    emission = c * f * (0.6 + 1.2 * nacht);
    alpha = 1.0;
}
