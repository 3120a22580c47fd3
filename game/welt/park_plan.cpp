/*
 * Plans parked cars and wrecks as positions and yaws, using one generator for all choices. Both
 * planners get their place from bordstein, turn the footprint to match the side and test it with
 * im_moebel. autos_parken visits a fixed grid of kerb places and returns a list, while
 * wracks_abstellen throws random places until enough are accepted and hands each to a callback at
 * once. How many draws a place uses depends on where it is rejected, so moving a test across a
 * draw changes the rest of the layout.
 */
#include "game/welt/park_plan.hpp"

#include <cmath>

#include "engine/io/asset_lookup.hpp"
#include "game/welt/heim_frei.hpp"
#include "game/welt/raster.hpp"

namespace spiel {

namespace {
constexpr float HALB_PI = 1.5707963f;
constexpr float PI = 3.14159265f;

// The footprint of a car at the kerb: it lies along x on the north and south sides.
glm::vec2 halb_fuer(int seite, glm::vec2 halb) { return seite < 2 ? halb : glm::vec2(halb.y, halb.x); }
}  // namespace

bool park_plan::modell_da(const std::string& datei) { return engine::asset_lookup::exists("fahrzeuge/" + datei); }

// Sides 0 and 1 run along x, so k shifts x and the yaw is a quarter turn; sides 2 and 3 run along
// z with yaw 0 or a half turn. Opposite sides face opposite ways. halb_fuer relies on the same
// numbering.
void park_plan::bordstein(glm::vec2 m, int seite, float k, float y, glm::vec3& ort, float& gier) {
    switch (seite) {
    case 0:
        ort = {m.x + k, y, m.y - BORD_LINIE};
        gier = -HALB_PI;
        break;
    case 1:
        ort = {m.x + k, y, m.y + BORD_LINIE};
        gier = HALB_PI;
        break;
    case 2:
        ort = {m.x - BORD_LINIE, y, m.y + k};
        gier = 0.f;
        break;
    default:
        ort = {m.x + BORD_LINIE, y, m.y + k};
        gier = PI;
        break;
    }
}

// The weights 3, 3, 3, 2, 1, 1 map r = 1..3 to model 0, 4..6 to 1, 7..9 to 2, 10..11 to 3, 12 to 4
// and 13 to 5. For r = 7 the remainder runs 4, 1, -2 and stops at model 2. GEWICHTE must stay the
// sum of the weights.
size_t park_plan::waehlen(int r) {
    for (size_t i = 0; i < AUTOS.size(); ++i) {
        r -= AUTOS[i].gewicht;
        if (r <= 0) return i;
    }
    return AUTOS.size() - 1;
}

bool park_plan::im_moebel(glm::vec2 mitte, glm::vec2 halb, const std::vector<wand_box>& moebel) {
    // Boxes store full sizes, the overlap test wants half sizes. Height plays no part, only x and
    // z.
    for (const auto& b : moebel)
        if (heim_frei::ueberlappt(mitte, halb, {b.mitte.x, b.mitte.z}, {b.groesse.x * 0.5f, b.groesse.z * 0.5f}))
            return true;
    return false;
}

std::vector<park_auto> park_plan::autos_parken(engine::pcg32& z, const modell_pruefer& hat,
                                               const std::vector<wand_box>& moebel) {
    std::vector<park_auto> out;
    bool polizei = false;
    for (int bx = -1; bx <= 1; ++bx) {
        for (int bz = -1; bz <= 1; ++bz) {
            const glm::vec2 m = block_mitte({bx, bz});
            for (int seite = 0; seite < 4; ++seite) {
                for (float k : K_STELLEN) {
                    // About three places in ten are used; an empty one costs a single draw.
                    if (z.randf() > 0.3f) continue;
                    glm::vec3 ort;
                    float gier;
                    bordstein(m, seite, k, 0.05f, ort, gier);
                    const glm::vec2 p{ort.x, ort.z};
                    // The street before the centre courtyard's alley stays open.
                    if (glm::distance(p, glm::vec2(-2.f, 41.5f)) < 9.f || glm::distance(p, glm::vec2(0.f, 36.f)) < 7.f)
                        continue;
                    size_t wahl = waehlen(z.randi_range(1, GEWICHTE));
                    wahl = polizei_regel(wahl, polizei);
                    // Worked out before the remaining draws but applied only at the push, so
                    // blocked furniture places do not shift the stream.
                    const bool frei = !im_moebel(p, halb_fuer(seite, AUTO_HALB), moebel);
                    // A police pick counts only once it stands, so the fallback still comes when it was blocked.
                    if (wahl == POLIZEI && frei) polizei = true;
                    const auto& a = AUTOS[wahl];
                    if (!hat(a.datei)) continue;
                    park_auto pa;
                    pa.modell = a.datei;
                    // Only paintable models draw a colour; the others keep lack empty.
                    if (a.lackierbar) pa.lack = LACKE[z.next_u32() % LACKE.size()];
                    pa.ort = ort;
                    pa.gier = gier + z.randf_range(-0.04f, 0.04f);
                    if (frei) out.push_back(std::move(pa));
                }
            }
        }
    }
    // The substitute stands at a fixed place and yaw and takes no draw.
    if (!polizei && hat(AUTOS[POLIZEI].datei))
        out.push_back({AUTOS[POLIZEI].datei, std::nullopt, POLIZEI_ERSATZ, POLIZEI_ERSATZ_GIER});
    return out;
}

int park_plan::wracks_abstellen(engine::pcg32& z, const modell_pruefer& hat, const std::vector<wand_box>& moebel,
                                const wrack_bauer& bauen, int* gebaut) {
    int stehen = 0, versuche = 0;
    // Every try counts, rejected ones too, so the loop ends even if few places fit.
    while (stehen < WRACKS && versuche < WRACK_VERSUCHE) {
        ++versuche;
        const int bx = z.randi_range(-5, 5);
        const int bz = z.randi_range(-5, 5);
        // The nine central blocks belong to autos_parken.
        if (std::abs(bx) <= 1 && std::abs(bz) <= 1) continue;
        const float k = z.randf_range(-24.f, 24.f);
        const int seite = int(z.next_u32() % 4);
        glm::vec3 ort;
        float gier;
        bordstein(block_mitte({bx, bz}), seite, k, 0.f, ort, gier);
        const glm::vec2 p{ort.x, ort.z};
        bool muendung = false;
        for (const auto& hof : STORY_BLOECKE)
            if (glm::distance(p, hof + glm::vec2(0.f, STRASSEN_MITTE)) < MUENDUNG_ABSTAND) muendung = true;
        if (muendung) continue;
        // Her car spot stays free and no wreck stands in a bench or a shelter.
        const glm::vec2 halb = halb_fuer(seite, AUTO_HALB);
        if (!heim_frei::frei(p, halb) || im_moebel(p, halb, moebel)) continue;
        const char* modell = WRACK_MODELLE[z.next_u32() % WRACK_MODELLE.size()];
        if (!hat(modell)) continue;
        const float wackeln = z.randf_range(-0.08f, 0.08f);
        // The build runs inside the loop because it may draw from the same generator; collecting
        // the places and building later would change the following tries. An empty callback is
        // allowed and the wreck still counts, whereas hat is called unchecked and must be set.
        if (bauen) bauen({modell, ort, gier + wackeln});
        ++stehen;
    }
    if (gebaut) *gebaut = stehen;
    return versuche;
}

}  // namespace spiel
