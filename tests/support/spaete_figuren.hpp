// The figures play brings only later, stood up in rows before the camera the way play makes
// each of them: one of each enemy model of chapters 1 and 2 (as a fight spawns them), each
// passer-by dressed as the street dresses them, each street person and each car model.
//   const int n = spaete_figuren::aufstellen(tree.root(), renderer.current_view(), passanten);
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/render/view_params.hpp"
#include "game/figur/figur_look.hpp"
#include "game/figur/menschen.hpp"
#include "game/gegner/gegner.hpp"
#include "game/geschichte/aufwaermen.hpp"
#include "game/unterwegs/fahrzeug.hpp"
#include "game/welt/park_plan.hpp"
#include "game/welt/passant_modelle.hpp"

namespace spaete_figuren {

// Returns how many it stood up.
inline int aufstellen(engine::node* root, const engine::view_params& v, spiel::passant_modelle& passanten) {
    const glm::vec3 auge(v.transform[3]), vor = -glm::normalize(glm::vec3(v.transform[2])),
                                          seite = glm::normalize(glm::vec3(v.transform[0]));
    int i = 0;
    auto ort = [&] {
        const float reihe = float(i / 6), spalte = float(i % 6) - 2.5f;
        ++i;
        glm::vec3 p = auge + vor * (6.f + 3.f * reihe) + seite * (1.6f * spalte);
        p.y = 0.f;
        return p;
    };
    std::vector<std::string> dateien = spiel::aufwaermen::gegner_dateien(1);
    for (const auto& d : spiel::aufwaermen::gegner_dateien(2)) dateien.push_back(d);
    for (const auto& d : dateien) {
        // "figuren/suzie.fbx" -> "suzie"
        const size_t a = d.rfind('/') + 1;
        auto g = spiel::gegner::machen();
        g->modell = d.substr(a, d.rfind('.') - a);
        g->wartet_bis = 0.5f;
        g->set_position(ort());
        root->add_child(std::move(g));
    }
    for (int k = 0; k < int(passanten.dateien().size()); ++k)
        if (auto p = passanten.machen(uint32_t(k))) {
            spiel::figur_look::veredeln(p.get(), true);
            p->set_position(ort());
            root->add_child(std::move(p));
        }
    for (int k = 0; k < int(spiel::menschen::LISTE.size()); ++k)
        if (auto p = spiel::menschen::bauen(k)) {
            p->set_position(ort());
            root->add_child(std::move(p));
        }
    for (const auto& a : spiel::park_plan::AUTOS) {
        auto c = std::make_unique<spiel::fahrzeug>("Testwagen");
        c->modell_pfad = std::string("fahrzeuge/") + a.datei;
        c->lack = {0.3f, 0.4f, 0.7f, 1.f};
        c->set_position(ort() + vor * 4.f);
        root->add_child(std::move(c));
    }
    return i;
}

}  // namespace spaete_figuren
