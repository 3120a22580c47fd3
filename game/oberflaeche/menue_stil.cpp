/*
 * Both button functions fill every state with one box first and then overwrite hover and focus, so
 * that order has to stay. The chip builds its own box, with rounder corners and tighter margins
 * than the buttons.
 */
#include "game/oberflaeche/menue_stil.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/style_box.hpp"

namespace spiel::menue_stil {

namespace {
engine::style_box kasten(const engine::color& bg, const engine::color& rand, float breite) {
    engine::style_box s;
    s.bg = bg;
    s.set_border_width_all(breite);
    s.border_color = rand;
    s.set_corner_radius_all(8);
    s.content_margin = {18, 10, 18, 10};
    return s;
}
}  // namespace

void primaer(engine::button& b, engine::font* titel, float groesse) {
    // The border width is 0 here, so the border colour passed along draws nothing.
    b.set_style_all(kasten(GELB, GELB, 0));
    b.style(engine::button::state::hover) = kasten(engine::rgba8(0xff, 0xd6, 0x3a), GELB, 0);
    // The clear fill leaves only the border, so focus adds a frame and no ground colour of its
    // own.
    b.style(engine::button::state::focus) = kasten(engine::CLEAR, engine::WHITE, 3);
    for (auto s : {engine::button::state::normal, engine::button::state::hover, engine::button::state::pressed,
                   engine::button::state::focus})
        b.set_font_color(s, DUNKEL_TEXT);
    // A null title font leaves the button's font as it was; the size below is set either way.
    if (titel) b.set_font(titel);
    b.set_font_size(groesse);
}

void dunkel(engine::button& b, float groesse) {
    b.set_style_all(kasten(engine::rgba8(0x18, 0x14, 0x26, 0.92f), engine::rgba8(0x3a, 0x32, 0x52), 1));
    b.style(engine::button::state::hover) = kasten(engine::rgba8(0x22, 0x1c, 0x36, 0.95f), VIOLETT, 2);
    b.style(engine::button::state::focus) = kasten(engine::CLEAR, VIOLETT, 2);
    for (auto s : {engine::button::state::normal, engine::button::state::hover, engine::button::state::pressed,
                   engine::button::state::focus})
        b.set_font_color(s, engine::rgba8(0xee, 0xea, 0xf6));
    b.set_font_size(groesse);
}

engine::style_box chip() {
    engine::style_box s;
    s.bg = engine::rgba8(0x10, 0x0c, 0x1c, 0.78f);
    s.set_border_width_all(1);
    s.border_color = engine::rgba8(0x4a, 0x3a, 0x6e);
    s.set_corner_radius_all(14);
    s.content_margin = {12, 5, 12, 5};
    return s;
}

}  // namespace spiel::menue_stil
