/*
 * Shows the balance text under the minimap and mirrors the notice list as one label per notice,
 * keyed by the notice's number. The column position is set when the layer enters the tree, and
 * updates after that build on it. An update drops labels whose notice has left the list, creates
 * missing ones, then moves and fades them all. The list is held by reference and only read here,
 * so it must outlive this layer.
 */
#include "game/spielstand/credits_anzeige.hpp"

#include <vector>

#include "game/schale/grafik.hpp"

namespace spiel {

namespace {

constexpr float MINIKARTE_RADIUS = 85.f;
constexpr float MINIKARTE_RADIUS_HANDY = 62.f;

}  // namespace

credits_anzeige::credits_anzeige(const hinweis_liste& hinweise)
    : engine::canvas_layer("CreditsAnzeige", EBENE), hinweise_(hinweise) {
    label_ = make_child<engine::label>("", "Credits");
    label_->set_font_size(SCHRIFT);
    label_->set_color(GRUEN);
    label_->set_outline(3, engine::BLACK);
    label_->set_auto_translate(false);  // the career hands it the translated text
    label_->hide();
}

void credits_anzeige::enter_tree() {
    // Under the round minimap; the first line of the column belongs to the photo counter.
    const float r = grafik::handy() ? MINIKARTE_RADIUS_HANDY : MINIKARTE_RADIUS;
    // With the radius of 85 the line starts at y = 16 + 170 + 8 + 26 = 220, with 62 at 174.
    spalte_ = {RAND, RAND + 2 * r + 8 + ZEILE};
    label_->set_position(spalte_);
}

void credits_anzeige::aktualisieren(const std::string& text, bool sichtbar) {
    if (label_->text() != text) label_->set_text(text);
    label_->set_visible(sichtbar);

    // Collected first and erased afterwards, because erasing inside the range loop would
    // invalidate its iterator.
    std::vector<uint64_t> weg;
    for (auto& [nr, l] : hinweis_labels_) {
        bool da = false;
        for (auto& h : hinweise_.eintraege()) da = da || h.nr == nr;
        if (!da) weg.push_back(nr);
    }
    for (uint64_t nr : weg) {
        hinweis_labels_[nr]->queue_free();
        hinweis_labels_.erase(nr);
    }

    // Measured after the text was set, so notices move along when the balance grows wider.
    const float rechts = spalte_.x + label_->text_size().x + ABSTAND;
    for (auto& h : hinweise_.eintraege()) {
        // A new number gets a null entry here, which is the sign that its label must still be
        // built.
        engine::label*& l = hinweis_labels_[h.nr];
        if (!l) {
            l = make_child<engine::label>(h.text);
            l->set_font_size(HINWEIS_SCHRIFT);
            l->set_color(GRUEN);
            l->set_outline(3, engine::BLACK);
        }
        l->set_position({rechts + h.versatz_x(), spalte_.y + static_cast<float>(h.zeile) * ZEILE});
        l->set_modulate({1, 1, 1, h.deckkraft()});
    }
}

}  // namespace spiel
