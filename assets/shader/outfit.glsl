// The heroine's shirt in an outfit colour: the shirt's own texture gives the shading of its
// folds and print, the outfit colour the hue; a shine above 0 makes it glow (neon).
uniform sampler2D tex;
uniform vec3 farbe = vec3(0.5, 0.5, 0.5);
uniform float glanz = 0.0;

void fragment() {
    vec3 t = texture(tex, uv).rgb;
    float hell = dot(t, vec3(0.299, 0.587, 0.114));
    albedo = clamp(farbe * mix(0.55, 1.25, hell), 0.0, 1.0);
    roughness = 0.85;
    specular = 0.3;
    float kante = pow(1.0 - clamp(abs(dot(normalize(world_normal), view_dir)), 0.0, 1.0), 2.0);
    emission = farbe * glanz * (0.12 + 0.5 * kante);
}
