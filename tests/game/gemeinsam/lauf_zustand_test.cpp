#include <gtest/gtest.h>

#include "game/gemeinsam/lauf_zustand.hpp"

// Whatever a run has gathered, one reset is a fresh program start, and the object stays the
// same one (owners hold references into it).
TEST(lauf_zustand, one_reset_is_a_fresh_program_start) {
    spiel::lauf_zustand& l = spiel::lauf();
    const spiel::lauf_zustand* vorher = &l;
    l.letzte_eingabe = "pad";
    l.vib_merker = 0;
    l.merker_stufe = 2;
    l.bild_grenze = 30;
    l.daten["credits"] = 900;
    l.karriere_geladen = true;
    l.speichern_erlaubt = false;
    l.gestartet = false;
    l.niederlagen = 3;
    l.letzter_angriff_ms = 123456;
    l.konter_lehre = 0;

    l.zuruecksetzen();
    const spiel::lauf_zustand frisch;
    EXPECT_EQ(&spiel::lauf(), vorher);
    EXPECT_EQ(l.letzte_eingabe, frisch.letzte_eingabe);
    EXPECT_EQ(l.vib_merker, -1);
    EXPECT_EQ(l.merker_stufe, -1);
    EXPECT_EQ(l.bild_grenze, 0);
    EXPECT_TRUE(l.daten.is_object() && l.daten.empty());
    EXPECT_FALSE(l.karriere_geladen);
    EXPECT_TRUE(l.speichern_erlaubt);
    EXPECT_FALSE(l.gestartet.has_value());
    EXPECT_EQ(l.niederlagen, 0);
    EXPECT_EQ(l.letzter_angriff_ms, 0);
    EXPECT_EQ(l.konter_lehre, 8);
}
