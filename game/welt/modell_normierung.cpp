/*
 * Measures vehicle models in a chosen node's space and finds their lamps, wheels, light bar and
 * body material by parts of their names. The box supplies the length for scaling, and a direction
 * gives the turn that brings the front to +z. The searches walk the node tree below the model and
 * return plain pointers into it, valid only while the model lives.
 */
#include "game/welt/modell_normierung.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include "engine/render/mesh.hpp"
#include "engine/scene3d/mesh_instance.hpp"

namespace spiel {

namespace {

std::string klein(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
bool hat(std::string_view s, std::string_view teil) { return s.find(teil) != std::string_view::npos; }

// Depth-first, parents before children, in the file's order.
engine::node_3d* erster(const engine::node& n, const std::function<bool(const engine::node_3d&)>& passt) {
    for (const auto& c : n.children()) {
        if (auto* c3 = c->as_node_3d(); c3 && passt(*c3)) return c3;
        if (auto* t = erster(*c, passt)) return t;
    }
    return nullptr;
}

}  // namespace

engine::aabb modell_normierung::box_in(const engine::node_3d& teil, const engine::node_3d& bezug) {
    std::vector<engine::mesh_instance*> meshes;
    // The part can be a mesh itself, so it is added beside those found below it.
    if (auto* selbst = dynamic_cast<const engine::mesh_instance*>(&teil))
        meshes.push_back(const_cast<engine::mesh_instance*>(selbst));
    teil.find_children_of_type<engine::mesh_instance>(meshes);
    // Taking each mesh to world space and back through this inverse gives a box along the axes of
    // bezug, however the model is placed. Without meshes the box stays as constructed.
    const glm::mat4 zu_bezug = glm::inverse(bezug.global_transform());
    engine::aabb out;
    for (auto* m : meshes)
        if (m->get_mesh()) out.expand(m->get_mesh()->bounds().transformed(zu_bezug * m->global_transform()));
    return out;
}

engine::node_3d* modell_normierung::front_knoten(const engine::node_3d& modell) {
    return erster(
        modell, [](const engine::node_3d& n) { return hat(n.name(), "Headlights") && !hat(klein(n.name()), "glass"); });
}

// For a front at +x, atan2(1, 0) is a quarter turn, and its negative about y brings +x to +z.
float modell_normierung::front_drehung(const glm::vec3& d) { return -std::atan2(d.x, d.z); }

float modell_normierung::laengen_faktor(float ziel, const engine::aabb& box) {
    // The floor of 0.01 avoids dividing by zero for a flat or empty box. A target of 4.5 on a
    // length of 2.25 gives 2.
    return ziel / std::max(box.size().z, 0.01f);
}

std::vector<engine::node_3d*> modell_normierung::raeder(const engine::node_3d& modell) {
    std::vector<engine::node_3d*> out;
    std::function<void(const engine::node&, bool)> gehen = [&](const engine::node& n, bool unter_rad) {
        for (const auto& c : n.children()) {
            const std::string k = klein(c->name());
            auto* c3 = c->as_node_3d();
            if (!unter_rad && c3 && hat(c->name(), "Wheel") && !hat(k, "steering")) out.push_back(c3);
            // Below any name containing "wheel" nothing more is collected, so a rim or tyre inside
            // a wheel is not counted as another one. This also shuts out the parts of a steering
            // wheel.
            gehen(*c, unter_rad || hat(k, "wheel"));
        }
    };
    gehen(modell, false);
    return out;
}

modell_normierung::lampen_art modell_normierung::lampe(std::string_view mesh_name) {
    const std::string k = klein(mesh_name);
    // Glass is tested first because a name such as "Headlights_Glass" would otherwise count as a
    // lamp.
    if (hat(k, "glass")) return lampen_art::keine;
    if (hat(k, "brakelight")) return lampen_art::bremse;
    if (hat(k, "headlights")) return lampen_art::licht;
    return lampen_art::keine;
}

engine::node_3d* modell_normierung::lichtleiste(const engine::node_3d& modell) {
    return erster(modell, [](const engine::node_3d& n) { return n.name().ends_with("Lightbar"); });
}

bool modell_normierung::ist_bodymat(std::string_view material_name) { return hat(klein(material_name), "bodymat"); }

}  // namespace spiel
