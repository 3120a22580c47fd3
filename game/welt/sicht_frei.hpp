// Who stands in the way of the camera: a person less than 2 m from the camera, or whose point
// 1 m above the feet lies within 0.9 m of the line from the camera to the same point above the
// heroine's feet, is hidden, unless within 0.6 m of her (someone she is fighting or talking to).
//   bool weg = spiel::sicht_frei::verdeckt(fuesse, kamera, heldin_fuesse);
#pragma once
#include <optional>

#include <glm/vec3.hpp>

namespace spiel {

class sicht_frei {
public:
    static constexpr float NAH_KAMERA = 2.0f;
    static constexpr float LINIE = 0.9f;
    static constexpr float NAH_HELDIN = 0.6f;
    static constexpr float HOEHE = 1.0f;
    static constexpr float TAKT = 0.15f;

    // Distance of `p` from the segment a..b (a point when a == b).
    static float abstand_zur_strecke(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);
    // Whether a person with feet at `fuesse` is hidden; without a heroine the line ends at the camera.
    static bool verdeckt(const glm::vec3& fuesse, const glm::vec3& kamera, const std::optional<glm::vec3>& heldin);
};

}  // namespace spiel
