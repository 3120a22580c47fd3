// The touch controls over the whole game in a phone's landscape window (915 x 412): on foot in
// the first fight, then in her car with the car layout. Saved as touch_kampf.png and
// touch_auto.png in the build folder (or in VESK_SHOTS) to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/application.hpp"
#include "engine/io/user_data.hpp"
#include "engine/render/image.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/geschichte/runden.hpp"
#include "game/haupt_szene.hpp"
#include "game/heldin/spieler.hpp"
#include "game/oberflaeche/lade_bild.hpp"
#include "game/oberflaeche/menue.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/steuerung/steuerung.hpp"
#include "game/steuerung/touch_bedienung.hpp"
#include "game/unterwegs/fahrzeug.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
// Uses VESK_SHOTS whenever it is set, otherwise the parent of the built assets folder. The folder
// is not created here, and a failed save shows up as a failed expectation in schiessen.
std::filesystem::path bild_ordner() {
    const char* dir = std::getenv("VESK_SHOTS");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(VESK_BUILD_ASSETS).parent_path();
}
}  // namespace

TEST(touch_bild, on_foot_in_a_fight_and_in_her_car_on_a_phone_screen) {
    temp_folder daten;
    // The override comes first, so the career data dropped below is loaded again from the empty
    // temporary folder.
    engine::user_data::set_folder_override(daten.path);
    spiel::lauf().zuruecksetzen();
    spiel::karriere::daten_verwerfen();
    spiel::fahrzeug::fahrten = 10;  // past the driving help, so the car layout shows unveiled

    engine::application app;
    app.on_build = [&](engine::scene_tree& tree) {
        spiel::haupt_szene_bauen(tree.root());
        if (auto* r = tree.root()->get_node_as<spiel::runden>("Runden")) r->szenen_aktiv = false;
        if (auto* st = tree.root()->get_node_as<spiel::steuerung>(spiel::knoten::STEUERUNG)) st->setze_touch(true);
    };
    // Frame numbers of the script, -1 until reached. Each step hangs on the one before: with los =
    // 20 the fight picture is taken at 65, the action pressed at 71 and released at 72, and the
    // car picture follows at 102.
    int los = -1, kampf_bild = -1, einstieg = -1;
    bool kampf_gesehen = false, auto_gesehen = false;
    // Runs once per rendered frame: it moves the script on, draws the world and the HUD itself,
    // then takes a picture if one is due.
    app.on_render = [&] {
        auto& tree = app.tree();
        const auto f = static_cast<int>(tree.frame_count());
        auto* r = tree.root()->get_node_as<spiel::runden>("Runden");
        auto* s = tree.first_in_group_as<spiel::spieler>(spiel::gruppe::SPIELER);
        auto* st = tree.root()->get_node_as<spiel::steuerung>(spiel::knoten::STEUERUNG);
        auto* m = tree.root()->get_node_as<spiel::menue>("Menue");
        // A missing menu or loading picture counts as gone, so the script waits only while one is
        // really visible.
        const bool lade_weg = !m || !m->ladebild() || !m->ladebild()->visible();
        // los < 0 lets this happen once; afterwards the start frame is fixed.
        if (r && s && lade_weg && los < 0) {
            los = f;
            r->weich_neustarten(false);
        }
        // Into the yard of the first fight; the enemies come at her.
        if (los >= 0 && f == los + 10) s->teleport(r->ort + glm::vec3(0, 0.1f, 9));
        if (los >= 0 && f == los + 45) kampf_bild = f;
        // Beside her car, then the yellow button's action.
        auto* wagen = tree.first_in_group_as<spiel::fahrzeug>(spiel::fahrzeug::ZAHRAS_AUTO);
        // Two frames after the fight picture, so moving her cannot spoil it.
        if (kampf_bild >= 0 && f == kampf_bild + 2 && wagen && s)
            s->teleport(wagen->global_position() + glm::vec3(1.8f, 0.1f, 0.f));
        if (kampf_bild >= 0 && f == kampf_bild + 6) app.input().inject_action("einsteigen", true);
        // The release comes a frame after the press, so one whole frame sees the action held.
        if (kampf_bild >= 0 && f == kampf_bild + 7) {
            app.input().inject_action("einsteigen", false);
            einstieg = f;
        }
        auto& w = app.win();
        app.scene_renderer()->render(w.drawable_width(), w.drawable_height());
        app.hud()->render(static_cast<float>(f) / 60.f);
        // Reads the frame just drawn, so it has to be called after both render calls.
        auto schiessen = [&](const char* datei) {
            engine::image b = app.device().read_pixels(0, 0, w.drawable_width(), w.drawable_height());
            EXPECT_TRUE(b.save_png((bild_ordner() / datei).string())) << datei;
        };
        // Set earlier in this same callback, so the picture belongs to that very frame. While it
        // is -1 no frame number matches.
        if (f == kampf_bild) {
            schiessen("touch_kampf.png");
            auto* t = st ? st->touch() : nullptr;
            kampf_gesehen = t && t->touch_an() && !t->auto_modus && t->knopf_sichtbar(spiel::knopf::block);
        }
        // Half a second at 60 frames gives the change to the car layout time to settle.
        if (einstieg >= 0 && f == einstieg + 30) {
            schiessen("touch_auto.png");
            auto* t = st ? st->touch() : nullptr;
            auto_gesehen = s && s->im_auto && t && t->auto_modus && t->knopf_sichtbar(spiel::knopf::gas);
        }
    };
    engine::application_options o;
    o.window.width = 915;
    o.window.height = 412;
    o.window.vsync = false;
    // The car picture comes 82 frames after los, so the loading picture has to be gone by about
    // frame 177.
    o.max_frames = 260;
    ASSERT_EQ(app.run(o), 0);
    // The flags stay false both when a picture was never reached and when its controls were wrong.
    EXPECT_TRUE(kampf_gesehen) << "no picture on foot with the touch controls";
    EXPECT_TRUE(auto_gesehen) << "no picture in the car with the car layout";

    // fahrten is static and outlives this test, so it goes back to the -1 that the car tests start
    // from.
    spiel::fahrzeug::fahrten = -1;
    spiel::karriere::daten_verwerfen();
    spiel::lauf().zuruecksetzen();
    engine::user_data::set_folder_override({});
}
