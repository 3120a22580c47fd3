// The city's ground: from the block pitch `raster` and the block side `block` it lays out, per
// block, the courtyard floor, pavements with kerbs, asphalt roads with dashed centre lines and
// zebra crossings at the corners. Beyond the quay the surface is cut away so the water shows.
// Wet streets turn darker and glossier; the simple look drops the grain and the textures.
uniform float raster = 80.0;
uniform float block = 64.0;
uniform float nacht = 1.0;
uniform float regen = 0.0;
uniform float blitz = 0.0;
uniform bool einfach = false;
uniform bool hat_texturen = false;
// Normal picture in rgb, the colour picture's brightness in a: one lookup each.
uniform sampler2D asphalt_pack;
uniform sampler2D gehweg_pack;

float boden_hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

float boden_rauschen(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(boden_hash(i), boden_hash(i + vec2(1.0, 0.0)), f.x),
               mix(boden_hash(i + vec2(0.0, 1.0)), boden_hash(i + vec2(1.0, 1.0)), f.x), f.y);
}

// A missing normal picture reads plain white, which is no normal: keep the surface flat then.
vec3 boden_normal(vec3 n) { return all(greaterThan(n, vec3(0.99))) ? vec3(0.5, 0.5, 1.0) : n; }

void fragment() {
    vec2 w = world_pos.xz;
    // Beyond the quay lies the harbour water, lower down.
    if (w.x > 468.0 || w.y < -468.0) {
        alpha = 0.0;
        alpha_scissor = 0.5;
        return;
    }
    float halb = raster * 0.5;
    vec2 q = mod(w + halb, raster) - halb;      // off the block centre
    vec2 s = halb - abs(q);                     // off the street centre line, per axis
    float gehweg_rand = halb - block * 0.5;     // 8: pavement edge at the block
    float bord = gehweg_rand - 3.2;             // 4.8: kerb towards the road
    bool strasse_x = s.x < bord;                // on a road running along z
    bool strasse_z = s.y < bord;                // on a road running along x
    float korn = einfach ? 0.5 : boden_rauschen(w * 1.7) * 0.6 + boden_rauschen(w * 0.13) * 0.4;

    vec3 farbe;
    float rau;
    if (strasse_x || strasse_z) {
        farbe = vec3(0.075, 0.077, 0.085) * (0.8 + 0.4 * korn);
        rau = 0.88;
        if (hat_texturen && !einfach) {
            // The pictures only modulate the ground's own colours, so their exposure cannot wash
            // out the streets.
            vec4 t = texture(asphalt_pack, w * 0.25);
            farbe *= 0.5 + t.a;
            normal_map = boden_normal(t.rgb);
            normal_map_strength = 0.6;
        }
        float marke = 0.0;
        if (strasse_x != strasse_z) {
            float quer = strasse_x ? s.x : s.y;       // across the road, 0 at its centre
            float laengs = strasse_x ? w.y : w.x;     // along the road
            float neben = strasse_x ? s.y : s.x;      // how far into the crossing street's pavement
            if (neben < gehweg_rand) {
                // Zebra crossing where the pavement of the cross street meets this road.
                float a = strasse_x ? w.x : w.y;
                marke = (neben > bord + 0.4 && neben < gehweg_rand - 0.4 && fract(a * 0.8) < 0.5) ? 1.0 : 0.0;
            } else if (quer < 0.08 && fract(laengs / 6.0) < 0.5) {
                marke = 1.0;  // dashed centre line
            } else if (abs(quer - (bord - 0.35)) < 0.06) {
                marke = 0.6;  // edge line along the kerb
            }
        }
        farbe = mix(farbe, vec3(0.62, 0.6, 0.52) * (0.85 + 0.15 * korn), marke * 0.85);
    } else if (s.x < gehweg_rand || s.y < gehweg_rand) {
        float rand = min(s.x, s.y);
        if (rand < bord + 0.25) {
            farbe = vec3(0.42, 0.41, 0.4);    // kerb stones
            rau = 0.7;
        } else {
            // Pavement slabs of 1.6 m with dark joints.
            vec2 platte = fract(w / 1.6);
            float fuge = step(0.04, platte.x) * step(0.04, platte.y);
            farbe = vec3(0.24, 0.235, 0.225) * (0.7 + 0.3 * fuge) * (0.85 + 0.3 * boden_hash(floor(w / 1.6)));
            rau = 0.75;
            if (hat_texturen && !einfach) {
                vec4 t = texture(gehweg_pack, w * 0.5);
                farbe *= 0.5 + t.a;
                normal_map = boden_normal(t.rgb);
                normal_map_strength = 0.5;
            }
        }
    } else {
        farbe = vec3(0.12, 0.1, 0.085) * (0.8 + 0.4 * korn);  // courtyard and ground under houses
        rau = 0.9;
    }
    // Wet: darker and glossier, with a trace of the flash.
    float nass = clamp(regen, 0.0, 1.0);
    albedo = farbe * (1.0 - 0.45 * nass) + vec3(0.05) * blitz;
    roughness = mix(rau, 0.18, nass);
    specular = 0.5 + 0.3 * nass;
}
