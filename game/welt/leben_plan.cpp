/*
 * Places barrels, group spots and camps on the block grid by drawing from pcg32 streams, and
 * decides when a ring of people comes or goes and which barrels get a light. The two placing
 * functions share the caller's generator, so the order of their calls and of the draws inside them
 * fixes the layout. The camp function seeds its own generator from the barrel's position and can
 * be called at any time. No function keeps state between calls.
 */
#include "game/welt/leben_plan.hpp"

#include <algorithm>
#include <cmath>

#include "game/welt/raster.hpp"

namespace spiel {

namespace {
constexpr float ZWEI_PI = 6.2831853f;

// A camp thing of this size and turn, put `ort` from the barrel, moved across the pavement
// only as far as it takes to keep it between the house front and the kerb.
glm::vec3 auf_gehweg(const glm::vec3& fass, glm::vec3 ort, glm::vec3 groesse, float gier) {
    // The barrel's larger offset from its block centre tells which side it stands on, and only
    // that axis is corrected; movement along the pavement stays as drawn.
    const glm::vec2 q = glm::vec2(fass.x, fass.z) - block_mitte(block_von(fass.x, fass.z));
    const bool quer_x = std::abs(q.x) > std::abs(q.y);
    const float aussen = quer_x ? (q.x > 0.f ? 1.f : -1.f) : (q.y > 0.f ? 1.f : -1.f);
    const float c = std::abs(std::cos(gier)), s = std::abs(std::sin(gier));
    // Half the width of the turned box across the pavement: on an x side, groesse.x / 2 at gier 0
    // and groesse.z / 2 at a quarter turn.
    const float halb = quer_x ? 0.5f * (groesse.x * c + groesse.z * s) : 0.5f * (groesse.x * s + groesse.z * c);
    float& o = quer_x ? ort.x : ort.z;
    const float von_mitte = aussen * ((quer_x ? q.x : q.y) + o);
    const float frei = 0.05f;
    // std::clamp needs its lower bound not above the upper, so the strip must be at least 2 * halb
    // + 0.1 wide. The 1.9 by 0.9 mattress at its worst angle needs about 2.2 m.
    const float bleibt = std::clamp(von_mitte, BLOCK / 2 + halb + frei, BORD_LINIE - halb - frei);
    o += aussen * (bleibt - von_mitte);
    return ort;
}
}  // namespace

glm::vec3 leben_plan::gehweg(int bx, int bz, int seite, float entlang, float aus) {
    const float cx = RASTER * float(bx), cz = RASTER * float(bz);
    // With HALB 32, entlang 1 lies 29 m from the block centre along the side, and aus 1.3 puts the
    // point 33.3 m out.
    const float e = entlang * (HALB - 3.f), w = HALB + aus;
    switch (seite) {
    case 0: return {cx + e, 0.f, cz - w};
    case 1: return {cx + e, 0.f, cz + w};
    case 2: return {cx - w, 0.f, cz + e};
    default: return {cx + w, 0.f, cz + e};
    }
}

bool leben_plan::story_gasse(const glm::vec3& p) {
    // Each mouth is a circle of 7 m around the point 34 m towards +z from the centre, with height
    // ignored: {160, 240} gives (160, 274).
    for (const auto& s : STORY)
        if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(s.x, s.y + 34.f)) < 7.f) return true;
    return false;
}

std::vector<fass_platz> leben_plan::faesser_setzen(engine::pcg32& z) {
    std::vector<fass_platz> out;
    for (int bx = -BLOECKE_RADIUS; bx <= BLOECKE_RADIUS; ++bx)
        for (int bz = -BLOECKE_RADIUS; bz <= BLOECKE_RADIUS; ++bz)
            for (int v = 0; v < 2; ++v) {
                // A failed try uses one draw and a kept one more, so changing this chance shifts
                // everything drawn afterwards, the groups included.
                if (z.randf() > 0.45f) continue;
                const int seite = int(z.next_u32() % 4);
                const glm::vec3 p = gehweg(bx, bz, seite, z.randf_range(-1.f, 1.f), 1.3f);
                if (story_gasse(p)) continue;
                out.push_back({p, z.randi_range(1, 3)});
            }
    out.push_back({HEIM_FASS, z.randi_range(1, 3)});
    return out;
}

std::vector<gruppen_platz> leben_plan::gruppen_setzen(engine::pcg32& z) {
    std::vector<gruppen_platz> out;
    for (int bx = -BLOECKE_RADIUS; bx <= BLOECKE_RADIUS; ++bx)
        for (int bz = -BLOECKE_RADIUS; bz <= BLOECKE_RADIUS; ++bz)
            for (int v = 0; v < 3; ++v) {
                if (z.randf() > 0.55f) continue;
                const int seite = int(z.next_u32() % 4);
                const glm::vec3 p = gehweg(bx, bz, seite, z.randf_range(-0.9f, 0.9f), 1.6f);
                if (story_gasse(p) || glm::distance(glm::vec2(p.x, p.z), glm::vec2(START_FREI.x, START_FREI.z)) < 7.f)
                    continue;
                out.push_back({p, z.randi_range(2, 4)});
            }
    return out;
}

lager_plan leben_plan::lager(const glm::vec3& p) {
    // Going through int64_t keeps negative sums defined, as a negative float cast straight to
    // uint64_t is not. The home barrel gives -1155.5, cut to -1155 and then wrapped.
    engine::pcg32 z(uint64_t(int64_t(std::trunc(13.f * p.x + 7.f * p.z))));
    lager_plan l;
    if (z.randf() > 0.55f) return l;
    l.da = true;
    for (size_t i = 0; i < LAGER_ARTEN.size(); ++i) {
        // Each thing is left out three times in ten, so a camp can be there with no parts at all.
        if (z.randf() < 0.3f) continue;
        const float winkel = z.randf() * ZWEI_PI;
        const float abstand = z.randf_range(1.3f, 2.2f);
        const float gier = z.randf() * ZWEI_PI;
        const glm::vec3& g = LAGER_ARTEN[i].groesse;
        const glm::vec3 ort{std::cos(winkel) * abstand, g.y * 0.5f, std::sin(winkel) * abstand};
        l.teile.push_back({i, auf_gehweg(p, ort, g, gier), gier});
    }
    if (z.randf() < 0.5f) {
        l.wagen = true;
        // The draws go into locals first because C++ does not fix the order in which function
        // arguments are evaluated.
        const float x = z.randf_range(-2.5f, 2.5f);
        const float zz = z.randf_range(1.5f, 2.5f);
        l.wagen_gier = z.randf() * ZWEI_PI;
        l.wagen_ort = auf_gehweg(p, {x, WAGEN.y * 0.5f, zz}, WAGEN, l.wagen_gier);
    }
    return l;
}

int leben_plan::max_leute(int stufe) { return stufe <= 0 ? 12 : stufe == 1 ? 22 : 30; }
float leben_plan::nah(int stufe) { return stufe <= 0 ? 48.f : stufe == 1 ? 60.f : 75.f; }

leben_plan::wechsel leben_plan::leute_wechsel(float d, float nah, bool hat_leute, int leute_jetzt, int max_leute) {
    // The gap between the two limits stops flicker: with nah 60 people come below 60 m and go
    // beyond 85 m. The cap is compared with the present count only, so 21 of 22 still lets a whole
    // ring come.
    if (d < nah && d > ZU_NAH && !hat_leute && leute_jetzt < max_leute) return wechsel::kommen;
    if (d > nah + ABSTAND && hat_leute) return wechsel::gehen;
    return wechsel::bleibt;
}

std::vector<size_t> leben_plan::lichter_verteilen(std::vector<std::pair<float, size_t>> k, size_t lichter) {
    // A stable sort keeps barrels at equal distance in their given order, so the choice between
    // them does not depend on the sort.
    std::stable_sort(k.begin(), k.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<size_t> out;
    for (size_t i = 0; i < k.size() && i < lichter; ++i) out.push_back(k[i].second);
    return out;
}

}  // namespace spiel
