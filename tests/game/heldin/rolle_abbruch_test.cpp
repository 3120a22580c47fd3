// Which of her moves a dodge roll may cut: only the busy time of the combo step that is running,
// and only after its contact poin Every other move refuses the roll and buffers i
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/heldin/abwehr_testboden.hpp"

class rolle_abbruch : public abwehr_testboden {
protected:
    void druecken(const char* aktion) {
        halten(aktion, true);
        halten(aktion, false);
    }
};

TEST_F(rolle_abbruch, only_the_running_combo_step_after_its_contact_point_is_cut) {
    struct fall {
        const char* zug;
        std::function<void(spiel::gegner&)> beginnen;
        bool schneidet;
    };
    // The punch's busy time is 0.44 s, its contact point 0.38 s; its combo window lasts 1.04 s.
    const fall faelle[] = {
        {"the punch after its contact point",
         [this](spiel::gegner&) {
             druecken("schlagen");
             sekunden(0.4);
         },
         true},
        {"the punch before its contact point",
         [this](spiel::gegner&) {
             druecken("schlagen");
             tick(5);
         },
         false},
        {"a trick right after a punch",
         [this](spiel::gegner&) {
             druecken("schlagen");
             sekunden(0.47);
             druecken("trick");
             tick(2);
         },
         false},
        {"a finisher right after a punch",
         [this](spiel::gegner& g) {
             g.leben = 28.f;  // the punch leaves it staggering
             druecken("schlagen");
             sekunden(0.47);
             ASSERT_TRUE(g.taumelt);
             druecken("schlagen");
             tick(2);
             ASSERT_TRUE(v->finisher_laeuft);
         },
         false},
        {"a grab hold right after a punch",
         [this](spiel::gegner& g) {
             halten("schlagen", true);
             tick(40);
             ASSERT_EQ(v->gepackt.get(), &g);
         },
         false},
    };
    for (const fall& f : faelle) {
        SCOPED_TRACE(f.zug);
        if (v) tree.root()->remove_child(v).reset();
        for (engine::node* n : tree.group_members("gegner")) tree.root()->remove_child(n).reset();
        verteidigerin_bereit();
        spiel::gegner* g = kerl({0, 0, 1.3f});
        f.beginnen(*g);
        ASSERT_GT(v->beschaeftigt, 0.f);
        const std::string clip_vorher = clip();
        druecken("rollen");
        EXPECT_EQ(v->rollt > 0.f, f.schneidet);
        if (f.schneidet) continue;
        EXPECT_EQ(v->puffer_aktion, "rollen");
        EXPECT_EQ(clip(), clip_vorher);
        if (std::string_view(f.zug).starts_with("a grab")) {
            EXPECT_EQ(v->gepackt.get(), g) << "the held enemy is not dragged along";
            halten("schlagen", false);
        }
        sekunden(2.5);  // let the move and its buffered roll run out
    }
}
