// The story director on screen: the chapter banner as chapter 1 opens, and the result card after
// its first fight is won. The frames are saved as runden_banner.png and runden_ergebnis.png in
// the build folder (or in VESK_SHOTS) to be looked at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/application.hpp"
#include "engine/io/user_data.hpp"
#include "engine/platform/clock.hpp"
#include "engine/render/image.hpp"
#include "game/gegner/gegner.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/geschichte/runden.hpp"
#include "game/geschichte/runden_anzeige.hpp"
#include "game/haupt_szene.hpp"
#include "game/heldin/spieler.hpp"
#include "game/oberflaeche/lade_bild.hpp"
#include "game/oberflaeche/menue.hpp"
#include "game/spielstand/karriere.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

std::filesystem::path bild_ordner() {
    const char* dir = std::getenv("VESK_SHOTS");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(VESK_BUILD_ASSETS).parent_path();
}

}  // namespace

TEST(runden_bild, chapter_banner_and_the_card_after_a_fight) {
    temp_folder daten;
    engine::user_data::set_folder_override(daten.path);
    spiel::lauf().zuruecksetzen();
    spiel::karriere::daten_verwerfen();

    engine::application app;
    app.on_build = [&](engine::scene_tree& tree) {
        spiel::haupt_szene_bauen(tree.root());
        // No dialogue scene over the pictures: the banner path is the one shown.
        if (auto* r = tree.root()->get_node_as<spiel::runden>("Runden")) r->szenen_aktiv = false;
    };
    std::string banner_text;
    int banner_frame = -1;
    bool begonnen = false;
    bool gewonnen = false;
    int sieg_frame = -1;
    int64_t banner_ms = -1, sieg_ms = -1;
    bool hingegangen = false;
    app.on_render = [&] {
        auto& tree = app.tree();
        const auto f = static_cast<int>(tree.frame_count());
        auto* r = tree.root()->get_node_as<spiel::runden>("Runden");
        auto* s = tree.first_in_group_as<spiel::spieler>("spieler");
        // Once the loading picture is gone the chapter begins again, so its banner is seen.
        auto* m = tree.root()->get_node_as<spiel::menue>("Menue");
        const bool lade_weg = !m || !m->ladebild() || !m->ladebild()->visible();
        if (r && lade_weg && !begonnen) {
            begonnen = true;
            r->weich_neustarten(false);
        }
        if (r && begonnen && banner_frame < 0 && r->anzeige() && r->anzeige()->banner().starts_with("Kapitel 1 –"))
            banner_frame = f;
        const int64_t jetzt = engine::clock::ms_since_start();
        if (banner_frame >= 0 && banner_ms < 0) banner_ms = jetzt;
        // She walks up after the banner has been read, and the fight is won a second later.
        if (r && s && banner_ms >= 0 && !hingegangen && jetzt - banner_ms >= 3500) {
            hingegangen = true;
            s->teleport(r->ort + glm::vec3(0, 0.1f, 9));
        }
        if (r && hingegangen && jetzt - banner_ms >= 4500 && r->runde == 1 && !r->wartet) {
            for (auto* n : tree.group_members("gegner"))
                if (auto* g = dynamic_cast<spiel::gegner*>(n)) g->leben = 0, g->tot = true;
        }
        if (r && r->wartet && sieg_frame < 0) sieg_frame = f;
        // The shots wait real time, as a player would see them: the banner a second after it
        // came, the card once its fade-in is over. Only those two frames are drawn, since the
        // city at 1280x720 in the software renderer costs a good part of a second a frame.
        if (sieg_frame >= 0 && sieg_ms < 0) sieg_ms = jetzt;
        const bool banner_bild = banner_ms >= 0 && banner_text.empty() && jetzt - banner_ms >= 1000;
        const bool karten_bild = sieg_ms >= 0 && !gewonnen && jetzt - sieg_ms >= 2500;
        if (!banner_bild && !karten_bild) return;
        auto& w = app.win();
        app.scene_renderer()->render(w.drawable_width(), w.drawable_height());
        app.hud()->render(static_cast<float>(f) / 60.f);
        auto schiessen = [&](const char* datei) {
            engine::image b = app.device().read_pixels(0, 0, w.drawable_width(), w.drawable_height());
            EXPECT_TRUE(b.save_png((bild_ordner() / datei).string())) << datei;
        };
        if (banner_bild) {
            schiessen("runden_banner.png");
            if (r) banner_text = r->anzeige()->banner();
        }
        if (karten_bild) {
            schiessen("runden_ergebnis.png");
            gewonnen = true;
            SDL_Event ende{};
            ende.type = SDL_QUIT;
            SDL_PushEvent(&ende);
        }
    };
    engine::application_options o;
    o.window.width = 1280;
    o.window.height = 720;
    o.window.vsync = false;
    o.max_frames = 200000;  // a deadline only: the run ends once the card is taken
    ASSERT_EQ(app.run(o), 0);
    EXPECT_TRUE(banner_text.starts_with("Kapitel 1 – Der Hinterhof")) << banner_text;
    EXPECT_TRUE(gewonnen) << "the first fight was not won in time";

    spiel::karriere::daten_verwerfen();
    spiel::lauf().zuruecksetzen();
    engine::user_data::set_folder_override({});
}
