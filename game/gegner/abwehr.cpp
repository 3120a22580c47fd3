/*
 * Decides the outcomes of block, counter, grab and throw from the arguments alone and changes no
 * enemy; the caller acts on the answer. Two functions search the scene tree's enemy group, the
 * others judge a single enemy or plain numbers. Enemies already marked tot are passed over
 * wherever one is chosen, and distances are measured on vectors put through winkel::flach.
 */
#include "game/gegner/abwehr.hpp"

#include "engine/core/scene_tree.hpp"
#include "game/gegner/gegner.hpp"
#include "game/gemeinsam/winkel.hpp"

namespace spiel {

namespace {

float flach_abstand(const glm::vec3& a, const glm::vec3& b) { return glm::length(winkel::flach(a - b)); }

bool steht(const gegner& g) { return !g.tot; }

}  // namespace

gegner* abwehr::konter_ziel(const engine::scene_tree& tree, const glm::vec3& bei) {
    gegner* bester = nullptr;
    float best = KONTER_REICHWEITE;
    for (engine::node* n : tree.group_members(gegner::GRUPPE)) {
        auto* g = dynamic_cast<gegner*>(n);
        if (!g || !steht(*g) || !g->konterbar) continue;
        float d = flach_abstand(g->global_position(), bei);
        // best is both the reach limit and the running minimum: an enemy at exactly 2.8 m still
        // counts, and of two equally near ones the later wins.
        if (d <= best) best = d, bester = g;
    }
    return bester;
}

bool abwehr::pariert(float block_zeit, float konter_fenster, bool handy) {
    // With a window of 0.2 s, a block held for 0.25 s parries on handy (limit 0.28) but not
    // elsewhere.
    return block_zeit < konter_fenster + (handy ? HANDY_ZUGABE : 0.f);
}

bool abwehr::darf_packen(float beschaeftigt, bool blockt, bool tot, bool rollt) {
    return beschaeftigt <= 0.15f && !blockt && !tot && !rollt;
}

bool abwehr::packbar(const gegner& g, const glm::vec3& bei) {
    return steht(g) && !g.am_boden && g.typ != "architekt" && g.groesse <= 1.1f &&
           flach_abstand(g.global_position(), bei) <= GRIFF_REICHWEITE;
}

glm::vec3 abwehr::halten(const glm::vec3& gegner_lage, const glm::vec3& bei, const glm::vec3& blick) {
    glm::vec3 vorn = bei + winkel::flach(blick) * 0.95f;
    vorn.y = gegner_lage.y;
    // Each call leaves 60 % of the gap: 1 m shrinks to 0.6, then 0.36, while she stands still.
    return gegner_lage + (vorn - gegner_lage) * 0.4f;
}

std::vector<gegner*> abwehr::wurf_kegel(const engine::scene_tree& tree, const glm::vec3& bei, const glm::vec3& vorn,
                                        const gegner* geworfen) {
    std::vector<gegner*> aus;
    const glm::vec3 v = winkel::flach(vorn);
    if (glm::length(v) < 1e-6f) return aus;
    const glm::vec3 vn = glm::normalize(v);
    for (engine::node* n : tree.group_members(gegner::GRUPPE)) {
        auto* g = dynamic_cast<gegner*>(n);
        if (!g || g == geworfen || !steht(*g)) continue;
        glm::vec3 zu = winkel::flach(g->global_position() - bei);
        float d = glm::length(zu);
        // An enemy on the very spot gives no direction to divide by d.
        if (d > WURF_REICHWEITE || d < 1e-6f) continue;
        if (glm::dot(zu / d, vn) > WURF_KEGEL) aus.push_back(g);
    }
    return aus;
}

}  // namespace spiel
