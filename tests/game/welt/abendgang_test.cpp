// Five minutes of a level-1 evening through the centre, with a street fight on the way: the
// crowd comes and goes, flees and watches, waits for her and stays on the grid; the standing
// people come near her and go behind her.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/pcg32.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/gemeinsam/tageszeit_ziel.hpp"
#include "game/kampf/gegner_ziel.hpp"
#include "game/welt/leben.hpp"
#include "game/welt/passant.hpp"
#include "game/welt/passanten.hpp"
#include "game/welt/stadt.hpp"
#include "game/welt/welt_knoten.hpp"

using namespace spiel;

namespace {

struct feind : engine::node_3d, gegner_ziel {
    feind() : engine::node_3d("Feind") { add_to_group(gruppe::GEGNER); }
    bool nehme_schaden(float, const glm::vec3&, float, bool) override { return false; }
};

// Her walk: along the south pavement of her block row to the centre, then north along the
// centre's east pavement; she stops for the fight.
glm::vec3 weg(double s) {
    const glm::vec2 punkte[] = {{-158.f, 113.9f}, {46.1f, 113.9f}, {46.1f, -120.f}, {-40.f, -126.1f}};
    for (size_t i = 0; i + 1 < std::size(punkte); ++i) {
        const double l = glm::distance(punkte[i], punkte[i + 1]);
        if (s <= l) {
            const glm::vec2 p = glm::mix(punkte[i], punkte[i + 1], float(s / l));
            return {p.x, 0.f, p.y};
        }
        s -= l;
    }
    return {-40.f, 0.f, -126.1f};
}

float flach(const glm::vec3& a, const glm::vec3& b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

}  // namespace

TEST(abendgang, five_evening_minutes_through_the_centre_with_a_street_fight) {
    engine::physics_world physik;
    engine::scene_tree tree;
    tree.set_service<engine::physics_world>(&physik);
    auto* sie = tree.root()->make_child<engine::node_3d>(knoten::SPIELER);
    sie->add_to_group(gruppe::SPIELER);
    sie->set_position(weg(0));
    welt_fabriken f;
    welt_dienste_eintragen(f);
    auto* st = tree.root()->make_child<engine::node>(knoten::UMGEBUNG)->add_child(std::make_unique<stadt>(f));
    auto* menge = dynamic_cast<passanten*>(st->get_node(knoten::PASSANTEN));
    auto* leute = dynamic_cast<leben*>(st->get_node("Leben"));
    ASSERT_NE(menge, nullptr);
    ASSERT_NE(leute, nullptr);
    if (!menge->mit_leuten) GTEST_SKIP() << "no people models";
    menge->anzahl_setzen(20);
    leute->stufe_setzen(1);
    // The evening as the game starts it: the day clock runs from 18:30 and sets the crowd.
    ASSERT_NE(tree.first_in_group(tageszeit_ziel::GRUPPE), nullptr);
    engine::global_random().seed(31);

    // The fight breaks out once the crowd has filled, where a walker comes up to her, and
    // lasts 40 s; she walks on after it.
    const double FRAME = 1.0 / 30, KAMPF_DAUER = 40, ENDE = 300;
    double kampf_von = -1;
    bool voll = false;
    std::set<const passant*> gesehen;
    size_t groesste = 0, weg_gegangen = 0, fluechten = 0, gaffen = 0, durch_sie = 0, draussen = 0;
    int steher_max = 0;
    std::vector<feind*> feinde;
    double s = 0;
    std::vector<std::pair<passant*, float>> vorher;
    for (double t = 0; t < ENDE; t += FRAME) {
        voll = voll || menge->leute().size() >= 20;
        if (kampf_von < 0 && voll && t < ENDE - KAMPF_DAUER)
            for (auto* p : menge->leute())
                if (flach(p->position(), sie->position()) < 10.f) kampf_von = t;
        const bool kampf = kampf_von >= 0 && t < kampf_von + KAMPF_DAUER;
        if (kampf && feinde.empty()) {
            for (glm::vec3 d : {glm::vec3(3, 0, 2), glm::vec3(-2, 0, 4)}) {
                auto* e = tree.root()->make_child<feind>();
                e->set_position(sie->position() + d);
                feinde.push_back(e);
            }
        }
        if (!kampf && !feinde.empty())
            for (auto* e : feinde) e->tot = true;
        if (!kampf) s += 1.4 * FRAME;
        sie->set_position(weg(s));
        for (int k = 0; k < 2; ++k) {
            vorher.clear();
            for (auto* p : menge->leute()) vorher.emplace_back(p, flach(p->position(), sie->position()));
            tree.physics_frame(FRAME / 2);
            // Its own step never takes a pedestrian into her (bodies of 0.3 m each); her scripted
            // walk may overtake one, so only the step from outside to inside counts.
            for (auto& [p, d] : vorher) {
                const float jetzt = flach(p->position(), sie->position());
                if (d >= 0.6f && jetzt < 0.6f) ++durch_sie;
            }
        }
        tree.process_frame(FRAME);
        const auto jetzt = menge->leute();
        groesste = std::max(groesste, jetzt.size());
        steher_max = std::max(steher_max, leute->leute_zahl());
        std::set<const passant*> da(jetzt.begin(), jetzt.end());
        for (const passant* p : gesehen)
            if (!da.count(p)) ++weg_gegangen;
        gesehen = da;
        for (auto* p : jetzt) {
            fluechten += p->flieht > 0.f;
            gaffen += p->gafft > 0.f;
            const glm::vec3 o = p->position();
            if (!im_raster(p->block) || std::abs(o.x) > 434.f || std::abs(o.z) > 434.f) ++draussen;
        }
    }
    ASSERT_GE(kampf_von, 0.0) << "no walker came near her for the fight";
    EXPECT_GE(groesste, 20u) << "the evening crowd never filled up";
    EXPECT_LE(groesste, 28u);
    EXPECT_GT(weg_gegangen, 0u) << "nobody went";
    EXPECT_GT(fluechten, 0u) << "nobody fled the fight";
    EXPECT_GT(gaffen, 0u) << "nobody watched the fight";
    EXPECT_EQ(durch_sie, 0u);
    EXPECT_EQ(draussen, 0u);
    EXPECT_GT(steher_max, 0);
    EXPECT_LE(steher_max, leben_plan::max_leute(1) + 4);
    tree.root()->remove_child(st->parent()).reset();
    tree.set_service<engine::physics_world>(nullptr);
}
