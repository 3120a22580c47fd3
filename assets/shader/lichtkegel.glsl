// The pool of light on the ground under a lamp: a warm soft disc, brighter at night and on wet
// streets. Added over the ground; `farbe` and `staerke` let the floodlights reuse it.
uniform vec3 farbe = vec3(1.0, 0.72, 0.42);
uniform float staerke = 1.0;
uniform float nacht = 1.0;
uniform float regen = 0.0;
uniform float blitz = 0.0;
uniform bool einfach = false;

void fragment() {
    vec2 q = uv * 2.0 - 1.0;
    float r = length(q);
    float f = clamp(1.0 - r, 0.0, 1.0);
    f = f * f * (einfach ? 1.0 : (0.75 + 0.25 * f));
    float k = staerke * (0.25 + 0.75 * nacht) * (0.55 + 0.45 * regen);
    albedo = vec3(0.0);
    emission = farbe * f * 0.55 * k;
    alpha = 1.0;
}
