// The text of the bottom-left line with her trick and ultimate state, made from translated
// pieces (the line as a whole has no translation of its own).
//   auto t = spiel::trick_text::text({.trick_teil = stufe >= 3, .trick_pause = s->trick_pause,
//                                     .ulti = s->ulti, .tastatur = true}, uebersetzen);
//   label->set_modulate({1, 1, 1, spiel::trick_text::deckkraft(s->trick_pause)});
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace spiel {

class trick_text {
public:
    static constexpr int AB_STUFE = 3;  // career level that frees the trick
    using uebersetzer = std::function<std::string(std::string_view)>;

    struct stand {
        bool trick_teil = false;
        float trick_pause = 0.f;  // seconds left
        float ulti = 0.f;         // 0..100
        bool tastatur = true;     // the device used last is the keyboard
    };

    static std::string text(const stand& s, const uebersetzer& tr);
    // Full while the trick is ready, half while it cools down.
    static float deckkraft(float trick_pause) { return trick_pause <= 0.f ? 1.f : 0.5f; }
};

}  // namespace spiel
