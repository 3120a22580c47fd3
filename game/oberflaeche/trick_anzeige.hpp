// The bottom-left HUD line with her trick and ultimate state, on layer 9 in group "hud_text"
// (the start page hides that group). The heroine's HUD hands it the text each physics step.
//   auto* t = hud->make_child<trick_anzeige>();
//   t->setzen(trick_text::text(stand, tr), trick_text::deckkraft(s->trick_pause));
#pragma once
#include <string>

#include "engine/ui/canvas_layer.hpp"

namespace engine {
class label;
}  // namespace engine

namespace spiel {

class trick_anzeige : public engine::canvas_layer {
public:
    static constexpr int EBENE = 9;
    static constexpr float SCHRIFT = 20.f;
    static constexpr float RAND = 18.f;

    trick_anzeige();

    // The text is already translated piece by piece.
    void setzen(const std::string& text, float deckkraft);
    engine::label* zeile() const { return label_; }
    const std::string& text() const;

private:
    engine::label* label_ = nullptr;
};

}  // namespace spiel
