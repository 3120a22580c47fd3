// The wound on a character's head: the blood picture, more opaque and darker as the strength
// grows (0.2 a graze, 0.9 a battered head). A soft disc keeps the quad's corners clear even
// when the picture is missing and a plain white texture stands in.
uniform sampler2D tex;
uniform float staerke = 0.2;

void fragment() {
    vec4 bild = texture(tex, uv);
    float scheibe = 1.0 - smoothstep(0.8, 1.0, length(uv * 2.0 - 1.0));
    vec3 blut = mix(vec3(0.55, 0.04, 0.04), vec3(0.32, 0.01, 0.015), staerke);
    albedo = blut * mix(vec3(1.0), bild.rgb * 2.2, 0.5);
    alpha = clamp(bild.a * scheibe * (0.6 + 0.45 * staerke), 0.0, 1.0);
    roughness = mix(0.7, 0.3, staerke);
    specular = 0.4;
}
