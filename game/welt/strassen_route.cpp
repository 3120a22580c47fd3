#include "game/welt/strassen_route.hpp"

#include <cmath>

#include <glm/geometric.hpp>

#include "game/welt/raster.hpp"

namespace spiel {

namespace {

float flach_abstand(const glm::vec3& a, const glm::vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

std::string strassen_route::ansage::fuellen(std::string_view t) const {
    std::string s(t);
    if (meter < 0) return s;
    if (auto i = s.find("%d"); i != std::string::npos) s.replace(i, 2, std::to_string(meter));
    return s;
}

float strassen_route::strasse_nahe(float v) {
    // Centre lines lie half a pitch off the block centres; std::round takes halves away from zero.
    return std::round((v - STRASSEN_MITTE) / RASTER) * RASTER + STRASSEN_MITTE;
}

strassen_route::punkte strassen_route::route(const glm::vec3& p, const glm::vec3& z) {
    const float sx = strasse_nahe(p.x), sz = strasse_nahe(p.z);
    const float tx = strasse_nahe(z.x), tz = strasse_nahe(z.z);
    if (std::abs(p.x - sx) < std::abs(p.z - sz))
        return {p, glm::vec3(sx, 0, p.z), glm::vec3(sx, 0, tz), glm::vec3(z.x, 0, tz), z};
    return {p, glm::vec3(p.x, 0, sz), glm::vec3(tx, 0, sz), glm::vec3(tx, 0, z.z), z};
}

glm::vec3 strassen_route::kampfort_strasse(const glm::vec3& ort) {
    const float sx = strasse_nahe(ort.x), sz = strasse_nahe(ort.z);
    if (std::abs(ort.x - sx) < std::abs(ort.z - sz)) return {sx, 0.2f, ort.z};
    return {ort.x, 0.2f, sz};
}

int strassen_route::auf_zehn(float meter) { return static_cast<int>(std::floor(meter / 10.f + 0.5f)) * 10; }

strassen_route::ansage strassen_route::navi_vorlage(const glm::vec3& heldin, const punkte& r) {
    float gesamt = 0;
    for (size_t i = 0; i + 1 < r.size(); ++i) gesamt += glm::distance(r[i], r[i + 1]);
    if (gesamt < ZIEL_NAH) return {"Ziel erreicht"};
    // The corner where the route joins its first street is never told; only the two after it.
    for (size_t i : {size_t(2), size_t(3)}) {
        const glm::vec3 &a = r[i - 1], &b = r[i], &c = r[i + 1];
        const float w = flach_abstand(heldin, b);
        if (glm::distance(a, b) < BEIN_MIN || glm::distance(b, c) < BEIN_MIN || w < ECKE_NAH) continue;
        if (w > ECKE_FERN) break;
        const glm::vec3 d1 = glm::normalize(b - a), d2 = glm::normalize(c - b);
        // x grows east and z south, so a positive cross product is a right turn.
        const float kreuz = d1.x * d2.z - d1.z * d2.x;
        return {kreuz > 0 ? "In %d m rechts abbiegen" : "In %d m links abbiegen", auf_zehn(w)};
    }
    return {"Ziel in %d m", auf_zehn(gesamt)};
}

}  // namespace spiel
