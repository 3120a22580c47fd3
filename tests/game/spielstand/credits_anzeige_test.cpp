/*
 * Runs the credits label and the notices beside it in a real scene tree and checks what a player
 * would see. The tests change the balance or add notices through the career node, advance a frame
 * and then read the labels. A change shows up only after that frame, which processes the tree
 * first and lays out the interface second.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/gui.hpp"
#include "game/spielstand/credits_anzeige.hpp"
#include "karriere_fixture.hpp"

using spiel::credits_anzeige;
using spiel::karriere;

namespace {

// One library serves all tests here; being static, it outlives each gui that holds its address.
engine::font_library& schriften() {
    static engine::font_library f;
    return f;
}

class credits_anzeige_test : public karriere_fixture {
protected:
    engine::scene_tree tree;
    engine::gui ui{tree, &schriften()};
    karriere* k = nullptr;

    void SetUp() override {
        karriere_fixture::SetUp();
        ui.set_viewport_size({1280, 720});
        k = tree.root()->make_child<karriere>();
        frame();
    }
    void frame(double dt = 1.0 / 60) {
        tree.process_frame(dt);
        ui.update_layout();
    }
    // Labels come in the order of the notice entries. at() throws for an entry without a label, so
    // call frame() after adding a notice.
    std::vector<engine::label*> hinweise() const {
        std::vector<engine::label*> out;
        for (auto& h : k->hinweise().eintraege()) out.push_back(k->anzeige()->hinweis_labels().at(h.nr));
        return out;
    }
};

}  // namespace

// First start: layer 7 in the HUD column under the minimap shows a balance of 0, in green.
TEST_F(credits_anzeige_test, first_start_shows_a_balance_of_zero_under_the_minimap) {
    credits_anzeige* a = k->anzeige();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->layer(), 7);
    engine::label* l = a->credits_label();
    EXPECT_EQ(l->text(), "$ 0 Credits");
    EXPECT_TRUE(l->is_visible_in_tree());
    EXPECT_EQ(l->get_color(), credits_anzeige::GRUEN);
    EXPECT_FLOAT_EQ(l->position().x, 16.f);
    EXPECT_GT(l->position().y, 16.f + 2 * 62.f);
    EXPECT_GT(l->text_size().x, 0.f);

    karriere::daten["credits"] = 25000;
    frame();
    EXPECT_EQ(l->text(), "$ 25.000 Credits");
    const auto& dl = ui.build_frame();
    EXPECT_EQ(dl.batches.size(), 1u);
}

// Paused: the label hides, but notices keep moving and fading and go after 2.8 s.
TEST_F(credits_anzeige_test, notices_stack_right_of_the_label_and_run_during_a_pause) {
    engine::label* l = k->anzeige()->credits_label();
    k->gutschreiben(150, "Rennen gewonnen");
    k->einblenden("Heilpaket");
    frame();
    auto hs = hinweise();
    ASSERT_EQ(hs.size(), 2u);
    EXPECT_EQ(hs[0]->text(), "+150  Rennen gewonnen");
    EXPECT_GE(hs[0]->position().x, l->position().x + l->text_size().x);
    EXPECT_FLOAT_EQ(hs[0]->position().y, l->position().y);
    EXPECT_FLOAT_EQ(hs[1]->position().y, l->position().y + credits_anzeige::ZEILE);

    tree.set_paused(true);
    const float x0 = hs[0]->position().x;
    // With the frame before the pause this makes 139 / 60 = 2.32 s, late enough to be half faded
    // but short of the end.
    for (int i = 0; i < 138; ++i) frame();  // to 2.3 s
    EXPECT_FALSE(l->is_visible_in_tree());
    EXPECT_GT(hs[0]->position().x, x0);
    EXPECT_NEAR(hs[0]->modulate().a, 0.5f, 0.03f);
    EXPECT_TRUE(hs[0]->is_visible_in_tree());

    // Now 170 frames, or 2.83 s, have passed. The pointers in hs must not be used from here on.
    for (int i = 0; i < 31; ++i) frame();
    EXPECT_TRUE(k->hinweise().eintraege().empty());
    EXPECT_TRUE(k->anzeige()->hinweis_labels().empty());
    // The notice labels are already out of the map; the child count is checked one frame later,
    // when only the credits label is left.
    frame();
    EXPECT_EQ(k->anzeige()->child_count(), 1u) << "the notice labels are freed";

    tree.set_paused(false);
    frame();
    EXPECT_TRUE(l->is_visible_in_tree());
}
