/*
 * Turns a parsed career file into a record by laying its values over the table's defaults. Each
 * known key is checked for its type, and numbers also for their range; a value that fails is
 * reported by name and the default, if there is one, remains. Unknown keys pass through, so
 * writing the record back does not lose them.
 */
#include "game/spielstand/karriere_schluessel.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace spiel {

// The pointer leads into the static table, so it stays valid for the whole run; null means an
// unknown key.
const karriere_schluessel::eintrag* karriere_schluessel::finden(std::string_view name) {
    for (const eintrag& e : SCHLUESSEL)
        if (e.name == name) return &e;
    return nullptr;
}

karriere_schluessel::json karriere_schluessel::standard() {
    json j = json::object();
    for (const eintrag& e : SCHLUESSEL)
        if (e.hat_standard) j[std::string(e.name)] = e.standard;
    return j;
}

std::optional<int64_t> karriere_schluessel::als_zahl(const json& v) {
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    constexpr int64_t MIN = std::numeric_limits<int64_t>::min();
    // The library calls unsigned numbers integers too, so they are excluded here and handled
    // below, where values above the int64 maximum saturate instead of turning negative.
    if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<int64_t>();
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        return u > static_cast<uint64_t>(MAX) ? MAX : static_cast<int64_t>(u);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // NaN has no whole-number value and would slip through both comparisons below into an
        // undefined cast.
        if (std::isnan(d)) return std::nullopt;
        // 2^63 is exactly representable; anything at or beyond it saturates.
        if (d >= 9223372036854775808.0) return MAX;
        if (d <= -9223372036854775808.0) return MIN;
        return static_cast<int64_t>(std::trunc(d));
    }
    return std::nullopt;
}

karriere_schluessel::json karriere_schluessel::zusammenfuehren(const json& datei,
                                                               std::vector<std::string>* beanstandet) {
    json j = standard();
    // A file that is no object yields the plain defaults, and nothing is reported.
    if (!datei.is_object()) return j;
    auto melden = [&](const std::string& k) {
        if (beanstandet) beanstandet->push_back(k);
    };
    for (auto it = datei.begin(); it != datei.end(); ++it) {
        const std::string& k = it.key();
        const json& v = it.value();
        const eintrag* e = finden(k);
        if (!e) {
            // A later build's key: kept, with top-level numbers made whole like every other.
            if (auto n = als_zahl(v))
                j[k] = *n;
            else
                j[k] = v;
            continue;
        }
        switch (e->typ) {
        case art::zahl: {
            auto n = als_zahl(v);
            if (!n) {
                melden(k);  // the default stands, or the key stays absent
                continue;
            }
            const int64_t c = std::clamp(*n, e->min, e->max);
            // Compared after the cut, so only leaving the range is reported: 3.9 for "kraft"
            // becomes 3 silently, 7.9 is cut to 7, clamped to 5 and reported.
            if (c != *n) melden(k);
            j[k] = c;
            break;
        }
        // Only the outer type is checked for objects and lists; their contents are copied as they
        // are, so readers must check each entry themselves.
        case art::objekt:
            if (v.is_object())
                j[k] = v;
            else
                melden(k);
            break;
        case art::liste:
            if (v.is_array())
                j[k] = v;
            else
                melden(k);
            break;
        }
    }
    return j;
}

}  // namespace spiel
