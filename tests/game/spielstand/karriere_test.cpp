/*
 * Exercises the career node inside a running scene tree: rewards, level rises, payments, notices
 * and translated texts. The balance, level and skills live in a record shared by the whole class,
 * while earned totals and notices belong to one node. Tests plant values in the record, call the
 * node, and then check the record, the recorded signals and karriere.json. Some effects happen
 * within the call, others wait for the end of the frame, so a test that expects the latter must
 * call process_frame first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/translation_service.hpp"
#include "game/kampf/techniken.hpp"
#include "karriere_fixture.hpp"

using spiel::karriere;
using testing::ElementsAre;
using testing::IsEmpty;
using json = karriere::json;

namespace {

// A career node in a tree, with every signal it sends recorded.
class karriere_test : public karriere_fixture {
protected:
    engine::scene_tree tree;
    // Points at a node created under the tree's root; the test never deletes it, and it must not
    // be used after a scene change.
    karriere* k = nullptr;
    std::vector<std::pair<int, std::string>> banner;
    std::vector<std::string> meldungen;
    int werte = 0;
    int tafel = 0;

    // The base SetUp comes first so that the node is created with the temporary folder in place
    // and an empty record. The signals are connected before the first frame, so the start-up
    // emission is recorded too.
    void SetUp() override {
        karriere_fixture::SetUp();
        k = tree.root()->make_child<karriere>();
        k->stufe_erreicht.connect([this](int s, const std::string& z) { banner.emplace_back(s, z); });
        k->technik_meldung.connect([this](const std::string& m) { meldungen.push_back(m); });
        k->werte_geaendert.connect([this] { ++werte; });
        k->akte_geaendert.connect([this] { ++tafel; });
        tree.process_frame(1.0 / 60);  // the start-up application of the skills
        // Drops the start-up emission, so that a test counts just the skill applications it causes
        // itself.
        werte = 0;
    }
    // Writes straight into the record, past the range checks of loading and of the typed setters.
    // That is how values such as chapter 9 or difficulty -3 reach the readers under test.
    void setze(std::initializer_list<std::pair<const char*, int64_t>> werte_) {
        for (auto& [schluessel, wert] : werte_) karriere::daten[schluessel] = wert;
    }
    std::vector<std::string> hinweis_texte() const {
        std::vector<std::string> out;
        for (auto& h : k->hinweise().eintraege()) out.push_back(h.text);
        return out;
    }
};

// The expected announcement in the untranslated language; the name stands where the pattern has
// its %s.
std::string meldung(const char* name) {
    return std::string("NEUE TECHNIK\n") + name + "\n\nKommt jetzt als 3. Schlag deiner Kombo";
}

}  // namespace

// The group is how other code finds the node, and processing during a pause is what lets notices
// go on moving then.
TEST_F(karriere_test, is_the_paused_game_s_node_karriere_in_its_group) {
    EXPECT_EQ(k->name(), "Karriere");
    EXPECT_EQ(tree.first_in_group("karriere"), k);
    tree.set_paused(true);
    EXPECT_TRUE(k->can_process());
}

// Needs a second node, because the start-up application of k already ran in SetUp. Nothing is
// emitted before the first frame ends, and the second frame shows that it does not repeat.
TEST_F(karriere_test, applies_the_skills_once_at_the_end_of_the_start_up_frame) {
    karriere* zweite = tree.root()->make_child<karriere>();
    int n = 0;
    zweite->werte_geaendert.connect([&] { ++n; });
    EXPECT_EQ(n, 0);
    tree.process_frame(1.0 / 60);
    tree.process_frame(1.0 / 60);
    EXPECT_EQ(n, 1);
}

// lohn x (1 + 0.5 x (chapter - 1)), taken to the nearest whole number, halves away from zero.
TEST_F(karriere_test, reward_scaling_by_difficulty_and_chapter) {
    struct fall {
        int64_t wert;
        int schwierigkeit, liga;
        int64_t erwartet;
    };
    // The pay factors of the three difficulties are 0.8, 1 and 1.3. So 30 on difficulty 2 in
    // chapter 2 is 30 x 1.3 x 1.5 = 58.5, which becomes 59, and -1 in chapter 2 is -1.5, which
    // becomes -2.
    const fall faelle[] = {
        {20, 0, 1, 16},   {15, 0, 1, 12}, {60, 2, 5, 234}, {40, 2, 5, 156}, {300, 1, 5, 900}, {150, 1, 5, 450},
        {300, 1, 3, 600}, {20, 1, 1, 20}, {30, 1, 2, 45},  {1, 1, 2, 2},    {10, 2, 2, 20},   {30, 2, 2, 59},
        {3, 0, 2, 4},     {-1, 1, 2, -2}, {0, 2, 5, 0},    {25, 0, 4, 50},  {7, 0, 3, 11},    {5, 2, 4, 16},
    };
    for (const fall& f : faelle) {
        EXPECT_EQ(karriere::skaliert(f.wert, karriere::SCHWIERIGKEIT[f.schwierigkeit].lohn, f.liga), f.erwartet)
            << f.wert << " " << f.schwierigkeit << " " << f.liga;
    }
}

TEST_F(karriere_test, belohnen_pays_scaled_credits_and_experience_without_saving) {
    struct fall {
        int schwierigkeit, liga;
        int64_t cr, xp, erwartet_cr, erwartet_xp;
    };
    // The last two cases lie out of range: chapter 9 counts as 5, so 300 x 3 = 900, and difficulty
    // 5 counts as 2, so 30 x 1.3 x 2 = 78.
    for (const fall& f : {fall{0, 1, 20, 15, 16, 12}, fall{2, 5, 60, 40, 234, 156}, fall{1, 9, 300, 150, 900, 450},
                          fall{5, 3, 30, 10, 78, 26}}) {
        karriere::daten_verwerfen();
        karriere::daten_laden();
        // Level 50 needs 3100 experience for the next rise, so no reward here is used up by a
        // level and xp can be compared directly.
        setze({{"schwierigkeit", f.schwierigkeit}, {"liga", f.liga}, {"credits", 100}, {"stufe", 50}});
        // The totals belong to the node, so discarding the record does not clear them.
        k->verdient_cr = k->verdient_xp = 0;
        k->belohnen(f.cr, f.xp);
        EXPECT_EQ(karriere::zahl("credits", 0), 100 + f.erwartet_cr);
        EXPECT_EQ(karriere::zahl("xp", 0), f.erwartet_xp);
        EXPECT_EQ(k->verdient_cr, f.erwartet_cr);
        EXPECT_EQ(k->verdient_xp, f.erwartet_xp);
        // No frame runs between the cases, so older notices are still listed and the newest is the
        // last.
        EXPECT_EQ(hinweis_texte().back(), "+" + std::to_string(f.erwartet_cr));
    }
    // Still on the last case's settings: 20 x 1.3 x 2 = 52 is added to the 78 already earned.
    k->belohnen(20, 15);
    EXPECT_EQ(k->verdient_cr, 78 + 52);
    EXPECT_FALSE(std::filesystem::exists(datei)) << "belohnen waits for the next save";
}

// From level L to L + 1: 100 + 60 x L; in total 160, 380, 660, 1000, 1400.
TEST_F(karriere_test, level_curve) {
    karriere::daten_laden();
    int64_t summe = 0;
    std::vector<int64_t> summen;
    for (int stufe = 1; stufe <= 5; ++stufe) {
        karriere::daten["stufe"] = stufe;
        summe += karriere::xp_noetig();
        summen.push_back(summe);
    }
    EXPECT_THAT(summen, ElementsAre(160, 380, 660, 1000, 1400));

    // The threshold is inclusive: at 159 the level stays 1, and the 160th point raises it and is
    // used up, leaving 0. Default difficulty and chapter pay experience unscaled.
    karriere::daten["stufe"] = 1;
    k->belohnen(0, 159);
    EXPECT_EQ(karriere::zahl("stufe", 0), 1);
    k->belohnen(0, 1);
    EXPECT_EQ(karriere::zahl("stufe", 0), 2);
    EXPECT_EQ(karriere::zahl("xp", 0), 0);
}

// Each rise: a point, and the automatic point to the first skill below 5 from position
// (new level mod 4) in the order kraft, ausdauer, tempo, konter, with its banner.
TEST_F(karriere_test, level_loop_and_the_automatic_skill_point) {
    struct fall {
        const char* was;
        int64_t stufe, xp_vorher, xp_lohn;
        std::array<int64_t, 4> skills_vorher;  // kraft, ausdauer, tempo, konter
        int64_t stufe_nachher, xp_nachher, punkte_nachher;
        std::array<int64_t, 4> skills_nachher;
        std::vector<std::pair<int, std::string>> banner;
    };
    const std::string KRAFT = "👊  Kraft +10 %  ·  mehr Schaden";
    const std::string AUSDAUER = "❤  Ausdauer +15  ·  mehr Leben";
    const std::string TEMPO = "⚡  Tempo +6 %  ·  schneller laufen";
    const std::string KONTER = "🛡  Konter besser  ·  längeres Zeitfenster";
    // In the two-level case 400 - 160 - 220 leaves 20; level 2 picks position 2 (tempo) and level
    // 3 position 3 (konter). In the wrapping case 7 mod 4 is 3, but konter is full, so the search
    // goes round to kraft.
    const fall faelle[] = {
        {"1 to 2: position 2 is tempo", 1, 0, 160, {0, 0, 0, 0}, 2, 0, 0, {0, 0, 1, 0}, {{2, TEMPO}}},
        {"two levels in one reward", 1, 0, 400, {0, 0, 0, 0}, 3, 20, 0, {0, 0, 1, 1}, {{2, TEMPO}, {3, KONTER}}},
        {"4 to 5: ausdauer", 4, 300, 40, {0, 0, 0, 0}, 5, 0, 0, {0, 1, 0, 0}, {{5, AUSDAUER}}},
        {"4 to 5, ausdauer full: tempo", 4, 340, 0, {0, 5, 0, 0}, 5, 0, 0, {0, 5, 1, 0}, {{5, TEMPO}}},
        {"3 to 4: position 0 is kraft", 3, 280, 5, {2, 2, 2, 2}, 4, 5, 0, {3, 2, 2, 2}, {{4, KRAFT}}},
        {"wraps from konter to kraft", 6, 460, 0, {1, 5, 5, 5}, 7, 0, 0, {2, 5, 5, 5}, {{7, KRAFT}}},
        {"all at 5: the point stays, no banner", 9, 640, 0, {5, 5, 5, 5}, 10, 0, 1, {5, 5, 5, 5}, {}},
    };
    // Same order as the skill arrays of the cases, which is also the order the automatic point
    // follows.
    const char* namen[] = {"kraft", "ausdauer", "tempo", "konter"};
    for (const fall& f : faelle) {
        SCOPED_TRACE(f.was);
        karriere::daten_verwerfen();
        karriere::daten_laden();
        setze({{"stufe", f.stufe}, {"xp", f.xp_vorher}, {"punkte", 0}});
        for (int i = 0; i < 4; ++i) karriere::daten[namen[i]] = f.skills_vorher[i];
        banner.clear();
        werte = 0;
        k->aufstiege = 0;

        // A reward of 0 still runs the level check: 340 stored at level 4 is enough to rise to 5.
        k->belohnen(0, f.xp_lohn);

        EXPECT_EQ(karriere::zahl("stufe", 0), f.stufe_nachher);
        EXPECT_EQ(karriere::zahl("xp", -1), f.xp_nachher);
        EXPECT_EQ(karriere::zahl("punkte", -1), f.punkte_nachher);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(karriere::zahl(namen[i], -1), f.skills_nachher[i]) << namen[i];
        // No frame has been processed, so banners and skill applications must already have been
        // sent within belohnen.
        EXPECT_EQ(banner, f.banner);
        // With all skills at 5 there is neither a banner nor an application, though the level
        // still rises.
        EXPECT_EQ(werte, static_cast<int>(f.banner.size())) << "skills applied after every automatic point";
        EXPECT_EQ(k->aufstiege, f.stufe_nachher - f.stufe);
    }
}

// Reaching a technique's level announces it through the heroine's centre message, at the end of
// the frame.
TEST_F(karriere_test, new_techniques_are_announced_at_their_level_at_the_end_of_the_frame) {
    karriere::daten_laden();
    // Guards the numbers below: they assume that the first technique belongs to level 3.
    ASSERT_EQ(spiel::TECHNIKEN[0].stufe, 3);
    setze({{"stufe", 1}});
    // 380 is 160 for level 1 plus 220 for level 2, so level 3 is reached exactly.
    k->belohnen(0, 380);  // 1 -> 3 in one reward
    EXPECT_THAT(meldungen, IsEmpty());
    tree.process_frame(1.0 / 60);
    EXPECT_THAT(meldungen, ElementsAre(meldung("Aufwärtshaken")));

    meldungen.clear();
    k->belohnen(0, 280 + 340);  // 3 -> 5
    tree.process_frame(1.0 / 60);
    EXPECT_THAT(meldungen, ElementsAre(meldung("Kniestoß")));

    meldungen.clear();
    setze({{"stufe", 7}, {"xp", 0}});
    // Level 7 needs 100 + 60 x 7 = 520 and level 8 needs 580, so the reward ends exactly on level
    // 9.
    k->belohnen(0, 520 + 580);  // 7 -> 9: only level 8 has one
    tree.process_frame(1.0 / 60);
    EXPECT_THAT(meldungen, ElementsAre(meldung("Kopfstoß")));
}

TEST_F(karriere_test, gutschreiben_adds_the_fixed_amount_saves_and_shows_it) {
    // With these settings belohnen would multiply by 1.3 x 3; the 150 must arrive unscaled.
    setze({{"schwierigkeit", 2}, {"liga", 5}});
    k->gutschreiben(150, "Rennen gewonnen");
    EXPECT_EQ(karriere::zahl("credits", 0), 150);
    EXPECT_EQ(datei_json()["credits"], 150);
    EXPECT_THAT(hinweis_texte(), ElementsAre("+150  Rennen gewonnen"));
    EXPECT_EQ(tafel, 1);
}

TEST_F(karriere_test, ausgeben_pays_only_what_the_balance_allows) {
    schreibe(R"({"credits": 400})");
    karriere::daten_verwerfen();  // as at a program start with this file
    // One more than the balance is refused, while the exact balance further down is accepted and
    // leaves 0.
    EXPECT_FALSE(k->ausgeben(401));
    EXPECT_EQ(karriere::zahl("credits", 0), 400);
    // A save would also have written the defaults, so a file still holding just credits proves
    // that none took place.
    EXPECT_EQ(datei_json(), json::parse(R"({"credits": 400})")) << "a refused payment saves nothing";
    EXPECT_EQ(tafel, 0);

    EXPECT_TRUE(k->ausgeben(400));
    EXPECT_EQ(karriere::zahl("credits", -1), 0);
    EXPECT_EQ(datei_json()["credits"], 0);
    EXPECT_EQ(tafel, 1);
    EXPECT_FALSE(k->ausgeben(1));
    // Unlike gutschreiben, a payment shows no notice.
    EXPECT_THAT(hinweis_texte(), IsEmpty());
}

TEST_F(karriere_test, chapter_and_difficulty_answers_are_clamped) {
    struct fall {
        int64_t liga, schwierigkeit;
        int liga_nr;
        const char* ort;
        const char* stufe;
    };
    // Chapters are held within 1 to 5 and difficulties within 0 to 2: 9 and 7 answer as 5 and 2, 0
    // and -3 as 1 and 0. The record itself may hold the odd values; the readers do the clamping.
    for (const fall& f : {fall{1, 1, 1, "Der Hinterhof", "Normal"}, fall{9, 7, 5, "Die alte Fabrik", "Schwer"},
                          fall{0, -3, 1, "Der Hinterhof", "Leicht"}, fall{4, 0, 4, "Das Lagerhaus am Pier", "Leicht"},
                          fall{3, 2, 3, "Leonards Ring", "Schwer"}}) {
        setze({{"liga", f.liga}, {"schwierigkeit", f.schwierigkeit}});
        EXPECT_EQ(karriere::liga_nr(), f.liga_nr);
        EXPECT_EQ(karriere::liga_name(), f.ort);
        EXPECT_EQ(karriere::faktoren().name, f.stufe);
    }
    const auto& schwer = karriere::SCHWIERIGKEIT[2];
    EXPECT_EQ(schwer.leben, 1.3);
    EXPECT_EQ(schwer.schaden, 1.4);
    EXPECT_EQ(schwer.tempo, 1.15);
}

TEST_F(karriere_test, tausender_groups_digits_with_points) {
    // The sign does not count as a digit, so -999 gets no point. INT64_MIN has no positive
    // counterpart in int64_t, so its digits cannot be had by simply negating it.
    const std::pair<int64_t, const char*> faelle[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1.000"},
        {1500, "1.500"},
        {-2000, "-2.000"},
        {-999, "-999"},
        {1000000, "1.000.000"},
        {123456, "123.456"},
        {-1234567, "-1.234.567"},
        {INT64_MIN, "-9.223.372.036.854.775.808"},
    };
    for (auto [n, text] : faelle) EXPECT_EQ(karriere::tausender(n), text) << n;
}

// The owners write through typed accessors: values stay within their key's range, counters add
// up by name, and nothing reaches the file before the next save.
TEST_F(karriere_test, typed_writes_stay_in_range_and_wait_for_the_next_save) {
    struct fall {
        const char* was;
        std::function<void()> schreiben;
        std::function<int64_t()> lesen;
        int64_t erwartet;
    };
    const fall faelle[] = {
        {"paint", [] { karriere::lack_setzen(3); }, [] { return int64_t{karriere::lack()}; }, 3},
        {"paint below the factory", [] { karriere::lack_setzen(-7); }, [] { return int64_t{karriere::lack()}; }, -1},
        {"engine level", [] { karriere::motor_setzen(2); }, [] { return int64_t{karriere::motor()}; }, 2},
        {"engine level above the top", [] { karriere::motor_setzen(9); }, [] { return int64_t{karriere::motor()}; }, 3},
        {"a counter twice", [] { karriere::zaehler_erhoehen("siege"), karriere::zaehler_erhoehen("siege"); },
         [] { return karriere::zaehler("siege"); }, 2},
        {"another counter", [] { karriere::zaehler_erhoehen("rennen", 5); }, [] { return karriere::zaehler("rennen"); },
         5},
        {"a counter never counted", [] {}, [] { return karriere::zaehler("nie"); }, 0},
    };
    // The cases share one record and run in order; the checks after the loop rely on what they
    // leave behind, engine level 3 and the two counters.
    for (const fall& f : faelle) {
        f.schreiben();
        EXPECT_EQ(f.lesen(), f.erwartet) << f.was;
    }
    EXPECT_EQ(karriere::zaehler("siege"), 2) << "counters keep apart";
    EXPECT_FALSE(std::filesystem::exists(datei)) << "no save of its own";
    ASSERT_TRUE(karriere::speichern());
    // Forgetting the record makes the next two reads come from the file, which proves that the
    // values were really saved.
    karriere::daten_verwerfen();
    EXPECT_EQ(karriere::motor(), 3);
    EXPECT_EQ(karriere::zaehler("rennen"), 5);
}

// The record is the run state's: a reset of the run is a career not yet read, and the next
// question reads the file again.
TEST_F(karriere_test, the_record_follows_the_reset_of_the_run) {
    karriere::daten["credits"] = 777;
    EXPECT_EQ(karriere::zahl("credits", 0), 777);
    spiel::lauf().zuruecksetzen();
    // Must be checked before zahl, because asking for a value loads the record again.
    EXPECT_TRUE(karriere::daten.empty());
    EXPECT_EQ(karriere::zahl("credits", -1), 0);  // the defaults of a fresh load
    karriere::daten["credits"] = 5;
    // Both names reach the same record: a write through one is read through the other.
    EXPECT_EQ(spiel::lauf().daten["credits"], 5);
}

// The label shows the balance; it hides while paused and, while a menu exists, until play has
// begun.
TEST_F(karriere_test, credits_label_text_and_visibility) {
    EXPECT_EQ(k->credits_text(), "$ 0 Credits");
    karriere::daten["credits"] = 1500;
    EXPECT_EQ(k->credits_text(), "$ 1.500 Credits");

    EXPECT_TRUE(k->label_sichtbar()) << "no menu counts as started";
    spiel::lauf().gestartet = false;  // a menu that has not started play yet
    EXPECT_FALSE(k->label_sichtbar());
    spiel::lauf().gestartet = true;
    EXPECT_TRUE(k->label_sichtbar());
    // Play has begun at this point, so the pause alone hides the label.
    tree.set_paused(true);
    EXPECT_FALSE(k->label_sichtbar());
}

// Notices keep moving while the game is paused, in real time: slow motion does not stretch them.
TEST_F(karriere_test, notices_run_in_real_time_during_a_pause) {
    k->einblenden("Strafe: -200");
    tree.set_paused(true);
    tree.set_time_scale(0.3);
    // 120 frames of 1/60 s are 2.0 s; scaled by 0.3 they would be 0.6 s. The 50 frames after that
    // bring the age to about 2.83 s, past the 2.8 s at which a notice is removed.
    for (int i = 0; i < 120; ++i) tree.process_frame(1.0 / 60);
    ASSERT_EQ(k->hinweise().eintraege().size(), 1u);
    EXPECT_NEAR(k->hinweise().eintraege()[0].alter, 2.0, 1e-6);
    for (int i = 0; i < 50; ++i) tree.process_frame(1.0 / 60);
    EXPECT_THAT(hinweis_texte(), IsEmpty());
}

// The node never enters a tree, so the text is not added to the list.
TEST(karriere_ohne_baum, notices_wait_for_the_label) {
    karriere k;
    k.einblenden("zu früh");
    EXPECT_TRUE(k.hinweise().eintraege().empty());
}

// The record belongs to the class: a new scene's career node sees what the old one held.
TEST_F(karriere_test, the_record_outlives_a_reload_of_the_scene) {
    k->gutschreiben(70, "Test");
    // Exists just in memory: had the new scene read the file again, the 33 would be lost.
    karriere::daten["xp"] = 33;  // not saved
    tree.change_scene([](engine::node* root) { root->make_child<karriere>(); });
    tree.process_frame(1.0 / 60);
    tree.process_frame(1.0 / 60);
    // Looked up through the group, since k belonged to the old scene.
    auto* neu = tree.first_in_group_as<karriere>("karriere");
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(karriere::zahl("credits", 0), 70);
    EXPECT_EQ(karriere::zahl("xp", 0), 33);
    // The earned total starts again with the new node, while the record carries on.
    EXPECT_EQ(neu->verdient_cr, 0);
}

namespace {

// Knows patterns with %s, not finished texts, so a text that is filled in before it is translated
// stays in German. Unknown texts come back unchanged.
struct englisch : engine::translator {
    std::string translate(std::string_view s) override {
        if (s == "$ %s Credits") return "$ %s credits";
        if (s == "Rennen gewonnen") return "Race won";
        if (s == "Tempo +6 %  ·  schneller laufen") return "Speed +6 %  ·  run faster";
        if (s == "NEUE TECHNIK\n%s\n\nKommt jetzt als 3. Schlag deiner Kombo")
            return "NEW TECHNIQUE\n%s\n\nNow the 3rd hit of your combo";
        if (s == "Aufwärtshaken") return "Uppercut";
        return std::string(s);
    }
};

}  // namespace

// Composed texts take the translated pattern and parts; the symbol stays in front.
TEST_F(karriere_test, composed_texts_follow_the_active_language) {
    englisch en;
    engine::translation_service sprache;
    sprache.add_translator("en", &en);
    sprache.set_locale("en");
    // Installed after the career node was created, so the texts must be translated when they are
    // composed.
    tree.set_service(&sprache);

    karriere::daten["credits"] = 1500;
    EXPECT_EQ(k->credits_text(), "$ 1.500 credits");
    k->gutschreiben(20, "Rennen gewonnen");
    EXPECT_EQ(hinweis_texte().back(), "+20  Race won");
    karriere::daten["stufe"] = 1;
    karriere::daten["xp"] = 0;
    // Rises from 1 to 3: the first banner is level 2 with tempo, and level 3 brings the first
    // technique.
    k->belohnen(0, 380);
    tree.process_frame(1.0 / 60);
    ASSERT_FALSE(banner.empty());
    EXPECT_EQ(banner[0].second, "⚡  Speed +6 %  ·  run faster");
    EXPECT_THAT(meldungen, ElementsAre("NEW TECHNIQUE\nUppercut\n\nNow the 3rd hit of your combo"));
}
