/*
 * Reads the saved landmark list element by element: a missing or non-array entry gives an empty
 * result, and a bad element is dropped without losing the others.
 */
#include "game/welt/viertel_datei.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/welt/viertel_tabellen.hpp"

namespace spiel {

std::vector<int> viertel_datei::entdeckt_lesen(const engine::config_file& datei) {
    std::vector<int> out;
    const toml::node* v = datei.table().at_path("v.entdeckt").node();
    const toml::array* liste = v ? v->as_array() : nullptr;
    if (!liste) return out;
    for (const toml::node& e : *liste) {
        long long i = -1;
        if (auto n = e.value_exact<int64_t>()) {
            i = *n;
        } else if (auto d = e.value_exact<double>(); d && std::isfinite(*d) && std::floor(*d) == *d) {
            // The clamp keeps the cast defined for huge values: 1e300 becomes 1e9, which gueltig
            // then rejects.
            i = static_cast<long long>(std::clamp(*d, -1.0, 1e9));  // a whole number written as 2.0
        }
        if (viertel_tabellen::gueltig(i) && std::find(out.begin(), out.end(), int(i)) == out.end())
            out.push_back(int(i));
    }
    return out;
}

}  // namespace spiel
