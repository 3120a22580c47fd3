// Level conversions between decibels and linear gain.
//   float g = engine::db_to_linear(-6.f);    // about 0.501
//   float db = engine::linear_to_db(0.5f);   // about -6.02
// Anything at or below SILENCE_DB counts as silence (gain 0), so fades can reach true zero.
#pragma once
#include <cmath>

namespace engine {

inline constexpr float SILENCE_DB = -80.f;

inline float db_to_linear(float db) {
    if (!(db > SILENCE_DB)) return 0.f;  // also catches NaN
    return std::pow(10.f, db / 20.f);
}

inline float linear_to_db(float gain) {
    if (!(gain > 0.f)) return SILENCE_DB;
    float db = 20.f * std::log10(gain);
    return db < SILENCE_DB ? SILENCE_DB : db;
}

}  // namespace engine
