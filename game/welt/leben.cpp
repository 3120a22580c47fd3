/*
 * Runs the burning barrels, their camps and the people standing about, building the fixed scenery
 * once and the people only as the player moves. Entering the tree triggers start, which places
 * barrels and groups from the seeded stream and creates a small pool of dark fire lights. From
 * then on process flickers the lit lights each frame and at every TAKT passes the player's
 * position to durchgang. That pass switches flames, adds or removes people and moves the pooled
 * lights between barrels. People draw from the global random source, so their looks vary while the
 * places stay fixed.
 */
#include "game/welt/leben.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/animation.hpp"
#include "engine/anim/animation_library.hpp"
#include "engine/anim/animation_player.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/platform/clock.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/scene3d/omni_light.hpp"
#include "engine/scene3d/particles_3d.hpp"
#include "game/figur/anim_lod.hpp"
#include "game/figur/figur_look.hpp"
#include "game/figur/menschen.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/schale/grafik.hpp"
#include "game/welt/schlichter_stoff.hpp"

namespace spiel {

namespace {

constexpr float ZWEI_PI = 6.2831853f;

// Meshes and materials that all barrels share. The barrel mesh comes from its member initialiser,
// the camp things and the cart from the constructor.
struct fass_teile {
    std::shared_ptr<engine::mesh> tonne =
        engine::primitives::cylinder({.top_radius = 0.3f, .bottom_radius = 0.3f, .height = 0.9f, .radial_segments = 12},
                                     schlichter_stoff({0.25f, 0.12f, 0.06f}, 0.4f, 0.9f));
    std::shared_ptr<engine::mesh> wagen;
    // One mesh for each kind of camp thing, shared by every camp, so they draw together.
    std::array<std::shared_ptr<engine::mesh>, LAGER_ARTEN.size()> lager;
    fass_teile() {
        for (size_t i = 0; i < lager.size(); ++i)
            lager[i] = engine::primitives::box(LAGER_ARTEN[i].groesse,
                                               schlichter_stoff(LAGER_ARTEN[i].farbe, 0.f, LAGER_ARTEN[i].rauheit));
        auto w = schlichter_stoff({0.6f, 0.6f, 0.62f}, 0.8f, 0.4f);
        // The alpha of 0.55 goes together with the blend mode set next, which makes the cart's box
        // see-through.
        w->albedo.a = 0.55f;
        w->transparency = engine::transparency_mode::alpha_blend;
        wagen = engine::primitives::box(WAGEN, w);
    }
};

// Built on the first call and kept until the program ends, so no mesh is made while static objects
// are still being initialised.
const fass_teile& teile() {
    static const fass_teile t;
    return t;
}

// The emitter sits at 0.92 m, just above the 0.9 m barrel, and its positive gravity pulls the
// flames upwards. It starts switched off; durchgang turns it on when the player is near.
engine::particles_3d* flammen(engine::node_3d& h) {
    auto* p = h.make_child<engine::particles_3d>("Flammen");
    auto& s = p->settings();
    s.amount = 18;
    s.lifetime = 0.7f;
    s.shape = engine::emission_shape::sphere;
    s.sphere_radius = 0.18f;
    s.direction = {0, 1, 0};
    s.spread_degrees = 12;
    s.speed_min = 0.4f, s.speed_max = 0.9f;
    s.gravity = {0, 1.6f, 0};
    s.scale_min = 0.6f, s.scale_max = 1.2f;
    s.scale_curve = {{0.f, 0.6f}, {0.3f, 1.f}, {1.f, 0.1f}};
    s.color_ramp = {{0.f, {1.f, 0.85f, 0.4f, 0.9f}}, {0.4f, {1.f, 0.45f, 0.1f, 0.7f}}, {1.f, {0.4f, 0.05f, 0.f, 0.f}}};
    s.blend = engine::particle_blend::additive;
    s.quad_size = {0.5f, 0.6f};
    s.visibility_range_end = 75.f;
    p->set_position({0.f, 0.92f, 0.f});
    p->settings_changed();
    p->set_emitting(false);
    return p;
}

// Sparks are tiny, so they stop being drawn at 50 m, before the smoke at 70 m and the flames at 75
// m.
engine::particles_3d* funken(engine::node_3d& h) {
    auto* p = h.make_child<engine::particles_3d>("Funken");
    auto& s = p->settings();
    s.amount = 8;
    s.lifetime = 1.6f;
    s.direction = {0, 1, 0};
    s.spread_degrees = 25;
    s.speed_min = 0.8f, s.speed_max = 1.8f;
    s.gravity = {0, 0.5f, 0};
    s.color = {1.f, 0.6f, 0.2f, 1.f};
    s.blend = engine::particle_blend::additive;
    s.quad_size = {0.05f, 0.05f};
    s.visibility_range_end = 50.f;
    p->set_position({0.f, 1.f, 0.f});
    p->settings_changed();
    p->set_emitting(false);
    return p;
}

// Smoke uses alpha blending because added light could not darken what lies behind it. Its opacity
// climbs from 0 to 0.35 at a quarter of its life, 0.75 s of 3 s, then fades to 0, so puffs neither
// pop in nor out. The sideways gravity makes the column drift.
engine::particles_3d* rauch(engine::node_3d& h) {
    auto* p = h.make_child<engine::particles_3d>("Rauch");
    auto& s = p->settings();
    s.amount = grafik::handy() ? 5 : 8;
    s.lifetime = 3.f;
    s.direction = {0, 1, 0};
    s.spread_degrees = 10;
    s.speed_min = 0.5f, s.speed_max = 0.9f;
    s.gravity = {0.2f, 0.5f, 0.1f};
    s.scale_min = 0.7f, s.scale_max = 2.f;
    s.color_ramp = {
        {0.f, {0.2f, 0.2f, 0.2f, 0.f}}, {0.25f, {0.22f, 0.22f, 0.23f, 0.35f}}, {1.f, {0.3f, 0.3f, 0.32f, 0.f}}};
    s.blend = engine::particle_blend::alpha;
    s.quad_size = {1.2f, 1.2f};
    s.visibility_range_end = 70.f;
    p->set_position({0.f, 1.3f, 0.f});
    p->settings_changed();
    p->set_emitting(false);
    return p;
}

}  // namespace

leben::leben() : engine::node_3d("Leben") {}

// Only the limits change here; people already standing are looked at again in the next durchgang.
void leben::stufe_setzen(int stufe) {
    max_leute = leben_plan::max_leute(stufe);
    nah = leben_plan::nah(stufe);
}

void leben::enter_tree() {
    // A node can leave the tree and enter it again. Without this flag a second entry would build
    // every barrel and light twice.
    if (gestartet_) return;
    gestartet_ = true;
    start();
}

void leben::start() {
    // Barrels and groups share this stream, and barrels draw first. An extra draw before or
    // between the two calls would move everything placed after it.
    zufall.seed(leben_plan::SAAT);
    idle_basis_ = figur_look::bibliothek("figuren/idle.fbx");
    std::vector<std::string> arten = {"ruhig", "reden", "plaudern"};
    for (const char* a : EXTRA_ARTEN) arten.push_back(a);
    // Only libraries that load and hold at least one clip get an entry. art_waehlen and
    // person_machen test for the entry and fall back when it is absent.
    for (const auto& a : arten)
        if (auto lib = figur_look::bibliothek("figuren/steh_" + a + ".fbx"); lib && !lib->names().empty())
            steh_basis_[a] = figur_look::im_stand(lib);
    mit_leuten = !modelle_.leer() || menschen::vorhanden();

    for (const auto& f : leben_plan::faesser_setzen(zufall)) fass_bauen(f);
    for (const auto& g : leben_plan::gruppen_setzen(zufall)) gruppen.push_back({g.pos, {}, g.anzahl});
    // The street dressing draws from the stream here when it comes; the lights take no draws.
    const int n = grafik::handy() ? 3 : 6;
    // The pool is fixed at 6 lights, or 3 on a phone, however many barrels there are. Energy 0
    // marks a light as unused, and process skips such lights.
    for (int i = 0; i < n; ++i) {
        auto* l = make_child<engine::omni_light>("Feuerlicht");
        l->set_color({1.f, 0.5f, 0.2f});
        l->set_range(8.f);
        l->set_energy(0.f);
        l->set_shadow(false);
        lichter.emplace_back(l);
    }
}

// Everything hangs below one node at the barrel's foot, so child positions are local: the 0.9 m
// barrel is centred at 0.45 m to stand on the ground. The number of people is only noted here;
// ring_machen creates them later.
void leben::fass_bauen(const fass_platz& f) {
    const auto& t = teile();
    auto* h = make_child<engine::node_3d>("Fass");
    h->set_position(f.pos);
    auto* tonne = h->make_child<engine::mesh_instance>("Tonne");
    tonne->set_mesh(t.tonne);
    tonne->set_position({0.f, 0.45f, 0.f});
    tonne->set_visibility_range_end(120.f);
    auto* k = h->make_child<engine::static_body>("Koerper");
    k->add_shape(engine::shape::cylinder(0.32f, 0.9f), glm::translate(glm::mat4(1.f), {0.f, 0.45f, 0.f}));
    fass r;
    r.pos = f.pos;
    r.knoten = h;
    // All three emitters go into one list, so durchgang can switch them together.
    r.flammen = {flammen(*h), funken(*h), rauch(*h)};
    lager_bauen(*h, f.pos);
    r.anzahl = f.anzahl;
    faesser.push_back(std::move(r));
}

// The plan depends on the barrel's position and takes no draw from zufall, so camps cannot shift
// the groups placed afterwards. The early return leaves out the flies and the cart as well.
void leben::lager_bauen(engine::node_3d& h, const glm::vec3& p) {
    const lager_plan l = leben_plan::lager(p);
    if (!l.da) return;
    for (const auto& s : l.teile) {
        auto* n = h.make_child<engine::mesh_instance>("Lager");
        // The kind is an index into the shared meshes, so it must stay below LAGER_ARTEN.size().
        n->set_mesh(teile().lager[s.art]);
        n->set_position(s.ort);
        n->set_yaw(s.gier);
        n->set_cast_shadow(false);
        n->set_visibility_range_end(60.f);
    }
    auto* fliegen = h.make_child<engine::particles_3d>("Fliegen");
    auto& s = fliegen->settings();
    s.amount = 14;
    s.lifetime = 1.4f;
    s.shape = engine::emission_shape::sphere;
    s.sphere_radius = 0.7f;
    // A spread of 180 degrees, no gravity and an orbit speed keep the flies circling instead of
    // streaming off in one direction.
    s.spread_degrees = 180;
    s.speed_min = 0.5f, s.speed_max = 1.2f;
    s.gravity = {0, 0, 0};
    s.orbit_velocity = 1.0f;
    s.color = {0.02f, 0.02f, 0.02f, 1.f};
    s.quad_size = {0.025f, 0.025f};
    s.visibility_range_end = 18.f;
    fliegen->settings_changed();
    // Over the camp's first thing, which stands on the pavement.
    fliegen->set_position(l.teile.empty() ? glm::vec3(0.f, 1.f, 0.f) : l.teile.front().ort + glm::vec3(0.f, 0.5f, 0.f));
    if (l.wagen) {
        auto* w = h.make_child<engine::mesh_instance>("Wagen");
        w->set_mesh(teile().wagen);
        w->set_position(l.wagen_ort);
        w->set_yaw(l.wagen_gier);
        w->set_visibility_range_end(50.f);
    }
}

// Counts list entries, not living nodes. As wegnehmen clears a list at once, people sent away stop
// counting before their nodes are really freed.
int leben::leute_zahl() const {
    int n = 0;
    for (const auto& f : faesser) n += int(f.leute.size());
    for (const auto& g : gruppen) n += int(g.leute.size());
    return n;
}

void leben::process(double dt) {
    // The fire lights flicker every frame, the rest runs every half second.
    const double ms = double(engine::clock::ms_since_start());
    // The sine gives 1.8 plus or minus 0.35 and the random part adds up to 0.4, so the energy
    // stays between 1.45 and 2.25. It cannot reach 0, which would drop the light out of this loop.
    // The light's x shifts the phase, so neighbouring fires don't pulse together.
    for (const auto& r : lichter)
        if (auto* l = r.get(); l && l->energy() > 0.f)
            l->set_energy(1.8f + 0.35f * float(std::sin(0.017 * ms + double(l->global_position().x))) +
                          0.4f * engine::global_random().randf());
    takt -= dt;
    if (takt > 0.0) return;
    // The timer is reset, not topped up, so a very long frame causes one pass and not a burst of
    // them. With no player in the tree the pass is skipped and tried again after the next TAKT.
    takt = TAKT;
    auto* sie = tree() ? tree()->first_in_group(spiel::gruppe::SPIELER) : nullptr;
    if (auto* ort = sie ? sie->as_node_3d() : nullptr) durchgang(ort->global_position());
}

// Distances are measured on the ground plane, so the player's height doesn't matter. Barrels are
// handled before groups and so get the first claim on places for people.
void leben::durchgang(const glm::vec3& p) {
    std::vector<std::pair<float, size_t>> kandidaten;
    // The nodes are freed later by the engine, but the list is emptied now. A reference whose node
    // has already gone is simply passed over.
    auto wegnehmen = [](std::vector<engine::ref<engine::node_3d>>& leute) {
        for (auto& r : leute)
            if (auto* n = r.get()) n->queue_free();
        leute.clear();
    };
    for (size_t i = 0; i < faesser.size(); ++i) {
        fass& f = faesser[i];
        const float d = glm::distance(glm::vec2(f.pos.x, f.pos.z), glm::vec2(p.x, p.z));
        const bool brennt = d < leben_plan::BRENNT;
        // Emitters are touched only when the state flips, not on every pass.
        if (brennt != f.an) {
            f.an = brennt;
            for (auto& e : f.flammen)
                if (auto* q = e.get()) q->set_emitting(brennt);
        }
        if (d < leben_plan::LICHT_NAH) kandidaten.emplace_back(d, i);
        // This must stay below the flames and the light candidates: without any figures to show,
        // the fires still burn and give light.
        if (!mit_leuten) continue;
        // The head count is taken afresh for each barrel, so people added a moment ago already
        // count against max_leute for the next one.
        switch (leben_plan::leute_wechsel(d, nah, !f.leute.empty(), leute_zahl(), max_leute)) {
        case leben_plan::wechsel::kommen: ring_machen(f.leute, f.pos, f.anzahl, 0.95f, 0.4f, true); break;
        case leben_plan::wechsel::gehen: wegnehmen(f.leute); break;
        default: break;
        }
    }
    if (mit_leuten) {
        for (auto& g : gruppen) {
            const float d = glm::distance(glm::vec2(g.pos.x, g.pos.z), glm::vec2(p.x, p.z));
            switch (leben_plan::leute_wechsel(d, nah, !g.leute.empty(), leute_zahl(), max_leute)) {
            case leben_plan::wechsel::kommen: ring_machen(g.leute, g.pos, g.anzahl, 0.75f, 0.3f, false); break;
            case leben_plan::wechsel::gehen: wegnehmen(g.leute); break;
            default: break;
            }
        }
    }
    // The result holds barrel indices, and light i goes to the i-th of them. Lights beyond its end
    // go dark. The candidate list is moved away and must not be read afterwards.
    const auto an = leben_plan::lichter_verteilen(std::move(kandidaten), lichter.size());
    for (size_t i = 0; i < lichter.size(); ++i) {
        auto* l = lichter[i].get();
        if (!l) continue;
        if (i < an.size()) {
            l->set_position(faesser[an[i]].pos + glm::vec3(0.f, 1.5f, 0.f));
            // Only a dark light gets the starting value 2, which makes process pick it up from the
            // next frame. A light already burning keeps its flickering value, so the pass causes
            // no visible jump.
            if (l->energy() <= 0.f) l->set_energy(2.f);
        } else {
            l->set_energy(0.f);
        }
    }
}

// Spreads the people evenly round the centre and shifts each angle at random. Four people stand
// near 0, 90, 180 and 270 degrees, each up to 0.4 rad or about 23 degrees off at a barrel. With
// anzahl 0 the loop never runs, so nothing is divided by zero. New people are appended to the
// list.
void leben::ring_machen(std::vector<engine::ref<engine::node_3d>>& leute, const glm::vec3& mitte, int anzahl,
                        float radius, float streuung, bool am_fass) {
    auto& z = engine::global_random();
    for (int i = 0; i < anzahl; ++i) {
        const float w = ZWEI_PI * float(i) / float(anzahl) + z.randf_range(-streuung, streuung);
        const glm::vec3 ort = mitte + glm::vec3(std::cos(w) * radius, 0.f, std::sin(w) * radius);
        if (auto* n = person_machen(ort, mitte, art_waehlen(am_fass))) leute.emplace_back(n);
    }
}

// Draws a kind of stance from the table for barrels or for groups. The three basic kinds pass
// unchecked, as person_machen can replace a missing library. An extra kind needs both its standing
// library and its loaded movement, otherwise the person stands "ruhig".
std::string leben::art_waehlen(bool am_fass) {
    auto& z = engine::global_random();
    const std::string a =
        am_fass ? FASS_ARTEN[z.next_u32() % FASS_ARTEN.size()] : GRUPPEN_ARTEN[z.next_u32() % GRUPPEN_ARTEN.size()];
    if (a == "ruhig" || a == "reden" || a == "plaudern") return a;
    if (steh_basis_.count(a) && menschen::bewegung_laden(a)) return a;
    return "ruhig";
}

// Position, facing and collision body belong to the holder, and random scaling touches only the
// figure below it, so each person has the same capsule. Freeing the holder removes everything.
engine::node_3d* leben::person_machen(const glm::vec3& ort, const glm::vec3& mitte, const std::string& art) {
    auto& z = engine::global_random();
    auto* halter = make_child<engine::node_3d>("Steher");
    halter->add_to_group(spiel::gruppe::NPC);
    halter->set_position(ort);
    const glm::vec3 d = mitte - ort;
    // Yaw 0 looks along +z, hence x before z. Someone standing at +x of the centre has d.x
    // negative and d.z 0, which gives -90 degrees, facing inwards.
    halter->set_yaw(std::atan2(d.x, d.z));
    engine::animation_player* ap = nullptr;
    // With both sources available, about four in five people come from menschen and the rest from
    // modelle_. With only one source, that one is used and no number is drawn for the choice.
    if (menschen::vorhanden() && (modelle_.leer() || z.randf() < 0.8f)) {
        auto p = menschen::bauen(-1);
        if (p) {
            p->set_scale({z.randf_range(0.95f, 1.08f), z.randf_range(0.93f, 1.07f), 1.f});
            auto* figur = halter->add_child(std::move(p));
            // Depth takes over the random width, so the body gets broader or slimmer evenly while
            // its height varies on its own.
            figur->set_scale({figur->scale().x, figur->scale().y, figur->scale().x});
            ap = menschen::bewegen(figur, art);
            if (ap) ap->set_speed_scale(z.randf_range(0.85f, 1.1f));
        }
    } else if (!modelle_.leer()) {
        std::string datei;
        if (auto neu = modelle_.machen(z.next_u32(), &datei)) {
            auto* figur = halter->add_child(std::move(neu));
            const float breit = z.randf_range(0.94f, 1.1f);
            figur->set_scale({breit, z.randf_range(0.92f, 1.08f), breit});
            figur_look::veredeln(figur, true);
            std::vector<engine::mesh_instance*> meshes;
            figur->find_children_of_type<engine::mesh_instance>(meshes);
            for (auto* m : meshes) m->set_visibility_range_end(70.f);
            ap = figur->find_child_of_type<engine::animation_player>();
            // Falls back from the wanted kind to "ruhig" and then to the plain idle library.
            // Asking count first matters, since operator[] would insert an empty entry that later
            // counts as present.
            std::shared_ptr<engine::animation_library> basis = steh_basis_.count(art)       ? steh_basis_[art]
                                                               : steh_basis_.count("ruhig") ? steh_basis_["ruhig"]
                                                                                            : idle_basis_;
            if (ap && basis) {
                // Adapting a library to a figure is done once for each pair of model file and
                // kind, then shared. The reference points into the cache, so the assignment below
                // fills the entry, and looping is set once for all who share it.
                auto& lib = idle_cache_[datei + "|" + art];
                if (!lib) {
                    lib = figur_look::anpassen(figur, basis);
                    for (const auto& n : lib->names())
                        if (auto a = lib->get(n)) a->set_loop_mode(engine::loop_mode::linear);
                }
                const std::string name = "steh_" + art;
                if (!ap->has_library(name)) ap->add_library(name, lib);
                const auto namen = lib->names();
                // Prefers the clip named by menschen::CLIP, then the first one in the library. An
                // empty library gives an empty name and nothing is played.
                const std::string clip = lib->get(menschen::CLIP) ? std::string(menschen::CLIP)
                                         : namen.empty()          ? ""
                                                                  : namen.front();
                if (!clip.empty() && ap->play(name + "/" + clip, 0.0, z.randf_range(0.85f, 1.1f))) {
                    // A random starting point, along with the random speed, keeps people with the
                    // same clip out of step. It comes after play because the length asked for is
                    // that of the current clip.
                    ap->seek(z.randf() * ap->current_animation_length(), true);
                }
            }
        }
    }
    // A person without an animation player is not reported, but still gets the body below.
    if (ap) anim_lod::melden(tree(), ap, halter);
    auto* k = halter->make_child<engine::static_body>("Koerper");
    k->set_collision_layer(engine::LAYER_BYSTANDERS);
    // The 1.7 m capsule is centred at half its height, so it starts at the holder's feet.
    k->add_shape(engine::shape::capsule(0.28f, 1.7f), glm::translate(glm::mat4(1.f), {0.f, 0.85f, 0.f}));
    return halter;
}

}  // namespace spiel
