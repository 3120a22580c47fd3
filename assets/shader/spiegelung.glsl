// The lamp's reflection on the wet street: a streak from the lamp's foot towards the viewer,
// lifted a little above the ground so the depth test keeps it. Only rain makes it show.
uniform vec3 farbe = vec3(1.0, 0.72, 0.42);
uniform float nacht = 1.0;
uniform float regen = 0.0;
uniform float blitz = 0.0;
uniform bool einfach = false;

void vertex() {
    vec3 fuss = model_matrix[3].xyz;
    vec2 zu = camera_position.xz - fuss.xz;
    float l = length(zu);
    vec2 d = l > 0.01 ? zu / l : vec2(0.0, 1.0);
    vec2 quer = vec2(-d.y, d.x);
    float lang = min(8.0, l * 0.8);
    vec2 p = fuss.xz + quer * local_pos.x * 0.9 + d * (local_pos.z + 0.5) * lang;
    world_pos = vec3(p.x, 0.03, p.y);
    world_normal = vec3(0.0, 1.0, 0.0);
    world_set = true;
}

void fragment() {
    float quer = 1.0 - abs(uv.x * 2.0 - 1.0);
    float laengs = 1.0 - uv.y;
    float f = quer * quer * (0.3 + 0.7 * laengs);
    albedo = vec3(0.0);
    emission = farbe * f * (einfach ? 0.0 : 0.7) * nacht * clamp(regen * 1.4, 0.0, 1.0);
    alpha = 1.0;
}
