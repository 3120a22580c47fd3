/*
 * Furnishes the five story courtyards, each under a node of its own below the city node and
 * centred on its entry in STORY_BLOECKE. The yard nodes are never moved, so the builders add the
 * yard centre to each position themselves. Fittings draw their common meshes and materials from
 * one shared set. Random placement comes from z_, which the yards use one after the other, so
 * their order is part of the layout. Fire lights are collected in `feuer`, and hitze_flimmern
 * takes such a list to put heat haze above the flames.
 */
#include "game/welt/hof_bau.hpp"

#include "game/welt/schlichter_stoff.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/animation.hpp"
#include "engine/anim/animation_library.hpp"
#include "engine/anim/animation_player.hpp"
#include "engine/anim/model_importer.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/shader_files.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/label_3d.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/scene3d/multimesh_instance.hpp"
#include "engine/scene3d/omni_light.hpp"
#include "engine/scene3d/spot_light.hpp"
#include "game/figur/figur_look.hpp"
#include "game/welt/hafen_bau.hpp"
#include "game/welt/material_liste.hpp"
#include "game/welt/raster.hpp"

namespace spiel {

namespace {

constexpr float PI = 3.14159265f;
constexpr float ZWEI_PI = 6.2831853f;

using stoff_ptr = std::shared_ptr<engine::standard_material>;
using mesh_ptr = std::shared_ptr<engine::mesh>;

stoff_ptr leuchten(const char* name, glm::vec3 albedo, glm::vec3 glut, float energie) {
    auto m = benannter_stoff(name, albedo, 1.f, 0.f);
    m->emission = glut;
    m->emission_energy = energie;
    return m;
}

// The courtyards' materials and the meshes several fittings share, made once: fittings sharing
// mesh and material are one instanced draw.
struct hof_teile {
    stoff_ptr hof_stahl = benannter_stoff("hof_stahl", {0.13f, 0.22f, 0.16f}, 0.6f, 0.5f);
    stoff_ptr hof_rost = benannter_stoff("hof_rost", {0.32f, 0.18f, 0.1f}, 0.9f, 0.3f);
    stoff_ptr palette = benannter_stoff("hof_palette", {0.55f, 0.42f, 0.28f}, 0.95f, 0.f);
    stoff_ptr ring_boden = benannter_stoff("ring_boden", {0.32f, 0.12f, 0.1f}, 0.8f, 0.f);
    stoff_ptr ring_metall = benannter_stoff("ring_metall", {0.7f, 0.7f, 0.72f}, 0.3f, 0.9f);
    stoff_ptr seil = benannter_stoff("ring_seil", {0.85f, 0.1f, 0.1f}, 0.6f, 0.f);
    stoff_ptr gummi = benannter_stoff("ring_gummi", {0.08f, 0.08f, 0.08f}, 0.9f, 0.f);
    stoff_ptr pier_stahl = benannter_stoff("pier_stahl", {0.22f, 0.24f, 0.26f}, 0.45f, 0.8f);
    stoff_ptr pier_rost = benannter_stoff("pier_rost", {0.3f, 0.17f, 0.1f}, 0.9f, 0.f);
    stoff_ptr kiste = benannter_stoff("pier_kiste", {0.5f, 0.37f, 0.22f}, 0.9f, 0.f);
    stoff_ptr fabrik_rost = benannter_stoff("fabrik_rost", {0.36f, 0.17f, 0.08f}, 0.9f, 0.4f);
    stoff_ptr fabrik_stahl = benannter_stoff("fabrik_stahl", {0.2f, 0.21f, 0.22f}, 0.55f, 0.8f);
    stoff_ptr normal = std::make_shared<engine::standard_material>();
    stoff_ptr glut = leuchten("hof_glut", {1.f, 0.5f, 0.1f}, {1.f, 0.45f, 0.1f}, 4.f);
    stoff_ptr birne = leuchten("ring_birne", {1.f, 0.85f, 0.5f}, {1.f, 0.75f, 0.4f}, 5.f);
    mesh_ptr fass = engine::primitives::cylinder(
        {.top_radius = 0.3f, .bottom_radius = 0.3f, .height = 0.9f, .radial_segments = 10});
    mesh_ptr glut_ball =
        engine::primitives::sphere({.radius = 0.25f, .height = 0.3f, .radial_segments = 12, .rings = 6});
    // The mesh carries no colour of its own; the warehouse yard gives each container its own
    // shader material.
    mesh_ptr container = engine::primitives::box(hafen_bau::CONTAINER);
    mesh_ptr reifen =
        engine::primitives::torus({.inner_radius = 0.22f, .outer_radius = 0.42f, .rings = 14, .ring_segments = 6});
    mesh_ptr stab = engine::primitives::box({0.06f, 2.4f, 0.06f});
};

// The set is built on the first call and then kept until the program ends. The const covers the
// pointers, not what they point to: changing a material through them would change each fitting
// that uses it, in whichever yard.
const hof_teile& teile() {
    static const hof_teile t;
    return t;
}

// The material is set as an override on the node, so one mesh can be shown with different
// materials, as the barrels are. The parent owns the node; the returned pointer is for further
// settings such as a rotation.
engine::mesh_instance* stueck(engine::node_3d& eltern, const char* name, const mesh_ptr& m, const stoff_ptr& s,
                              const glm::vec3& ort, float gier = 0.f) {
    auto* n = eltern.make_child<engine::mesh_instance>(name);
    n->set_mesh(m);
    n->set_material_override(s);
    n->set_position(ort);
    n->set_yaw(gier);
    return n;
}

// A box that blocks her: mesh and collision box of the same size, centred `mitte_hoch` up.
void sperre(engine::node_3d& eltern, const char* name, const mesh_ptr& m, const std::shared_ptr<engine::material>& s,
            const glm::vec3& groesse, const glm::vec3& fuss, float gier) {
    // `fuss` becomes the centre of the body, and neither the shape nor the mesh child is shifted
    // against it. Callers therefore add half the height: a box 1.3 m high comes in with y = 0.65.
    // Position and yaw are set on the body, and the mesh follows as its child.
    auto* k = eltern.make_child<engine::static_body>(name);
    k->set_collision_layer(engine::LAYER_WORLD);
    k->set_position(fuss);
    k->set_yaw(gier);
    k->add_shape(engine::shape::box(groesse * 0.5f));
    auto* n = k->make_child<engine::mesh_instance>("Mesh");
    n->set_mesh(m);
    n->set_material_override(s);
}

// Chapters count from 1, so valid values are 1 up to the number of story blocks; 0 would wrap to a
// huge index. The block's second coordinate becomes z.
glm::vec3 hof_mitte(int kapitel) {
    const glm::vec2 m = STORY_BLOECKE[size_t(kapitel - 1)];
    return {m.x, 0.f, m.y};
}

}  // namespace

bool hof_bau::figur_da(const char* modell) {
    return engine::asset_lookup::exists(std::string("figuren/") + modell + ".fbx");
}

float hof_bau::feuer_energie(double ms, float x, float u) {
    return 2.2f + float(std::sin(ms * 0.013 + double(x))) * 0.4f + u * 0.5f;
}

// The first yard draws nothing from z_, the other four do. Swapping them, or adding a draw to one,
// changes the random details of those that follow.
void hof_bau::einrichten() {
    hinterhof_einrichten();
    lagerhalle_einrichten();
    ring_einrichten();
    pier_einrichten();
    fabrik_einrichten();
}

namespace {
// A barrel on the ground with its fire light 1.4 m above the foot.
engine::omni_light* feuer_fass(engine::node_3d& eltern, const glm::vec3& fuss, const stoff_ptr& s, float reichweite,
                               bool glut) {
    // The barrel is 0.9 m high and centred at 0.45. The glowing ball spans 0.8 to 1.1 m, so it is
    // partly sunk in the barrel and shows above the rim. The light hangs higher still, outside the
    // barrel.
    const auto& t = teile();
    stueck(eltern, "Feuerfass", t.fass, s, fuss + glm::vec3(0.f, 0.45f, 0.f));
    if (glut) stueck(eltern, "Glut", t.glut_ball, t.glut, fuss + glm::vec3(0.f, 0.95f, 0.f));
    auto* l = eltern.make_child<engine::omni_light>("Feuerlicht");
    l->set_position(fuss + glm::vec3(0.f, 1.4f, 0.f));
    l->set_color(hof_bau::FEUER_FARBE);
    l->set_range(reichweite);
    l->set_energy(2.2f);
    l->set_shadow(false);
    return l;
}
}  // namespace

void hof_bau::hinterhof_einrichten() {
    const glm::vec3 m = hof_mitte(1);
    const auto& t = teile();
    auto* hof = stadt_.make_child<engine::node_3d>("Hinterhof");
    const glm::vec3 groesse{2.f, 1.3f, 1.2f};
    auto mesh = engine::primitives::box(groesse);
    // Only the third container, at x = -17, passes the test below -16 and is turned a quarter, so
    // that its long side runs along z.
    for (glm::vec3 p : {glm::vec3(-14.f, 0.f, -17.f), glm::vec3(12.f, 0.f, -17.f), glm::vec3(-17.f, 0.f, 6.f)})
        sperre(*hof, "Container", mesh, t.hof_stahl, groesse, m + p + glm::vec3(0.f, 0.65f, 0.f),
               p.x < -16.f ? PI * 0.5f : 0.f);
    for (glm::vec3 p : {glm::vec3(-10.f, 0.f, 10.f), glm::vec3(11.f, 0.f, 8.f)})
        feuer.emplace_back(feuer_fass(*hof, m + p, t.hof_rost, 9.f, true));
}

void hof_bau::lagerhalle_einrichten() {
    // `versatz` is the offset from the yard centre in x and z, `hoch` the number of containers on
    // top of each other.
    struct platz {
        glm::vec2 versatz;
        float gier;
        int hoch;
    };
    static constexpr platz PLAETZE[] = {
        {{-14.f, -14.f}, 0.f, 2},    {{-14.f, -11.f}, 0.f, 1},    {{14.f, -14.f}, 0.f, 2}, {{-16.f, 4.f}, PI * 0.5f, 1},
        {{16.f, 2.f}, PI * 0.5f, 2}, {{16.f, 9.f}, PI * 0.5f, 1}, {{-6.f, -16.f}, 0.f, 1}, {{6.f, -16.5f}, 0.05f, 1},
    };
    const glm::vec3 m = hof_mitte(2);
    const auto& t = teile();
    auto* hof = stadt_.make_child<engine::node_3d>("Lagerhalle");
    for (const auto& p : PLAETZE) {
        for (int e = 0; e < p.hoch; ++e) {
            // Yaw and then colour are drawn for each container, so raising `hoch` by one costs two
            // more draws and shifts what comes later.
            const float gier = p.gier + z_.randf_range(-0.03f, 0.03f);
            auto s = std::make_shared<engine::shader_material>();
            s->name = "stadt_container";
            s->set_code(engine::shader_files::get("stadt_container.glsl"));
            s->set("farbe", hafen_bau::CONTAINER_FARBEN[z_.next_u32() % 5]);
            // 1.295 is half the container height of 2.59, so the levels are centred at 1.295 and
            // 3.885 and rest on each other. The numbers have to follow hafen_bau::CONTAINER, from
            // which mesh and collision box take their size.
            const glm::vec3 ort = m + glm::vec3(p.versatz.x, 1.295f + 2.59f * float(e), p.versatz.y);
            sperre(*hof, "Container", t.container, s, hafen_bau::CONTAINER, ort, gier);
        }
    }
    // Pallets lie in stacks of three: each takes the spot of the lowest of its stack, so none
    // floats above the ground on a spot of its own. The draws stay as they were.
    auto palette = engine::primitives::box({1.2f, 0.15f, 0.8f});
    // Spot and yaw of the current stack, overwritten by its lowest pallet and reused by the two
    // above.
    glm::vec2 unten{0.f};
    float unten_gier = 0.f;
    for (int i = 0; i < 10; ++i) {
        const float winkel = z_.randf() * ZWEI_PI;
        const float abstand = z_.randf_range(11.f, 15.f);
        const float gier = z_.randf() * ZWEI_PI;
        // Pallets 0, 3, 6 and 9 start a stack, which gives three full stacks and a single pallet.
        // Within a stack the centres lie at 0.075, 0.225 and 0.375 m. The three draws above happen
        // for each pallet, even where their values go unused.
        if (i % 3 == 0) {
            unten = {std::cos(winkel) * abstand, std::sin(winkel) * abstand};
            unten_gier = gier;
        }
        stueck(*hof, "Palette", palette, t.palette, m + glm::vec3(unten.x, 0.075f + 0.15f * float(i % 3), unten.y),
               unten_gier);
    }
    auto mast = engine::primitives::cylinder(
        {.top_radius = 0.1f, .bottom_radius = 0.14f, .height = 9.f, .radial_segments = 10});
    for (float x : {-12.f, 12.f}) {
        stueck(*hof, "Mast", mast, t.fabrik_stahl, m + glm::vec3(x, 4.5f, 12.f));
        auto* s = hof->make_child<engine::spot_light>("Flutlicht");
        s->set_position(m + glm::vec3(x, 9.f, 12.f));
        // Each light aims across the middle: the one at x = 12 looks at x = -3.6 and the other at
        // x = 3.6, so the beams cross. The position is set first because the direction is taken
        // from it.
        s->look_at(m + glm::vec3(-0.3f * x, 0.f, -2.f));
        s->set_color({0.85f, 0.92f, 1.f});
        s->set_energy(6.f);
        s->set_range(30.f);
        s->set_spot_angle(40.f);
        s->set_shadow(true);
    }
}

std::vector<zuschauer_platz> hof_bau::zuschauer_plan(glm::vec3 m, engine::pcg32& z, const figur_pruefer& hat) {
    std::vector<zuschauer_platz> out;
    for (int i = 0; i < int(ZUSCHAUER.size()); ++i) {
        // A missing figure leaves its seat empty, and the others keep theirs because the angle
        // depends on i. It makes no draw, however, so the start offsets after it depend on which
        // figures are present.
        if (!hat(ZUSCHAUER[size_t(i)])) continue;
        // Seats lie a seventh of a circle apart, turned by 0.3 rad from the x axis.
        const float w = ZWEI_PI * float(i) / 7.f + 0.3f;
        zuschauer_platz p;
        p.platz = i;
        p.modell = ZUSCHAUER[size_t(i)];
        p.ort = m + glm::vec3(std::cos(w) * ZUSCHAUER_ABSTAND, 0.f, std::sin(w) * ZUSCHAUER_ABSTAND);
        // The model's front is +z; it looks back along the spoke to the ring.
        p.gier = std::atan2(-std::cos(w), -std::sin(w));
        // A start time of up to two seconds keeps figures with similar clips from moving in step.
        p.start = z.randf() * 2.f;
        out.push_back(p);
    }
    return out;
}

void hof_bau::ring_einrichten() {
    const glm::vec3 m = hof_mitte(3);
    const auto& t = teile();
    auto* hof = stadt_.make_child<engine::node_3d>("Ring");
    // Half of the 13 m floor: the posts stand on its corners and the ropes run along its edges.
    const float h = 6.5f;
    stueck(*hof, "Ringboden", engine::primitives::box({13.f, 0.06f, 13.f}), t.ring_boden,
           m + glm::vec3(0.f, 0.03f, 0.f));
    auto pfosten = engine::primitives::cylinder(
        {.top_radius = 0.08f, .bottom_radius = 0.08f, .height = 1.5f, .radial_segments = 10});
    for (float x : {-h, h})
        for (float zz : {-h, h}) stueck(*hof, "Pfosten", pfosten, t.ring_metall, m + glm::vec3(x, 0.75f, zz));
    // Ropes along x on the north and south sides, along z on the east and west.
    auto seil_x = engine::primitives::box({13.f, 0.04f, 0.04f});
    auto seil_z = engine::primitives::box({0.04f, 0.04f, 13.f});
    // Three heights with four ropes each, all below the 1.5 m post tops.
    for (float y : {0.5f, 0.9f, 1.3f}) {
        stueck(*hof, "Seil", seil_x, t.seil, m + glm::vec3(0.f, y, -h));
        stueck(*hof, "Seil", seil_z, t.seil, m + glm::vec3(h, y, 0.f));
        stueck(*hof, "Seil", seil_x, t.seil, m + glm::vec3(0.f, y, h));
        stueck(*hof, "Seil", seil_z, t.seil, m + glm::vec3(-h, y, 0.f));
    }
    // Three sagging chains of bulbs over the ring, one batch.
    const std::pair<glm::vec3, glm::vec3> KETTEN[] = {{{-19.f, 7.f, -19.f}, {19.f, 7.f, 19.f}},
                                                      {{19.f, 7.f, -19.f}, {-19.f, 7.f, 19.f}},
                                                      {{-19.f, 6.5f, 0.f}, {19.f, 6.5f, 0.f}}};
    std::vector<engine::instance_data> birnen;
    for (const auto& [a, b] : KETTEN) {
        for (int j = 0; j < 30; ++j) {
            // Dividing by 29 rather than 30 puts the first and last bulb exactly on the ends of
            // the chain. The sine is zero there and largest in the middle, where a chain hung at 7
            // m sags to about 5.2 m.
            const float f = float(j) / 29.f;
            glm::vec3 p = glm::mix(a, b, f);
            p.y -= std::sin(f * PI) * 1.8f;
            birnen.push_back(engine::instance_data::from(glm::translate(glm::mat4(1.f), p)));
        }
    }
    auto* kette = hof->make_child<engine::multimesh_instance>("Lichterkette");
    // The bulbs were computed relative to the yard centre, so the node carries that offset; adding
    // it to the points too would count it twice.
    kette->set_position(m);
    kette->set_mesh(engine::primitives::sphere({.radius = 0.06f, .height = 0.12f, .radial_segments = 12, .rings = 6}));
    kette->set_material_override(t.birne);
    kette->set_instances(std::move(birnen));
    kette->set_cast_shadow(false);
    auto* warm = hof->make_child<engine::omni_light>("Ringlicht");
    warm->set_position(m + glm::vec3(0.f, 5.5f, 0.f));
    warm->set_color({1.f, 0.7f, 0.4f});
    warm->set_energy(2.5f);
    warm->set_range(18.f);
    for (glm::vec3 p : {glm::vec3(-15.f, 0.f, -15.f), glm::vec3(15.f, 0.f, -13.f), glm::vec3(-16.f, 0.f, 12.f)}) {
        // The pile height is drawn first, then two shifts per tyre, so the number of draws depends
        // on the height. The tyres lie flat, centred at 0.12, 0.36, 0.60 m and so on.
        const int n = z_.randi_range(3, 6);
        for (int j = 0; j < n; ++j) {
            const float dx = z_.randf_range(-0.05f, 0.05f);
            const float dz = z_.randf_range(-0.05f, 0.05f);
            stueck(*hof, "Reifen", t.reifen, t.gummi, m + p + glm::vec3(dx, 0.12f + 0.24f * float(j), dz));
        }
    }
    // These barrels use the default material and have no glowing ball, and their lights reach 8 m
    // instead of 9. They join the same list as the backyard's fires.
    for (glm::vec3 p : {glm::vec3(-10.f, 0.f, -10.f), glm::vec3(10.f, 0.f, 10.f)})
        feuer.emplace_back(feuer_fass(*hof, m + p, t.normal, 8.f, false));

    // The plan is made before the check of figuren_laden, so its draws happen whether or not the
    // models are loaded. Pier and factory, built afterwards from z_, thus look the same in both
    // cases.
    zuschauer = zuschauer_plan(m, z_, hat_figur);
    if (!figuren_laden) return;
    for (const auto& p : zuschauer) {
        // The search result is dereferenced directly, which relies on hat_figur having admitted
        // only models whose file can be found.
        auto proto = engine::model_importer::load(
            engine::asset_lookup::find(std::string("figuren/") + p.modell + ".fbx")->string());
        // A model that cannot be loaded leaves a gap in the ring of spectators; the rest are still
        // built.
        if (!proto) continue;
        auto* f = hof->add_child(proto->instantiate());
        f->set_position(p.ort);
        f->set_yaw(p.gier);
        figur_look::veredeln(f, true);
        // The visibility range is set on mesh instances, so it has to be applied to each one
        // inside the figure.
        std::vector<engine::mesh_instance*> meshes;
        f->find_children_of_type<engine::mesh_instance>(meshes);
        for (auto* mi : meshes) mi->set_visibility_range_end(ZUSCHAUER_SICHT);
        auto* ap = figur_look::bewegungen_laden(f, {});
        if (!ap) continue;
        // The first clip of the idle library is set to loop and started, then moved to the
        // figure's own start time. The seek comes after play so that it acts on the running clip.
        // Without such a clip the figure stands still.
        if (auto lib = ap->get_library("idle"); lib && !lib->names().empty()) {
            const std::string clip = "idle/" + lib->names().front();
            if (auto a = ap->get_animation(clip)) a->set_loop_mode(engine::loop_mode::linear);
            ap->play(clip);
            ap->seek(p.start, true);
        }
        // The callback is optional. It is told of each figure that has an animation player, with
        // or without an idle clip.
        if (melden) melden(ap, f);
    }
}

void hof_bau::pier_einrichten() {
    const glm::vec3 m = hof_mitte(4);
    const auto& t = teile();
    auto* hof = stadt_.make_child<engine::node_3d>("Pier");
    // The door's front lies at z = -19.825 and the frame's at -19.945, so the door stands 12 cm
    // proud and the two faces do not coincide. The frame shows 20 cm on either side and 30 cm
    // above.
    stueck(*hof, "Tuer", engine::primitives::box({2.6f, 3.4f, 0.25f}), t.pier_stahl, m + glm::vec3(0.f, 1.7f, -19.95f));
    stueck(*hof, "Rahmen", engine::primitives::box({3.f, 3.7f, 0.15f}), t.pier_rost,
           m + glm::vec3(0.f, 1.85f, -20.02f));
    auto* s = hof->make_child<engine::spot_light>("Tuerlicht");
    s->set_position(m + glm::vec3(0.f, 4.6f, -19.4f));
    s->look_at(m + glm::vec3(0.f, 0.f, -15.f));
    s->set_color({1.f, 0.85f, 0.6f});
    s->set_energy(5.f);
    s->set_range(12.f);
    s->set_spot_angle(45.f);
    s->set_shadow(false);
    auto kiste = engine::primitives::box({1.2f, 1.2f, 1.2f});
    // The y values are centres of 1.2 m cubes: 0.6 stands on the ground, and the one at 1.8 rests
    // on the first two, midway between them. Each crate draws one small yaw, in list order.
    for (glm::vec3 p : {glm::vec3(-12.f, 0.6f, -15.f), glm::vec3(-10.6f, 0.6f, -15.4f), glm::vec3(-11.3f, 1.8f, -15.2f),
                        glm::vec3(12.f, 0.6f, 13.f), glm::vec3(13.4f, 0.6f, 12.6f)})
        stueck(*hof, "Kiste", kiste, t.kiste, m + p, z_.randf_range(-0.2f, 0.2f));
    // The water positions are world coordinates measured from the quay, so the planes hang under
    // the city node and get no yard centre.
    stadt_.add_child(hafen_bau::wasser(liste_));
}

void hof_bau::fabrik_einrichten() {
    const glm::vec3 m = hof_mitte(5);
    const auto& t = teile();
    auto* hof = stadt_.make_child<engine::node_3d>("Fabrik");
    // Each pair holds the place on the ground and the size. The call adds half the height, so the
    // machine of 3.2 m is centred at 1.6.
    const std::pair<glm::vec3, glm::vec3> MASCHINEN[] = {{{-14.f, 0.f, -12.f}, {5.f, 3.2f, 3.5f}},
                                                         {{13.f, 0.f, -13.f}, {4.f, 4.5f, 4.f}},
                                                         {{-15.f, 0.f, 8.f}, {3.5f, 2.6f, 6.f}},
                                                         {{15.f, 0.f, 6.f}, {3.f, 3.8f, 3.f}}};
    for (const auto& [p, g] : MASCHINEN)
        sperre(*hof, "Maschine", engine::primitives::box(g), t.fabrik_rost, g, m + p + glm::vec3(0.f, g.y * 0.5f, 0.f),
               0.f);
    auto rohr = engine::primitives::cylinder({.top_radius = 0.35f, .bottom_radius = 0.35f, .height = 36.f});
    for (int i = 0; i < 3; ++i) {
        // The three pipes lie above one another at 4, 5.1 and 6.2 m. With a diameter of 0.7 that
        // leaves 0.4 m between them.
        auto* r = stueck(*hof, "Rohr", rohr, t.fabrik_stahl, m + glm::vec3(0.f, 4.f + 1.1f * float(i), -19.2f));
        r->set_rotation({0.f, 0.f, PI * 0.5f});  // lying along x
    }
    auto dach = engine::primitives::box({3.4f, 0.1f, 2.4f});
    // Each cage front has nine bars, 0.4 m apart, from 1.6 m left to 1.6 m right of kx. The bars
    // end at 2.4 m, exactly where the underside of the roof lies, and the roof reaches forward
    // just past them to z = -15.9.
    for (float kx : {-6.f, 0.f, 6.f}) {
        for (int s = 0; s < 9; ++s)
            stueck(*hof, "Gitterstab", t.stab, t.fabrik_stahl, m + glm::vec3(kx - 1.6f + 0.4f * float(s), 1.2f, -16.f));
        stueck(*hof, "Kaefigdach", dach, t.fabrik_stahl, m + glm::vec3(kx, 2.45f, -17.1f));
    }
    for (int i = 0; i < 14; ++i) {
        const float winkel = z_.randf() * ZWEI_PI;
        const float abstand = z_.randf_range(10.f, 17.f);
        // Barrels 0, 5 and 10 lie on their side. Their centre is then one radius up, 0.3 m,
        // instead of half the height, 0.45 m. The material goes by multiples of three
        // independently of this, so barrel 0 is both lying and steel.
        const bool liegt = i % 5 == 0;
        auto* f = stueck(*hof, "Fass", t.fass, i % 3 == 0 ? t.fabrik_stahl : t.fabrik_rost,
                         m + glm::vec3(std::cos(winkel) * abstand, liegt ? 0.3f : 0.45f, std::sin(winkel) * abstand));
        if (liegt) f->set_rotation({0.f, 0.f, PI * 0.5f});
    }
    auto* warn = hof->make_child<engine::omni_light>("Warnlicht");
    warn->set_position(m + glm::vec3(0.f, 6.f, -12.f));
    warn->set_color({1.f, 0.15f, 0.1f});
    warn->set_energy(3.f);
    warn->set_range(24.f);
    auto* schein = hof->make_child<engine::omni_light>("Glutschein");
    schein->set_position(m + glm::vec3(-8.f, 1.5f, 0.f));
    schein->set_color({1.f, 0.55f, 0.2f});
    schein->set_energy(2.5f);
    schein->set_range(14.f);
    auto* l = hof->make_child<engine::label_3d>("Schild");
    l->set_text("NORDSTAHL");
    l->set_font_size(220.f);
    l->set_outline_size(20.f);
    l->set_pixel_size(0.005f);
    l->set_color({0.75f, 0.55f, 0.35f, 1.f});
    // At 9 m the lettering hangs well above the topmost pipe, whose centre is at 6.2 m.
    l->set_position(m + glm::vec3(0.f, 9.f, -19.9f));
}

std::shared_ptr<engine::shader_material> hof_bau::hitze_stoff() {
    auto s = std::make_shared<engine::shader_material>();
    s->name = "hitze2";
    s->set_code(engine::shader_files::get("hitze2.glsl"));
    // The surface shows the picture already on the screen, so lighting and fog are switched off
    // rather than applied a second time. It writes no depth, which keeps it from hiding things
    // drawn after it.
    s->mode.unshaded = true;
    s->mode.blend = engine::blend_mode::mix;
    s->mode.depth_write = false;
    s->mode.shadows = false;
    s->mode.fog = false;
    s->mode.screen_texture = true;
    return s;
}

void hof_bau::hitze_flimmern(engine::node_3d& stadt, const std::vector<engine::ref<engine::omni_light>>& feuer,
                             int stufe) {
    // Below level 1 no haze is made at all, and neither the material nor the mesh is created.
    if (stufe < 1) return;
    auto stoff = hitze_stoff();
    auto quad = engine::primitives::quad({1.1f, 1.8f});
    for (const auto& r : feuer) {
        // The list holds references, not owned lights; one whose light is gone yields null and is
        // passed over.
        auto* l = r.get();
        if (!l) continue;
        auto* n = stadt.make_child<engine::mesh_instance>("Hitze");
        n->set_mesh(quad);
        n->set_material_override(stoff);
        n->set_cast_shadow(false);
        n->set_visibility_range_end(FLIMMERN_SICHT);
        // The fires have to be in place before this runs, since their world position is read once.
        // The light is 1.4 m above the barrel's foot, so the 1.8 m quad is centred at 2.3 m and
        // covers 1.4 to 3.2 m. The value is set as a position under `stadt`, which fits as long as
        // that node is itself unmoved.
        n->set_position(l->global_position() + glm::vec3(0.f, 0.9f, 0.f));
    }
}

}  // namespace spiel
