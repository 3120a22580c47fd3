// What the heroine shows and how play goes on after a knock-out or a win: her big centre
// message with its button and countdown, the continue step, the free-fight win when there is
// no story director, her health bar, the trick and ultimate line and her home door. It is a
// child of the heroine ("Hud") and connects to her signals; she knows nothing of it.
//   auto* hud = s->make_child<heldin_hud>();
//   s->zeige_meldung("SIEG!", "NOCHMAL");          // anyone: the HUD shows it
//   hud->vor_neustart.connect([k](bool ko) { ... });  // settle the outcome before play goes on
#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/node.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"

namespace spiel {

class spieler;
class lebensleiste;
class trick_anzeige;
class zentrale_meldung;
class zuhause_tuer;

class heldin_hud : public engine::node {
public:
    static constexpr const char* SIEG = "SIEG!";
    static constexpr const char* NOCHMAL = "NOCHMAL";
    static constexpr int SIEG_SUMMEN_MS = 150;

    heldin_hud();

    // Continue: during play it only closes the message; after a knock-out or a win the time
    // scale goes back to 1 and the story director restarts softly, or the scene reloads.
    void weitermachen();

    // The message layer now shown (`meldung_ebene`), or none.
    zentrale_meldung* meldung_ebene() const { return meldung_.get(); }
    // Texts without a button that came while an outcome waited on its button.
    const std::deque<std::string>& wartende() const { return wartend_; }
    lebensleiste* leiste() const { return leiste_; }
    trick_anzeige* trick_zeile() const { return trick_; }
    zuhause_tuer* tuer() const { return tuer_; }

    // Fires in `weitermachen` just before the soft restart or the reload, with whether she was
    // knocked out: whoever settles the outcome does it here if its own frame has not yet, so
    // a press in the first frame of the message cannot skip the settlement.
    engine::signal<bool> vor_neustart;

protected:
    void ready() override;
    void process(double dt) override;

private:
    engine::ref<spieler> s_;
    engine::ref<zentrale_meldung> meldung_;
    int64_t ende_gezeigt_ = 0;  // `ende_ms` of the message shown
    std::deque<std::string> wartend_;
    lebensleiste* leiste_ = nullptr;
    trick_anzeige* trick_ = nullptr;
    zuhause_tuer* tuer_ = nullptr;

    struct zeilen_stand {
        bool trick_teil = false;
        int trick_s = -1, ulti = -1;
        bool tastatur = false;
        uint64_t sprache = 0;
        bool operator==(const zeilen_stand&) const = default;
    };
    zeilen_stand zeile_{};

    void zeigen(const std::string& text, const std::string& knopf_text);
    void entfernen();
    void wartende_zeigen();
    void leben_zeigen();
    void zeile_takt();  // each physics step while she is on foot and standing
    void weiter_taste(engine::input_event& e);
    void sieg_pruefen();
    std::string uebersetzt(std::string_view text) const;
};

}  // namespace spiel
