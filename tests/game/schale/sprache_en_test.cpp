// The English table checked as a whole: the rules every row keeps so that the lookup can fill,
// split and recombine texts the same way wherever they are shown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/schale/sprache.hpp"
#include "game/schale/sprache_en.hpp"

using spiel::sprache;
using spiel::sprache_en;

namespace {

// The placeholders of a text in order ("d", "s", "f"); "%%" is none.
std::string platzhalter(std::string_view s) {
    std::string aus;
    // Digits and dots before the letter are skipped, so "Rang %02d von %d" gives "dd": kind and
    // order count, width does not. A sign followed by anything else, as in "+10 % Schaden", adds
    // nothing.
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') continue;
        if (i + 1 < s.size() && s[i + 1] == '%') {
            // Step over the second sign too, or the "%d" inside "%%d" would count as a
            // placeholder.
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == '.')) ++j;
        if (j < s.size() && (s[j] == 'd' || s[j] == 's' || s[j] == 'f')) aus += s[j];
    }
    return aus;
}

// Blank lines are kept: "a\n\nb" gives "a", "", "b", and a text without a break gives itself. The
// views point into the caller's text, which has to outlive them.
std::vector<std::string_view> zeilen(std::string_view s) {
    std::vector<std::string_view> aus;
    for (size_t start = 0;;) {
        size_t pos = s.find('\n', start);
        aus.push_back(s.substr(start, pos == std::string_view::npos ? pos : pos - start));
        if (pos == std::string_view::npos) return aus;
        start = pos + 1;
    }
}

std::map<std::string_view, std::string_view> als_karte() {
    std::map<std::string_view, std::string_view> k;
    // emplace leaves an existing key alone, so the first of two rows with the same German text
    // would win.
    for (const auto& z : sprache_en::T) k.emplace(z.de, z.en);
    return k;
}

TEST(sprache_en_tabelle, keys_are_unique_and_both_sides_have_the_same_placeholders_in_order) {
    std::set<std::string_view> schon;
    std::vector<std::string> fehler;
    for (const auto& z : sprache_en::T) {
        if (!schon.insert(z.de).second) fehler.push_back("twice: " + std::string(z.de));
        if (platzhalter(z.de) != platzhalter(z.en)) fehler.push_back("placeholders: " + std::string(z.de));
        if (z.en.find("„") != std::string_view::npos) fehler.push_back("German quote in English: " + std::string(z.en));
        if (z.de.empty() || z.en.empty()) fehler.push_back("empty row");
    }
    EXPECT_THAT(fehler, testing::IsEmpty());
}

// With a row "Hand-\nbremse" -> "Hand-\nbrake" the table also needs "Hand-" -> "Hand-" and
// "bremse" -> "brake", so that a text reads the same whether it is looked up whole or line by
// line.
TEST(sprache_en_tabelle, every_line_of_a_several_line_row_is_a_row_with_the_matching_english_line) {
    const auto karte = als_karte();
    std::vector<std::string> fehler;
    for (const auto& z : sprache_en::T) {
        if (z.de.find('\n') == std::string_view::npos) continue;
        const auto de = zeilen(z.de), en = zeilen(z.en);
        // The loop below uses one index for both sides, so unequal counts have to leave here
        // before en[i] could run past its end.
        if (de.size() != en.size()) {
            fehler.push_back("line count: " + std::string(z.de));
            continue;
        }
        for (size_t i = 0; i < de.size(); ++i) {
            // Only a line that is blank on both sides needs no row; one blank on a single side
            // goes on to the lookup.
            if (de[i].empty() && en[i].empty()) continue;
            auto it = karte.find(de[i]);
            if (it == karte.end())
                fehler.push_back("no row for the line: " + std::string(de[i]));
            else if (it->second != en[i])
                fehler.push_back("line differs: " + std::string(de[i]));
        }
    }
    EXPECT_THAT(fehler, testing::IsEmpty());
}

// Each row with placeholders, filled in, comes back through its own row and not an earlier one.
TEST(sprache_en_tabelle, every_pattern_row_translates_its_own_filled_text) {
    sprache s;
    // Puts "17" for %d and %f and wort for %s, turns "%%" into "%" and keeps a lone sign: "Stufe
    // %d" becomes "Stufe 17".
    auto fuellen = [](std::string_view text, std::string_view wort) {
        std::string aus;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '%') {
                aus += text[i];
                continue;
            }
            if (i + 1 < text.size() && text[i + 1] == '%') {
                aus += '%';
                ++i;
                continue;
            }
            size_t j = i + 1;
            while (j < text.size() && ((text[j] >= '0' && text[j] <= '9') || text[j] == '.')) ++j;
            if (j < text.size() && (text[j] == 'd' || text[j] == 'f' || text[j] == 's')) {
                aus += text[j] == 's' ? std::string(wort) : std::string("17");
                i = j;
            } else {
                aus += '%';
            }
        }
        return aus;
    };
    std::vector<std::string> fehler;
    for (const auto& m : s.muster()) {
        std::string_view de;
        // The pattern finds its row by the address of its English text, not by its content.
        // Without a match de stays empty, and so does the filled text, which then cannot give
        // soll.
        for (const auto& z : sprache_en::T)
            if (z.en.data() == m.en.data()) de = z.de;
        // The two sides get different words because a captured %s value is itself translated,
        // while a number stays as it is.
        const std::string text = fuellen(de, "Weiter"), soll = fuellen(m.en, "Continue");
        if (s.translate(text) != soll) fehler.push_back(std::string(de) + " -> " + s.translate(text));
    }
    EXPECT_THAT(fehler, testing::IsEmpty());
}

TEST(sprache_en_tabelle, rows_keep_their_blanks_quotes_and_signs_byte_for_byte) {
    const auto karte = als_karte();
    const std::pair<const char*, const char*> ZEILEN[] = {
        {"Sprache / Language: English", "Language: English"},
        {"Sprache / Language: Deutsch", "Sprache / Language: German"},
        {"Umsehen:  Maus bewegen  ·  rechts wischen (Handy)",
         "Look around:  move mouse  ·  swipe on the right (phone)"},
        {"Trick (alle 5 s):  Q  ·  Maus-Seitentaste  ·  rechter Stick drücken  ·  Taste „Trick“",
         "Trick (every 5 s):  Q  ·  mouse side button  ·  press right stick  ·  “Trick” button"},
        {"Auto ein-/aussteigen:  E  ·  Y  ·  Taste „Auto“   –   fahren: W A S D, Maus oder Stick",
         "Get in/out of car:  E  ·  Y  ·  “Car” button   –   drive: W A S D, mouse or stick"},
        {"Überspringen ⏭", "Skip ⏭"},
        {"Leichter Modus: ", "Easy mode: "},
        {"Hand-\nbremse", "Hand-\nbrake"},
        {"Die Stadt erwacht …", "The city is waking up …"},
        {"Haltet den Dieb!", "Stop, Thief!"},
        {"Einen Taschendieb gestellt", "Catch a pickpocket"},
    };
    for (const auto& [de, en] : ZEILEN) {
        auto it = karte.find(de);
        // This has to stop the test, since the next line dereferences it. A key that lost a blank,
        // such as "Leichter Modus: " without its last one, ends here too.
        ASSERT_NE(it, karte.end()) << de;
        EXPECT_EQ(it->second, en) << de;
    }
}

}  // namespace
