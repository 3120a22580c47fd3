// One big centre message on its own overlay layer: the text (already worded for the device),
// optionally a dark backdrop, and with a button text a yellow button and a countdown bar under
// it. When the button is pressed or the countdown has run out, `weiter` fires; a message that
// goes by itself removes itself after its time. Its countdowns stop while the game is paused.
//   bool lang = meldung_regeln::lang(text);
//   auto* m = parent->add_child(std::make_unique<zentrale_meldung>(gezeigt, "NOCHMAL", lang, false));
//   m->weiter.connect(this, [this] { weitermachen(); });
#pragma once
#include <string>

#include "engine/core/signal.hpp"
#include "engine/ui/canvas_layer.hpp"

namespace engine {
class button;
class color_rect;
class label;
class progress_bar;
}  // namespace engine

namespace spiel {

class zentrale_meldung : public engine::canvas_layer {
public:
    static constexpr float KNOPF_BREITE = 360.f, KNOPF_HOEHE = 72.f, KNOPF_RAND = 110.f;
    static constexpr float BALKEN_BREITE = 300.f, BALKEN_HOEHE = 6.f;

    // `text` is shown as given; `lang` picks the long form (layer 20, smaller, a backdrop, a
    // longer countdown). With `geht_selbst` and no button, it removes itself after its time.
    zentrale_meldung(const std::string& text, const std::string& knopf_text, bool lang, bool geht_selbst);

    bool hat_knopf() const { return knopf_ != nullptr; }
    bool lang() const { return lang_; }
    double countdown() const { return dauer_; }
    // Seconds left on the countdown bar; 0 without a button.
    double rest() const;

    engine::label* text_label() const { return text_; }
    engine::button* knopf() const { return knopf_; }
    engine::progress_bar* balken() const { return balken_; }
    engine::color_rect* hintergrund() const { return hintergrund_; }

    engine::signal<> weiter;

protected:
    void ready() override;

private:
    bool lang_ = false;
    bool geht_selbst_ = false;
    double dauer_ = 0;
    bool fertig_ = false;
    std::string knopf_text_;
    engine::label* text_ = nullptr;
    engine::button* knopf_ = nullptr;
    engine::progress_bar* balken_ = nullptr;
    engine::color_rect* hintergrund_ = nullptr;

    void ausloesen();
};

}  // namespace spiel
