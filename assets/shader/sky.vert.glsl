// Sky vertex stage: a dome around the camera at infinity (every vertex on the far plane), with
// the gradient worked out per vertex, so a pixel only interpolates it: on the software rasteriser
// the per-pixel gradient cost a third of the sky pass. The gradient changes with the ray's height
// alone, so each ring is one colour; the rings lie densest at the horizon, where the curve bends
// hardest. Between rings the interpolated gradient stays within 0.004 of the exact one for curves
// from 0.05 to 1; the straight edges between 16 segments add at most 0.003 (the horizon itself is
// exact). The renderer sets SKY_SEGMENTS and SKY_RINGS and draws 12 * SKY_SEGMENTS * (SKY_RINGS - 1)
// vertices.
out vec3 v_ray;
out vec3 v_color;
uniform vec4 u_background;  // rgb flat colour, w 1 for the sky

const float SKY_RING_Y[SKY_RINGS] =
    float[](0.0, 1e-6, 3.26e-6, 9.63e-6, 2.62e-5, 6.64e-5, 1.58e-4, 3.58e-4, 7.7e-4, 1.59e-3, 3.17e-3, 6.09e-3, 0.0114,
            0.0206, 0.0364, 0.0628, 0.106, 0.174, 0.28, 0.432, 0.582, 0.715, 0.825, 0.911, 0.969, 0.997, 1.0);

void main() {
    // Two triangles per quad; quads by band, then segment, then the upper or lower half.
    const int CORNER_SEGMENT[6] = int[](0, 1, 1, 0, 1, 0);
    const int CORNER_RING[6] = int[](0, 0, 1, 0, 1, 1);
    int quad = gl_VertexID / 6, corner = gl_VertexID - quad * 6;
    int band = quad % (SKY_RINGS - 1);
    quad /= SKY_RINGS - 1;
    int segment = quad % SKY_SEGMENTS + CORNER_SEGMENT[corner];
    float y = SKY_RING_Y[band + CORNER_RING[corner]];
    if (quad >= SKY_SEGMENTS) y = -y;
    float a = float(segment) * (6.28318531 / float(SKY_SEGMENTS));
    float r = sqrt(max(1.0 - y * y, 0.0));
    vec3 d = vec3(r * cos(a), y, r * sin(a));
    vec3 c = u_background.w > 0.5 ? sky_color(d, false) : u_background.rgb;
    v_color = mix(c, u_fog_color.rgb, u_fog.z * u_fog.w);
    v_ray = d;
    gl_Position = (u_view_projection * vec4(d, 0.0)).xyww;
}
