/*
 * Compares the story tables of the game with a second copy of the design written out here: fights,
 * models, places, texts and scenes. A change to a table has to be made in both copies, which turns
 * a slip in one of them into a failure. Chapters count from 1 in the calls but index arrays from
 * 0, hence the c - 1 in many places. Texts are also held to rules of form, such as length and
 * punctuation, by the small helpers in front of the tests.
 */
#include "game/kampf/kapitel_tabellen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/utf8.hpp"

using spiel::kapitel_tabellen;

namespace {

// The fight table written out row by row, as the story was designed: chapter, fight, leben,
// schaden, tempo, groesse.
struct zeile {
    int kapitel, kampf, leben, schaden;
    float tempo, groesse;
};
// One row per fighter, in the order of the fights, 30 in all. Fighters that share a chapter and
// fight number meet her together, so the order within a fight matters as well.
constexpr zeile ENTWURF[] = {
    {1, 1, 100, 10, 3.0f, 1.0f},  {1, 2, 70, 6, 3.0f, 1.0f},    {1, 2, 70, 6, 2.8f, 1.0f},
    {1, 3, 170, 12, 3.3f, 1.18f}, {1, 3, 70, 6, 2.8f, 1.0f},    {2, 1, 90, 8, 3.2f, 1.0f},
    {2, 1, 90, 8, 3.0f, 1.0f},    {2, 2, 200, 13, 3.4f, 1.18f}, {2, 2, 80, 7, 3.0f, 1.0f},
    {2, 3, 280, 15, 3.7f, 1.28f}, {2, 3, 80, 7, 3.0f, 1.0f},    {2, 3, 80, 7, 2.9f, 1.0f},
    {3, 1, 110, 9, 3.4f, 1.0f},   {3, 1, 110, 9, 3.2f, 1.0f},   {3, 1, 110, 9, 3.1f, 1.0f},
    {3, 2, 230, 14, 3.6f, 1.18f}, {3, 2, 230, 14, 3.5f, 1.18f}, {3, 3, 380, 18, 4.0f, 1.38f},
    {3, 3, 100, 8, 3.2f, 1.0f},   {3, 3, 100, 8, 3.1f, 1.0f},   {4, 1, 260, 14, 3.6f, 1.18f},
    {4, 1, 260, 14, 3.4f, 1.18f}, {5, 1, 130, 10, 3.5f, 1.0f},  {5, 1, 130, 10, 3.3f, 1.0f},
    {5, 1, 130, 10, 3.2f, 1.0f},  {5, 2, 270, 15, 3.7f, 1.18f}, {5, 2, 120, 9, 3.3f, 1.0f},
    {5, 2, 120, 9, 3.2f, 1.0f},   {5, 3, 480, 20, 4.0f, 1.4f},  {5, 3, 260, 14, 3.5f, 1.18f},
};

// Splits at line breaks and keeps empty pieces. The rest after the last break is always added, so
// an empty text gives one empty line, not none, and a break at the very end shows up as an extra
// line.
std::vector<std::string> zeilen_von(std::string_view text) {
    std::vector<std::string> out;
    size_t a = 0;
    for (size_t b; (b = text.find('\n', a)) != std::string_view::npos; a = b + 1)
        out.emplace_back(text.substr(a, b - a));
    out.emplace_back(text.substr(a));
    return out;
}

// One sentence: it ends in a full stop, ! or ?, and holds no other sentence end.
bool ein_satz(const std::string& s) {
    // The test for empty must come first, as back() needs at least one character.
    if (s.empty() || std::string(".!?").find(s.back()) == std::string::npos) return false;
    // The first sentence mark has to be the last character. "Halt! Los." fails, with its first
    // mark at 4 and its last character at 9. So do three dots in a row or a number with a point.
    return s.find_first_of(".!?") == s.size() - 1;
}

// The game's typography: typographic quotes, the dash with blanks, no plain hyphen for a dash.
void typografie(const std::string& s) {
    EXPECT_EQ(s.find('"'), std::string::npos) << s;
    EXPECT_EQ(s.find(" - "), std::string::npos) << s;
    EXPECT_EQ(s.find("  "), std::string::npos) << s;
    // The short circuit keeps front() and back() away from an empty string.
    EXPECT_FALSE(s.empty() || s.front() == ' ' || s.back() == ' ') << s;
}

}  // namespace

TEST(kapitel_tabellen, the_fight_table_holds_every_designed_row_in_order) {
    std::vector<zeile> gelesen;
    for (int c = 1; c <= 5; ++c) {
        int k = 0;
        // Flattens chapters, fights and fighters into rows of the same shape as the design. k
        // counts the fights of a chapter from 1, as the table does.
        for (const auto& kampf : kapitel_tabellen::kaempfe(c)) {
            ++k;
            EXPECT_GE(kampf.size(), 1u);
            // Each fighter of a fight needs a starting place of its own, so no fight may be larger
            // than the list of places.
            EXPECT_LE(kampf.size(), kapitel_tabellen::ORTE.size()) << c << "/" << k;
            for (const auto& z : kampf) gelesen.push_back({c, k, z.leben, z.schaden, z.tempo, z.groesse});
        }
    }
    // Must be an ASSERT: with differing lengths the loop below could read past the end of ENTWURF.
    ASSERT_EQ(gelesen.size(), std::size(ENTWURF));
    for (size_t i = 0; i < gelesen.size(); ++i) {
        const auto &a = gelesen[i], &b = ENTWURF[i];
        // Exact comparison of floats is right here, since both sides are stored constants and
        // nothing is calculated.
        EXPECT_TRUE(a.kapitel == b.kapitel && a.kampf == b.kampf && a.leben == b.leben && a.schaden == b.schaden &&
                    a.tempo == b.tempo && a.groesse == b.groesse)
            << "row " << i;
    }
    std::vector<size_t> kaempfe;
    for (int c = 1; c <= 5; ++c) kaempfe.push_back(kapitel_tabellen::kaempfe(c).size());
    EXPECT_EQ(kaempfe, (std::vector<size_t>{3, 3, 3, 1, 3}));
    // Out of range asks for the nearest chapter.
    EXPECT_EQ(kapitel_tabellen::kaempfe(0).data(), kapitel_tabellen::kaempfe(1).data());
    // Comparing data() shows that the very same array comes back, not just one with equal content.
    EXPECT_EQ(kapitel_tabellen::kaempfe(9).data(), kapitel_tabellen::kaempfe(5).data());
}

TEST(kapitel_tabellen, bosses_big_fighters_and_the_gang_cycle) {
    // Chapter 1, fight 3: the boss row is a big one, so 170 x 0.8 = 136 health on "Normal".
    const auto& boss = kapitel_tabellen::kaempfe(1)[2][0];
    EXPECT_TRUE(boss.gross());
    // The factors stand in this test, not in the table: 0.8 for a big fighter, 0.6 for the others,
    // which would have given 102.
    EXPECT_FLOAT_EQ(boss.leben * 1.0f * (boss.gross() ? 0.8f : 0.6f), 136.f);
    EXPECT_FALSE(kapitel_tabellen::kaempfe(1)[2][1].gross());
    EXPECT_FALSE((spiel::gegner_zeile{1, 1, 1.f, 1.05f}.gross()));  // above 1.05 only

    EXPECT_EQ(kapitel_tabellen::MEISTER_MODELL[0], "gegner");
    EXPECT_EQ(kapitel_tabellen::MEISTER_MODELL[3], "");  // chapter 4's last fight: a plain gang member
    EXPECT_EQ(kapitel_tabellen::MEISTER[3], "Die letzten Wachen");
    for (auto m : kapitel_tabellen::MEISTER) EXPECT_FALSE(m.empty());

    const std::pair<int, std::string_view> ANFANG[] = {
        {1, "james"}, {2, "adam"}, {3, "david"}, {4, "james"}, {5, "adam"}};
    // The starts fit a step of two places per chapter in a cycle of six: chapter 3 begins at place
    // 4, its next member is place 5, and the one after wraps to place 0, where chapters 1 and 4
    // begin.
    for (auto [c, name] : ANFANG) EXPECT_EQ(kapitel_tabellen::gang_modell(c, 0), name) << c;
    // The cycle goes on from the start and wraps after six.
    EXPECT_EQ(kapitel_tabellen::gang_modell(3, 1), "lewis");
    EXPECT_EQ(kapitel_tabellen::gang_modell(3, 2), "james");
    EXPECT_EQ(kapitel_tabellen::gang_modell(1, 6), "james");
    // A set drops duplicates, so a size of six proves six different names.
    EXPECT_EQ(std::set<std::string_view>(kapitel_tabellen::GANG.begin(), kapitel_tabellen::GANG.end()).size(), 6u);
}

TEST(kapitel_tabellen, places_are_block_centres_and_home_is_the_door) {
    const glm::vec3 HOEFE[] = {{0, 0, 0}, {160, 0, 240}, {-320, 0, 240}, {400, 0, -400}, {-320, 0, -240}};
    for (size_t i = 0; i < 5; ++i) {
        const auto& o = kapitel_tabellen::KAPITEL_ORTE[i];
        EXPECT_EQ(o, HOEFE[i]) << i;
        // Blocks repeat every 80 m, so a centre leaves no remainder. For negative places fmod()
        // gives -0, which compares equal to 0.
        EXPECT_EQ(std::fmod(o.x, 80.f), 0.f);
        EXPECT_EQ(std::fmod(o.z, 80.f), 0.f);
    }
    EXPECT_EQ(kapitel_tabellen::START_ORT, glm::vec3(-160.f, 0.1f, 113.6f));
    // These are offsets from the centre of a fight, and each must stay within 8 m of it.
    for (const auto& p : kapitel_tabellen::ORTE) EXPECT_LT(glm::length(p), 8.f);
}

TEST(kapitel_tabellen, intros_and_hints_have_their_form) {
    const std::string_view TITEL[] = {"Der Hinterhof", "Die Lagerhalle", "Leonards Ring", "Die Befreiung",
                                      "Der Architekt"};
    for (int c = 1; c <= 5; ++c) {
        auto z = zeilen_von(kapitel_tabellen::EINLEITUNG[size_t(c - 1)]);
        // Stops here if a line is missing, since z[0] and z[1] are read next.
        ASSERT_EQ(z.size(), 2u) << c;
        EXPECT_EQ(z[0], "Kapitel " + std::to_string(c) + " – " + std::string(TITEL[c - 1]));
        EXPECT_TRUE(ein_satz(z[1])) << z[1];
        // Counts characters, not bytes; an umlaut takes two bytes in UTF-8 and would make a
        // fitting line look too long.
        EXPECT_LE(engine::utf8::length(z[1]), 80u) << z[1];  // one banner line
        typografie(z[1]);

        std::string_view hinweis = kapitel_tabellen::HINWEISE[size_t(c - 1)];
        // Chapter 4 has no hint. It is handled before the split, which would turn the empty text
        // into one empty line.
        if (c == 4) {
            EXPECT_TRUE(hinweis.empty());
            continue;
        }
        auto h = zeilen_von(hinweis);
        ASSERT_EQ(h.size(), 2u) << c;
        for (const auto& l : h) {
            // A hint line may also be a label with a colon in place of a full sentence.
            EXPECT_TRUE(ein_satz(l) || l.find(':') != std::string::npos) << l;
            EXPECT_LE(engine::utf8::length(l), 60u) << l;
            typografie(l);
        }
    }
}

TEST(kapitel_tabellen, every_scene_has_the_designed_speakers_and_lengths) {
    struct form {
        int kapitel;
        std::string_view szene;
        std::vector<std::pair<std::string_view, float>> zeilen;
    };
    // Rows with an empty list count too: they demand that the chapter has no such scene. Times are
    // in the order of the lines, so swapping two speakers or two lengths fails.
    const form FORMEN[] = {
        {1, "vorher", {{"Zahra", 3.5f}, {"Zahra", 3.5f}}},
        {1, "start", {{"Zahra", 3.0f}, {"James", 3.5f}, {"Zahra", 4.0f}}},
        {1, "ende", {{"Crypto", 4.5f}, {"Zahra", 2.5f}, {"Crypto", 4.0f}}},
        {2, "vorher", {}},
        {2, "start", {{"Gangmitglied", 3.5f}, {"Zahra", 3.0f}}},
        {2, "ende", {{"Suzie", 4.5f}, {"Zahra", 2.5f}, {"Suzie", 3.5f}}},
        {3, "vorher", {}},
        {3, "start", {{"Gangmitglied", 3.5f}, {"Zahra", 2.5f}, {"Gangmitglied", 3.0f}}},
        {3, "ende", {{"Leonard", 3.5f}, {"Zahra", 4.0f}}},
        {4, "vorher", {}},
        {4, "start", {{"Zahra", 3.0f}, {"Wache", 3.5f}}},
        {4, "ende", {}},
        {5, "vorher", {{"Sarah", 4.5f}, {"Sarah", 5.0f}, {"Sarah", 4.5f}, {"Zahra", 4.0f}}},
        {5, "start", {{"Wache", 3.5f}, {"Zahra", 3.0f}}},
        {5, "ende", {{"Der Architekt", 3.5f}, {"Zahra", 4.0f}}},
    };
    size_t gesprochen = 0;
    std::set<std::string_view> texte;
    for (const auto& f : FORMEN) {
        auto s = kapitel_tabellen::szene(f.kapitel, f.szene);
        // Guards the index into f.zeilen below, and catches a line added to a scene that should be
        // empty.
        ASSERT_EQ(s.size(), f.zeilen.size()) << f.kapitel << " " << f.szene;
        for (size_t i = 0; i < s.size(); ++i) {
            EXPECT_EQ(s[i].sprecher, f.zeilen[i].first) << f.kapitel << " " << f.szene << " " << i;
            EXPECT_EQ(s[i].dauer, f.zeilen[i].second) << f.kapitel << " " << f.szene << " " << i;
            const size_t n = engine::utf8::length(s[i].text);
            EXPECT_GE(n, 5u) << s[i].text;
            EXPECT_LE(n, 88u) << s[i].text;
            // Each spoken line is a single row of text, without breaks of its own.
            EXPECT_EQ(s[i].text.find('\n'), std::string_view::npos) << s[i].text;
            typografie(std::string(s[i].text));
            texte.insert(s[i].text);
        }
        gesprochen += s.size();
    }
    // Ties the totals to the table: 8 lines in chapter 1, then 5, 5, 2 and 8.
    EXPECT_EQ(gesprochen, 28u);
    EXPECT_EQ(texte.size(), 28u);  // no line said twice: each has its own translation row
    // An unknown scene name gives an empty scene, so callers can loop over the result without
    // asking first.
    EXPECT_TRUE(kapitel_tabellen::szene(1, "nachher").empty());
}
