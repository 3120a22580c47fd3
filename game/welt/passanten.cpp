/*
 * Keeps a changing crowd of pedestrians around the player. process runs a pass every TAKT seconds,
 * and durchgang does the work of one: it sets people fleeing or watching if there is a fight,
 * removes those too far away, and adds at most one new person. platzieren finds the place and
 * figur_geben supplies body, figure and animation. The people are child nodes and no separate list
 * is kept, so leute gathers them afresh for each pass. From then on each passant moves itself, and
 * this class only writes its timers and weg_von.
 */
#include "game/welt/passanten.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/animation.hpp"
#include "engine/anim/animation_player.hpp"
#include "engine/core/pcg32.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "game/figur/anim_lod.hpp"
#include "game/figur/figur_look.hpp"
#include "game/figur/menschen.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/gemeinsam/tageszeit_ziel.hpp"
#include "game/kampf/gegner_ziel.hpp"
#include "game/schale/grafik.hpp"
#include "game/welt/passant.hpp"
#include "game/welt/viertel.hpp"

namespace spiel {

passanten::passanten() : engine::node_3d(knoten::PASSANTEN) {}

// A negative hour means no clock was found and leaves the number unchanged. The evening span wraps
// past midnight, so it needs an "or": 19 up to 24 and 0 up to 2.
float passanten::stunden_faktor(float u) {
    if (u < 0.f) return 1.f;
    if (u >= 19.f || u < 2.f) return 1.4f;
    if (u < 6.f) return 0.6f;
    return 1.f;
}

// The result is cut, not rounded: n = 12 at hour 20 gives 16.8 and so 16 people.
int passanten::gewollt(int n, float u) { return int(float(n) * stunden_faktor(u)); }

float passanten::stunde() const {
    auto* t = tree() ? tree()->first_in_group_as<tageszeit_ziel>(tageszeit_ziel::GRUPPE) : nullptr;
    return t ? t->uhr : -1.f;
}

void passanten::enter_tree() {
    // A node can enter the tree more than once; the check for available figures is made only the
    // first time.
    if (gestartet_) return;
    gestartet_ = true;
    mit_leuten = !modelle_.leer() || menschen::vorhanden();
}

std::vector<passant*> passanten::leute() const {
    std::vector<passant*> out;
    // People already queued for deletion are still children for a while. Leaving them out keeps
    // them from being counted in the next pass.
    for (const auto& c : children())
        if (auto* p = dynamic_cast<passant*>(c.get()); p && !p->is_queued_for_deletion()) out.push_back(p);
    return out;
}

// Looks for a living opponent within KAMPF of p on the ground plane; height is ignored.
bool passanten::kampf_an(const glm::vec3& p) const {
    if (!tree()) return false;
    for (auto* n : tree()->group_view(gruppe::GEGNER)) {
        auto* g = dynamic_cast<gegner_ziel*>(n);
        auto* o = n->as_node_3d();
        if (g && o && !g->tot &&
            glm::distance(glm::vec2(o->global_position().x, o->global_position().z), glm::vec2(p.x, p.z)) < KAMPF)
            return true;
    }
    return false;
}

void passanten::process(double dt) {
    if (!mit_leuten) return;
    // Counted on every frame, before the early return, because durchgang compares it with ANFANG
    // in seconds.
    laufzeit += dt;
    takt -= dt;
    if (takt > 0.0) return;
    takt = TAKT;
    auto* sie = tree() ? tree()->first_in_group(gruppe::SPIELER) : nullptr;
    auto* ort = sie ? sie->as_node_3d() : nullptr;
    if (!ort) return;
    const glm::vec3 p = ort->global_position();
    durchgang(p, kampf_an(p));
}

void passanten::durchgang(const glm::vec3& p, bool kampf) {
    auto& z = engine::global_random();
    auto flach = [&](const glm::vec3& a) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(p.x, p.z)); };
    const auto alle = leute();
    if (kampf) {
        for (auto* q : alle) {
            // Someone already fleeing keeps the running time and origin. A watcher is not skipped
            // and can still be turned to flight when the fight comes closer.
            if (q->flieht > 0.f) continue;
            const float d = flach(q->position());
            if (d < FLIEHEN) {
                q->flieht = z.randf_range(4.f, 7.f);
                // p is the player's position, so people run from her, or turn to her, rather than
                // the opponent.
                q->weg_von = p;
            } else if (d < GAFFEN) {
                q->gafft = 2.f;
                q->weg_von = p;
            }
        }
    }
    const int wunsch = gewollt(anzahl, stunde());
    int zahl = 0;
    for (auto* q : alle) {
        if (flach(q->global_position()) > ENTFERNT)
            q->queue_free();
        else
            ++zahl;
    }
    // One person per pass lets the crowd fill up gradually. When the wanted number falls, nobody
    // is removed for it; people go only by distance.
    if (zahl < wunsch) platzieren(p, laufzeit < ANFANG ? NEU_ANFANG : NEU_MIN);
}

// Makes up to twelve random tries and returns false if none fits, in which case the number stays
// short until a later pass. p is the centre of the permitted ring from min_abstand to NEU_MAX.
bool passanten::platzieren(const glm::vec3& p, float min_abstand) {
    auto& z = engine::global_random();
    for (int versuch = 0; versuch < 12; ++versuch) {
        // Braces evaluate from left to right, so x is drawn before z.
        const block_index b{z.randi_range(-BLOECKE_RADIUS, BLOECKE_RADIUS),
                            z.randi_range(-BLOECKE_RADIUS, BLOECKE_RADIUS)};
        const glm::vec2 m = block_mitte(b);
        const int v = viertel::viertel_von({m.x, 0.f, m.y});
        // The district's density is the chance to keep the block, so sparse districts are rejected
        // more often. Clamping keeps the index inside the table for any district number.
        if (z.randf() > DICHTE[size_t(std::clamp(v, 0, 4))]) continue;
        const int e = int(z.next_u32() % 4);
        const int richtung = z.randf() < 0.5f ? 1 : -1;
        const int naechste = (e + richtung + 4) % 4;
        // Starts at a random point along the side between two corners and then heads for the
        // second. Corner 0 with direction -1 leads to 3.
        const glm::vec3 start = glm::mix(passant::ecke_punkt(b, e), passant::ecke_punkt(b, naechste), z.randf());
        const float d = glm::distance(glm::vec2(start.x, start.z), glm::vec2(p.x, p.z));
        if (d < min_abstand || d > NEU_MAX) continue;
        auto neu = std::make_unique<passant>();
        neu->set_position(start);
        neu->block = b;
        neu->ecke = naechste;
        neu->richtung = richtung;
        neu->ziel = passant::ecke_punkt(b, naechste);
        neu->tempo = passant::TEMPO * z.randf_range(0.85f, 1.15f);
        neu->film = z.next_u32();
        auto* q = add_child(std::move(neu));
        // Comes after add_child has handed over ownership, hence the use of the returned pointer.
        figur_geben(*q);
        return true;
    }
    return false;
}

void passanten::figur_geben(passant& q) {
    auto& z = engine::global_random();
    engine::node_3d* f = nullptr;
    // The share is drawn only when both sources exist. With the library alone everyone comes from
    // it, and without it everyone comes from modelle_.
    const bool realistisch = menschen::vorhanden() && (modelle_.leer() || z.randf() < ANTEIL_REALISTISCH);
    if (realistisch) {
        if (auto p = menschen::bauen(-1)) f = q.add_child(std::move(p));
    } else if (auto neu = modelle_.machen(z.next_u32())) {
        f = q.add_child(std::move(neu));
    }
    if (f) {
        // One factor for x and z keeps the build round while height varies on its own. It
        // multiplies the existing scale, so a scale the model brought along survives.
        const float breit = z.randf_range(0.95f, 1.08f);
        f->set_scale(f->scale() * glm::vec3(breit, z.randf_range(0.93f, 1.07f), breit));
    }
    // Attached to the pedestrian and not to the figure, so it ignores the figure's scaling and
    // exists even when no figure could be made. The lift of 0.85 is half the capsule's height of
    // 1.7.
    auto* k = q.make_child<engine::static_body>("Koerper");
    k->set_collision_layer(engine::LAYER_BYSTANDERS);
    k->add_shape(engine::shape::capsule(0.3f, 1.7f), glm::translate(glm::mat4(1.f), {0.f, 0.85f, 0.f}));
    if (!f) return;
    engine::animation_player* ap = nullptr;
    if (realistisch) {
        // Set only for library figures; passant::art_spielen uses it to decide whether clips can
        // be switched.
        q.figur = f;
        ap = menschen::bewegen(f, "gehen");
        if (ap) {
            q.lauf_name = ap->current_animation();
            ap->set_speed_scale(q.tempo / passant::TEMPO);
        }
        const float sicht = grafik::handy() ? 55.f : 90.f;
        std::vector<engine::mesh_instance*> meshes;
        f->find_children_of_type<engine::mesh_instance>(meshes);
        for (auto* m : meshes) m->set_visibility_range_end(sicht);
    } else {
        figur_look::veredeln(f, true);
        std::vector<engine::mesh_instance*> meshes;
        f->find_children_of_type<engine::mesh_instance>(meshes);
        for (auto* m : meshes) m->set_visibility_range_end(80.f);
        ap = f->find_child_of_type<engine::animation_player>();
        if (ap) {
            std::string clip;
            for (const auto& n : ap->animation_names()) {
                // Strips a library prefix, so "lib/walk" becomes "walk". Without a slash, find
                // returns npos, adding 1 wraps to 0 and the whole name remains.
                const std::string kurz = n.substr(n.find('/') + 1);
                if (kurz == menschen::CLIP) {
                    clip = n;
                    break;
                }
                // Remembers the first usable clip as a fallback while the search for the preferred
                // name goes on.
                if (clip.empty() && kurz != "RESET") clip = n;
            }
            if (!clip.empty()) {
                if (auto a = ap->get_animation(clip)) a->set_loop_mode(engine::loop_mode::linear);
                ap->play(clip);
                // A random starting phase keeps people with the same clip out of step. It must
                // follow play, which makes the clip current and gives the length.
                ap->seek(z.randf() * ap->current_animation_length(), true);
                ap->set_speed_scale(q.tempo / passant::TEMPO);
                q.lauf_name = clip;
            }
        }
    }
    // May be null for a figure without a player; passant checks before each use.
    q.anim = ap;
    if (ap) anim_lod::melden(tree(), ap, &q);
}

}  // namespace spiel
