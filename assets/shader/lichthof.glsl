// The halo round a lamp head: a camera-facing glow square whose light falls off from the middle.
uniform vec3 farbe = vec3(1.0, 0.78, 0.5);
uniform float nacht = 1.0;
uniform float regen = 0.0;
uniform float blitz = 0.0;
uniform bool einfach = false;

void vertex() {
    vec3 mitte = model_matrix[3].xyz;
    float s = length(model_matrix[0].xyz);
    vec3 rechts = vec3(u_inv_view[0][0], u_inv_view[0][1], u_inv_view[0][2]);
    vec3 oben = vec3(u_inv_view[1][0], u_inv_view[1][1], u_inv_view[1][2]);
    world_pos = mitte + (rechts * local_pos.x + oben * local_pos.y) * s;
    world_normal = -vec3(u_inv_view[2][0], u_inv_view[2][1], u_inv_view[2][2]);
    world_set = true;
}

void fragment() {
    float r = length(uv * 2.0 - 1.0);
    float f = clamp(1.0 - r, 0.0, 1.0);
    f = f * f * f;
    // Rain thickens the air round the light.
    albedo = vec3(0.0);
    emission = farbe * f * (0.4 + 0.9 * nacht) * (1.0 + 0.6 * regen);
    alpha = 1.0;
}
