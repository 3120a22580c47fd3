/*
 * Builds the rows of houses round each block and what depends on them. A block is split into four
 * strips, a strip may be cut by a passage, and each remaining span is filled with houses from end
 * to end. The finished list is then read for the instance data, the roof tanks and the holograms,
 * which rely on houses standing on height 0, so that a house's size in y is also its roof height.
 * The generator is passed by reference through all of this, so one draw more or less changes
 * everything drawn from it later.
 */
#include "game/welt/haeuser_bau.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/io/asset_lookup.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/shader_files.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/render/texture.hpp"
#include "game/welt/bild_pack.hpp"
#include "game/welt/raster.hpp"
#include "game/welt/schlichter_stoff.hpp"
#include "game/welt/viertel_tabellen.hpp"

namespace spiel {

namespace {

constexpr float H = 32.f;         // half the block side
constexpr float INNEN = 20.f;     // half the courtyard
// Halfway between courtyard and block edge: (20 + 32) / 2, the middle of a strip 12 m deep.
constexpr float STREIFEN = 26.f;  // strip centre off the block centre

int viertel_bei(glm::vec2 p) { return viertel_tabellen::viertel_von({p.x, 0.f, p.y}); }

std::shared_ptr<engine::texture> bild(const std::string& datei) {
    auto pfad = engine::asset_lookup::find("texturen/" + datei);
    return pfad ? engine::texture::load(pfad->string(), {.repeat = true}) : nullptr;
}

engine::image pixel(const std::string& datei) {
    auto pfad = engine::asset_lookup::find("texturen/" + datei);
    return pfad ? engine::image::load(pfad->string()) : engine::image{};
}

// One batch for the whole city: the block stays at its default, the side at -1 and the visibility
// range at 0, which sets no limit.
block_stapel stadtweit(const char* name, std::shared_ptr<engine::mesh> gitter, std::shared_ptr<engine::material> stoff,
                       std::vector<engine::instance_data> instanzen, bool schatten) {
    block_stapel s;
    s.name = name;
    s.auftrag = {.familie = name, .gitter = std::move(gitter), .stoff = std::move(stoff), .schatten = schatten};
    s.instanzen = std::move(instanzen);
    return s;
}

}  // namespace

// The north and south rows run the full 64 m and own the corners; west and east fill only the 40 m
// between them, so no two rows overlap. Callers rely on the order, as south is recognised by its
// place in the array.
std::array<block_seite, 4> haeuser_bau::seiten(glm::vec2 m) {
    return {{
        {"nord", {m.x, m.y - STREIFEN}, m.x - H, m.x + H, true},
        {"sued", {m.x, m.y + STREIFEN}, m.x - H, m.x + H, true},
        {"west", {m.x - STREIFEN, m.y}, m.y - INNEN, m.y + INNEN, false},
        {"ost", {m.x + STREIFEN, m.y}, m.y - INNEN, m.y + INNEN, false},
    }};
}

void haeuser_bau::block_bauen(const block_plan& b, engine::pcg32& z, std::vector<haus>& haeuser) {
    const bool gasse_fest = b.art == block_art::hof || (b.index.x == 0 && b.index.z == 0);
    const float p = viertel_bei(b.mitte) == 2 ? 0.75f : 0.3f;
    int i = 0;
    for (const auto& s : seiten(b.mitte)) {
        const bool sued = i++ == 1;
        const float achse = s.laengs_x ? b.mitte.x : b.mitte.y;
        float l_von = s.von, l_bis = s.von;  // no gap: the whole span is the first part
        // The fixed passage sits in the middle of the south side and uses no draws.
        if (sued && gasse_fest) {
            l_von = achse - GASSE_HEIM;
            l_bis = achse + GASSE_HEIM;
        } else if (z.randf() < p) {
            // The passage is 5 m wide with its middle at least 10 m from either end, so both parts
            // keep at least 7.5 m. On a side from -20 to 20 the extreme is a gap from -12.5 to
            // -7.5.
            const float m = z.randf_range(s.von + 10.f, s.bis - 10.f);
            l_von = m - 2.5f;
            l_bis = m + 2.5f;
        }
        // Without a passage l_von and l_bis both equal s.von: this call is skipped and the one
        // below builds the whole span.
        if (l_von > s.von) reihe_bauen(s, s.von, l_von, b.zentrum, z, haeuser);
        const float rest = l_bis > s.von ? l_bis : s.von;
        if (s.bis > rest) reihe_bauen(s, rest, s.bis, b.zentrum, z, haeuser);
    }
}

// Lays houses side by side from von to bis. The profile's widths must be above 0, or the loop
// would not advance.
void haeuser_bau::reihe_bauen(const block_seite& s, float von, float bis, bool zentrum, engine::pcg32& z,
                              std::vector<haus>& haeuser) {
    // The strip's own district: a west row may lie in another district than its block.
    const haus_profil& pr = PROFILE[size_t(viertel_bei(s.streifen))];
    float t = von;
    while (bis - t > 0.5f) {
        float breite = z.randf_range(pr.breite_von, pr.breite_bis);
        // If what is left after this house would be too narrow for another, or the house would
        // reach past the end, it takes exactly the remaining width. So the last house can be wider
        // or narrower than its profile says. The 0.5 m in the loop condition absorbs rounding.
        if (bis - (t + breite) < REST_MIN) breite = bis - t;
        const int etagen = zentrum ? z.randi_range(4, 5) : z.randi_range(pr.etagen_von, pr.etagen_bis);
        int art = pr.art;
        if (zentrum) {
            art = 0;
        } else if (z.randf() < 0.3f) {
            art = UMFAERBEN[z.next_u32() % 4];
        }
        // Comes after the random change of kind, so it holds for drawn kinds as well as the
        // district's own. Houses of the centre have kind 0 and never get here with 3.
        if (art == 3 && etagen < 8) art = 1;
        const float hoehe = float(etagen) * ETAGE + 0.8f;
        const float tiefe = TIEFE - z.randf_range(0.f, 1.5f);
        haus h;
        if (s.laengs_x) {
            // The seam is taken off the size but not off the step t, so neighbours stay NAHT
            // apart, half of it at each end of a house.
            h.mitte = {t + breite * 0.5f, hoehe * 0.5f, s.streifen.y};
            h.groesse = {breite - NAHT, hoehe, tiefe};
        } else {
            h.mitte = {s.streifen.x, hoehe * 0.5f, t + breite * 0.5f};
            h.groesse = {tiefe, hoehe, breite - NAHT};
        }
        const glm::vec3 basis = BACKSTEIN[z.next_u32() % 6];
        const float a = z.randf_range(-0.08f, 0.08f);
        // Positive a mixes towards white, negative a darkens by the same formula: a channel of 0.5
        // ends between 0.46 and 0.54.
        h.farbe = basis + (glm::vec3(1.f) - basis) * a;
        h.art = art;
        haeuser.push_back(h);
        t += breite;
    }
}

engine::instance_data haeuser_bau::instanz(const haus& h, float u) {
    glm::mat4 m = glm::translate(glm::mat4(1.f), h.mitte);
    m = glm::scale(m, h.groesse);
    // Packs two values into alpha: the kind is the whole part of alpha times 4, u the fraction.
    // Kind 2 with u = 0.5 gives 2.4995 / 4, about 0.625. The 0.999 keeps u = 1 from spilling into
    // the next kind, and the kind must stay within 0 to 3 for alpha to stay below 1.
    return engine::instance_data::from(m, glm::vec4(h.farbe, (float(h.art) + u * 0.999f) / 4.f));
}

std::vector<glm::vec3> haeuser_bau::tanks(const std::vector<haus>& haeuser, engine::pcg32& z) {
    std::vector<glm::vec3> punkte;
    for (const auto& h : haeuser) {
        // Low houses are passed over before any draw; a taller one uses one draw, or three when it
        // gets a tank.
        if (h.groesse.y < 9.f) continue;
        if (z.randf() > 0.3f) continue;
        // At most a quarter of the house's size off its middle, so the point stays on the roof:
        // 2.5 m on a house 10 m wide.
        const float dx = z.randf_range(-0.25f, 0.25f) * h.groesse.x;
        const float dz = z.randf_range(-0.25f, 0.25f) * h.groesse.z;
        punkte.push_back({h.mitte.x + dx, h.groesse.y, h.mitte.z + dz});
    }
    return punkte;
}

std::vector<haeuser_bau::hologramm> haeuser_bau::hologramme(const std::vector<haus>& haeuser, engine::pcg32& z) {
    static constexpr std::array<glm::vec3, 4> RICHTUNG = {{{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}}};
    static constexpr std::array<glm::vec3, 4> FARBE = {
        {{1.0f, 0.25f, 0.7f}, {0.2f, 0.8f, 1.0f}, {0.6f, 0.3f, 1.0f}, {1.0f, 0.6f, 0.2f}}};
    std::vector<hologramm> aus;
    for (const auto& h : haeuser) {
        if (h.groesse.y < 14.f) continue;
        const float chance = viertel_tabellen::viertel_von(h.mitte) == 0 ? 0.22f : 0.05f;
        if (z.randf() > chance) continue;
        const glm::vec3 n = RICHTUNG[z.next_u32() % 4];
        // The dot product picks the size along the chosen axis: for n = (-1, 0, 0) and a house 12
        // m long in x it gives 6, and the picture hangs 0.6 m in front of that wall.
        const float halb = 0.5f * glm::dot(glm::abs(n), h.groesse);
        hologramm g;
        g.ort = h.mitte + n * (halb + 0.6f);
        // The picture is 11 m high, so its top ends 1.5 m below the roof. On the lowest house
        // allowed, 14 m, its lower edge is still 1.5 m above the ground.
        g.ort.y = h.groesse.y - 7.f;
        g.gier = std::atan2(n.x, n.z);
        const glm::vec3 f = FARBE[z.next_u32() % 4];
        const float u = z.randf();
        glm::mat4 m = glm::translate(glm::mat4(1.f), g.ort);
        m = glm::rotate(m, g.gier, {0.f, 1.f, 0.f});
        // The custom data holds the random u first and then the colour, while the instance colour
        // stays white.
        g.daten = engine::instance_data::from(m, glm::vec4(1.f), glm::vec4(u, f));
        aus.push_back(g);
    }
    return aus;
}

// Every picture is optional: its uniform is set only when the file is found, and the hat_ switches
// tell the shader what it may use. At stufe 0 the second group of pictures and the dirt are still
// loaded, but their switches are off.
std::shared_ptr<engine::shader_material> haeuser_bau::fassade(int stufe) {
    auto m = std::make_shared<engine::shader_material>();
    m->name = "stadt_haus";
    m->opaque_order = -1;  // the houses hide most of what stands behind them
    m->set_code(engine::shader_files::get("stadt_haus.glsl"));
    const engine::image backstein = pixel("backstein_diff.jpg"), putz = pixel("putz_diff.jpg"),
                        blech = pixel("blech_diff.jpg");
    const engine::image wand = bild_pack::helligkeiten(&backstein, &putz, &blech);
    // Filled as soon as one of the three pictures exists, while hat_textur depends on the brick
    // picture alone.
    if (!wand.empty()) m->set("wand_hell", engine::texture::from_image(wand, {.repeat = true}));
    if (!backstein.empty()) {
        m->set("hat_textur", true);
        if (auto n = bild("backstein_nor.jpg")) m->set("backstein_nor", n);
    }
    if (auto t = bild("graffiti_atlas.png")) {
        m->set("graffiti_tex", t);
        m->set("hat_graffiti", true);
    }
    // Plaster decides for the whole group: without its colour picture none of the pairs below is
    // looked for, even if their files exist.
    if (!putz.empty()) {
        // Plaster and sheet metal read their colour from the packed brightness above.
        const std::pair<const char*, const char*> PAARE[] = {
            {"putz", "putz"}, {"blech", "blech"}, {"roll", "rollladen"}, {"stein2", "backstein2"}};
        for (const auto& [uni, datei] : PAARE) {
            const bool farbe = std::string(uni) == "roll" || std::string(uni) == "stein2";
            if (farbe)
                if (auto t = bild(std::string(datei) + "_diff.jpg")) m->set(std::string(uni) + "_tex", t);
            // The uniform takes its name from the first entry and the file from the second, as in
            // roll_nor from rollladen_nor.jpg.
            if (auto t = bild(std::string(datei) + "_nor.jpg")) m->set(std::string(uni) + "_nor", t);
        }
        m->set("hat_p2", stufe > 0);
    }
    if (auto t = bild("dreck.png")) {
        m->set("dreck_tex", t);
        m->set("hat_dreck", stufe > 0);
    }
    return m;
}

// The offsets are the middles of parts stacked on the roof point: stilts from 0 to 1.4 m, barrel
// from 1.4 to 3.6 m, lid from 3.6 to 4.5 m. A changed height must move the parts above it too.
std::vector<block_stapel> haeuser_bau::tank_stapel(const std::vector<glm::vec3>& punkte) {
    std::vector<engine::instance_data> stelzen, fass, dach;
    for (const auto& p : punkte) {
        stelzen.push_back(engine::instance_data::from(glm::translate(glm::mat4(1.f), p + glm::vec3(0.f, 0.7f, 0.f))));
        fass.push_back(engine::instance_data::from(glm::translate(glm::mat4(1.f), p + glm::vec3(0.f, 2.5f, 0.f))));
        dach.push_back(engine::instance_data::from(glm::translate(glm::mat4(1.f), p + glm::vec3(0.f, 4.05f, 0.f))));
    }
    auto holz = schlichter_stoff({0.32f, 0.22f, 0.15f}, 0.f, 0.9f);
    std::vector<block_stapel> aus;
    aus.push_back(stadtweit("TankStelzen", engine::primitives::box({2.0f, 1.4f, 2.0f}),
                            schlichter_stoff({0.12f, 0.12f, 0.13f}, 0.f, 0.8f), std::move(stelzen), true));
    aus.push_back(stadtweit("TankFass",
                            engine::primitives::cylinder(
                                {.top_radius = 1.25f, .bottom_radius = 1.25f, .height = 2.2f, .radial_segments = 12}),
                            holz, std::move(fass), true));
    aus.push_back(stadtweit("TankDach",
                            engine::primitives::cylinder(
                                {.top_radius = 0.05f, .bottom_radius = 1.4f, .height = 0.9f, .radial_segments = 12}),
                            schlichter_stoff({0.2f, 0.21f, 0.22f}, 0.5f, 0.6f), std::move(dach), true));
    return aus;
}

block_stapel haeuser_bau::hologramm_stapel(const std::vector<hologramm>& bilder) {
    auto m = std::make_shared<engine::shader_material>();
    m->name = "hologramm";
    m->set_code(engine::shader_files::get("hologramm.glsl"));
    m->mode.unshaded = true;
    // Added light gives the same sum in any order, so overlapping pictures need no sorting, and
    // without depth writes none of them cuts out another.
    m->mode.blend = engine::blend_mode::add;
    m->mode.depth_write = false;
    m->mode.cull_off = true;
    m->mode.shadows = false;
    std::vector<engine::instance_data> d;
    for (const auto& b : bilder) d.push_back(b.daten);
    auto s = stadtweit("Hologramme", engine::primitives::quad({9.f, 11.f}), m, std::move(d), false);
    // Set on the finished batch, because stadtweit leaves range and margin at 0.
    s.auftrag.sicht = 400.f;
    s.auftrag.rand = 2000.f;
    return s;
}

}  // namespace spiel
