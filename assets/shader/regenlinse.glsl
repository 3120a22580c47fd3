// Rain on the lens: beads that appear, slide a little and dry, in two sizes, plus a faint grey
// wash. u_params[0].x is the lens strength 0..1; v_uv runs 0..1 over the screen, y downwards.

float zufall(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

vec4 perlen(vec2 uv, float zeilen, float t, float dichte, float saat) {
    float seite = u_resolution.x / max(u_resolution.y, 1.0);
    vec2 p = uv * vec2(zeilen * seite, zeilen);
    vec2 id = floor(p);
    vec2 f = fract(p) - 0.5;
    float h = zufall(id + saat);
    // Light rain leaves most cells dry; even full rain beads only a third of them.
    if (h > dichte) return vec4(0.0);
    float dauer = 2.5 + 3.5 * zufall(id + saat + 3.1);
    float phase = fract(u_time / dauer + h * 7.0);
    vec2 mitte = (vec2(zufall(id + saat + 1.7), zufall(id + saat + 5.3)) - 0.5) * 0.5;
    mitte.y += phase * phase * 0.2;
    float r = mix(0.14, 0.3, zufall(id + saat + 9.1)) * (1.0 - 0.35 * phase);
    vec2 d = (f - mitte) / r;
    d.y /= 1.0 + 0.35 * phase;
    float abstand = length(d);
    if (abstand > 1.0) return vec4(0.0);
    float da = smoothstep(0.0, 0.08, phase) * (1.0 - smoothstep(0.65, 1.0, phase));
    float rand = smoothstep(0.55, 1.0, abstand);
    float glanz = 1.0 - smoothstep(0.0, 0.38, length(d - vec2(-0.32, -0.36)));
    vec3 farbe = mix(vec3(0.62, 0.68, 0.76), vec3(0.03, 0.04, 0.06), rand) + vec3(0.75) * glanz;
    float deckung = (0.14 + 0.42 * rand + 0.5 * glanz) * da;
    return vec4(farbe, deckung * (1.0 - smoothstep(0.9, 1.0, abstand)));
}

void main() {
    float s = clamp(u_params[0].x, 0.0, 1.0);
    vec4 gross = perlen(v_uv, 6.0, u_time, s * 0.3, 0.0);
    vec4 klein = perlen(v_uv + vec2(0.37, 0.11), 14.0, u_time * 1.3, s * 0.22, 17.0);
    vec4 perle = gross.a >= klein.a ? gross : klein;
    float schleier = 0.07 * s;
    vec3 farbe = mix(vec3(0.45, 0.5, 0.58), perle.rgb, perle.a / max(perle.a + schleier, 1e-4));
    frag = vec4(farbe, min(1.0, perle.a + schleier) * v_color.a);
}
