/*
 * Holds the rules for changing the career record and for getting it to and from disk. Static
 * readers load the file on first use, so callers need no set order; writes stay in memory until a
 * save hands the whole record as text to the shared save thread. Credits booked or spent directly
 * are saved at once, while fight rewards wait for the next save. Changes are announced by signals,
 * and each processed frame ages the notices and passes the balance text to the label layer.
 */
#include "game/spielstand/karriere.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/json_store.hpp"
#include "engine/io/save_writer.hpp"
#include "engine/io/user_data.hpp"
#include "engine/ui/translation_service.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/kampf/techniken.hpp"
#include "game/spielstand/credits_anzeige.hpp"
#include "game/spielstand/karriere_schluessel.hpp"

namespace spiel {

namespace {

// "+%d"; built by appending, which also keeps GCC's -Wrestrict false alarm away.
std::string mit_plus(int64_t n) {
    std::string s = "+";
    s += std::to_string(n);
    return s;
}

}  // namespace

std::filesystem::path karriere::pfad() { return engine::user_data::file(DATEI); }

void karriere::daten_laden() {
    if (lauf().karriere_geladen) return;
    // Set aside because the merge below replaces the record whole.
    json vorher = std::move(daten);

    engine::json_store datei;
    const engine::load_status st = datei.load(pfad());
    // Decided by how the load went, and checked by both save methods, so a file that must not be
    // overwritten stays as it is.
    lauf().speichern_erlaubt = engine::may_save_after(st);
    std::vector<std::string> beanstandet;
    daten = karriere_schluessel::zusammenfuehren(datei.data(), &beanstandet);
    switch (st) {
    case engine::load_status::kept_aside:
        engine::log_warn("karriere.json could not be read; a new career starts, the old file is kept");
        break;
    case engine::load_status::unreadable:
        engine::log_warn("karriere.json can neither be read nor kept aside; the career will not be saved");
        break;
    default: break;
    }
    for (const std::string& k : beanstandet)
        engine::log_warn("karriere.json: value of \"" + k + "\" was out of range or of the wrong type");

    // Put back last, so values written before the load win over the file. They are copied as they
    // are, without the range check of the merge.
    if (vorher.is_object())
        for (auto it = vorher.begin(); it != vorher.end(); ++it) daten[it.key()] = it.value();
    lauf().karriere_geladen = true;
}

bool karriere::speichern() {
    daten_laden();
    if (!lauf().speichern_erlaubt) return false;
    engine::json_store datei;
    datei.data() = daten;
    // Through the save thread and waited for, so it never overtakes a save still on its way.
    auto& schreiber = engine::save_writer::shared();
    // Success is judged by comparing the writer's failure count before posting and after the
    // flush, so it must be read before the post.
    const size_t fehler = schreiber.failures();
    schreiber.post(pfad(), datei.to_text());
    schreiber.flush();
    if (schreiber.failures() == fehler) return true;
    engine::log_warn("karriere.json could not be saved; trying again at the next save");
    return false;
}

void karriere::speichern_spaeter() {
    daten_laden();
    if (!lauf().speichern_erlaubt) return;
    engine::json_store datei;
    datei.data() = daten;
    // The text is made here, before the call returns, so later changes to the record do not reach
    // this save.
    engine::save_writer::shared().post(pfad(), datei.to_text());
}

int64_t karriere::zahl(std::string_view schluessel, int64_t standard) {
    daten_laden();
    if (!daten.is_object()) return standard;
    auto it = daten.find(schluessel);
    if (it == daten.end()) return standard;
    return karriere_schluessel::als_zahl(*it).value_or(standard);
}

void karriere::setzen(std::string_view schluessel, int64_t wert) {
    daten_laden();
    // Only keys found in the table are clamped: motor 9 becomes 3, while an unknown key is stored
    // as given.
    if (const auto* e = karriere_schluessel::finden(schluessel)) wert = std::clamp(wert, e->min, e->max);
    daten[std::string(schluessel)] = wert;
}

int64_t karriere::zaehler(std::string_view name) {
    daten_laden();
    auto it = daten.find("zaehler");
    if (it == daten.end() || !it->is_object()) return 0;
    auto z = it->find(name);
    // The merge checks only that "zaehler" is an object, not what is in it, so an entry that is no
    // number is caught here and counts as 0.
    return z == it->end() ? 0 : karriere_schluessel::als_zahl(*z).value_or(0);
}

void karriere::zaehler_erhoehen(std::string_view name, int64_t um) {
    // Reading the old count also loads the record, which must happen before the lines below write
    // to it. The result stays within 0 and GROSS, so a negative step cannot take a counter below
    // zero.
    const int64_t neu = std::clamp(zaehler(name) + um, int64_t{0}, karriere_schluessel::GROSS);
    if (!daten["zaehler"].is_object()) daten["zaehler"] = json::object();
    daten["zaehler"][std::string(name)] = neu;
}

void karriere::daten_verwerfen() {
    // Left as an empty object so that the next load finds no early writes to put back over the
    // file.
    daten = json::object();
    lauf().karriere_geladen = false;
    lauf().speichern_erlaubt = true;
}

int64_t karriere::xp_noetig() { return 100 + 60 * zahl("stufe", 1); }

const schwierigkeit_zeile& karriere::faktoren() {
    // Clamped again although the load clamps too, because `daten` is public and an index outside
    // 0..2 would read past the array.
    return SCHWIERIGKEIT[static_cast<size_t>(std::clamp<int64_t>(zahl("schwierigkeit", 1), 0, 2))];
}

int karriere::liga_nr() { return static_cast<int>(std::clamp<int64_t>(zahl("liga", 1), 1, 5)); }

std::string_view karriere::liga_name() { return LIGEN[static_cast<size_t>(liga_nr() - 1)]; }

std::string karriere::tausender(int64_t n) {
    // Negated as unsigned, since the smallest int64 has no positive counterpart and negating it as
    // signed would overflow.
    const uint64_t betrag = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    const std::string ziffern = std::to_string(betrag);
    std::string out = n < 0 ? "-" : "";
    for (size_t i = 0; i < ziffern.size(); ++i) {
        // A dot goes in where the digits still to come are a multiple of three: 1234567 gets one
        // before the 2 (six left) and one before the 5 (three left).
        if (i > 0 && (ziffern.size() - i) % 3 == 0) out += '.';
        out += ziffern[i];
    }
    return out;
}

// Example: 5 at lohn 1.0 in liga 2 gives 5 x 1000 x 3 = 15000, which is 7 with rest 1000; twice
// the rest reaches 2000, so 7.5 becomes 8, and -5 gives -8.
int64_t karriere::skaliert(int64_t wert, double lohn, int liga) {
    // In whole numbers: lohn in thousandths, the chapter factor as (liga + 1) / 2, so that a
    // half is a half and rounds away from zero exactly.
    const int64_t lohn_tausendstel = std::llround(lohn * 1000.0);
    const int64_t zaehler = wert * lohn_tausendstel * (liga + 1);
    constexpr int64_t NENNER = 2000;
    int64_t q = zaehler / NENNER;
    const int64_t rest = zaehler % NENNER;
    if (2 * (rest < 0 ? -rest : rest) >= NENNER) q += zaehler < 0 ? -1 : 1;
    return q;
}

karriere::karriere() : engine::node(knoten::KARRIERE) {
    add_to_group(GRUPPE);
    set_process_mode(engine::process_mode::always);
}

void karriere::ready() {
    laden();
    anzeige_ = make_child<credits_anzeige>(hinweise_);
    anzeige_->aktualisieren(credits_text(), label_sichtbar());
    // The heroine may enter the tree after the career: apply the skills once everyone is there.
    call_deferred([this] { werte_geaendert.emit(); });
}

void karriere::process(double) {
    // Real time, so that notices run on at their own pace whatever the game's clock does.
    hinweise_.fortschreiten(tree()->real_delta());
    if (anzeige_) anzeige_->aktualisieren(credits_text(), label_sichtbar());
}

void karriere::gutschreiben(int64_t cr, std::string_view grund) {
    laden();
    daten["credits"] = zahl("credits", 0) + cr;
    speichern();
    akte_geaendert.emit();
    std::string text = mit_plus(cr);
    text += "  ";
    text += uebersetzt(grund);
    einblenden(std::move(text));
}

bool karriere::ausgeben(int64_t cr) {
    laden();
    const int64_t stand = zahl("credits", 0);
    // Checked before anything is written, so a refusal leaves record, file and board untouched.
    if (stand < cr) return false;
    daten["credits"] = stand - cr;
    speichern();
    akte_geaendert.emit();
    return true;
}

void karriere::einblenden(std::string text) {
    // Without the layer the notice is dropped, not kept for later.
    if (!anzeige_) return;
    hinweise_.hinzufuegen(std::move(text));
}

// The threshold is read anew after each level-up, so one reward can raise several levels: 400 xp
// at stufe 1 pays 160, then 220, and leaves 20 at stufe 3. The board is told once, after the last
// of them.
void karriere::belohnen(int64_t cr, int64_t xp) {
    laden();
    const double lohn = faktoren().lohn;
    const int liga = liga_nr();
    cr = skaliert(cr, lohn, liga);
    xp = skaliert(xp, lohn, liga);

    daten["credits"] = zahl("credits", 0) + cr;
    daten["xp"] = zahl("xp", 0) + xp;
    einblenden(mit_plus(cr));
    verdient_cr += cr;
    verdient_xp += xp;

    while (zahl("xp", 0) >= xp_noetig()) stufe_aufsteigen();
    akte_geaendert.emit();
}

void karriere::stufe_aufsteigen() {
    // Must come before the level is raised, because the price depends on the current level.
    daten["xp"] = zahl("xp", 0) - xp_noetig();
    const int64_t stufe = zahl("stufe", 1) + 1;
    daten["stufe"] = stufe;
    daten["punkte"] = zahl("punkte", 0) + 1;
    ++aufstiege;

    // Level 6 starts at 6 mod 4 = 2, "tempo"; if that is already at MAX_STUFE the walk goes on to
    // "konter", then "kraft". When all four are full, the point stays in "punkte" and neither
    // signal of this loop is sent.
    const size_t start = static_cast<size_t>(stufe % 4);
    for (size_t i = 0; i < AUFSTIEG.size(); ++i) {
        const aufstieg_zeile& z = AUFSTIEG[(start + i) % AUFSTIEG.size()];
        const std::string k(z.schluessel);
        const int64_t wert = zahl(k, 0);
        if (wert >= MAX_STUFE) continue;
        daten["punkte"] = zahl("punkte", 0) - 1;
        daten[k] = wert + 1;
        werte_geaendert.emit();
        stufe_erreicht.emit(static_cast<int>(stufe), std::string(z.symbol) + "  " + uebersetzt(z.text));
        break;
    }

    for (const technik& t : TECHNIKEN) {
        if (t.stufe != stufe) continue;
        std::string text = uebersetzt("NEUE TECHNIK\n%s\n\nKommt jetzt als 3. Schlag deiner Kombo");
        const auto platz = text.find("%s");
        if (platz != std::string::npos) text.replace(platz, 2, uebersetzt(t.name));
        // The text is captured by value, since this local is gone when the deferred call runs.
        call_deferred([this, text] { technik_meldung.emit(text); });
    }
}

std::string karriere::credits_text() const {
    // Translated with the placeholder still in it, so the lookup sees one fixed text for every
    // balance.
    std::string text = uebersetzt("$ %s Credits");
    const auto platz = text.find("%s");
    if (platz != std::string::npos) text.replace(platz, 2, tausender(zahl("credits", 0)));
    return text;
}

bool karriere::label_sichtbar() const {
    if (tree() && tree()->paused()) return false;
    // An unset value counts as begun, so the label shows when nothing has written the flag.
    return lauf().gestartet.value_or(true);
}

std::string karriere::uebersetzt(std::string_view text) const {
    // Outside a tree, or without the service, the German text is returned unchanged.
    const auto* sprache = tree() ? tree()->service<engine::translation_service>() : nullptr;
    return sprache ? sprache->tr(text) : std::string(text);
}

}  // namespace spiel
