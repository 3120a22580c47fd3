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
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/geschichte/aufwaermen.hpp"
#include "game/haupt_szene.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/welt/passant_modelle.hpp"
#include "tests/support/spaete_figuren.hpp"
#include "tests/support/temp_folder.hpp"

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
            figuren = spaete_figuren::aufstellen(tree.root(), r->current_view(), passanten);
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
