/*
 * Computes easing curves from one formula per shape, the "in" form, and gets the other directions
 * by mirroring and halving it. ease_value handles the end points and the exponential shape itself
 * and passes the rest to curve_in, so a new shape needs only its "in" form there.
 */
#include "engine/core/easing.hpp"

#include <cmath>

namespace engine {
namespace {
constexpr double PI = 3.14159265358979323846;

// Each curve as its "in" form; out and in-out are derived.
double curve_in(trans t, double x) {
    switch (t) {
    case trans::linear: return x;
    case trans::sine: return 1.0 - std::cos(x * PI / 2.0);
    case trans::quad: return x * x;
    case trans::cubic: return x * x * x;
    case trans::quart: return x * x * x * x;
    case trans::quint: return x * x * x * x * x;
    case trans::expo: return x <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (x - 1.0)) - 0.001;
    case trans::circ: return 1.0 - std::sqrt(1.0 - x * x);
    case trans::back: {
        const double s = 1.70158;
        // Negative while x is below s / (s + 1), about 0.63, so callers must accept values outside
        // 0 to 1.
        return x * x * ((s + 1.0) * x - s);
    }
    case trans::elastic: {
        if (x <= 0.0) return 0.0;
        if (x >= 1.0) return 1.0;
        const double p = 0.3, s = p / 4.0;
        double y = x - 1.0;
        return -(std::pow(2.0, 10.0 * y) * std::sin((y - s) * (2.0 * PI) / p));
    }
    case trans::bounce: {
        // The pieces describe the "out" bounce, so x is mirrored going in and the result coming
        // out: x = 0.5 gives out = 0.765625 and returns 0.234375.
        double y = 1.0 - x;
        double out;
        if (y < 1.0 / 2.75)
            out = 7.5625 * y * y;
        else if (y < 2.0 / 2.75)
            y -= 1.5 / 2.75, out = 7.5625 * y * y + 0.75;
        else if (y < 2.5 / 2.75)
            y -= 2.25 / 2.75, out = 7.5625 * y * y + 0.9375;
        else
            y -= 2.625 / 2.75, out = 7.5625 * y * y + 0.984375;
        return 1.0 - out;
    }
    }
    return x;
}
}  // namespace

double ease_value(trans t, ease e, double x) {
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    if (t == trans::expo) {
        // Keep exact end points for the exponential curve.
        double v;
        switch (e) {
        case ease::in: v = std::pow(2.0, 10.0 * (x - 1.0)); break;
        case ease::out: v = 1.0 - std::pow(2.0, -10.0 * x); break;
        case ease::in_out:
            v = x < 0.5 ? 0.5 * std::pow(2.0, 20.0 * x - 10.0) : 1.0 - 0.5 * std::pow(2.0, -20.0 * x + 10.0);
            break;
        default: v = x < 0.5 ? 0.5 * (1.0 - std::pow(2.0, -20.0 * x)) : 0.5 + 0.5 * std::pow(2.0, 20.0 * (x - 1.0));
        }
        return v;
    }
    switch (e) {
    case ease::in: return curve_in(t, x);
    // Mirrors the curve in both axes: quad at 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    case ease::out: return 1.0 - curve_in(t, 1.0 - x);
    // Each half runs at double speed and half height, meeting at 0.5: quad gives 0.125 at 0.25 and
    // 0.875 at 0.75.
    case ease::in_out: return x < 0.5 ? 0.5 * curve_in(t, 2.0 * x) : 1.0 - 0.5 * curve_in(t, 2.0 - 2.0 * x);
    case ease::out_in:
        return x < 0.5 ? 0.5 * (1.0 - curve_in(t, 1.0 - 2.0 * x)) : 0.5 + 0.5 * curve_in(t, 2.0 * x - 1.0);
    }
    return x;
}

}  // namespace engine
