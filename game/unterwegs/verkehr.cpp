/*
 * Traffic is topped up in passes. Each pass first clears out children far from the heroine and
 * counts the AI cars that remain, then, if too few drive, collects car positions, searches a place
 * and adds one car built for it. The search and the choice of model and paint draw from the same
 * stream, so a changed number of draws in one shifts the results of the other. A pass whose search
 * fails adds nothing, and the next pass tries again.
 */
#include "game/unterwegs/verkehr.hpp"

#include <cmath>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/heldin/spieler.hpp"
#include "game/unterwegs/fahrzeug.hpp"

namespace spiel {

namespace {
constexpr glm::ivec2 RICHTUNGEN[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

float flach_abstand(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
}  // namespace

verkehr::verkehr() : engine::node_3d(knoten::VERKEHR), zufall(engine::global_random().next_u32()) {
    set_process_mode(engine::process_mode::pausable);
}

void verkehr::enter_tree() {
    // The node may enter the tree more than once; a filled list is kept then, while an empty one
    // is tried again.
    if (!behalten.empty()) return;
    // Loaded once here, so a new car never waits for its file.
    for (const auto& m : MODELLE)
        if (auto v = fahrzeug::vorlage(std::string("fahrzeuge/") + m.datei)) behalten.push_back(std::move(v));
}

std::optional<verkehr::platz> verkehr::platz_suchen(engine::pcg32& r, const glm::vec3& heldin, float mindestens,
                                                    std::span<const glm::vec3> autos) {
    // All four draws of a try come before its first test, so a rejected try uses as much of the
    // stream as an accepted one.
    for (int versuch = 0; versuch < VERSUCHE; ++versuch) {
        platz p;
        p.kreuzung = {r.randi_range(ki_regeln::KREUZ_MIN, ki_regeln::KREUZ_MAX),
                      r.randi_range(ki_regeln::KREUZ_MIN, ki_regeln::KREUZ_MAX)};
        p.richtung = RICHTUNGEN[r.bounded(4)];
        const float weg = r.randf_range(14.f, 60.f);
        // The crossing ahead must exist too, or the car would start on a street leading out of the
        // net.
        if (!ki_regeln::im_netz(p.kreuzung + p.richtung)) continue;
        const glm::vec3 d = ki_regeln::welt(p.richtung);
        p.lage = ki_regeln::kreuzung_pos(p.kreuzung) + d * weg + ki_regeln::rechts(d) * ki_regeln::KI_SPUR;
        const float abstand = flach_abstand(p.lage, heldin);
        if (abstand < mindestens || abstand > NEU_MAX) continue;
        bool frei = true;
        for (const glm::vec3& a : autos) frei = frei && glm::distance(a, p.lage) >= FREI;
        if (frei) return p;
    }
    return std::nullopt;
}

// Takes the weights off z until it reaches 0 or less. With weights 3, 3, 3, 2, 3 a draw of 10 goes
// 7, 4, 1, -1 and gives row 3; draws 12 to 14 give row 4. A z above the sum falls to the last row.
size_t verkehr::modell_waehlen(int z) {
    for (size_t i = 0; i < MODELLE.size(); ++i) {
        z -= MODELLE[i].gewicht;
        if (z <= 0) return i;
    }
    return MODELLE.size() - 1;
}

std::unique_ptr<fahrzeug> verkehr::auto_setzen(const platz& p) {
    int summe = 0;
    for (const auto& m : MODELLE) summe += m.gewicht;
    const modell_zeile& m = MODELLE[modell_waehlen(zufall.randi_range(1, summe))];
    auto a = std::make_unique<fahrzeug>("Verkehrsauto");
    a->modell_pfad = std::string("fahrzeuge/") + m.datei;
    if (m.lackiert) a->lack = glm::vec4(LACKE[zufall.bounded(uint32_t(LACKE.size()))], 1.f);
    a->ki = true;
    a->ki_kreuzung = p.kreuzung;
    a->ki_richtung = p.richtung;
    a->tempo = START_TEMPO;
    a->set_position(p.lage + glm::vec3(0.f, 0.05f, 0.f));
    // The direction's second part runs along world z: (0, 1) gives yaw 0 and (1, 0) a quarter
    // turn.
    a->set_yaw(std::atan2(float(p.richtung.x), float(p.richtung.y)));
    return a;
}

int verkehr::fahrende() const {
    int n = 0;
    for (const auto& c : children())
        if (auto* a = dynamic_cast<const fahrzeug*>(c.get()); a && a->ki && !a->is_queued_for_deletion()) ++n;
    return n;
}

void verkehr::process(double dt_d) {
    const float dt = float(dt_d);
    laufzeit += dt;
    takt -= dt;
    if (takt > 0.f) return;
    // Set anew instead of added to, so one long frame is followed by a single pass and not by
    // several to catch up.
    takt = TAKT;
    auto* sie = tree() ? tree()->first_in_group_as<spieler>(spieler::GRUPPE) : nullptr;
    if (!sie) return;
    const glm::vec3 p = sie->global_position();

    int fahren = 0;
    for (const auto& c : children()) {
        auto* a = dynamic_cast<fahrzeug*>(c.get());
        // A car queued for deletion can still be among the children; it must be neither counted
        // nor freed again.
        if (!a || a->is_queued_for_deletion()) continue;
        if (!a->gefahren() && flach_abstand(a->global_position(), p) > WEG) {
            a->queue_free();
            continue;
        }
        if (a->ki) ++fahren;
    }
    if (fahren >= anzahl) return;

    lagen_.clear();
    // Taken from the whole group, so cars that are not children of this node keep their distance
    // as well.
    for (engine::node* n : tree()->group_view(fahrzeug::GRUPPE))
        if (auto* n3 = n->as_node_3d()) lagen_.push_back(n3->global_position());
    const float mindestens = laufzeit < ANFANG ? NEU_ANFANG : NEU_MIN;
    if (auto ort = platz_suchen(zufall, p, mindestens, lagen_)) add_child(auto_setzen(*ort));
}

}  // namespace spiel
