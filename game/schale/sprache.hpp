// The game's English, made at display time. The game writes every text in German; this is the
// translator for the locale "en" that the translation service asks for every text a control,
// a 3D label or a message shows while English is active. It answers from the English table by
// exact row, by the table's rows with placeholders read as patterns, and by cutting composite
// texts (markers, lines, separators) into pieces that it translates one by one.
//   spiel::sprache::einrichten(tree);         // at every start of the main scene: saved language
//   spiel::sprache::speichern(tree, "en");     // the language button: saved and shown at once
//   spiel::sprache::einzige().translate("Tastengröße: 120 %");   // "Button size: 120 %"
// The saved language is "sprache" of section "spiel" in the settings file; without one, German
// when the system speaks German, else English.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/ui/translation_service.hpp"
#include "game/schale/sprache_en.hpp"

namespace engine {
class scene_tree;
}  // namespace engine

namespace spiel {

class sprache : public engine::translator {
public:
    static constexpr const char* SPRACHE = "en";
    // Tried in this order; the longer forms of a separator come before the shorter.
    static constexpr std::array<std::string_view, 8> TRENNER{"   ·   ", "  ·  ", " · ", "  –  ",
                                                             " – ",     ":  ",   ": ",  "  "};
    static constexpr std::array<std::string_view, 4> MARKER{"• ", "✓ ", "▶ ", "★ "};
    static constexpr size_t MERKER_GRENZE = 4000;
    static constexpr int MAX_TIEFE = 4;

    // One row of the table with placeholders, read as a pattern over a whole text.
    struct muster_teil {
        enum class art { text, ganzzahl, kommazahl, wort } was;
        std::string text;  // the fixed piece of `text`
    };
    struct muster_zeile {
        std::vector<muster_teil> teile;
        std::string_view en;
        std::string anker;  // the longest fixed piece: a text without it cannot match
    };

    sprache() : sprache(sprache_en::T) {}
    // Over another table in the same form (the tests' small tables).
    explicit sprache(std::span<const sprache_en::zeile> tabelle);

    // The message lookup: the English of a shown text, or the text itself when nothing fits.
    std::string translate(std::string_view quelle) override;
    std::string uebersetzen(std::string_view s, int tiefe);

    // The pattern of one German row with placeholders; empty when the row makes none.
    static std::optional<muster_zeile> muster_bauen(std::string_view de, std::string_view en);
    const std::vector<muster_zeile>& muster() const { return muster_; }
    // A word is two letters or more in a row, umlauts and ß included.
    static bool hat_wort(std::string_view s);

    size_t merker_groesse() const { return merker_.size(); }
    // Pieces with a word that no row translated, each once, in the order met: the coverage
    // check reads them, and each is logged once while the game runs.
    const std::vector<std::string>& luecken() const { return luecken_; }
    void luecken_leeren();

    // ---- the one object of the run and the saved language
    static sprache& einzige();
    // Registers the one object with the tree's translation service (once per service) and
    // applies the saved language. Without a service nothing happens.
    static void einrichten(engine::scene_tree& baum);
    static std::string gespeichert();
    // Makes `code` the active locale; every control and 3D label shows its text anew.
    static void anwenden(engine::scene_tree& baum, const std::string& code);
    // Saves `code` as the language, then applies it. False when the file could not be written
    // (the language is applied all the same).
    static bool speichern(engine::scene_tree& baum, const std::string& code);

private:
    std::vector<muster_zeile> muster_;
    std::unordered_map<std::string_view, std::string_view> tabelle_;
    // English that comes back through the lookup (a text composed from translated pieces) is no gap.
    std::unordered_set<std::string_view> englisch_;
    // Looked up by view, so a text asked for again many times a second allocates nothing.
    struct text_hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::string, text_hash, std::equal_to<>> merker_;
    std::vector<std::string> luecken_;
    std::unordered_set<std::string> luecken_schon_;

    std::optional<std::string> nach_muster(std::string_view s, int tiefe);
    void luecke(std::string_view s);
};

}  // namespace spiel
