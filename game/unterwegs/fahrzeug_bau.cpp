// The car's look: its model file measured and normalised (front to +z, length, standing on the
// origin), paint, wheels, lamps and light bar; or, without the file, the car built of boxes.
#include <algorithm>
#include <cctype>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/collision_shape.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/scene3d/omni_light.hpp"
#include "engine/scene3d/spot_light.hpp"
#include "game/figur/figur_look.hpp"
#include "game/unterwegs/fahrzeug.hpp"
#include "game/welt/modell_normierung.hpp"

namespace spiel {

namespace {

constexpr glm::vec3 LAMPE_FARBE{1.f, 0xf4 / 255.f, 0xe0 / 255.f};

// Splits 0xRRGGBB into channels from 0 to 1: 0x8c6cff becomes 140/255, 108/255 and 255/255, about
// 0.55, 0.42 and 1.
glm::vec3 hex(uint32_t c) {
    auto kanal = [c](int schub) { return static_cast<float>((c >> schub) & 0xffu) / 255.f; };
    return {kanal(16), kanal(8), kanal(0)};
}

std::shared_ptr<engine::standard_material> stoff(glm::vec3 farbe, float rauheit, float metall = 0.f) {
    auto m = std::make_shared<engine::standard_material>();
    m->albedo = glm::vec4(farbe, 1.f);
    m->roughness = rauheit;
    m->metallic = metall;
    return m;
}

// Used for the switched lamps of a model car and the fixed beams of the box-built one, so both
// light alike. Position and visibility stay with the caller.
void scheinwerfer_stellen(engine::spot_light* l) {
    l->set_rotation({glm::radians(-6.f), glm::radians(180.f), 0.f});
    l->set_range(30.f);
    l->set_spot_angle(28.f);
    l->set_energy(2.0f);
    l->set_color(LAMPE_FARBE);
}

}  // namespace

float fahrzeug::ziel_laenge(const std::string& pfad) {
    // Cuts at the last slash of either kind; without one the whole string is the name.
    // "fahrzeuge/shvan92.glb" leaves "shvan92.glb" and gives 4.8, while "kiri86.glb" is not in the
    // table and falls through to LAENGE, 4.3. The match is exact, including upper and lower case.
    const std::string datei =
        pfad.substr(pfad.find_last_of("/\\") == std::string::npos ? 0 : pfad.find_last_of("/\\") + 1);
    for (const auto& [name, laenge] : LAENGEN)
        if (datei == name) return laenge;
    return LAENGE;
}

engine::aabb fahrzeug::modell_box(const engine::node_3d& teil) const {
    // Measured in the space of karosserie_, the parent of wheel holders and lamps, so the centres
    // found here can be used directly as their local positions.
    return modell_normierung::box_in(teil, *karosserie_);
}

void fahrzeug::huelle_setzen(const glm::vec3& groesse) {
    // groesse holds full edge lengths and the shape takes half of each, so a width of 1.8 goes in
    // as 0.9.
    huelle_form = engine::shape::box(groesse * 0.5f);
    huelle_->set_shape(huelle_form);
}

// Takes over the loaded model and fits it in a fixed order: turn, scale, move, each step measured
// afresh because the one before changed the box. karosserie_ must exist already. Wheels and lamps
// are appended to the car's lists, so this belongs to a single build per car.
void fahrzeug::baue_modell(std::unique_ptr<engine::node_3d> m) {
    modell_ = karosserie_->add_child(std::move(m));
    modell_da_ = true;
    engine::aabb box = modell_box(*modell_);

    // Front: the head lamps point to +z.
    if (auto* vorn = modell_normierung::front_knoten(*modell_)) {
        // The direction from the model's middle to its head lamps tells where the front is. Height
        // is dropped because the turn is about the vertical axis only.
        glm::vec3 d = modell_box(*vorn).center() - box.center();
        d.y = 0.f;
        modell_->rotate_y(modell_normierung::front_drehung(d));
    }
    // Length along the car, measured after the turn: a model lying across would be scaled by
    // its width otherwise.
    box = modell_box(*modell_);
    // Multiplies the scale the model already has, so a scale set in the file is kept.
    modell_->set_scale(modell_->scale() * modell_normierung::laengen_faktor(ziel_laenge(modell_pfad), box));
    box = modell_box(*modell_);
    // Has to follow the scaling, which moves the box as well. A box centred at x 1.1 with its
    // lowest point at y -0.3 shifts the model by -1.1 and +0.3, leaving it centred and standing on
    // y 0.
    modell_->set_position(modell_->position() - glm::vec3(box.center().x, box.min.y, box.center().z));

    std::vector<engine::mesh_instance*> meshes;
    modell_->find_children_of_type<engine::mesh_instance>(meshes);
    // Done while the wheels still hang under modell_, so they get the same draw distance as the
    // body.
    for (auto* mi : meshes) mi->set_visibility_range_end(110.f);
    bodymat_lackieren(lack, true);

    // Wheels: each under a holder at its centre and a spin node, keeping its place.
    for (engine::node_3d* rad : modell_normierung::raeder(*modell_)) {
        const glm::vec3 mitte = modell_box(*rad).center();
        auto* halter = karosserie_->make_child<engine::node_3d>(rad->name() + "_Halter");
        halter->set_position(mitte);
        auto* dreh = halter->make_child<engine::node_3d>(rad->name() + "_Drehung");
        // The world transform is noted before the wheel leaves its parent, because the turn and
        // scale inherited from the model are lost with it. Setting it again below keeps the
        // wheel's place and size. The node itself only changes owner, so the pointer rad stays
        // valid.
        const glm::mat4 welt = rad->global_transform();
        auto eigen = rad->parent()->remove_child(rad);
        dreh->add_child(std::move(eigen));
        rad->set_global_transform(welt);
        // raeder holds the inner spin nodes and vorderraeder the outer holders, so rolling and
        // steering turn different nodes and do not mix their angles. A centre with positive z
        // counts as a front wheel, which relies on the front already pointing to +z.
        raeder.push_back(dreh);
        if (mitte.z > 0.f) vorderraeder.push_back(halter);
    }

    // Lamp materials of this car alone, so its lamps light independently of the others.
    brems_mat = stoff({0.35f, 0.02f, 0.02f}, 0.5f);
    brems_mat->name = "brems_mat";
    brems_mat->emission = {1.0f, 0.05f, 0.03f};
    // At energy 0 the lamps start dark whatever their emission colour.
    brems_mat->emission_energy = 0.f;
    licht_mat = stoff({0.8f, 0.8f, 0.75f}, 0.5f);
    licht_mat->name = "licht_mat";
    licht_mat->emission = {1.0f, 0.93f, 0.8f};
    licht_mat->emission_energy = 0.f;
    meshes.clear();
    modell_->find_children_of_type<engine::mesh_instance>(meshes);
    for (auto* mi : meshes) {
        switch (modell_normierung::lampe(mi->name())) {
        // The override covers the whole mesh, and all brake lamps of the car share this one
        // material, so a change to brems_mat shows on all of them at once.
        case modell_normierung::lampen_art::bremse: mi->set_material_override(brems_mat); break;
        case modell_normierung::lampen_art::licht: mi->set_material_override(licht_mat); break;
        case modell_normierung::lampen_art::keine: break;
        }
    }

    box = modell_box(*modell_);
    const glm::vec3 g = box.size();
    // A little narrower and shorter than the model, with a fixed height: a box 1.8 wide and 4.8
    // long gives a hull of 1.71 by 1.1 by 4.656.
    huelle_setzen({g.x * 0.95f, 1.1f, g.z * 0.97f});

    for (float seite : {1.f, -1.f}) {
        auto* l = karosserie_->make_child<engine::spot_light>(seite > 0 ? "ScheinwerferL" : "ScheinwerferR");
        // The sideways offset grows with the car: 0.55 at a width of 1.7, 0.66 at 2.04. The lamp
        // sits 5 cm ahead of the nose, so the beam starts outside the body.
        l->set_position({seite * 0.55f * g.x / 1.7f, 0.42f * g.y, box.max.z + 0.05f});
        scheinwerfer_stellen(l);
        l->hide();
        scheinwerfer.push_back(l);
    }

    if (auto* bar = modell_normierung::lichtleiste(*modell_)) {
        const glm::vec3 mitte = modell_box(*bar).center();
        const std::pair<glm::vec3, glm::vec3> LICHTER[] = {{{-0.3f, 0.3f, 0.f}, {1.0f, 0.1f, 0.1f}},
                                                           {{0.3f, 0.3f, 0.f}, {0.15f, 0.3f, 1.0f}}};
        for (const auto& [versatz, farbe] : LICHTER) {
            // The name depends on the list still being empty, so the red entry must stay first in
            // LICHTER and the push_back must end each pass.
            auto* l =
                karosserie_->make_child<engine::omni_light>(blaulichter.empty() ? "BlaulichtRot" : "BlaulichtBlau");
            l->set_position(mitte + versatz);
            l->set_color(farbe);
            l->set_range(12.f);
            l->set_energy(0.f);
            blaulichter.push_back(l);
        }
    }
}

// Replaces each matching surface material by a painted copy, because the loaded one may be shared
// with other cars and painting it in place would recolour them too. The copy keeps its name, so
// the next paint job finds it again.
void fahrzeug::bodymat_lackieren(const glm::vec4& farbe, bool beim_bau) {
    if (!karosserie_) return;
    std::vector<engine::mesh_instance*> meshes;
    karosserie_->find_children_of_type<engine::mesh_instance>(meshes);
    for (auto* mi : meshes) {
        const auto& geo = mi->get_mesh();
        if (!geo) continue;
        for (size_t s = 0; s < geo->surface_count(); ++s) {
            auto* alt = dynamic_cast<engine::standard_material*>(mi->active_material(s).get());
            if (!alt || !modell_normierung::ist_bodymat(alt->name)) continue;
            auto kopie = std::make_shared<engine::standard_material>(*alt);
            // While building, an alpha of 0, the default of lack, means no paint was chosen:
            // colour and texture of the file stay and only the clear coat is added. A later
            // repaint applies the colour whatever its alpha.
            if (!beim_bau || farbe.a > 0.f) {
                // Without this the paint would be mixed with the picture of the old finish.
                kopie->albedo_texture.reset();
                kopie->albedo = glm::vec4(glm::vec3(farbe), 1.f);
                kopie->metallic = 0.6f;
                kopie->roughness = 0.35f;
            }
            kopie->clearcoat_enabled = true;
            kopie->clearcoat = 1.0f;
            if (beim_bau) kopie->clearcoat_roughness = 0.12f;
            mi->set_surface_material(s, kopie);
            figur_look::nass_merken(kopie);
        }
    }
}

void fahrzeug::lack_setzen(const glm::vec4& farbe) {
    // Stored even before the car is built, since baue_modell reads lack for the first coat.
    lack = farbe;
    if (!gebaut_) return;
    bodymat_lackieren(farbe, false);
}

// Builds the same holder and spin node layout as baue_modell, so wheel code needs no second case.
// It leaves scheinwerfer and blaulichter empty, and loops over them do nothing for such a car.
void fahrzeug::baue_formen() {
    auto lack_m = stoff(hex(0x23252b), 0.25f, 0.85f);
    lack_m->clearcoat_enabled = true;
    lack_m->clearcoat = 1.0f;
    lack_m->clearcoat_roughness = 0.1f;
    auto glas = stoff({0.05f, 0.07f, 0.1f}, 0.05f, 0.3f);
    auto schwarz = stoff(hex(0x111214), 0.7f);
    auto violett = stoff(hex(0x8c6cff), 0.3f);
    violett->emission = hex(0x8c6cff);
    violett->emission_energy = 1.5f;
    auto weiss = stoff(glm::vec3(1.f), 0.2f);
    weiss->emission = LAMPE_FARBE;
    weiss->emission_energy = 3.0f;
    auto rot = stoff(hex(0xff2a2a), 0.3f);
    rot->emission = hex(0xff2a2a);
    rot->emission_energy = 2.0f;
    auto gummi = stoff(hex(0x151515), 0.9f);
    auto alu = stoff(hex(0xb8bcc4), 0.3f, 1.0f);

    struct teil {
        const char* name;
        glm::vec3 groesse, mitte;
        std::shared_ptr<engine::standard_material> mat;
    };
    // Full sizes and centres, front towards +z. Parts overlap on purpose by small steps: the body
    // ends at z 2.1, while the lamps reach from 2.085 to 2.135 and so stand out of it.
    const teil TEILE[] = {
        {"Rumpf", {1.9f, 0.5f, 4.2f}, {0.f, 0.6f, 0.f}, lack_m},
        {"Haube", {1.86f, 0.18f, 1.3f}, {0.f, 0.92f, 1.35f}, lack_m},
        {"Kofferraum", {1.86f, 0.2f, 0.9f}, {0.f, 0.93f, -1.6f}, lack_m},
        {"Kabine", {1.7f, 0.55f, 2.0f}, {0.f, 1.12f, -0.25f}, glas},
        {"Dach", {1.6f, 0.06f, 1.8f}, {0.f, 1.42f, -0.3f}, lack_m},
        {"Schweller", {1.94f, 0.12f, 3.4f}, {0.f, 0.38f, 0.f}, schwarz},
        {"Neon", {1.96f, 0.03f, 3.0f}, {0.f, 0.66f, 0.f}, violett},
        {"LichtL", {0.45f, 0.08f, 0.05f}, {0.65f, 0.78f, 2.11f}, weiss},
        {"LichtR", {0.45f, 0.08f, 0.05f}, {-0.65f, 0.78f, 2.11f}, weiss},
        {"RuecklichtL", {0.5f, 0.07f, 0.05f}, {0.65f, 0.8f, -2.11f}, rot},
        {"RuecklichtR", {0.5f, 0.07f, 0.05f}, {-0.65f, 0.8f, -2.11f}, rot},
    };
    for (const auto& t : TEILE) {
        auto* m = karosserie_->make_child<engine::mesh_instance>(t.name);
        m->set_mesh(engine::primitives::box(t.groesse, t.mat));
        m->set_position(t.mitte);
    }
    // Its beams are part of its fixed look: always on, not among the switched head lamps.
    for (float seite : {1.f, -1.f}) {
        auto* l = karosserie_->make_child<engine::spot_light>(seite > 0 ? "StrahlL" : "StrahlR");
        l->set_position({seite * 0.6f, 0.8f, 2.15f});
        scheinwerfer_stellen(l);
    }
    // All four wheels share these two meshes. The tyre radius equals the holder height of 0.36
    // below, so the tyres touch y 0, and the rim is 2 cm wider than the tyre so that it shows on
    // both sides.
    auto reifen = engine::primitives::cylinder(
        {.top_radius = 0.36f, .bottom_radius = 0.36f, .height = 0.28f, .radial_segments = 16}, gummi);
    auto felge = engine::primitives::cylinder(
        {.top_radius = 0.22f, .bottom_radius = 0.22f, .height = 0.3f, .radial_segments = 12}, alu);
    for (float x : {0.92f, -0.92f})
        for (float z : {1.35f, -1.35f}) {
            auto* halter = karosserie_->make_child<engine::node_3d>("RadHalter");
            halter->set_position({x, 0.36f, z});
            auto* dreh = halter->make_child<engine::node_3d>("Rad");
            for (const auto& [name, geo] : {std::pair{"Reifen", reifen}, std::pair{"Felge", felge}}) {
                auto* m = dreh->make_child<engine::mesh_instance>(name);
                m->set_mesh(geo);
                // A cylinder stands upright along y; the quarter turn lays it along the axle. It
                // is made on the mesh, which leaves the rotation of the spin node free for
                // rolling.
                m->set_rotation({0.f, 0.f, glm::radians(90.f)});
            }
            raeder.push_back(dreh);
            if (z > 0.f) vorderraeder.push_back(halter);
        }
}

void fahrzeug::schatten_bauen() {
    // The shared contact shadow's material on a quad of the car's size.
    auto geteilt = figur_look::schatten_mesh();
    // Without a shared shadow material the car simply goes without a shadow.
    if (!geteilt || geteilt->surface_count() == 0) return;
    // Hung on the car itself and not on karosserie_, so movements of the bodywork do not tilt it.
    auto* s = make_child<engine::mesh_instance>("AutoSchatten");
    s->set_mesh(engine::primitives::plane({2.6f, 5.4f}, 0, 0, geteilt->surface_material(0)));
    // Raised 3.5 cm so the quad does not lie in the same plane as the ground and flicker.
    s->set_position({0.f, 0.035f, 0.f});
    s->set_cast_shadow(false);
}

}  // namespace spiel
