// A police chase at night, drawn for real on the offscreen driver at 1280 x 720 to be looked at:
// the city with its traffic, her car driving east with two stars, the pursuit cars behind her
// with their light bars flashing, the stars on the HUD. Saved as verfolgung_nacht.png in the
// build folder (or in VESK_SHOTS).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/app/application.hpp"
#include "engine/core/pcg32.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/io/user_data.hpp"
#include "engine/render/image.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/omni_light.hpp"
#include "engine/ui/label.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/heldin/heldin_knoten.hpp"
#include "game/heldin/spieler.hpp"
#include "game/oberflaeche/fahndungs_anzeige.hpp"
#include "game/oberflaeche/heldin_hud.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/steuerung/steuerung_knoten.hpp"
#include "game/unterwegs/fahndung.hpp"
#include "game/unterwegs/fahrzeug.hpp"
#include "game/unterwegs/unterwegs_knoten.hpp"
#include "tests/game/unterwegs/runden_fahrerin.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

std::filesystem::path bild_ordner() {
    const char* dir = std::getenv("VESK_SHOTS");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(VESK_BUILD_ASSETS).parent_path();
}

float flach(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

TEST(verfolgung_bild, a_police_chase_at_night_with_the_light_bars) {
    if (!engine::asset_lookup::exists(spiel::fahndung::POLIZEI)) GTEST_SKIP() << "asset pack not present";
    temp_folder daten;
    engine::user_data::set_folder_override(daten.path);
    spiel::lauf().zuruecksetzen();
    spiel::karriere::daten_verwerfen();
    spiel::karriere::daten_laden();
    spiel::karriere::daten["liga"] = 2;
    spiel::fahrzeug::fahrten = 10;       // past the driving help
    engine::global_random().seed(3417);  // the same traffic and pursuit every run

    engine::application app;
    spiel::spieler* s = nullptr;
    app.on_build = [&](engine::scene_tree& tree) {
        spiel::steuerung_knoten_einsetzen(tree.root());
        s = spiel::heldin_knoten_einsetzen(tree.root());
        s->make_child<spiel::heldin_hud>();
        // A story director's place holder, so the HUD does not call an empty street a won fight.
        tree.root()->make_child<engine::node>("Runden")->add_to_group(spiel::gruppe::RUNDEN);
        spiel::unterwegs_knoten_einsetzen(tree.root(), {});
    };
    bool gejagt = false, geschossen = false;
    int schuss_frame = -1;
    float abstand = 0.f;
    std::string sterne;
    spiel::fahrzeug* ihrs = nullptr;
    app.on_render = [&] {
        auto& tree = app.tree();
        auto& in = app.input();
        const double dt = 1.0 / 60;
        auto schritt = [&] {
            app.physics().step(dt);
            tree.physics_frame(dt);
            tree.process_frame(dt);
        };
        if (!gejagt) {
            gejagt = true;
            for (int i = 0; i < 10 && !ihrs; ++i) {
                schritt();
                ihrs = tree.first_in_group_as<spiel::fahrzeug>(spiel::fahrzeug::ZAHRAS_AUTO);
            }
            ASSERT_NE(ihrs, nullptr);
            // Off the kerb at home and onto the loop's first leg.
            ihrs->teleport(tests::runden_fahrerin::START);
            ihrs->set_yaw(tests::runden_fahrerin::START_GIER);
            s->teleport(tests::runden_fahrerin::START + glm::vec3(2.f, -0.05f, 0.f));
            schritt();
            in.inject_action("einsteigen", true);
            in.inject_action("einsteigen", false);
            schritt();
            ASSERT_TRUE(ihrs->gefahren());
            auto* f = tree.first_in_group_as<spiel::fahndung>(spiel::fahndung::GRUPPE);
            ASSERT_NE(f, nullptr);
            f->vergehen("Polizeiauto gestohlen!", 2);
            // Round the loop until a pursuit car is close behind her while she drives straight.
            tests::runden_fahrerin fahrerin;
            for (int i = 0; i < 90 * 60; ++i) {
                const glm::vec3 p = ihrs->global_position();
                fahrerin.lenken(in, *ihrs, 13.f);
                // The chase is what the picture is of: no arrest and no losing them on the way.
                f->festnahme = 0.f;
                f->ruhe = 0.f;
                schritt();
                abstand = 1e9f;
                for (auto& r : f->streifen)
                    if (r.get() && glm::dot(r->global_position() - p, ihrs->vorwaerts()) < 0.f)
                        abstand = std::min(abstand, flach(r->global_position(), p));
                if (abstand < 22.f && ihrs->tempo > 6.f && std::abs(fahrerin.diff) < 0.1f) break;
            }
            sterne = f->anzeige_text();
        }
        auto* f = tree.first_in_group_as<spiel::fahndung>(spiel::fahndung::GRUPPE);
        if (!f || !ihrs) return;
        // Ahead of her car and to its side, looking back at her and the pursuit behind her.
        spiel::fahrzeug* streife = nullptr;
        for (auto& r : f->streifen)
            if (r.get() && (!streife || flach(r->global_position(), ihrs->global_position()) <
                                            flach(streife->global_position(), ihrs->global_position())))
                streife = r.get();
        if (streife) {
            auto* cam = dynamic_cast<engine::camera_3d*>(tree.root()->get_node("Bildkamera"));
            if (!cam) {
                cam = tree.root()->make_child<engine::camera_3d>("Bildkamera");
                cam->set_fov(60.f);
            }
            const glm::vec3 sie = ihrs->global_position(), er = streife->global_position();
            const glm::vec3 vorn = ihrs->vorwaerts();
            const glm::vec3 seite{-vorn.z, 0.f, vorn.x};
            cam->set_position(sie + vorn * 9.f - seite * 2.5f + glm::vec3(0.f, 2.6f, 0.f));
            cam->look_at((er + sie) * 0.5f + glm::vec3(0.f, 0.9f, 0.f));
            cam->make_current();
            cam->set_far(260.f);
        }
        const auto f_nr = static_cast<int>(tree.frame_count());
        if (schuss_frame < 0) schuss_frame = f_nr + 3;
        auto& w = app.win();
        app.scene_renderer()->render(w.drawable_width(), w.drawable_height());
        app.hud()->render(static_cast<float>(f_nr) / 60.f);
        if (f_nr == schuss_frame && !geschossen) {
            geschossen = true;
            engine::image b = app.device().read_pixels(0, 0, w.drawable_width(), w.drawable_height());
            EXPECT_TRUE(b.save_png((bild_ordner() / "verfolgung_nacht.png").string()));
        }
    };
    engine::application_options o;
    o.window.width = 1280;
    o.window.height = 720;
    o.window.vsync = false;
    o.max_frames = 8;
    ASSERT_EQ(app.run(o), 0);
    EXPECT_TRUE(geschossen);
    EXPECT_LT(abstand, 22.f) << "no pursuit car came close behind her";
    // Two stars for the stolen car, a third if she rammed a pursuer on the way.
    EXPECT_TRUE(sterne == "★★☆" || sterne == "★★★") << sterne;
    spiel::karriere::daten_verwerfen();
    spiel::lauf().zuruecksetzen();
    spiel::fahrzeug::fahrten = -1;
    engine::user_data::set_folder_override({});
}
