// The credits label on HUD layer 7, in the left column under the minimap, with the career's
// notices to its right. The career builds it and calls aktualisieren() every frame.
//   auto* a = make_child<credits_anzeige>(hinweise);
//   a->aktualisieren("$ 1.500 Credits", sichtbar);
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_types.hpp"
#include "game/spielstand/hinweis_liste.hpp"

namespace spiel {

class credits_anzeige : public engine::canvas_layer {
public:
    static constexpr int EBENE = 7;
    static constexpr engine::color GRUEN{0.45f, 1.0f, 0.5f, 1.0f};
    static constexpr float SCHRIFT = 20.f;
    static constexpr float HINWEIS_SCHRIFT = 18.f;
    static constexpr float ZEILE = 26.f;    // one line of the HUD column
    static constexpr float RAND = 16.f;     // the minimap's margin from the screen corner
    static constexpr float ABSTAND = 14.f;  // from the end of the credits text to a notice

    explicit credits_anzeige(const hinweis_liste& hinweise);

    // The balance text and whether it shows; the notices follow the list, shown or not.
    void aktualisieren(const std::string& text, bool sichtbar);

    engine::label* credits_label() const { return label_; }
    // The label of each notice still shown, by its number in the list.
    const std::unordered_map<uint64_t, engine::label*>& hinweis_labels() const { return hinweis_labels_; }

protected:
    void enter_tree() override;

private:
    const hinweis_liste& hinweise_;
    engine::label* label_ = nullptr;
    std::unordered_map<uint64_t, engine::label*> hinweis_labels_;
    glm::vec2 spalte_{RAND, 0};
};

}  // namespace spiel
