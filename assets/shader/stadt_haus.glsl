// The house facades: one shader for every house, driven by the instance colour and the kind in
// the fourth channel (kind + a per-house fraction, over 4). Brick tenements, plaster rows,
// sheet-metal halls and glass towers get their storeys, windows (some lit at night, warm or cool,
// a few flickering screens), a darker plinth, shop fronts in the centre, and wet walls in the rain.
uniform float nacht = 1.0;
uniform float regen = 0.0;
uniform float blitz = 0.0;
uniform bool einfach = false;
uniform bool hat_textur = false;
// The brightness of the brick (r), plaster (g) and sheet-metal (b) pictures: a wall takes one
// lookup at its kind's scale instead of three.
uniform sampler2D wand_hell;
uniform sampler2D backstein_nor;
uniform bool hat_graffiti = false;
uniform sampler2D graffiti_tex;
uniform bool hat_p2 = false;
uniform sampler2D putz_nor;
uniform sampler2D blech_nor;
uniform sampler2D roll_tex;
uniform sampler2D roll_nor;
uniform sampler2D stein2_tex;
uniform sampler2D stein2_nor;
uniform bool hat_dreck = false;
uniform sampler2D dreck_tex;

float haus_hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

void fragment() {
    vec3 n = normalize(world_normal);
    float k4 = instance_color.a * 4.0;
    float art = floor(k4 + 0.001);
    // Per house. Rounded: the colour comes interpolated, a hair different on each triangle, and
    // the hashes below would light one half of a window and not the other.
    float eigen = floor(fract(k4) * 1024.0 + 0.5) / 1024.0;
    vec3 grund = instance_color.rgb;
    float y = world_pos.y;

    // Roofs: dark tar with a little grain.
    if (n.y > 0.5) {
        float g = haus_hash(floor(world_pos.xz * 2.0));
        albedo = vec3(0.07, 0.07, 0.075) * (0.8 + 0.3 * g);
        roughness = mix(0.9, 0.35, regen);
        return;
    }
    if (n.y < -0.5) {
        albedo = vec3(0.05);
        roughness = 1.0;
        return;
    }

    float a = abs(n.x) > 0.5 ? world_pos.z : world_pos.x;  // along the wall
    vec2 wand_uv = vec2(a, y) / 3.2;

    // Wall material by kind: 0 brick, 1 plaster, 2 sheet metal, 3 glass tower.
    vec3 wand = grund;
    if (!einfach) {
        // One lookup at the kind's own scale.
        float mass = art < 0.5 ? 0.8 : (art < 1.5 ? 0.6 : 0.7);
        vec3 hell = texture(wand_hell, wand_uv * mass).rgb;
        if (art < 0.5) {
            if (hat_textur) wand *= 0.45 + 1.1 * hell.r;
        } else if (art < 1.5) {
            wand = mix(grund, vec3(0.55, 0.52, 0.47), 0.55);
            if (hat_p2) wand *= 0.55 + 0.9 * hell.g;
        } else if (art < 2.5) {
            wand = mix(grund, vec3(0.36, 0.38, 0.4), 0.5);
            if (hat_p2) wand *= 0.5 + 1.0 * hell.b;
            else wand *= 0.85 + 0.15 * step(0.5, fract(a * 1.4));
        } else {
            wand = mix(grund * 0.4, vec3(0.1, 0.12, 0.15), 0.7);
        }
    }

    // Storeys and window cells.
    float etage = floor((y - 0.8) / 3.2);
    float in_etage = fract((y - 0.8) / 3.2);
    float spalte_b = art > 2.5 ? 1.6 : (art > 1.5 ? 6.0 : 2.6);
    float spalte = floor(a / spalte_b);
    float in_spalte = fract(a / spalte_b);
    float fb = art > 2.5 ? 0.86 : (art > 1.5 ? 0.7 : 0.46);   // window width share
    float fh = art > 2.5 ? 0.78 : (art > 1.5 ? 0.28 : 0.5);    // window height share
    float fy = art > 1.5 && art < 2.5 ? 0.62 : 0.3;              // window sill share
    bool fenster = etage >= 0.0 && abs(in_spalte - 0.5) < fb * 0.5 && in_etage > fy && in_etage < fy + fh;
    // The ground floor: a darker plinth, shop windows on the towers and tenements.
    bool erdgeschoss = y < 4.0;

    vec3 farbe = wand;
    float rau = 0.85;
    vec3 licht = vec3(0.0);
    vec2 zelle = vec2(spalte, etage) + eigen * 97.0;
    float h = haus_hash(zelle);
    if (erdgeschoss) {
        farbe = wand * 0.55;
        bool laden = art != 2.0 && abs(fract(a / 7.0) - 0.5) < 0.32 && y > 0.5 && y < 3.2;
        if (laden) {
            float hs = haus_hash(vec2(floor(a / 7.0), eigen * 31.0));
            farbe = vec3(0.03);
            rau = 0.1;
            if (hs < 0.45) licht = mix(vec3(1.0, 0.55, 0.3), vec3(0.3, 0.9, 1.0), step(0.25, hs)) * 0.9 * (0.3 + 0.7 * nacht);
            else if (hat_p2 && !einfach) farbe = texture(roll_tex, vec2(a / 7.0, y / 3.2)).rgb * 0.35;
        }
    } else if (fenster) {
        farbe = vec3(0.04, 0.05, 0.06);
        rau = 0.08;
        float an_anteil = mix(0.12, 0.42, nacht);
        if (h < an_anteil) {
            float ton = haus_hash(zelle + 13.1);
            vec3 warm = vec3(1.0, 0.72, 0.42), kalt = vec3(0.62, 0.8, 1.0);
            vec3 c = ton < 0.7 ? warm : kalt;
            float vorhang = 0.55 + 0.45 * haus_hash(zelle + 5.7);
            // A screen flickering in a dark room.
            if (ton > 0.93 && !einfach) c = vec3(0.35, 0.5, 1.0) * (0.6 + 0.4 * sin(time * 7.0 + h * 40.0));
            licht = c * vorhang * (art > 2.5 ? 1.1 : 1.5) * (0.2 + 0.8 * nacht);
        } else {
            // Dark panes mirror a little of the night.
            licht = vec3(0.02, 0.03, 0.05) * nacht;
        }
    } else {
        // Ledges between the storeys.
        if (art < 2.5 && in_etage < 0.06) farbe *= 0.7;
    }

    if (!einfach && hat_graffiti && y < 3.0 && art < 2.5 && eigen > 0.55) {
        vec4 g = texture(graffiti_tex, vec2(a / 6.0 + eigen, 1.0 - y / 3.0));
        farbe = mix(farbe, g.rgb, g.a * 0.8);
    }
    if (!einfach && hat_dreck) {
        float d = texture(dreck_tex, vec2(a, y) / 9.0).r;
        farbe *= mix(1.0, 0.65 + 0.35 * d, clamp(1.0 - y / 12.0, 0.0, 1.0));
    }
    // Rain darkens the walls and makes them glossy.
    farbe *= 1.0 - 0.35 * regen;
    albedo = farbe;
    roughness = mix(rau, rau * 0.45, regen);
    emission = licht;
}
