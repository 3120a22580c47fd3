#include "game/steuerung/touch_anordnung.hpp"

namespace spiel {

namespace {
// Offsets from the right and bottom edges (x: w - a, y: h - b); `anteil` > 0 puts y at that
// share of the height instead.
struct stelle {
    bool da;
    float a, b, anteil;
};
struct zeile {
    stelle zu_fuss, im_auto;
};
constexpr zeile STELLEN[] = {
    {{true, 125, 125, 0}, {true, 290, 105, 0}},    // Schlag
    {{true, 270, 95, 0}, {false, 0, 0, 0}},        // Block
    {{true, 125, 285, 0}, {false, 0, 0, 0}},       // Rolle
    {{true, 90, 0, 0.32f}, {true, 90, 0, 0.32f}},  // Auto
    {{true, 275, 240, 0}, {false, 0, 0, 0}},       // Trick
    {{false, 0, 0, 0}, {true, 125, 130, 0}},       // Gas
    {{false, 0, 0, 0}, {true, 140, 300, 0}},       // Bremse
    {{true, 410, 110, 0}, {false, 0, 0, 0}},       // ULTI
};

float spiegeln(float x, float w, bool linkshaendig) { return linkshaendig ? w - x : x; }
}  // namespace

glm::vec2 touch_anordnung::stick_ruhe(glm::vec2 b, float f, bool linkshaendig) {
    return {spiegeln(150.f * f, b.x, linkshaendig), b.y - 150.f * f};
}

std::optional<glm::vec2> touch_anordnung::punkt(knopf k, glm::vec2 b, float f, bool linkshaendig, bool im_auto) {
    const zeile& z = STELLEN[static_cast<size_t>(k)];
    const stelle& s = im_auto ? z.im_auto : z.zu_fuss;
    if (!s.da) return std::nullopt;
    const float y = s.anteil > 0.f ? s.anteil * b.y : b.y - s.b * f;
    return glm::vec2{spiegeln(b.x - s.a * f, b.x, linkshaendig), y};
}

}  // namespace spiel
