// The wound on a character's head: the blood picture inside a soft ragged blot, more opaque
// and darker as the strength grows (0.2 a graze, 0.9 a badly battered head).
uniform sampler2D tex;
uniform float staerke = 0.2;

void fragment() {
    vec4 t = texture(tex, uv);
    vec2 d = uv * 2.0 - 1.0;
    float winkel = atan(d.y, d.x);
    float rand = 0.78 + 0.12 * sin(winkel * 5.0) + 0.07 * sin(winkel * 11.0 + 1.3);
    float fleck = 1.0 - smoothstep(rand * 0.55, rand, length(d));
    albedo = mix(vec3(0.42, 0.03, 0.03), vec3(0.22, 0.0, 0.01), staerke) * mix(vec3(1.0), t.rgb, 0.5);
    alpha = clamp(t.a * fleck * (0.35 + 0.75 * staerke), 0.0, 1.0);
    roughness = mix(0.6, 0.25, staerke);
    specular = 0.5;
}
