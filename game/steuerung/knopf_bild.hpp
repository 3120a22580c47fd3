// The picture of a round touch button, made in code: a disc of the button's colour in a square of
// twice its radius with a soft edge and a brighter rim of 4 pixels; pressed, it is more opaque.
//   auto normal = spiel::knopf_bild::malen(62, farbe, false);
//   auto gedrueckt = spiel::knopf_bild::malen(62, farbe, true);
#pragma once
#include <memory>

#include <glm/vec4.hpp>

namespace engine {
class ui_texture;
}  // namespace engine

namespace spiel {

class knopf_bild {
public:
    static constexpr int RAND = 4;            // rim width in pixels
    static constexpr float GEDRUECKT = 0.3f;  // added opacity when pressed

    static std::shared_ptr<engine::ui_texture> malen(float radius, const glm::vec4& farbe, bool gedrueckt);
};

}  // namespace spiel
