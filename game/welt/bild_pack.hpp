// Pictures packed for the city's shaders, so that one lookup serves what took several: those
// shaders run every lookup on every pixel, whichever branch needs it.
//   auto wand = bild_pack::helligkeiten(&backstein, &putz, &blech);     // r, g, b brightness
//   auto weg = bild_pack::normal_und_hell(&asphalt_nor, asphalt);      // rgb normal, a brightness
#pragma once
#include "engine/render/image.hpp"

namespace spiel {

struct bild_pack {
    // The brightness of a colour (Rec. 709 weights, as the shaders took it per pixel), 0..255.
    static uint8_t hell(glm::u8vec4 c);
    // The brightness of up to three pictures in r, g and b; a missing one is white, as an unbound
    // picture reads. The size is the first given picture's; the others are sampled to it.
    static engine::image helligkeiten(const engine::image* r, const engine::image* g, const engine::image* b);
    // A normal picture in rgb (white where it is missing, as an unbound picture reads: the shaders
    // take that as flat) and the colour picture's brightness in a.
    static engine::image normal_und_hell(const engine::image* normal, const engine::image& farbe);
};

}  // namespace spiel
