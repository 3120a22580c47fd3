// The result card "Ergebnis": a short card at the top centre that sums up a fight won with its
// title, up to three stars, coins flying off to the credits, the credits earned with the loot
// picked up since the last card, and a hint at the next skill training. It only shows; the
// money is paid through the career. Layer 9, group "ergebnis"; it stops while the game is paused.
//   if (auto* e = tree.first_in_group_as<spiel::ergebnis>(spiel::gruppe::ERGEBNIS)) {
//       e->beute_melden("Heilpaket");
//       e->zeigen("Runde 2 geschafft", 45, 3);
//   }
#pragma once
#include <string>
#include <vector>
#include "game/kampf/ergebnis_ziel.hpp"

#include <glm/vec2.hpp>

#include "engine/core/ref.hpp"
#include "engine/ui/canvas_layer.hpp"

namespace engine {
class control;
class label;
class panel;
}  // namespace engine

namespace spiel {

class ergebnis : public engine::canvas_layer, public ergebnis_ziel {
public:
    static constexpr int EBENE = 9;
    static constexpr double EIN = 0.2, STEHT = 2.4, AUS = 0.4;  // 3.0 s in all
    static constexpr float BREITE = 440.f;
    static constexpr float STERN_AUSSEN = 20.f, STERN_INNEN = 8.5f;
    static constexpr float MUENZE = 9.f;

    ergebnis();

    // A card with `titel`, the credits `lohn` and `sterne` stars (0: no star row).
    void zeigen(const std::string& titel, int lohn, int sterne = 0) override;
    // A loot text for the next card, however long that takes.
    void beute_melden(const std::string& text);

    const std::vector<std::string>& beute() const { return beute_; }
    // The card on screen, or none; its rows by name: "Titel", "Sterne", "Zeile", "Ziel".
    engine::panel* karte() const { return karte_.get(); }
    std::string zeile_text() const;
    std::string ziel_text() const;
    int muenzen_im_flug() const;
    // The hint for the career record as it stands; "" without a career.
    std::string naechstes_ziel() const;
    // The ten corners of a star around (0, 0), the first point straight up.
    static std::vector<glm::vec2> stern(float aussen = STERN_AUSSEN, float innen = STERN_INNEN);

protected:
    void ready() override;

private:
    std::vector<std::string> beute_;
    engine::ref<engine::panel> karte_;
    engine::ref<engine::control> muenzen_;

    std::string uebersetzt(std::string_view text) const;
    void sterne_bauen(engine::control* reihe, int sterne);
    void muenzen_fliegen(int anzahl);
    glm::vec2 credits_ziel() const;
};

}  // namespace spiel
