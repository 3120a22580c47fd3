/*
 * Places the harbour in two stages. Block placement consumes a random stream and leaves plain
 * data: shed records, container places sorted into five colour lists, and one wall box per stack.
 * The drawing functions use that data or fixed coordinates, draw no random numbers, and turn them
 * into batches or single nodes. The order of draws in the first stage decides the layout, so
 * adding or dropping a draw there moves whatever is built afterwards from the same stream.
 */
#include "game/welt/hafen_bau.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/static_body.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/shader_files.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "game/welt/laternen.hpp"
#include "game/welt/material_liste.hpp"
#include "game/welt/raster.hpp"
#include "game/welt/schlichter_stoff.hpp"
#include "game/welt/viertel_tabellen.hpp"
#include "game/welt/wahrzeichen_bau.hpp"

namespace spiel {

namespace {

// Whether a container at (x, z) would stand in a landmark (the harbour crane stands in a yard).
bool im_wahrzeichen(float x, float z) {
    // Two unturned rectangles overlap when the centre distance on both axes is below half the sum
    // of their sizes. Only x and z count, so a landmark blocks a slot whatever its height.
    for (const auto& w : viertel_tabellen::WAHRZEICHEN) {
        const glm::vec3 k = wahrzeichen_bau::kollision(w.art);
        if (std::abs(x - w.ort.x) < (hafen_bau::CONTAINER.x + k.x) * 0.5f &&
            std::abs(z - w.ort.z) < (hafen_bau::CONTAINER.z + k.z) * 0.5f)
            return true;
    }
    return false;
}

}  // namespace

void hafen_bau::block_bauen(const block_plan& b, engine::pcg32& z, std::vector<haus>& haeuser,
                            container_listen_t& container, wand_strom& wand) {
    const float cx = b.mitte.x, cz = b.mitte.y;
    const int schuppen = z.randi_range(1, 2);
    float breite_vorher = 0.f;
    for (int i = 0; i < schuppen; ++i) {
        const float breite = z.randf_range(24.f, 34.f);
        const float tiefe = z.randf_range(14.f, 20.f);
        const float hoehe = z.randf_range(7.f, 10.f);
        haus h;
        // A single shed sits in the middle. Two are pushed outwards until their outer walls stand
        // 31 m from the centre: a 24 m shed on the west side gets cx - 19 and spans cx - 31 to cx
        // - 7.
        h.mitte.x = schuppen == 1 ? cx : (i == 0 ? cx - (31.f - breite * 0.5f) : cx + (31.f - breite * 0.5f));
        h.mitte.y = hoehe * 0.5f;
        // The north face lies at cz - 31 whatever the depth, so deeper sheds grow southwards. At
        // 20 m the south face reaches cz - 11, clear of the first container row at cz - 6.
        h.mitte.z = cz - 32.f + tiefe * 0.5f + 1.f;
        // Two wide sheds overlap; set the second's north face back a little so the faces never meet.
        if (i == 1 && breite + breite_vorher > 62.f) h.mitte.z += 0.05f;
        h.groesse = {breite, hoehe, tiefe};
        h.farbe = SCHUPPEN_FARBEN[z.next_u32() % 3];
        h.art = 2;
        haeuser.push_back(h);
        breite_vorher = breite;
    }
    // The yard is a grid of five rows and seven columns, x from cx - 26 to cx + 25 and z from cz -
    // 6 to cz + 22. A step of 8.5 m leaves 2.44 m between the 6.06 m containers of a row.
    for (int reihe = 0; reihe < 5; ++reihe) {
        for (int spalte = 0; spalte < 7; ++spalte) {
            const float x = cx - 26.f + 8.5f * float(spalte), sz = cz - 6.f + 7.f * float(reihe);
            // About a quarter of the slots stay empty. Such a slot costs one draw, so this test
            // has to remain the first one in the loop.
            if (z.randf() < 0.25f) continue;
            const int n = z.randi_range(1, HOECHSTENS);
            const float gier = z.randf_range(-0.03f, 0.03f);
            // The stack is collected here first and reaches the colour lists after the landmark
            // test, because by then its draws have been made.
            std::vector<std::pair<size_t, container_platz>> stapel;
            // The containers of a stack share one yaw, while colour and a small shift along z are
            // drawn for each. Level 0 is centred at half a container height, 1.295 m, and level 1
            // at 3.885 m.
            for (int e = 0; e < n; ++e) {
                container_platz p{gier,
                                  {x, CONTAINER.y * 0.5f + CONTAINER.y * float(e), sz + z.randf_range(-0.2f, 0.2f)}};
                stapel.emplace_back(size_t(z.next_u32() % 5), p);
            }
            // A slot inside a landmark stays empty, its draws made all the same.
            if (im_wahrzeichen(x, sz)) continue;
            for (const auto& [liste, p] : stapel) container[liste].push_back(p);
            const float h = CONTAINER.y * float(n);
            // One box stands for the whole stack, without the yaw and the shifts. Three containers
            // give a box 7.77 m high, centred at 3.885 m.
            wand.aufzeichnen({CONTAINER.x, h, CONTAINER.z}, {x, h * 0.5f, sz});
        }
    }
}

std::vector<glm::vec3> hafen_bau::flut_orte() {
    std::vector<glm::vec3> o;
    // East and north points alternate in the list, so even indices lie on the east quay. Along the
    // east quay z runs from -20 to -438, along the north quay x runs from 30 to 448.
    for (int i = 0; i < 12; ++i) {
        o.push_back({463.f, 0.f, -20.f - 38.f * float(i)});
        o.push_back({30.f + 38.f * float(i), 0.f, -463.f});
    }
    return o;
}

void hafen_bau::container_zeichnen(const container_listen_t& container, std::vector<block_stapel>& stapel) {
    for (size_t i = 0; i < container.size(); ++i) {
        // The colour is a parameter of the material, so each colour list needs a material and a
        // batch family of its own.
        auto m = std::make_shared<engine::shader_material>();
        m->name = "stadt_container";
        m->set_code(engine::shader_files::get("stadt_container.glsl"));
        m->set("farbe", CONTAINER_FARBEN[i]);
        // Both vectors are filled in the same loop and belong together by index; an entry left out
        // of one would give later containers a wrong yaw.
        std::vector<glm::vec3> punkte;
        std::vector<float> gieren;
        for (const auto& p : container[i]) {
            punkte.push_back(p.mitte);
            gieren.push_back(p.gier);
        }
        block_stapel_auftrag a{.familie = "Container" + std::to_string(i),
                               .gitter = engine::primitives::box(CONTAINER),
                               .stoff = m,
                               .sicht = 260.f,
                               .schatten = true};
        for (auto& s : block_stapel::bilden(a, punkte, &gieren)) stapel.push_back(std::move(s));
    }
}

void hafen_bau::kai_stapel(const std::vector<glm::vec3>& flut, material_liste& liste,
                           std::vector<block_stapel>& stapel) {
    auto anhaengen = [&](const block_stapel_auftrag& a, const std::vector<glm::vec3>& p) {
        for (auto& s : block_stapel::bilden(a, p)) stapel.push_back(std::move(s));
    };
    std::vector<glm::vec3> poller;
    // Each step adds one bollard to either quay, 87 per side and 10 m apart. The height 0.3 is
    // half of the 0.6 m cylinder, which puts its foot on the ground.
    for (int i = -40; i <= 46; ++i) {
        poller.push_back({466.8f, 0.3f, 10.f * float(i) - 20.f});
        poller.push_back({10.f * float(i) + 20.f, 0.3f, -466.8f});
    }
    anhaengen({"Poller",
               engine::primitives::cylinder(
                   {.top_radius = 0.18f, .bottom_radius = 0.22f, .height = 0.6f, .radial_segments = 8}),
               schlichter_stoff({0.12f, 0.12f, 0.13f}, 0.6f, 0.6f),
               {},
               90.f},
              poller);

    auto fleck = laternen::licht_stoff("lichtkegel");
    fleck->set("farbe", glm::vec3(0.75f, 0.85f, 1.0f));
    fleck->set("staerke", 2.3f);
    auto hof = laternen::licht_stoff("lichthof");
    hof->set("farbe", glm::vec3(0.8f, 0.9f, 1.0f));
    liste.hinzufuegen(fleck);
    liste.hinzufuegen(hof);
    auto kopf = schlichter_stoff({0.9f, 0.95f, 1.0f}, 0.f, 0.5f);
    kopf->emission = {0.85f, 0.92f, 1.0f};
    kopf->emission_energy = 4.f;
    // The four floodlight batches share the ground points in `flut` and differ in their offset:
    // the 15 m mast is raised by half its length, the head sits on its top, and the light patch
    // lies 4 cm above the ground so that it does not coincide with it. Head and halo have the
    // longest range, 600, and so stay visible after mast and patch have dropped out.
    anhaengen({"FlutMast",
               engine::primitives::cylinder(
                   {.top_radius = 0.12f, .bottom_radius = 0.22f, .height = 15.f, .radial_segments = 8}),
               schlichter_stoff({0.3f, 0.3f, 0.28f}, 0.6f, 0.5f),
               {0.f, 7.5f, 0.f},
               400.f},
              flut);
    anhaengen({"FlutKopf", engine::primitives::box({1.6f, 0.4f, 1.0f}), kopf, {0.f, 15.1f, 0.f}, 600.f}, flut);
    anhaengen({"FlutFleck", engine::primitives::plane({34.f, 34.f}), fleck, {0.f, 0.04f, 0.f}, 260.f}, flut);
    anhaengen({"FlutHof", engine::primitives::quad({7.f, 7.f}), hof, {0.f, 14.9f, 0.f}, 600.f}, flut);
}

std::unique_ptr<engine::node_3d> hafen_bau::kai_knoten() {
    auto kai = std::make_unique<engine::node_3d>("Kai");
    auto stein = schlichter_stoff({0.3f, 0.3f, 0.28f}, 0.f, 0.95f);
    struct mauer {
        const char* name;
        glm::vec3 groesse, mitte;
        glm::vec3 sperre_groesse, sperre_mitte;
    };
    // East: z from -598 to 390 visible; its barrier runs on to the ground's edge in the south.
    // North: x from -390 to 838 visible; its barrier runs on to the ground's edge in the west.
    const float ost_von = -598.f, nord_bis = 838.f;
    // The visible walls reach from -2.4 up to 0, flush with the ground, while the barriers stand
    // on it from 0 to 3. Length and centre of a barrier follow from its two ends: in the east -598
    // and 520 give 1118 and -39. Changing an end means changing the visible wall's literal numbers
    // as well.
    const mauer MAUERN[] = {
        {"KaiOst",
         {1.f, 2.4f, 988.f},
         {468.5f, -1.2f, -104.f},
         {1.f, 3.f, SPERRE_ENDE - ost_von},
         {468.5f, 1.5f, (SPERRE_ENDE + ost_von) * 0.5f}},
        {"KaiNord",
         {1228.f, 2.4f, 1.f},
         {224.f, -1.2f, -468.5f},
         {nord_bis + SPERRE_ENDE, 3.f, 1.f},
         {(nord_bis - SPERRE_ENDE) * 0.5f, 1.5f, -468.5f}},
    };
    for (const auto& m : MAUERN) {
        auto* w = kai->make_child<engine::mesh_instance>(m.name);
        w->set_mesh(engine::primitives::box(m.groesse, stein));
        w->set_position(m.mitte);
        auto k = std::make_unique<engine::static_body>(std::string(m.name) + "Sperre");
        k->set_collision_layer(engine::LAYER_WORLD);
        // The body stays at the origin and its shape is moved to the barrier's centre. The shape
        // takes half extents, hence the factor 0.5.
        k->add_shape(engine::shape::box(m.sperre_groesse * 0.5f), glm::translate(glm::mat4(1.f), m.sperre_mitte));
        kai->add_child(std::move(k));
    }
    auto rumpf = schlichter_stoff({0.15f, 0.2f, 0.25f}, 0.f, 0.7f);
    struct teil {
        const char* name;
        glm::vec3 groesse, mitte;
        std::shared_ptr<engine::standard_material> stoff;
    };
    // The parts are stacked by their y ranges: hull -3.5 to 5.5, deckhouse 4.5 to 10.5, bridge
    // 10.5 to 14.5. They are meshes without collision bodies.
    const teil SCHIFF[] = {
        {"Rumpf", {20.f, 9.f, 110.f}, {482.f, 1.0f, -260.f}, rumpf},
        {"Deckshaus", {16.f, 6.f, 18.f}, {482.f, 7.5f, -300.f}, schlichter_stoff({0.35f, 0.2f, 0.12f}, 0.f, 0.9f)},
        {"Bruecke", {10.f, 4.f, 12.f}, {482.f, 12.5f, -300.f}, rumpf},
    };
    for (const auto& t : SCHIFF) {
        auto* m = kai->make_child<engine::mesh_instance>(t.name);
        m->set_mesh(engine::primitives::box(t.groesse, t.stoff));
        m->set_position(t.mitte);
        m->set_visibility_range_end(600.f);
    }
    return kai;
}

std::unique_ptr<engine::node_3d> hafen_bau::wasser(material_liste& liste) {
    auto m = std::make_shared<engine::shader_material>();
    m->name = "wasser";
    m->set_code(engine::shader_files::get("wasser.glsl"));
    liste.hinzufuegen(m);
    auto w = std::make_unique<engine::node_3d>("Wasser");
    auto flaeche = engine::primitives::plane({3000.f, 3000.f});
    // Half of the 3000 m plane is added to KAI, so that the near edge lies exactly on the quay
    // line. At -1.3 the water meets the visible wall between its foot at -2.4 and its top at 0.
    for (glm::vec3 ort : {glm::vec3(KAI + 1500.f, -1.3f, -468.f), glm::vec3(0.f, -1.3f, -KAI - 1500.f)}) {
        auto* n = w->make_child<engine::mesh_instance>("Flaeche");
        n->set_mesh(flaeche);
        n->set_material_override(m);
        n->set_position(ort);
        n->set_cast_shadow(false);
    }
    return w;
}

}  // namespace spiel
