/*
 * Chooses hint wording by input device and returns it as a new string. `tasten_text` rewrites key
 * names inside a given text, while `einsteig_text` and `fahr_text` pick finished texts by
 * `lauf().letzte_eingabe`, with the keyboard wording for every value other than "touch" and "pad".
 */
#include "game/steuerung/hinweis_texte.hpp"

#include <array>

#include "engine/core/scene_tree.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/steuerung/steuerung.hpp"

namespace spiel {

namespace {
// Replaces from left to right. The search goes on behind the inserted text, so a `durch` that
// contains `was` is not replaced again; `was` must not be empty, or the loop would never end.
void ersetzen(std::string& text, std::string_view was, std::string_view durch) {
    for (size_t pos = text.find(was); pos != std::string::npos; pos = text.find(was, pos + durch.size()))
        text.replace(pos, was.size(), durch);
}
}  // namespace

std::string hinweis_texte::tasten_text(const engine::scene_tree* baum, std::string_view text) {
    std::string out(text);
    // Without a tree or the node the touch wording is left out, but the pad check still applies.
    // Active touch controls win over a pad used last. With the pad, "Schlag / Enter = weiter"
    // becomes "A = weiter".
    const steuerung* s = baum ? baum->root()->get_node_as<steuerung>(knoten::STEUERUNG) : nullptr;
    std::string_view durch;
    if (s && s->touch_aktiv)
        durch = "Tippe auf „Schlag“";
    else if (lauf().letzte_eingabe == "pad")
        durch = "A";
    else
        return out;
    ersetzen(out, "Schlag oder Enter", durch);
    ersetzen(out, "Schlag / Enter", durch);
    return out;
}

std::string hinweis_texte::einsteig_text() {
    if (lauf().letzte_eingabe == "touch") return "Einsteigen: rechts auf den gelben Knopf „Auto“ tippen";
    if (lauf().letzte_eingabe == "pad") return "Einsteigen: Taste Y drücken";
    return "Einsteigen: Taste E drücken";
}

std::string hinweis_texte::fahr_text() {
    static const std::array<std::string_view, 6> TOUCH = {
        "Linken Daumen auf den Kreis legen: das Auto fährt von selbst",
        "Lenken: Daumen nach links/rechts schieben",
        "Bremsen und rückwärts: roter Knopf (Stopp)",
        "Handbremse / Driften: lila Knopf",
        "Aussteigen: gelber Knopf „Auto“",
        "Umsehen: mit dem Finger über den Bildschirm wischen"};
    static const std::array<std::string_view, 6> PAD = {"Gas: linken Stick nach vorne",
                                                        "Bremsen und rückwärts: linken Stick nach hinten",
                                                        "Lenken: linken Stick nach links/rechts",
                                                        "Handbremse / Driften: A",
                                                        "Aussteigen: Y",
                                                        "Umsehen: rechter Stick"};
    static const std::array<std::string_view, 6> TASTATUR = {"Gas: W oder Pfeil hoch",
                                                             "Bremsen und rückwärts: S oder Pfeil runter",
                                                             "Lenken: A / D oder Pfeil links/rechts",
                                                             "Handbremse / Driften: Leertaste",
                                                             "Aussteigen: E",
                                                             "Umsehen: Maus bewegen"};
    // The three tables need the same length: only then do they share one type, so that the
    // reference can bind to the chosen one.
    const auto& zeilen = lauf().letzte_eingabe == "touch" ? TOUCH : lauf().letzte_eingabe == "pad" ? PAD : TASTATUR;
    std::string out = "SO FÄHRST DU\n";
    for (auto z : zeilen) {
        // The break comes before each line, so a blank line follows the heading and the text ends
        // without a break.
        out += "\n";
        out += z;
    }
    return out;
}

}  // namespace spiel
