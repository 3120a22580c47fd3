// The look the menu's pages share: the primary button (yellow, dark text, title face), the dark
// buttons with a violet border on hover and focus, the chips' panel and the page column.
//   menue_stil::primaer(*b, fonts ? fonts->title() : nullptr);
//   menue_stil::dunkel(*b);
#pragma once
#include "engine/ui/ui_types.hpp"

namespace engine {
class button;
class font;
struct style_box;
}  // namespace engine

namespace spiel::menue_stil {

inline constexpr engine::color GELB = engine::rgba8(0xf5, 0xc5, 0x18);
inline constexpr engine::color DUNKEL_TEXT = engine::rgba8(0x14, 0x10, 0x1c);
inline constexpr engine::color VIOLETT = engine::rgba8(0x9b, 0x5c, 0xff);
inline constexpr engine::color SCHLEIER = engine::rgba8(0x06, 0x08, 0x14, 0.6f);

void primaer(engine::button& b, engine::font* titel, float groesse = 28);
void dunkel(engine::button& b, float groesse = 20);
engine::style_box chip();

}  // namespace spiel::menue_stil
