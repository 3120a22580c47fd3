// The menu's decisions as plain functions, so they can be checked without a window: what a page
// switch shows and pauses, where the pause action leads, the resume countdown's timeline, when the
// loading picture fades, whether the mouse is captured, how a restart goes, and the start page's
// chip and chapter texts.
//   auto w = menue_regeln::wirkung(menue_regeln::seite::pause);   // w.pausiert, w.schleier ...
//   int ziffer = menue_regeln::countdown_ziffer(0.7);              // 2
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace spiel::menue_regeln {

// The pages in the order the page switch treats them; `keine` is play.
enum class seite { keine, start, pause, pause_mehr, hilfe, einst, einst_mehr, erfolge };
inline constexpr int SEITEN = 7;  // without `keine`

struct seiten_wirkung {
    std::array<bool, SEITEN> sichtbar{};  // by page, start first
    bool schleier = false;
    bool pause_knopf = false;
    bool hud_text = true;  // layers of the group "hud_text"
    bool pausiert = false;
};
seiten_wirkung wirkung(seite s);

// What the pause action does (the press counts as handled in every case).
enum class pause_folge { nichts, weiter, zurueck, pausieren };
// `countdown`: a resume countdown runs (no page is shown then): the press stops it and the
// pause page comes back, so a player who wanted to stay paused is never thrown into the fight.
pause_folge pause_taste(seite s, bool countdown);

// Pausing through the button, the action or the loss of focus is refused while she lies knocked
// out or has won. Focus loss also needs play begun, the game running and the layer in the tree.
bool pausieren_erlaubt(bool tot, bool gewonnen);
bool fokus_pause(bool gestartet, bool pausiert, bool im_baum, bool tot, bool gewonnen);

// The resume countdown: "3", "2", "1", each for STUFE seconds of real time; 0 once it is over.
inline constexpr double STUFE = 0.6;
inline constexpr int ZIFFERN = 3;
inline constexpr double COUNTDOWN = STUFE * ZIFFERN;
inline constexpr float SCHONFRIST = 1.5f;
int countdown_ziffer(double sekunden);

// The loading picture: one more dot every third of a second, one to three; it goes once more
// than 40 frames and 1.2 s are counted and this frame was quick (or 12 s have passed).
inline constexpr int LADE_BILDER = 40;
inline constexpr double LADE_MIN = 1.2, LADE_MAX = 12.0, LADE_SCHNELL = 0.1, LADE_BLENDE = 0.5;
int lade_punkte(double sekunden);
std::string lade_text(double sekunden);  // "Die Stadt erwacht ." .. "Die Stadt erwacht ..."
bool lade_ende(int bilder, double sekunden, double letzter_schritt);

// Mouse capture (desktops and desktop browsers only): visible with touch controls on, else
// captured during play while she stands.
bool maus_fangen(bool handy, bool touch_aktiv, bool pausiert, bool heldin, bool tot, bool gewonnen);

// A restart: in place through the story director when it offers one, else a reload of the scene.
enum class neustart_weg { weich, neu_laden };
neustart_weg neustart(bool regie_da);

// The start page's texts.
inline constexpr std::array<std::string_view, 5> ORTE{"Der Hinterhof", "Die Lagerhalle", "Leonards Ring",
                                                      "Das Lagerhaus am Pier", "Die alte Fabrik"};
std::string credits_chip(int64_t credits);
std::string stufe_chip(int64_t stufe);
std::string serie_chip(int64_t tag);          // at least day 1
float xp_anteil(int64_t xp, int64_t noetig);  // 0..1 for the level chip's bar
std::string kapitel_zeile(int liga);          // chapter clamped to 1..5
// The next outfit the best streak allows after `jetzt` (wrapping; outfit 0 is always free), and
// the notice that names it with the number still locked.
int naechstes_outfit(int jetzt, int serie_max);
std::string outfit_meldung(int nr, int serie_max);

}  // namespace spiel::menue_regeln
