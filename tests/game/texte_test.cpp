// Every text the game shows has its English: the walk collects the shown texts of each module
// (its tables and text lists, and what its text functions make) and fails with the list of
// German texts that the lookup leaves German. A module that shows new texts adds one line to
// QUELLEN below, and its rows to the English table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/core/scene_tree.hpp"
#include "engine/io/user_data.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/figur/outfit.hpp"
#include "game/gegner/gegner.hpp"
#include "game/gegner/gegner_texte.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/heldin/heldin_texte.hpp"
#include "game/kampf/gegner_regeln.hpp"
#include "game/kampf/kapitel_tabellen.hpp"
#include "game/kampf/techniken.hpp"
#include "game/oberflaeche/ergebnis_regeln.hpp"
#include "game/oberflaeche/heldin_hud.hpp"
#include "game/oberflaeche/laden.hpp"
#include "game/oberflaeche/menue.hpp"
#include "game/oberflaeche/menue_regeln.hpp"
#include "game/oberflaeche/schnellreise.hpp"
#include "game/oberflaeche/trick_text.hpp"
#include "game/schale/grafik.hpp"
#include "game/schale/speicher_hinweis.hpp"
#include "game/schale/sprache.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/steuerung/hinweis_texte.hpp"
#include "game/steuerung/hochkant_sperre.hpp"
#include "game/steuerung/steuerung.hpp"
#include "game/steuerung/touch_anordnung.hpp"
#include "game/unterwegs/fahr_regeln.hpp"
#include "game/unterwegs/unterwegs_texte.hpp"
#include "game/welt/strassen_route.hpp"
#include "game/welt/viertel_tabellen.hpp"
#include "game/welt/welt_texte.hpp"
#include "tests/support/temp_folder.hpp"

namespace spiel {
namespace {

using texte = std::vector<std::string>;

// Appends every element as an owned std::string. emplace_back constructs the string in place, so
// lists of std::string_view work too, which do not convert to std::string implicitly.
template <class Liste>
void dazu(texte& t, const Liste& liste) {
    for (const auto& s : liste) t.emplace_back(s);
}

// The control hints are collected once per input device, by setting the run's last input before
// the text functions are asked.
texte steuerung_texte() {
    texte t;
    engine::scene_tree baum;
    auto* st = baum.root()->make_child<steuerung>();
    // A copy, because the loop overwrites the field. It is written back at the end, so sources
    // that run later find the run state as it was.
    const std::string vorher = lauf().letzte_eingabe;
    for (const char* geraet : {"tastatur", "pad", "touch"}) {
        lauf().letzte_eingabe = geraet;
        // The string_view makes this a comparison of characters; two const char* would compare
        // addresses.
        st->touch_aktiv = std::string_view(geraet) == "touch";
        t.push_back(hinweis_texte::einsteig_text());
        t.push_back(hinweis_texte::fahr_text());
        t.push_back(fahr_regeln::popup_zeile(hinweis_texte::fahr_text()));  // the car's short reminder
        // Three raw hints for each of three devices give nine texts here.
        for (const char* h : {"Schlag oder Enter = weiter", "Schlag oder Enter = nochmal", "Schlag / Enter"})
            t.push_back(hinweis_texte::tasten_text(&baum, h));
    }
    lauf().letzte_eingabe = vorher;
    return t;
}

// Covers the enemy table, the boss names made from it and the technique names.
texte kampf_texte() {
    texte t;
    for (const auto& z : gegner_regeln::TYPEN) {
        // A row may have no text of its own. It is skipped, so no empty string reaches the lookup.
        if (z.text.empty()) continue;
        t.emplace_back(z.text);
        t.push_back(gegner_regeln::boss_name({std::string(z.text)}));
    }
    // Asked once more with nothing filled in, so the name made for that case is checked too.
    t.push_back(gegner_regeln::boss_name({}));
    for (const technik& k : TECHNIKEN) t.emplace_back(k.name);
    return t;
}

texte geschichte_texte() {
    texte t;
    dazu(t, kapitel_tabellen::MEISTER);
    // The part before the comma is collected as a text of its own: "Crypto, Türsteher der Gang"
    // gives "Crypto". Without a comma, find returns npos and substr keeps the whole title.
    for (std::string_view m : kapitel_tabellen::MEISTER) t.emplace_back(m.substr(0, m.find(',')));
    dazu(t, kapitel_tabellen::EINLEITUNG);
    dazu(t, kapitel_tabellen::HINWEISE);
    for (const auto& k : kapitel_tabellen::SZENEN)
        for (auto szene : {k.vorher, k.start, k.ende})
            for (const dialog_zeile& z : szene) {
                // The speaker's name is collected as well as the line, so a new speaker needs an
                // English row too.
                t.emplace_back(z.sprecher);
                t.emplace_back(z.text);
            }
    return t;
}

// Joins the fixed texts of the map tables with the turn announcements, which exist only as results
// of a function and so have to be produced by calling it.
texte welt_texte_alle() {
    texte t;
    for (const auto& v : viertel_tabellen::VIERTEL) {
        t.emplace_back(v.name);
        t.emplace_back(v.unter);
    }
    for (const auto& w : viertel_tabellen::WAHRZEICHEN) t.emplace_back(w.name);
    dazu(t, welt_texte::ALLE);
    // Every kind of turn text: routes from points all over the map to one target.
    std::set<std::string> vorlagen;
    // 22 values of x and 20 of z make 440 starting points. The uneven steps of 37 and 41 keep the
    // points from repeating the same offset to a regular street grid.
    for (float x = -400.f; x <= 400.f; x += 37.f)
        for (float z = -400.f; z <= 400.f; z += 41.f) {
            const glm::vec3 p{x, 0.f, z}, ziel{80.f, 0.f, 80.f};
            // The set keeps one copy of each announcement, however many of the routes begin with
            // the same one.
            vorlagen.insert(strassen_route::navi_ansage(p, strassen_route::route(p, ziel)));
        }
    dazu(t, vorlagen);
    return t;
}

texte spielstand_texte() {
    texte t;
    dazu(t, karriere::LIGEN);
    for (const auto& s : karriere::SCHWIERIGKEIT) t.emplace_back(s.name);
    for (const auto& a : karriere::AUFSTIEG) t.emplace_back(a.text);
    // The %s stays unfilled: the lookup is asked for the template, so its English row must hold
    // the same placeholder and line breaks.
    t.emplace_back("NEUE TECHNIK\n%s\n\nKommt jetzt als 3. Schlag deiner Kombo");
    t.emplace_back("$ %s Credits");
    return t;
}

texte oberflaeche_texte() {
    texte t;
    // The HUD's composed lines are translated piece by piece: the walk collects the pieces.
    auto sammeln = [&t](std::string_view s) {
        // Stands in for the translator: it notes the piece and hands it back unchanged, so the
        // calling function composes its line as usual. The composed results below are dropped,
        // only the noted pieces matter.
        t.emplace_back(s);
        return std::string(s);
    };
    // Two pauses and two ulti values give four combinations, so both the waiting and the ready
    // wording can come up.
    for (float pause : {0.f, 2.5f})
        for (float ulti : {40.f, 100.f}) trick_text::text({true, pause, ulti, true}, sammeln);
    ergebnis_regeln::zeile(45, {}, sammeln);
    for (int64_t credits : {0, 5000}) ergebnis_regeln::naechstes_ziel({0, 0, 0, 0}, credits, sammeln);
    for (int i = 0; i < 4; ++i) {  // each skill once as the goal
        // All four levels start at 5 and one is lowered to 2: i = 1 gives {5, 2, 5, 5}. That
        // single lower level is what makes the skill the next goal.
        std::array<int64_t, 4> stufen{5, 5, 5, 5};
        stufen[size_t(i)] = 2;
        ergebnis_regeln::naechstes_ziel(stufen, 0, sammeln);
    }
    t.emplace_back(heldin_hud::SIEG);
    t.emplace_back(heldin_hud::NOCHMAL);
    return t;
}

// Every label and button of a built menu, and the texts its rules make.
texte menue_texte() {
    texte t;
    temp_folder ordner;
    // The menu and the career node work on a temporary folder, so the walk neither reads nor
    // changes real saved data.
    engine::user_data::set_folder_override(ordner.path);
    {
        // The inner block destroys the tree while the folder override still holds; the override is
        // lifted only after that.
        engine::scene_tree baum;
        baum.root()->make_child<karriere>();
        baum.root()->make_child<menue>();
        baum.process_frame(1.0 / 60);
        // A std::function, because the lambda calls itself by name for the children; a plain auto
        // lambda could not.
        std::function<void(engine::node*)> sammeln = [&](engine::node* n) {
            // Labels that opt out of automatic translation are left out, as are empty ones.
            // Visibility is not asked, so texts on closed pages are collected too.
            if (auto* l = dynamic_cast<engine::label*>(n); l && l->auto_translate() && !l->text().empty())
                t.push_back(l->text());
            if (auto* b = dynamic_cast<engine::button*>(n); b && b->auto_translate() && !b->text().empty())
                t.push_back(b->text());
            for (const auto& k : n->children()) sammeln(k.get());
        };
        sammeln(baum.root());
    }
    engine::user_data::set_folder_override({});
    // Building the menu works on the shared run state, so it is reset before the next source runs.
    lauf().zuruecksetzen();
    t.emplace_back("◂ ZU");
    for (double s : {0.0, 0.4, 0.7}) t.push_back(menue_regeln::lade_text(s));
    for (int k = 1; k <= 5; ++k) t.push_back(menue_regeln::kapitel_zeile(k));
    t.push_back(menue_regeln::stufe_chip(3));
    t.push_back(menue_regeln::serie_chip(2));
    // Each outfit is paired with three series lengths, so messages that depend on either value are
    // all asked for.
    for (int serie : {1, 3, 7})
        for (const auto& o : outfit::LISTE) t.push_back(menue_regeln::outfit_meldung(o.nr, serie));
    return t;
}

// One row of the walk. The name appears in the failure list; the std::function takes named
// functions and lambdas alike.
struct quelle {
    const char* modul;
    std::function<texte()> texte_von;
};

// The functions run only when the test walks the table, not while it is being initialised. The
// order decides which module a shared missing text is reported under: the first one that lists it.
const quelle QUELLEN[] = {
    {"schale/grafik",
     [] {
         texte t;
         dazu(t, grafik::NAMEN);
         return t;
     }},
    {"schale/speicher_hinweis",
     [] {
         texte t;
         for (const auto& z : speicher_hinweis::TEXTE) t.emplace_back(z.text);
         return t;
     }},
    {"kampf", kampf_texte},
    {"oberflaeche/menue", menue_texte},
    {"kampf/kapitel_tabellen", geschichte_texte},
    {"spielstand/karriere", spielstand_texte},
    {"steuerung/hinweis_texte", steuerung_texte},
    {"steuerung/touch",
     [] {
         texte t;
         for (const auto& k : touch_anordnung::KNOEPFE) t.emplace_back(k.text);
         t.insert(t.end(), {touch_anordnung::HANDBREMSE, touch_anordnung::ZUHAUSE, hochkant_sperre::TEXT_OBEN,
                            hochkant_sperre::TEXT_UNTEN});
         return t;
     }},
    {"figur/outfit",
     [] {
         texte t;
         for (const auto& o : outfit::LISTE) t.emplace_back(o.name);
         return t;
     }},
    {"gegner",
     [] {
         texte t;
         dazu(t, gegner::SPRUECHE);
         dazu(t, gegner::FLUCHT_SPRUECHE);
         dazu(t, gegner_texte::ALLE);
         return t;
     }},
    {"heldin",
     [] {
         texte t;
         dazu(t, heldin_texte::ALLE);
         return t;
     }},
    {"welt", welt_texte_alle},
    {"oberflaeche", oberflaeche_texte},
    {"geschichte",
     [] {
         // The story director's banners, lines and messages, filled as it fills them.
         return texte{
             "Kapitel 1  ·  Kampf 2 / 3  ·  Normal",
             "Kapitel 2  ·  geschafft",
             "Weiter geht's: Kapitel 1 · Kampf 2 / 3\nFolge dem Pfeil zum Kampfort.",
             "Folge dem Pfeil oben – dein Auto steht neben dir.\nEinsteigen: Taste E drücken",
             "Sie warten schon. Kämpf!",
             "Endkampf!\nCrypto, Türsteher der Gang",
             "Kampf 2 – Los!",
             "Kampf 1 gewonnen!",
             "KAPITEL 1 GESCHAFFT!\n" + std::string(kapitel_tabellen::HINWEISE[0]) + "\n\n✓ Fortschritt gespeichert",
             "KAPITEL 4 GESCHAFFT!\nSarah ist frei. Kapitel 5 ist jetzt offen.\n\n✓ Fortschritt gespeichert",
             "NÄCHSTER KAMPF ▶  (2 / 3)",
             "Zahra rappelt sich auf …",
             "Der Architekt ist besiegt!"};
     }},
    {"oberflaeche/schnellreise",
     [] {
         texte t;
         dazu(t, schnellreise::TEXTE);
         dazu(t, schnellreise::GRUENDE);
         // These names are collected under "welt" as well. Doubles do no harm, since the test
         // reports a missing text once.
         for (const auto& w : viertel_tabellen::WAHRZEICHEN) t.emplace_back(w.name);
         return t;
     }},
    {"oberflaeche/laden",
     [] {
         texte t;
         dazu(t, laden::TEXTE);
         for (const auto& z : laden_regeln::TRAINING) {
             t.emplace_back(z.name);
             t.emplace_back(z.wirkung);
         }
         for (const auto& z : laden_regeln::STILE) {
             t.emplace_back(z.name);
             t.emplace_back(z.beschreibung);
         }
         for (const auto& z : laden_regeln::LACKE) t.emplace_back(z.name);
         return t;
     }},
    {"unterwegs",
     [] {
         texte t;
         dazu(t, unterwegs_texte::ALLE);
         return t;
     }},
};

TEST(texte, every_text_the_game_shows_has_its_english) {
    std::vector<std::string> ohne;
    std::set<std::string> schon;
    size_t gezaehlt = 0;
    for (const quelle& q : QUELLEN) {
        const texte t = q.texte_von();
        // A source that yields nothing would otherwise pass unnoticed, for instance after its
        // table was emptied.
        EXPECT_FALSE(t.empty()) << q.modul;
        for (const std::string& text : t) {
            // A fresh object for each text, so a gap found below belongs to this text and not to
            // an earlier one.
            sprache s;
            (void)s.translate(text);
            ++gezaehlt;
            // insert runs only for a text with a gap, and its second is true the first time only.
            // A text missing in two modules therefore gives one line in the list.
            if (!s.luecken().empty() && schon.insert(text).second) ohne.push_back(std::string(q.modul) + ": " + text);
        }
    }
    // Counts doubles too. It is a floor against a walk that has shrunk, not the exact number of
    // texts.
    EXPECT_GT(gezaehlt, 100u);
    std::string liste;
    // All gaps are gathered first and shown in one failure, so the missing rows can be added in
    // one go.
    for (const std::string& o : ohne) liste += "\n  " + o;
    EXPECT_TRUE(ohne.empty()) << ohne.size() << " German texts without an English row:" << liste;
}

}  // namespace
}  // namespace spiel
