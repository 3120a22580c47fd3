// The defence test ground: the fight test ground with real enemy fighters (clip stand-ins of the
// asset pack's lengths) and a heroine who also writes down her daily-task reports.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/pcg32.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/label.hpp"
#include "game/gegner/gegner.hpp"
#include "tests/game/heldin/angriff_testboden.hpp"

struct verteidigerin : kaempferin {
    std::vector<std::string> aufgaben;  // "id n"
    verteidigerin() {
        aufgabe_melden.connect(
            [this](std::string_view id, int n) { aufgaben.push_back(std::string(id) + " " + std::to_string(n)); });
    }
};

class abwehr_testboden : public angriff_testboden {
protected:
    verteidigerin* v = nullptr;

    void SetUp() override {
        angriff_testboden::SetUp();
        engine::global_random().seed(4711);
    }

    // The heroine at the origin facing +z with all her clips.
    verteidigerin* verteidigerin_bereit() {
        auto h = std::make_unique<verteidigerin>();
        h->make_child<engine::collision_shape>("Form", engine::shape::capsule(0.3f, 1.75f))
            ->set_position({0, 0.875f, 0});
        h->make_child<engine::node_3d>("Figur");
        h->make_child<engine::camera_3d>("Kamera");
        v = tree.root()->add_child(std::move(h));
        for (const auto& z : spiel::spieler::BIBLIOTHEKEN)
            v->anim->add_library(std::string(z.name), clip_bibliothek(pack_laengen().at(std::string(z.name))));
        for (const char* n : {"idle", "run"})
            v->anim->get_animation(std::string(n) + "/mixamo_com")->set_loop_mode(engine::loop_mode::linear);
        tick(2);
        v->figur->set_yaw(0.f);
        v->set_velocity(glm::vec3(0.f));
        return v;
    }
    // A real enemy that stands and waits unless `einstellen` says otherwise.
    spiel::gegner* kerl(glm::vec3 lage, std::string typ = "normal",
                        const std::function<void(spiel::gegner&)>& einstellen = {}) {
        auto g = spiel::gegner::machen();
        g->typ = std::move(typ);
        g->wartet_bis = 1e9f;
        if (einstellen) einstellen(*g);
        g->set_position(lage);
        auto* ap = g->get_node("Figur")->find_child_of_type<engine::animation_player>();
        for (const char* n : {"hit", "tod", "run", "punch"}) ap->add_library(n, clip_bibliothek(pack_laengen().at(n)));
        return tree.root()->add_child(std::move(g));
    }
    void halten(const char* aktion, bool an) { send(engine::action_event(aktion, an)); }
    std::string clip() const { return v->anim->current_animation(); }
    // The popup layers of a kind: "KonterAnzeige" under the scene root.
    std::vector<engine::canvas_layer*> konter_popups() const {
        std::vector<engine::canvas_layer*> aus;
        for (auto& c : tree.root()->children())
            if (auto* l = dynamic_cast<engine::canvas_layer*>(c.get()); l && l->name() == "KonterAnzeige")
                aus.push_back(l);
        return aus;
    }
    static engine::label* text_von(engine::canvas_layer* l) {
        return l ? dynamic_cast<engine::label*>(l->find_child("Text", false)) : nullptr;
    }
    size_t laufende_aufgaben() const {
        size_t n = tree.root()->running_tasks();
        std::vector<engine::node*> alle;
        tree.root()->find_children_of_type(alle);
        for (auto* knoten : alle) n += knoten->running_tasks();
        return n;
    }
};
