/*
 * Builds the heroine's subtree from the inside out and then hands it to the scene root. Collision
 * shape, figure and camera are attached before she joins the root, because her start-up looks the
 * figure up by its name, knoten::FIGUR.
 */
#include "game/heldin/heldin_knoten.hpp"

#include <memory>

#include "engine/anim/model_importer.hpp"
#include "engine/core/log.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/physics/collision_shape.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/heldin/spieler.hpp"
#include "game/kampf/zuhause.hpp"

namespace spiel {

namespace {

std::unique_ptr<engine::node_3d> figur_bauen() {
    if (auto pfad = engine::asset_lookup::require("figuren/zahra.fbx")) {
        std::string fehler;
        if (auto proto = engine::model_importer::load(pfad->string(), &fehler)) {
            auto f = proto->instantiate();
            f->set_name(knoten::FIGUR);
            return f;
        }
        // Both a missing file and a failed load end at the capsule figure below; only the failed
        // load is logged here, with the importer's reason.
        engine::log_warn("Zahra: " + fehler);
    }
    auto stoff = std::make_shared<engine::standard_material>();
    stoff->albedo = {0.5f, 0.3f, 0.6f, 1.f};
    stoff->roughness = 0.7f;
    auto f = std::make_unique<engine::node_3d>(knoten::FIGUR);
    auto* koerper = f->make_child<engine::mesh_instance>("Body");
    koerper->set_mesh(engine::primitives::capsule({.radius = 0.28f, .height = 1.7f}, stoff));
    koerper->set_position({0.f, 0.85f, 0.f});
    return f;
}

}  // namespace

spieler* heldin_knoten_einsetzen(engine::node* root) {
    auto s = std::make_unique<spieler>(knoten::SPIELER);
    auto* form = s->make_child<engine::collision_shape>("Form", engine::shape::capsule(0.3f, 1.75f));
    // Raised by half of the 1.75 m height, so her origin lies at her feet.
    form->set_position({0.f, 0.875f, 0.f});
    s->add_child(figur_bauen());
    s->make_child<engine::camera_3d>(knoten::KAMERA);
    s->set_position(zuhause::ZUHAUSE);
    // Taken before the move, which leaves s empty; from then on root owns her.
    auto* roh = s.get();
    root->add_child(std::move(s));
    return roh;
}

}  // namespace spiel
