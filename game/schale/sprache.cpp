/*
 * Turns German text into English while the game runs. The constructor fills a table of whole texts
 * and builds patterns from rows with placeholders. translate answers from a memo or asks
 * uebersetzen, which tries the table, strips blanks and markers, tries the patterns and then
 * splits the text, calling itself for the pieces; what finds no match goes to luecke. einrichten
 * registers the single instance with the tree's translation service and then sets the saved
 * language; without that service it does nothing.
 */
#include "game/schale/sprache.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/utf8.hpp"
#include "game/schale/einstellungen.hpp"

namespace spiel {
namespace {

bool ziffer(char c) { return c >= '0' && c <= '9'; }

// Length of the UTF-8 sequence that starts with `c` (a stray byte counts as one).
size_t zeichen_laenge(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

std::string_view trimmen(std::string_view s, std::string_view was) {
    // The result is a view into s, so uebersetzen can measure the cut from the two data pointers.
    // It is empty if s holds nothing but characters of was.
    const size_t a = s.find_first_not_of(was);
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(was) - a + 1);
}

constexpr std::string_view LEER = " \n\t\r";

using teil = sprache::muster_teil;

// Whole-text match of the pattern from part `k` on; the captures are collected in order.
// Numbers are greedy, "%s" values lazy and never across a line break, as the rows expect.
bool passt(const std::vector<teil>& teile, size_t k, std::string_view s, size_t pos,
           std::vector<std::string_view>& fang) {
    // The parts must use up the whole text; matching only its beginning does not count.
    if (k == teile.size()) return pos == s.size();
    const teil& t = teile[k];
    switch (t.was) {
    case teil::art::text:
        return s.compare(pos, t.text.size(), t.text) == 0 && passt(teile, k + 1, s, pos + t.text.size(), fang);
    case teil::art::ganzzahl:
    case teil::art::kommazahl: {
        const bool komma = t.was == teil::art::kommazahl;
        // A minus belongs to the capture but is no number by itself: at least one character must
        // follow it.
        const size_t start = pos + (pos < s.size() && s[pos] == '-' ? 1 : 0);
        size_t ende = start;
        while (ende < s.size() && (ziffer(s[ende]) || (komma && (s[ende] == '.' || s[ende] == ',')))) ++ende;
        // Gives back one character at a time: "%d0 Punkte" against "100 Punkte" first takes 100,
        // fails on the fixed 0, then takes 10.
        for (; ende > start; --ende) {
            fang.push_back(s.substr(pos, ende - pos));
            if (passt(teile, k + 1, s, ende, fang)) return true;
            // Undone so that the next try finds fang as it was; captures are used by position.
            fang.pop_back();
        }
        return false;
    }
    case teil::art::wort:
        // Takes at least one character and grows by whole UTF-8 characters. "%s: %s" against "a:
        // b: c" captures "a" and "b: c".
        for (size_t ende = pos; ende < s.size() && s[ende] != '\n';) {
            ende += zeichen_laenge(static_cast<unsigned char>(s[ende]));
            if (ende > s.size()) break;
            fang.push_back(s.substr(pos, ende - pos));
            if (passt(teile, k + 1, s, ende, fang)) return true;
            fang.pop_back();
        }
        return false;
    }
    return false;
}

}  // namespace

bool sprache::hat_wort(std::string_view s) {
    // Two letters in a row make a word: "OK" counts, "5 m" and "x2y" do not.
    int folge = 0;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = 1;
        bool buchstabe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (c == 0xC3 && i + 1 < s.size()) {
            const auto d = static_cast<unsigned char>(s[i + 1]);
            // Ä Ö Ü ß ä ö ü
            buchstabe = d == 0x84 || d == 0x96 || d == 0x9C || d == 0x9F || d == 0xA4 || d == 0xB6 || d == 0xBC;
            n = 2;
        } else if (c >= 0x80) {
            n = zeichen_laenge(c);
        }
        folge = buchstabe ? folge + 1 : 0;
        if (folge >= 2) return true;
        i += n;
    }
    return false;
}

std::optional<sprache::muster_zeile> sprache::muster_bauen(std::string_view de, std::string_view en) {
    muster_zeile m;
    m.en = en;
    std::string stueck;
    size_t platzhalter = 0;
    auto fest = [&](std::string_view text) {
        if (m.teile.empty() || m.teile.back().was != teil::art::text) m.teile.push_back({teil::art::text, {}});
        m.teile.back().text += text;
    };
    // The longest fixed piece between placeholders; on equal length the earlier one stays.
    auto abwaegen = [&] {
        // Lengths are compared in characters, not bytes, so an umlaut counts once. "Noch %d Runden
        // bis %s" gets the anchor "Runden bis".
        const std::string_view p = trimmen(stueck, LEER);
        if (engine::utf8::decode(p).size() > engine::utf8::decode(m.anker).size()) m.anker = std::string(p);
        stueck.clear();
    };
    for (size_t i = 0; i < de.size();) {
        if (de[i] != '%') {
            fest(de.substr(i, 1));
            stueck += de[i];
            ++i;
            continue;
        }
        if (i + 1 < de.size() && de[i + 1] == '%') {
            fest("%");
            stueck += '%';
            i += 2;
            continue;
        }
        // Width and precision are skipped: "%02d" and "%d" make the same part.
        size_t j = i + 1;
        while (j < de.size() && (ziffer(de[j]) || de[j] == '.')) ++j;
        if (j == de.size()) {  // "%" and digits up to the end: a percent sign
            fest("%");
            ++i;
            continue;
        }
        const char art = de[j];
        if (art == 'd' || art == 'f' || art == 's') {
            abwaegen();
            m.teile.push_back({art == 'd'   ? teil::art::ganzzahl
                               : art == 'f' ? teil::art::kommazahl
                                            : teil::art::wort,
                               {}});
            ++platzhalter;
        } else {
            fest(de.substr(i, j - i + 1));  // "% " in running text: matched as it stands
        }
        i = j + 1;
    }
    abwaegen();
    // Without a placeholder the table is enough; without a word in the anchor, a row such as "%s:
    // %s" would match far too much.
    if (platzhalter == 0 || !hat_wort(m.anker)) return std::nullopt;
    return m;
}

sprache::sprache(std::span<const sprache_en::zeile> tabelle) {
    tabelle_.reserve(tabelle.size());
    for (const auto& z : tabelle) {
        tabelle_.emplace(z.de, z.en);
        // Lets luecke pass over text that is already English.
        englisch_.insert(z.en);
        if (z.de.find('%') == std::string_view::npos) continue;
        // Patterns keep the order of the table and nach_muster takes the first that fits, so a
        // special row must stand before a general one.
        if (auto m = muster_bauen(z.de, z.en)) muster_.push_back(std::move(*m));
    }
}

std::string sprache::translate(std::string_view quelle) {
    if (quelle.empty()) return {};
    if (auto it = merker_.find(quelle); it != merker_.end()) return it->second;
    if (!hat_wort(quelle)) return std::string(quelle);  // numbers and signs: nothing to look up, nothing kept
    std::string ergebnis = uebersetzen(quelle, 0);
    // Emptied as a whole, so the memo never holds more than its bound.
    if (merker_.size() >= MERKER_GRENZE) merker_.clear();
    merker_.emplace(std::string(quelle), ergebnis);
    return ergebnis;
}

std::string sprache::uebersetzen(std::string_view s, int tiefe) {
    // Looked up before the depth check, so a known text is still translated at the deepest level.
    if (auto it = tabelle_.find(s); it != tabelle_.end()) return std::string(it->second);
    if (tiefe > MAX_TIEFE) {
        luecke(s);
        return std::string(s);
    }
    const std::string_view kern = trimmen(s, LEER);
    // Only when trimming removed something; otherwise the call would repeat itself with the same
    // text until the depth limit.
    if (!kern.empty() && kern.size() != s.size()) {
        const size_t vorne = static_cast<size_t>(kern.data() - s.data());
        return std::string(s.substr(0, vorne)) + uebersetzen(kern, tiefe + 1) +
               std::string(s.substr(vorne + kern.size()));
    }
    for (std::string_view m : MARKER)
        if (s.starts_with(m)) return std::string(m) + uebersetzen(s.substr(m.size()), tiefe + 1);
    // Patterns come before splitting, so a row may itself contain line breaks or separators.
    if (auto r = nach_muster(s, tiefe)) return *r;
    auto zerlegen = [&](std::string_view trenner) {
        std::string aus;
        size_t start = 0;
        for (size_t pos = s.find(trenner);; pos = s.find(trenner, start)) {
            aus += uebersetzen(s.substr(start, pos == std::string_view::npos ? pos : pos - start), tiefe + 1);
            if (pos == std::string_view::npos) break;
            aus += trenner;
            start = pos + trenner.size();
        }
        return aus;
    };
    // Line breaks split first, then the first entry of TRENNER that occurs; other separators are
    // met again inside the pieces.
    if (s.find('\n') != std::string_view::npos) return zerlegen("\n");
    for (std::string_view t : TRENNER)
        if (s.find(t) != std::string_view::npos) return zerlegen(t);
    luecke(s);
    return std::string(s);
}

std::optional<std::string> sprache::nach_muster(std::string_view s, int tiefe) {
    std::vector<std::string_view> fang;
    for (const muster_zeile& m : muster_) {
        // A plain search that spares rows without the anchor the backtracking match.
        if (s.find(m.anker) == std::string_view::npos) continue;
        fang.clear();
        if (!passt(m.teile, 0, s, 0, fang)) continue;
        std::string aus;
        size_t naechster = 0;
        const std::string_view en = m.en;
        for (size_t i = 0; i < en.size();) {
            if (en[i] != '%') {
                aus += en[i++];
                continue;
            }
            if (i + 1 < en.size() && en[i + 1] == '%') {
                aus += '%';
                i += 2;
                continue;
            }
            size_t j = i + 1;
            while (j < en.size() && (ziffer(en[j]) || en[j] == '.')) ++j;
            if (j < en.size() && (en[j] == 'd' || en[j] == 'f' || en[j] == 's')) {
                // Captures are handed out by position, so the English row must keep the German
                // order of placeholders; one too many becomes empty text. "Noch %d Runden" with
                // "%d rounds left" turns "Noch 3 Runden" into "3 rounds left".
                const std::string_view wert = naechster < fang.size() ? fang[naechster] : std::string_view{};
                ++naechster;
                // Numbers stand as the German text had them; words are translated themselves.
                aus += en[j] == 's' ? uebersetzen(wert, tiefe + 1) : std::string(wert);
                i = j + 1;
            } else {
                aus += en[i++];
            }
        }
        return aus;
    }
    return std::nullopt;
}

void sprache::luecke(std::string_view s) {
    if (!hat_wort(s) || englisch_.contains(s)) return;
    std::string text(s);
    // A text is logged and listed once until luecken_leeren.
    if (!luecken_schon_.insert(text).second) return;
    engine::log_info("no English for: " + text);
    luecken_.push_back(std::move(text));
}

void sprache::luecken_leeren() {
    // Both are emptied together; a text left in luecken_schon_ would not be listed again.
    luecken_.clear();
    luecken_schon_.clear();
}

sprache& sprache::einzige() {
    // Built at the first call and alive until the program ends, so the pointer given to the
    // translation service stays valid.
    static sprache s;
    return s;
}

void sprache::einrichten(engine::scene_tree& baum) {
    auto* dienst = baum.service<engine::translation_service>();
    if (!dienst) return;
    dienst->add_translator(SPRACHE, &einzige());
    anwenden(baum, gespeichert());
}

std::string sprache::gespeichert() { return einstellungen::sprache(); }

void sprache::anwenden(engine::scene_tree& baum, const std::string& code) {
    if (auto* dienst = baum.service<engine::translation_service>()) dienst->set_locale(code);
}

bool sprache::speichern(engine::scene_tree& baum, const std::string& code) {
    // The language changes even if saving fails; the result tells only whether it was stored.
    const bool gut = einstellungen::speichern("spiel", "sprache", code);
    anwenden(baum, code);
    return gut;
}

}  // namespace spiel
