// The warm-up at load in the whole game: once it is done, the figures play brings later (each
// enemy model of chapters 1 and 2 as a fight makes them, passers-by, street people and cars)
// come into view without a program being built or a picture uploaded in that frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/app/application.hpp"
#include "engine/io/user_data.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene3d/node_3d.hpp"
#include "game/figur/figur_look.hpp"
#include "game/figur/menschen.hpp"
#include "game/gegner/gegner.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/geschichte/aufwaermen.hpp"
#include "game/haupt_szene.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/unterwegs/fahrzeug.hpp"
#include "game/welt/park_plan.hpp"
#include "game/welt/passant_modelle.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// "figuren/suzie.fbx" -> "suzie"
std::string modell_name(const std::string& datei) {
    const size_t a = datei.rfind('/') + 1;
    return datei.substr(a, datei.rfind('.') - a);
}

}  // namespace

TEST(aufwaermen_bild, after_it_the_later_figures_build_and_upload_nothing) {
    temp_folder daten;
    engine::user_data::set_folder_override(daten.path);
    spiel::lauf().zuruecksetzen();
    spiel::karriere::daten_verwerfen();

    engine::application app;
    app.on_build = [&](engine::scene_tree& tree) { spiel::haupt_szene_bauen(tree.root()); };
    enum class schritt { laden, zeigen, fertig } stand = schritt::laden;
    size_t programme = 0;
    uint64_t bilder = 0;
    int gezeigt_bild = -1, figuren = 0;
    spiel::passant_modelle passanten;
    app.on_render = [&] {
        auto& tree = app.tree();
        auto* r = app.scene_renderer();
        auto& w = app.win();
        r->render(w.drawable_width(), w.drawable_height());
        const int f = int(tree.frame_count());
        auto* warm = tree.root()->get_node_as<spiel::aufwaermen>(spiel::aufwaermen::NAME);
        if (stand == schritt::laden && warm && warm->fertig()) {
            programme = r->program_count();
            bilder = engine::texture::whole_uploads();
            // In a row before the camera, the way play makes each of them.
            const engine::view_params v = r->current_view();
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
                auto g = spiel::gegner::machen();
                g->modell = modell_name(d);
                g->wartet_bis = 0.5f;
                g->set_position(ort());
                tree.root()->add_child(std::move(g));
            }
            for (int k = 0; k < int(passanten.dateien().size()); ++k)
                if (auto p = passanten.machen(uint32_t(k))) {
                    spiel::figur_look::veredeln(p.get(), true);
                    p->set_position(ort());
                    tree.root()->add_child(std::move(p));
                }
            for (int k = 0; k < int(spiel::menschen::LISTE.size()); ++k)
                if (auto p = spiel::menschen::bauen(k)) {
                    p->set_position(ort());
                    tree.root()->add_child(std::move(p));
                }
            for (const auto& a : spiel::park_plan::AUTOS) {
                auto c = std::make_unique<spiel::fahrzeug>("Testwagen");
                c->modell_pfad = std::string("fahrzeuge/") + a.datei;
                c->lack = {0.3f, 0.4f, 0.7f, 1.f};
                c->set_position(ort() + vor * 4.f);
                tree.root()->add_child(std::move(c));
            }
            figuren = i;
            stand = schritt::zeigen;
            gezeigt_bild = f;
        } else if (stand == schritt::zeigen && f >= gezeigt_bild + 3) {
            EXPECT_EQ(r->program_count(), programme) << "a figure built a program in its first frames";
            EXPECT_EQ(engine::texture::whole_uploads(), bilder) << "a figure uploaded a picture in its first frames";
            EXPECT_GT(r->stats().visible_items, figuren) << "the figures stand in view";
            stand = schritt::fertig;
            SDL_Event ende{};
            ende.type = SDL_QUIT;
            SDL_PushEvent(&ende);
        }
        app.hud()->render(float(f) / 60.f);
    };
    engine::application_options o;
    o.window.width = 320;
    o.window.height = 180;
    o.window.vsync = false;
    o.max_frames = 2000;  // a deadline only: the run ends once the figures were seen
    ASSERT_EQ(app.run(o), 0);
    EXPECT_EQ(stand, schritt::fertig) << "the warm-up never finished";

    spiel::karriere::daten_verwerfen();
    spiel::lauf().zuruecksetzen();
    engine::user_data::set_folder_override({});
}
