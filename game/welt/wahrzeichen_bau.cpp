/*
 * Assembles a landmark as a small node tree: bauen makes the root, picks the shape function by the
 * row's kind and adds a collision body sized by kollision. The shape functions place their parts
 * relative to the root, with y = 0 as the ground, through teil, which owns the mesh setup, or
 * schrift for lettering. Primitives are placed by their centre, so a part's y is its foot plus
 * half its height. Lights made by warnlicht also go into the caller's list.
 */
#include "game/welt/wahrzeichen_bau.hpp"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/collision_layers.hpp"
#include "engine/physics/shape.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/label_3d.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/scene3d/node_3d.hpp"

namespace spiel::wahrzeichen_bau {

namespace {

using material_ptr = std::shared_ptr<engine::standard_material>;
constexpr float GRAD = 3.14159265358979f / 180.f;

material_ptr stoff(glm::vec3 farbe, float rauheit, float metall = 0.f) {
    auto m = std::make_shared<engine::standard_material>();
    m->albedo = glm::vec4(farbe, 1.f);
    m->roughness = rauheit;
    m->metallic = metall;
    return m;
}

// The colour serves as both albedo and emission, so the part keeps its hue whatever light falls on
// it.
material_ptr leuchte(glm::vec3 farbe, float energie) {
    auto m = stoff(farbe, 0.5f);
    m->emission = farbe;
    m->emission_energy = energie;
    return m;
}

// Built once, on the first call of gemeinsam, and kept until the program ends. The parts share
// these material objects, so changing one at run time shows on each landmark that uses it.
struct stoffe {
    material_ptr beton = stoff({0.32f, 0.31f, 0.3f}, 0.95f);
    material_ptr stahl = stoff({0.22f, 0.22f, 0.24f}, 0.5f, 0.8f);
    material_ptr rost = stoff({0.38f, 0.17f, 0.08f}, 0.9f, 0.4f);
    material_ptr warn = leuchte(WARNROT, 6.f);
};

const stoffe& gemeinsam() {
    static const stoffe s;  // shared by all five landmarks
    return s;
}

// The root owns the new node; the returned pointer is for further setup or for the blinker list.
engine::mesh_instance* teil(engine::node_3d* wurzel, std::shared_ptr<engine::mesh> m, const glm::mat4& lage) {
    auto* mi = wurzel->make_child<engine::mesh_instance>();
    mi->set_mesh(std::move(m));
    mi->set_transform(lage);
    mi->set_visibility_range_end(SICHT);
    return mi;
}

glm::mat4 bei(glm::vec3 p) { return glm::translate(glm::mat4(1.f), p); }

engine::mesh_instance* kiste(engine::node_3d* w, glm::vec3 groesse, glm::vec3 p, const material_ptr& m) {
    return teil(w, engine::primitives::box(groesse, m), bei(p));
}

// The bottom radius comes first, and an upper radius near 0 gives a cone. The segment count shapes
// the outline: 12 looks round, 4 makes a pyramid.
std::shared_ptr<engine::mesh> rohr(float unten, float oben, float hoehe, const material_ptr& m, int seiten = 12) {
    return engine::primitives::cylinder(
        {.top_radius = oben, .bottom_radius = unten, .height = hoehe, .radial_segments = seiten, .rings = 1}, m);
}

engine::mesh_instance* saeule(engine::node_3d* w, float r, float hoehe, glm::vec3 p, const material_ptr& m) {
    return teil(w, rohr(r, r, hoehe, m), bei(p));
}

// The list holds plain pointers to nodes owned by the landmark's root, so they must not be used
// after that root is gone.
void warnlicht(engine::node_3d* w, glm::vec3 p, std::vector<engine::node_3d*>& blinker) {
    blinker.push_back(saeule(w, 0.5f, 0.6f, p, gemeinsam().warn));
}

void schrift(engine::node_3d* w, const char* text, float groesse, float rand, glm::vec3 farbe, glm::vec3 p,
             float gier) {
    auto* l = w->make_child<engine::label_3d>();
    l->set_text(text);
    l->set_font_size(groesse);
    l->set_outline_size(rand);
    l->set_pixel_size(0.005f);
    l->set_color({farbe, 1.f});
    l->set_visibility_range_end(SICHT);
    l->set_position(p);
    l->set_yaw(gier);
}

// The shaft stands from 0 to 64, the antenna continues from 64 to 78, and the light sits on its
// tip.
void turm(engine::node_3d* w, std::vector<engine::node_3d*>& blinker) {
    auto schaft = stoff({0.08f, 0.08f, 0.1f}, 0.3f, 0.6f);
    kiste(w, {9, 64, 9}, {0, 32, 0}, schaft);
    auto neon = leuchte({0.95f, 0.3f, 0.95f}, 4.f);
    for (float y : {18.f, 32.f, 46.f, 60.f}) kiste(w, {9.6f, 0.5f, 9.6f}, {0, y, 0}, neon);
    saeule(w, 0.3f, 14.f, {0, 71, 0}, gemeinsam().stahl);
    warnlicht(w, {0, 78.3f, 0}, blinker);
    // One sign for each side: k = 1 gives 90 degrees, position (4.9, 54, 0) and the same angle as
    // yaw, so the sign faces outwards. 4.9 clears the shaft's half width of 4.5 and the neon
    // bands' 4.8.
    for (int k = 0; k < 4; ++k) {
        const float a = float(k) * 90.f * GRAD;
        schrift(w, "VESK", 420, 40, {0.3f, 0.95f, 1.0f}, {std::sin(a) * 4.9f, 54.f, std::cos(a) * 4.9f}, a);
    }
}

// The parts stack without gaps: legs 0 to 30, tank 30 to 39, conical roof 39 to 42. It has no
// warning light, so the list stays unnamed and untouched.
void wasserturm(engine::node_3d* w, std::vector<engine::node_3d*>&) {
    const auto& s = gemeinsam();
    for (float a : {45.f, 135.f, 225.f, 315.f})
        saeule(w, 0.4f, 30.f, {std::cos(a * GRAD) * 4.f, 15.f, std::sin(a * GRAD) * 4.f}, s.rost);
    saeule(w, 6.f, 9.f, {0, 34.5f, 0}, s.rost);
    teil(w, rohr(6.3f, 0.4f, 3.f, s.stahl), bei({0, 40.5f, 0}));
    const glm::vec3 gelb{1.0f, 0.85f, 0.2f};
    // The lettering stands 0.15 outside the tank's radius of 6; closer in, the curved wall could
    // cover it. The second copy is turned by 180 degrees to face the other way.
    schrift(w, "SARAH LEBT", 300, 30, gelb, {0, 34.5f, 6.15f}, 0.f);
    schrift(w, "SARAH LEBT", 300, 30, gelb, {0, 34.5f, -6.15f}, 180.f * GRAD);
}

void kirche(engine::node_3d* w, std::vector<engine::node_3d*>&) {
    auto stein = stoff({0.36f, 0.33f, 0.3f}, 1.0f);
    kiste(w, {8, 30, 8}, {0, 15, 0}, stein);
    kiste(w, {6, 6, 6}, {0, 33, 0}, stein);
    // A broken spire: tilted about its own z, then turned 45 degrees about the vertical.
    glm::mat4 spitze = bei({0.6f, 41.5f, 0});
    spitze = glm::rotate(spitze, 45.f * GRAD, {0, 1, 0});
    spitze = glm::rotate(spitze, 0.12f, {0, 0, 1});
    // Four segments at radius 4.2 give a square base with sides of about 5.9, close to the 6 wide
    // block below. The spire's foot lies at about 35.5, half a metre inside that block, so the
    // tilt opens no gap.
    teil(w, rohr(4.2f, 0.f, 12.f, stoff({0.12f, 0.13f, 0.12f}, 0.8f), 4), spitze);
    auto glut = leuchte({1.0f, 0.55f, 0.2f}, 3.f);
    for (float seite : {1.f, -1.f}) {
        // A flat disc laid on its side by the quarter turn about x. It is 0.3 thick and centred at
        // 4.05, so it runs from 3.9 to 4.2 and stands 0.2 proud of the wall at 4.
        glm::mat4 fenster = glm::rotate(bei({0, 22, 4.05f * seite}), 90.f * GRAD * seite, {1, 0, 0});
        teil(w, rohr(1.8f, 1.8f, 0.3f, glut), fenster);
    }
}

void kran(engine::node_3d* w, std::vector<engine::node_3d*>& blinker) {
    auto gelb = stoff({0.75f, 0.55f, 0.08f}, 0.7f, 0.5f);
    kiste(w, {2.5f, 52, 2.5f}, {0, 26, 0}, gelb);
    // The boom is off centre: 46 long around x = 12, it reaches from -11 to 35, with the
    // counterweight below its short end.
    kiste(w, {46, 2, 2}, {12, 52, 0}, gelb);
    kiste(w, {5, 4, 4}, {-9, 50, 0}, gemeinsam().beton);
    kiste(w, {3.5f, 3, 3}, {0, 54.5f, 0}, stoff({0.15f, 0.15f, 0.17f}, 0.4f, 0.5f));
    // The rope spans 25 to 51, from just inside the top of the load to the underside of the boom.
    // Moving the load means changing both.
    saeule(w, 0.06f, 26.f, {30, 38, 0}, gemeinsam().stahl);
    kiste(w, {6, 2.6f, 2.4f}, {30, 24, 0}, stoff({0.6f, 0.12f, 0.08f}, 0.8f, 0.4f));
    warnlicht(w, {34.5f, 53.4f, 0}, blinker);
    warnlicht(w, {0, 56.4f, 0}, blinker);
}

void mast(engine::node_3d* w, std::vector<engine::node_3d*>& blinker) {
    const auto& s = gemeinsam();
    const glm::vec3 oben{0, 1, 0};
    for (float a : {45.f, 135.f, 225.f, 315.f}) {
        const glm::vec3 aussen{std::cos(a * GRAD), 0, std::sin(a * GRAD)};
        // Turning about (outward x up) tips the leg's top towards the axis.
        glm::mat4 bein = glm::rotate(bei(aussen * 1.75f + glm::vec3(0, 33, 0)), 0.026f, glm::cross(aussen, oben));
        // The leg's centre is 1.75 from the axis. Tilting by 0.026 over the half length of 33.1
        // moves each end by about 0.86, so the foot stands about 2.61 out and the top 0.89.
        teil(w, engine::primitives::box({0.35f, 66.2f, 0.35f}, s.stahl), bein);
    }
    for (float h : {10.f, 24.f, 38.f, 52.f}) {
        // The braces narrow with height along with the legs: 4.2 wide at 10 m, about 1.26 at 52 m.
        const float breite = 4.9f * (1.f - h / 70.f);
        teil(w, engine::primitives::box({breite, 0.25f, breite}, s.stahl),
             glm::rotate(bei({0, h, 0}), 45.f * GRAD, oben));
    }
    for (float y : {24.f, 46.f, 66.5f}) warnlicht(w, {0, y, 0}, blinker);
}

}  // namespace

// One upright box stands in for the whole shape. It covers the crane's tower but not its boom, and
// ends at the underside of the water tower's tank.
glm::vec3 kollision(std::string_view art) {
    if (art == "turm") return {9, 64, 9};
    if (art == "wasserturm") return {9, 30, 9};
    if (art == "kirche") return {8, 30, 8};
    if (art == "kran") return {3, 52, 3};
    if (art == "mast") return {5, 66, 5};
    return {0, 0, 0};
}

// The kind is matched by text here and again in kollision, so a new one needs a branch in both. An
// unknown kind yields a bare root at the row's position, without parts or body.
std::unique_ptr<engine::node_3d> bauen(const wahrzeichen_zeile& w, std::vector<engine::node_3d*>& blinker) {
    auto wurzel = std::make_unique<engine::node_3d>(std::string(w.art));
    wurzel->set_position(w.ort);
    if (w.art == "turm")
        turm(wurzel.get(), blinker);
    else if (w.art == "wasserturm")
        wasserturm(wurzel.get(), blinker);
    else if (w.art == "kirche")
        kirche(wurzel.get(), blinker);
    else if (w.art == "kran")
        kran(wurzel.get(), blinker);
    else if (w.art == "mast")
        mast(wurzel.get(), blinker);

    const glm::vec3 k = kollision(w.art);
    if (k.y > 0) {
        auto koerper = std::make_unique<engine::static_body>("Kollision");
        // The shape takes half sizes and is centred, so it is raised by half its height to rest on
        // the ground: the tower's {9, 64, 9} becomes {4.5, 32, 4.5} at y = 32.
        koerper->add_shape(engine::shape::box(k * 0.5f), bei({0, k.y * 0.5f, 0}));
        koerper->set_collision_layer(engine::LAYER_WORLD);
        wurzel->add_child(std::move(koerper));
    }
    return wurzel;
}

}  // namespace spiel::wahrzeichen_bau
