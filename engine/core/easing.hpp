// Easing curves for tweens: a transition shape and an ease direction, mapping t in [0,1].
//   float k = engine::ease_value(engine::trans::back, engine::ease::out, 0.3f);
#pragma once

namespace engine {

enum class trans { linear, sine, quad, cubic, quart, quint, expo, circ, back, elastic, bounce };
enum class ease { in, out, in_out, out_in };

double ease_value(trans t, ease e, double x);

}  // namespace engine
