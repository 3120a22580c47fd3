// The main scene drawn for real in English: her counter and block popups over the middle, an
// enemy's sign and type labels in the world and the credits line; then the same scene switched
// back to German without a restart. The frames are saved as texte_englisch.png and
// texte_deutsch.png in the build folder (or in VESK_SHOTS) to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/application.hpp"
#include "engine/io/user_data.hpp"
#include "engine/platform/os.hpp"
#include "engine/render/image.hpp"
#include "engine/scene3d/label_3d.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/label.hpp"
#include "game/gegner/gegner.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/haupt_szene.hpp"
#include "game/heldin/spieler.hpp"
#include "game/oberflaeche/lade_bild.hpp"
#include "game/oberflaeche/menue.hpp"
#include "game/schale/einstellungen.hpp"
#include "game/schale/sprache.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

constexpr int W = 960, H = 540;

std::filesystem::path bild_ordner() {
    const char* dir = std::getenv("VESK_SHOTS");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(VESK_BUILD_ASSETS).parent_path();
}

// Every text a control or a 3D label of the tree shows right now.
std::vector<std::string> gezeigt(engine::node* n) {
    std::vector<std::string> aus;
    if (auto* l = dynamic_cast<engine::label*>(n); l && l->is_visible_in_tree()) aus.push_back(l->shown_text());
    if (auto* l = dynamic_cast<engine::label_3d*>(n)) aus.push_back(l->shown_text());
    for (auto& c : n->children())
        for (auto& t : gezeigt(c.get())) aus.push_back(t);
    return aus;
}

bool zeigt(const std::vector<std::string>& texte, std::string_view was) {
    for (const auto& t : texte)
        if (t.find(was) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(texte_bild, the_scene_in_english_then_german_without_a_restart) {
    temp_folder daten;
    engine::user_data::set_folder_override(daten.path);
    engine::os::override_language("de");
    spiel::lauf().zuruecksetzen();
    spiel::sprache::einzige().luecken_leeren();
    ASSERT_TRUE(spiel::einstellungen::speichern("spiel", "sprache", "en"));

    engine::application app;
    spiel::spieler* s = nullptr;
    spiel::gegner* g = nullptr;
    app.on_build = [&](engine::scene_tree& tree) {
        spiel::haupt_szene_bauen(tree.root());
        // No story here: the director would clear the test ground's sparring enemies at its start.
        tree.root()->remove_child(tree.root()->get_node("Runden")).reset();
        spiel::testgelaende_gegner(tree.root());
        // The loading picture would cover the whole frame for the first seconds.
        if (auto* m = tree.root()->get_node_as<spiel::menue>("Menue"); m && m->ladebild()) m->ladebild()->hide();
        s = tree.first_in_group_as<spiel::spieler>("spieler");
        for (engine::node* n : tree.group_members(spiel::gegner::GRUPPE))
            if (auto* e = dynamic_cast<spiel::gegner*>(n); e && e->typ == "schlaeger") g = e;
    };
    struct aufnahme {
        int frame;
        const char* datei;
        std::function<void()> vorher;
        std::vector<std::string> texte = {};
    };
    std::vector<aufnahme> plan = {
        {20, "texte_englisch.png",
         [&] {
             if (g) g->warnzeichen("Deckung offen!", {1.0f, 0.9f, 0.3f}, 30.f);
         }},
        {40, "texte_deutsch.png", [&] { spiel::sprache::speichern(app.tree(), "de"); }},
    };
    app.on_render = [&] {
        const auto f = static_cast<int>(app.tree().frame_count());
        for (auto& a : plan)
            if (f == a.frame - 6 && a.vorher) a.vorher();
        // The popups live half a second of real time: made just before the picture.
        if (f == plan[0].frame - 1) {
            s->zeige_konter();
            s->block_anzeige();
        }
        auto& w = app.win();
        app.scene_renderer()->render(w.drawable_width(), w.drawable_height());
        app.hud()->render(static_cast<float>(f) / 60.f);
        for (auto& a : plan) {
            if (f != a.frame) continue;
            a.texte = gezeigt(app.tree().root());
            engine::image b = app.device().read_pixels(0, 0, w.drawable_width(), w.drawable_height());
            EXPECT_TRUE(b.save_png((bild_ordner() / a.datei).string())) << a.datei;
        }
    };
    engine::application_options o;
    o.window.width = W;
    o.window.height = H;
    o.window.vsync = false;
    o.max_frames = 42;
    ASSERT_EQ(app.run(o), 0);
    ASSERT_NE(s, nullptr);

    const auto& en = plan[0].texte;
    EXPECT_TRUE(zeigt(en, "COUNTER!"));
    EXPECT_TRUE(zeigt(en, "BLOCKED"));
    EXPECT_TRUE(zeigt(en, "credits"));
    if (g) {
        EXPECT_TRUE(zeigt(en, "Guard open!"));
        EXPECT_TRUE(zeigt(en, "Thug"));
    }
    EXPECT_FALSE(zeigt(en, "KONTER!"));
    // Back in German every text that translates itself on display is German again; the block
    // popup keeps the language it was made in until it is made again.
    const auto& de = plan[1].texte;
    EXPECT_TRUE(zeigt(de, "Credits"));
    if (g) {
        EXPECT_TRUE(zeigt(de, "Schläger"));
    }
    EXPECT_FALSE(zeigt(de, "credits"));
    EXPECT_FALSE(zeigt(de, "Guard open!"));
    // Nothing on screen went through the lookup without an English row.
    EXPECT_TRUE(spiel::sprache::einzige().luecken().empty())
        << ::testing::PrintToString(spiel::sprache::einzige().luecken());

    spiel::lauf().zuruecksetzen();
    engine::os::clear_overrides();
    engine::user_data::set_folder_override({});
}
