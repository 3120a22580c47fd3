/*
 * Bakes colour stops into the fixed-size ramp: texels before the first or after the last stop take
 * that stop's colour. Without stops the ramp is a plain grey gradient and color_ramp is off.
 */
#include "engine/render/environment_settings.hpp"

#include <algorithm>

namespace engine {

void environment_settings::set_ramp(const std::vector<std::pair<float, glm::vec3>>& stops_in) {
    auto stops = stops_in;
    // Stable, so two stops at one offset keep their given order and make a hard step from the
    // first colour to the second.
    std::stable_sort(stops.begin(), stops.end(), [](auto& a, auto& b) { return a.first < b.first; });
    color_ramp = !stops.empty();
    for (size_t i = 0; i < ramp.size(); ++i) {
        float t = float(i) / float(ramp.size() - 1);
        if (stops.empty()) {
            ramp[i] = glm::vec3(t);
            continue;
        }
        if (t <= stops.front().first) {
            ramp[i] = stops.front().second;
            continue;
        }
        if (t >= stops.back().first) {
            ramp[i] = stops.back().second;
            continue;
        }
        for (size_t s = 1; s < stops.size(); ++s) {
            if (t <= stops[s].first) {
                float span = stops[s].first - stops[s - 1].first;
                float k = span > 0.f ? (t - stops[s - 1].first) / span : 1.f;
                ramp[i] = glm::mix(stops[s - 1].second, stops[s].second, k);
                break;
            }
        }
    }
}

}  // namespace engine
