/*
 * Drives a notice list by hand: texts are added, its clock is advanced in seconds, and the
 * remaining entries are read back. Offset and opacity follow from an entry's age, so the second
 * test builds notices with a chosen age instead of running the clock.
 */
#include <gtest/gtest.h>

#include "game/spielstand/hinweis_liste.hpp"

using spiel::hinweis_liste;

// Notices of the same moment stack downward: one line for every notice still shown.
TEST(hinweis_liste, stacks_simultaneous_notices_and_removes_them_after_their_time) {
    hinweis_liste l;
    l.hinzufuegen("a");
    l.hinzufuegen("b");
    l.fortschreiten(1.0);
    l.hinzufuegen("c");
    ASSERT_EQ(l.eintraege().size(), 3u);
    EXPECT_EQ(l.eintraege()[0].zeile, 0);
    EXPECT_EQ(l.eintraege()[1].zeile, 1);
    EXPECT_EQ(l.eintraege()[2].zeile, 2);

    l.fortschreiten(1.79);
    ASSERT_EQ(l.eintraege().size(), 3u);
    l.fortschreiten(0.02);  // a and b reach 2.8 s
    ASSERT_EQ(l.eintraege().size(), 1u);
    EXPECT_EQ(l.eintraege()[0].text, "c");
    // The row is the number of notices still shown when d arrives: c alone is left, so row 1, not
    // 3.
    l.hinzufuegen("d");
    EXPECT_EQ(l.eintraege()[1].zeile, 1);
}

TEST(hinweis_liste, drifts_right_over_2_6_s_and_fades_over_the_last_second) {
    struct fall {
        double alter;
        float versatz, deckkraft;
    };
    // Opacity is 2.8 minus the age, capped at 1: age 2.3 gives 0.5. The drift stops at DRIFT_PX
    // after 2.6 s.
    const fall faelle[] = {
        {0.0, 0.f, 1.f},
        {1.3, hinweis_liste::DRIFT_PX / 2, 1.f},
        {1.8, hinweis_liste::DRIFT_PX * 1.8f / 2.6f, 1.f},
        {2.3, hinweis_liste::DRIFT_PX * 2.3f / 2.6f, 0.5f},
        {2.7, hinweis_liste::DRIFT_PX, 0.1f},
    };
    for (const fall& f : faelle) {
        hinweis_liste::hinweis h{1, "x", 0, f.alter};
        EXPECT_NEAR(h.versatz_x(), f.versatz, 1e-4) << f.alter;
        EXPECT_NEAR(h.deckkraft(), f.deckkraft, 1e-4) << f.alter;
    }
}
