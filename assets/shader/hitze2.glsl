// Heat over a fire barrel: an upright sheet, turned about the up axis to the camera, through
// which the picture behind it wavers upwards; strongest low in the middle, gone at the edges.
void vertex() {
    vec3 mitte = model_matrix[3].xyz;
    vec3 zur = camera_position - mitte;
    zur.y = 0.0;
    float l = length(zur);
    vec3 blick = l > 0.001 ? zur / l : vec3(0.0, 0.0, 1.0);
    vec3 rechts = vec3(blick.z, 0.0, -blick.x);
    world_pos = mitte + rechts * local_pos.x + vec3(0.0, local_pos.y, 0.0);
    world_normal = blick;
    world_set = true;
}

void fragment() {
    vec2 q = uv * 2.0 - 1.0;
    float seiten = clamp(1.0 - q.x * q.x, 0.0, 1.0);
    float hoehe = clamp(1.0 - abs(q.y), 0.0, 1.0);
    float staerke = seiten * hoehe;
    float w1 = sin(uv.y * 38.0 + time * 7.0 + uv.x * 5.0);
    float w2 = sin(uv.y * 21.0 + time * 4.3 - uv.x * 9.0);
    vec2 versatz = vec2(w1 * 0.6 + w2 * 0.4, (w2 - w1) * 0.3) * 0.006 * staerke;
    vec3 hinten = texture(u_screen_texture, screen_uv + versatz).rgb;
    albedo = vec3(0.0);
    emission = hinten * (1.0 + 0.04 * staerke);
    alpha = staerke;
}
