// The menu drawn over the main scene in an offscreen window: the loading picture, the start page on
// a desktop and on a phone held sideways, the pause page during a fight, the fast-travel page and
// the shop. Set VESK_SHOTS to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/app/application.hpp"
#include "engine/io/user_data.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_container.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/haupt_szene.hpp"
#include "game/heldin/spieler.hpp"
#include "game/oberflaeche/lade_bild.hpp"
#include "game/oberflaeche/laden.hpp"
#include "game/oberflaeche/menue.hpp"
#include "game/oberflaeche/schnellreise.hpp"
#include "game/oberflaeche/start_seite.hpp"
#include "game/schale/einstellungen.hpp"
#include "game/spielstand/karriere.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

struct bild_plan {
    int bild;
    std::string datei;
    engine::image gemacht;
};

// Runs the scene for `bilder` frames; `schritt` acts before frame f is drawn.
void zeichnen(int w, int h, int bilder, std::vector<bild_plan>& plan,
              const std::function<void(engine::application&, int)>& schritt) {
    engine::application app;
    app.on_build = [](engine::scene_tree& tree) { spiel::haupt_szene_bauen(tree.root()); };
    int f = 0;
    app.on_render = [&] {
        auto& win = app.win();
        schritt(app, f);
        app.scene_renderer()->render(win.drawable_width(), win.drawable_height());
        app.hud()->render(static_cast<float>(f) / 60.f);
        for (auto& p : plan)
            if (p.bild == f) {
                p.gemacht = app.device().read_pixels(0, 0, win.drawable_width(), win.drawable_height());
                if (const char* dir = std::getenv("VESK_SHOTS")) p.gemacht.save_png(std::string(dir) + "/" + p.datei);
            }
        ++f;
    };
    engine::application_options o;
    o.window.width = w;
    o.window.height = h;
    o.window.vsync = false;
    o.max_frames = bilder;
    ASSERT_EQ(app.run(o), 0);
}

// Share of pixels close to the yellow of the primary button.
float gelb_anteil(const engine::image& b) {
    int n = 0;
    for (int y = 0; y < b.height(); y += 2)
        for (int x = 0; x < b.width(); x += 2) {
            auto c = b.at(x, y);
            if (c.r > 200 && c.g > 160 && c.g < 220 && c.b < 80) ++n;
        }
    return float(n) / float((b.width() / 2) * (b.height() / 2));
}

class menue_bild : public testing::Test {
protected:
    temp_folder ordner;
    void SetUp() override {
        engine::user_data::set_folder_override(ordner.path);
        spiel::lauf().zuruecksetzen();
        spiel::einstellungen::einstellung_speichern("einfuehrung_gesehen", true);
    }
    void TearDown() override {
        engine::user_data::set_folder_override({});
        spiel::lauf().zuruecksetzen();
    }
};

spiel::menue* menue_von(engine::application& app) { return app.tree().root()->get_node_as<spiel::menue>("Menue"); }

}  // namespace

TEST_F(menue_bild, the_loading_picture_then_the_start_page_on_a_desktop) {
    std::vector<bild_plan> plan{{2, "menue_ladebild.png", {}}, {8, "menue_start.png", {}}};
    zeichnen(1280, 720, 9, plan, [](engine::application& app, int f) {
        // The picture fades on its own after 1.2 s of smooth frames; here it is sent off at once.
        if (f == 4)
            if (auto* m = menue_von(app); m && m->ladebild()) m->ladebild()->queue_free();
    });
    ASSERT_FALSE(plan[0].gemacht.empty());
    ASSERT_FALSE(plan[1].gemacht.empty());
    // The loading picture covers the city; the start page shows its yellow "SPIELEN".
    EXPECT_LT(gelb_anteil(plan[0].gemacht), gelb_anteil(plan[1].gemacht));
    EXPECT_GT(gelb_anteil(plan[1].gemacht), 0.005f);
}

TEST_F(menue_bild, the_start_page_on_a_phone_held_sideways) {
    std::vector<bild_plan> plan{{6, "menue_start_quer.png", {}}};
    zeichnen(915, 412, 7, plan, [](engine::application& app, int f) {
        if (f == 3)
            if (auto* m = menue_von(app); m && m->ladebild()) m->ladebild()->queue_free();
    });
    ASSERT_FALSE(plan[0].gemacht.empty());
    EXPECT_GT(gelb_anteil(plan[0].gemacht), 0.005f);
}

TEST_F(menue_bild, the_pause_page_during_a_fight) {
    std::vector<bild_plan> plan{{8, "menue_pause_kampf.png", {}}};
    zeichnen(1280, 720, 9, plan, [](engine::application& app, int f) {
        auto* m = menue_von(app);
        if (!m) return;
        if (f == 3) {
            if (m->ladebild()) m->ladebild()->queue_free();
            m->starten();
        }
        if (f == 5) {
            if (auto* s = app.tree().first_in_group_as<spiel::spieler>("spieler")) s->im_kampf = true;
            m->pausieren();
        }
    });
    ASSERT_FALSE(plan[0].gemacht.empty());
    EXPECT_GT(gelb_anteil(plan[0].gemacht), 0.002f);  // "Weiter"
}

// Fast travel and the shop over the paused city, the shop with a career that has something to show.
TEST_F(menue_bild, the_fast_travel_page_and_the_shop) {
    spiel::karriere::daten_laden();
    const std::pair<const char*, int> akte[] = {{"credits", 2400}, {"kraft", 4}, {"konter", 5}, {"stile", 3},
                                                {"stil", 1},       {"motor", 1}, {"lack", 5},   {"lack_neon", 1}};
    for (auto [k, w] : akte) spiel::karriere::daten[k] = w;
    std::vector<bild_plan> plan{{8, "schnellreise.png", {}}, {13, "laden.png", {}}, {17, "laden_unten.png", {}}};
    zeichnen(1280, 720, 18, plan, [](engine::application& app, int f) {
        auto* m = menue_von(app);
        if (!m) return;
        if (f == 3) {
            if (m->ladebild()) m->ladebild()->queue_free();
            m->starten();
        }
        if (f == 5) {
            m->pausieren();
            m->schnellreise_zeigen();
        }
        if (f == 10) {
            if (auto* r = m->get_node_as<spiel::schnellreise>(spiel::schnellreise::NAME)) r->zurueck();
            m->zeige(spiel::menue::seite::pause_mehr);
            m->laden_zeigen();
        }
        if (f == 15)
            if (auto* l = m->get_node_as<spiel::laden>(spiel::laden::NAME)) l->liste()->set_scroll(1e6f);
    });
    ASSERT_FALSE(plan[0].gemacht.empty());
    ASSERT_FALSE(plan[1].gemacht.empty());
    ASSERT_FALSE(plan[2].gemacht.empty());
    // The shop's paints are buttons in their own colours: the poison green one is there.
    auto anteil = [](const engine::image& b, int r, int g, int bl) {
        int n = 0;
        for (int y = 0; y < b.height(); y += 2)
            for (int x = 0; x < b.width(); x += 2) {
                auto c = b.at(x, y);
                if (std::abs(c.r - r) < 12 && std::abs(c.g - g) < 12 && std::abs(c.b - bl) < 12) ++n;
            }
        return float(n) / float((b.width() / 2) * (b.height() / 2));
    };
    EXPECT_GT(anteil(plan[2].gemacht, 64, 153, 26), 0.002f) << "the list's end, scrolled to";
    EXPECT_LT(anteil(plan[0].gemacht, 64, 153, 26), 0.0005f);
}
