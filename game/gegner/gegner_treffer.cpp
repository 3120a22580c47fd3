// What a blow does to an enemy: guard and dodge, the hit, the one stagger, flight, knock-out
// and knock-down with its debris, and the visible answers: spine bend, blood, the cheer.
#include <algorithm>
#include <cmath>

#include "engine/anim/animation_player.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/core/pcg32.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/physics/rigid_debris.hpp"
#include "engine/platform/clock.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene3d/label_3d.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "game/gegner/gegner.hpp"
#include "game/gegner/treffer_biegung.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/gemeinsam/winkel.hpp"
#include "game/kampf/gegner_regeln.hpp"
#include "game/schale/grafik.hpp"

namespace spiel {

namespace {

// Unit vector of v, or `sonst` when v is shorter than 0.1. Flight and debris pass a flattened blow
// direction, which is nearly zero for a blow from straight above and would give no usable heading.
glm::vec3 einheit_oder(const glm::vec3& v, glm::vec3 sonst) {
    float l = glm::length(v);
    return l >= 0.1f ? v / l : sonst;
}

}  // namespace

// Returns false when the blow was guarded or dodged, or the enemy is already out, and true when it
// landed. The order matters: guard and dodge come before any loss of life, then flight, stagger,
// knock-out and the plain hit exclude one another. `durch` skips guard and dodge.
bool gegner::nehme_schaden(float menge, const glm::vec3& richtung, float kraft, bool durch) {
    if (tot) return false;
    const int64_t jetzt = engine::clock::ms_since_start();
    auto& r = engine::global_random();

    // The guard holds only while the blocker is idle: not attacking, not busy and not still open
    // from an earlier break.
    if (typ == "blocker" && !durch && !greift_an && deckung_weg <= 0.f && beschaeftigt <= 0.f) {
        // The first blow is swallowed with 0.3 of its push. The second opens the guard for 2.5 s
        // and goes on to land itself.
        if (++block_serie >= 2) {
            block_serie = 0;
            deckung_weg = 2.5f;
            warnzeichen("Deckung offen!", {1.0f, 0.9f, 0.3f}, 1.2f);
        } else {
            warnzeichen("Block", {0.5f, 0.75f, 1.0f}, 0.4f);
            stoss = richtung * kraft * 0.3f;
            return false;
        }
    }
    // This stands after the guard so that the blow that broke it counts too: 10 becomes 16.
    if (deckung_weg > 0.f) menge *= 1.6f;

    // Three chances in ten, and after a dodge none for three seconds.
    if (typ == "flink" && !durch && beschaeftigt <= 0.f && jetzt - ausweich_ms > 3000 && r.randf() < 0.3f) {
        ausweich_ms = jetzt;
        const float seite = r.randf() < 0.5f ? -1.f : 1.f;
        // The blow direction turned a quarter in the ground plane: for (0, 0, 1) the sidestep is 7
        // along minus or plus x.
        stoss = glm::vec3(-richtung.z, 0.f, richtung.x) * (7.f * seite);
        beschaeftigt = 0.35f;
        warnzeichen("ausgewichen", {0.4f, 1.0f, 0.6f}, 0.5f);
        return false;
    }

    // Clearing greift_an is what breaks off a running attack: angriff_folge tests it after its
    // waits. Clearing wartet_bis wakes an enemy that was still waiting for the target to come
    // near.
    greift_an = false;
    wartet_bis = 0.f;
    leben = std::max(0.f, leben - menge);
    zeige_leben();
    if (gegner_regeln::blutet(menge, leben <= 0.f)) blut(richtung, menge);
    if (typ == "architekt" && leben > 0.f) architekt_reagiert();
    // Size divides the push: a force of 9 gives 6 at size 1.5. The floor of 0.1 keeps a tiny size
    // from dividing by almost nothing.
    stoss = richtung * kraft / std::max(groesse, 0.1f);

    // flieht_bei is a share of max_leben, and 0 means this enemy does not run: at 0.3 and 100
    // life, flight starts below 30. A blow that takes the last life is a knock-out instead.
    if (flieht_bei > 0.f && leben > 0.f && leben < max_leben * flieht_bei) {
        fliehen(richtung);
        return true;
    }
    // Once per enemy, since taumeln sets schon_getaumelt for good. The boss is left out.
    if (leben > 0.f && !schon_getaumelt && typ != "architekt" &&
        leben < max_leben * gegner_regeln::taumel_anteil(groesse)) {
        taumeln();
        return true;
    }
    if (leben <= 0.f) {
        taumelt = false;
        // Set before the neighbours are visited; from here physics_process and further blows
        // return at once.
        tot = true;
        aus_dem_kampf();
        spielen("tod", 0.1);
        jubel();
        const glm::vec3 hier = global_position();
        for (engine::node* n : tree()->group_members(GRUPPE)) {
            auto* g = dynamic_cast<gegner*>(n);
            if (!g || g == this || g->tot) continue;
            // Others within 7 units hold back for a moment. The time is drawn for each one, so
            // they do not all start again together.
            if (glm::length(winkel::flach(g->global_position() - hier)) <= 7.f) g->zoegern = r.randf_range(0.6f, 1.1f);
        }
        return true;
    }
    // An enemy on the ground loses life but keeps its fall clip and its busy time, which
    // sturz_folge is still timing.
    if (!am_boden) {
        spielen("hit", 0.05, 1.0, true);
        beschaeftigt = 0.7f * clip_laenge("hit");
    }
    return true;
}

// Opens the 2.5 s in which the enemy can only be pushed. physics_process counts taumel_zeit down,
// hides the sign and frees the enemy to act again.
void gegner::taumeln() {
    taumelt = schon_getaumelt = true;
    taumel_zeit = 2.5f;
    greift_an = false;
    beschaeftigt = 2.5f;
    // The sign is the stagger's until it ends: an earlier sign's hide timer and lesser signs
    // must not take it away.
    ++warn_nr;
    // Kept in milliseconds, here 2500 ahead; konter_hinweis stays silent until then.
    warn_vorrang_bis = engine::clock::ms_since_start() + static_cast<int64_t>(taumel_zeit * 1000.f);
    if (warn_schild()) {
        warn_schild()->set_text("▼ FINISH");
        warn_schild()->set_color({1.0f, 0.85f, 0.2f, 1.f});
        warn_schild()->show();
    }
    spielen("hit", 0.05, 0.5, true);
    start(taumel_folge());
}

engine::task gegner::taumel_folge() {
    co_await engine::wait(0.6, engine::clocks::game);
    // Brings the slowed clip up to normal speed, but only if it is still the one playing, so a
    // later move is not overwritten.
    if (anim && !tot && anim->current_animation() == bewegung("hit")) anim->play(bewegung("hit"), 0.0, 1.0);
}

// Counts as out of the fight through `tot`, while the GEFLOHEN mark tells it apart from a
// knock-out. With physics_process returning early on `tot`, the tween alone moves the enemy, 14
// units in 1.8 s, and then frees it.
void gegner::fliehen(const glm::vec3& richtung) {
    tot = true;
    set_meta(meta::GEFLOHEN, true);
    aus_dem_kampf();
    if (boss_leiste()) {
        boss_leiste()->queue_free();
        // Both pointers are cleared with the bar, so nothing reaches for it after it has been
        // freed.
        boss_leiste_ = nullptr;
        boss_balken_ = nullptr;
    }
    warnzeichen(FLUCHT_SPRUECHE[engine::global_random().bounded(FLUCHT_SPRUECHE.size())], {0.85f, 0.5f, 1.0f}, 1.6f);
    spielen("run", 0.1);
    glm::vec3 weg = einheit_oder(winkel::flach(richtung), {0.f, 0.f, -1.f});
    // Yaw 0 looks along +z, hence x before z: a flight along +x gives a quarter turn.
    if (figur) figur->set_yaw(std::atan2(weg.x, weg.z));
    const glm::vec3 von = position();
    auto& tw = create_tween();
    tw.method<glm::vec3>([this](glm::vec3 p) { set_position(p); }, von, von + weg * 14.f, 1.8);
    tw.callback([this] { queue_free(); });
}

void gegner::umwerfen(const glm::vec3& richtung) {
    if (tot || taumelt || typ == "architekt") return;
    warnzeichen("Am Boden!", {1.0f, 0.85f, 0.3f}, 1.0f);
    hinfallen(richtung, 9.f);
}

// The fall without a sign; umwerfen adds the sign and a fixed force. Someone already down,
// staggering or out is left alone, so two falls do not run over each other.
void gegner::hinfallen(const glm::vec3& richtung, float kraft) {
    if (tot || taumelt || am_boden || typ == "architekt") return;
    am_boden = true;
    greift_an = false;
    stoss = richtung * kraft / std::max(groesse, 0.1f);
    // Keeps the enemy from striking as soon as it is up; a longer pause already running stays.
    angriff_pause = std::max(angriff_pause, 2.6f);
    const float l = clip_laenge("tod");
    // The same clip length goes to sturz_folge, so busy time and stages come from one calculation.
    beschaeftigt = gegner_regeln::sturz(l).beschaeftigt;
    spielen("tod", 0.06, 1.3, true);
    truemmer(richtung);
    start(sturz_folge(l));
}

// Falls, freezes the clip while lying, then gets up by playing the same clip backwards. `tot` is
// tested after each wait, because a knock-out in between has started its own clip and must keep
// it.
engine::task gegner::sturz_folge(float l) {
    const auto z = gegner_regeln::sturz(l);
    co_await engine::wait(z.fallen, engine::clocks::game);
    if (tot) co_return;
    if (anim) anim->pause();
    co_await engine::wait(z.liegen, engine::clocks::game);
    if (tot) co_return;
    if (anim) {
        anim->play(bewegung("tod"), 0.05, -1.7);
        // Rising starts at 85 percent of the clip: 1.7 s into one of 2 s, run back at 1.7 times
        // the speed.
        anim->seek(0.85 * l);
    }
    co_await engine::wait(z.aufstehen, engine::clocks::game);
    if (tot) co_return;
    am_boden = false;
    beschaeftigt = 0.2f;
    spielen("", 0.15);
}

// Pieces hang on the root, not on the enemy, so they stay when it is freed. On phones about half
// the calls throw nothing, and make no sound either.
void gegner::truemmer(const glm::vec3& richtung) {
    auto& r = engine::global_random();
    if (grafik::handy() && r.randf() < 0.5f) return;
    if (!tree()) return;
    engine::node* wurzel = tree()->root();
    const glm::vec3 weg = einheit_oder(winkel::flach(richtung), {0.f, 0.f, -1.f});
    const int n = r.randi_range(2, 4);
    for (int i = 0; i < n; ++i) {
        auto m = std::make_shared<engine::standard_material>();
        std::shared_ptr<engine::mesh> form;
        // The shape takes half sizes: 0.175 here belongs to the 0.35 wide box below. The two
        // cylinder cases replace it.
        engine::shape koerper = engine::shape::box({0.175f, 0.125f, 0.15f});
        switch (r.randi_range(0, 2)) {
        case 0:
            form = engine::primitives::cylinder(
                {.top_radius = 0.035f, .bottom_radius = 0.04f, .height = 0.28f, .radial_segments = 8});
            m->albedo = r.randf() < 0.5f ? glm::vec4(0.15f, 0.35f, 0.15f, 0.8f) : glm::vec4(0.35f, 0.2f, 0.08f, 0.8f);
            m->transparency = engine::transparency_mode::alpha_blend;
            m->roughness = 0.1f;
            koerper = engine::shape::cylinder(0.04f, 0.28f);
            break;
        case 1:
            form = engine::primitives::cylinder(
                {.top_radius = 0.033f, .bottom_radius = 0.033f, .height = 0.12f, .radial_segments = 8});
            m->albedo = {0.7f, 0.1f, 0.1f, 1.f};
            m->metallic = 0.8f;
            m->roughness = 0.3f;
            koerper = engine::shape::cylinder(0.035f, 0.12f);
            break;
        default:
            form = engine::primitives::box({0.35f, 0.25f, 0.3f});
            m->albedo = {0.5f, 0.38f, 0.22f, 1.f};
            m->roughness = 0.95f;
            break;
        }
        auto* stueck = wurzel->make_child<engine::rigid_debris>("Truemmer", koerper, 0.4f);
        // On no layer, but with the world in the mask: pieces bounce off the surroundings without
        // being an obstacle themselves.
        stueck->set_collision_layer(engine::LAYER_NONE);
        stueck->set_collision_mask(engine::LAYER_WORLD);
        auto* mi = stueck->make_child<engine::mesh_instance>("Mesh");
        mi->set_mesh(form);
        mi->set_material_override(m);
        stueck->set_position(global_position() +
                             glm::vec3(r.randf_range(-0.6f, 0.6f), 0.3f, r.randf_range(-0.6f, 0.6f)));
        stueck->set_linear_velocity(weg * r.randf_range(2.f, 4.5f) + glm::vec3(r.randf_range(-1.5f, 1.5f),
                                                                               r.randf_range(2.f, 4.f),
                                                                               r.randf_range(-1.5f, 1.5f)));
        stueck->set_angular_velocity({r.randf_range(-9.f, 9.f), r.randf_range(-9.f, 9.f), r.randf_range(-9.f, 9.f)});
        stueck->create_tween().interval(8.0).callback([stueck] { stueck->queue_free(); });
    }
    klang.emit("glas", -8.f, r.randf_range(0.9f, 1.15f));
}

// The bend node is made at the first hit and kept. A figure without a skeleton simply does not
// bend.
void gegner::treffer_biegen(const glm::vec3& richtung, int stufe) {
    if (!biegung) {
        auto* sk = figur ? figur->find_child_of_type<engine::skeleton>() : nullptr;
        if (!sk) return;
        biegung = sk->make_child<treffer_biegung>();
    }
    biegung->stoss(richtung, gegner_regeln::biege_staerke(stufe));
}

namespace {

// The one material of every blood decal, made once the picture is there; kept for the whole run.
std::shared_ptr<engine::standard_material> blut_material() {
    // While the picture is not found this stays empty and the next call looks again; blut then
    // draws nothing.
    static auto* m = new std::shared_ptr<engine::standard_material>();
    if (!*m) {
        if (auto pfad = engine::asset_lookup::find("texturen/blut.png")) {
            auto mat = std::make_shared<engine::standard_material>();
            mat->albedo_texture = engine::texture::load(pfad->string());
            mat->transparency = engine::transparency_mode::alpha_blend;
            mat->roughness = 0.2f;
            // All decals share this material, so each one fades through its own instance colour.
            mat->use_instance_color = true;
            mat->render_priority = -1;
            *m = mat;
        }
    }
    return *m;
}

}  // namespace

void gegner::blut(const glm::vec3& richtung, float menge) {
    auto mat = blut_material();
    if (!mat || !tree()) return;
    auto fleck_liste = tree()->group_members(gruppe::BLUT);
    // Makes room for one more: with a limit of 10 and 12 marks, i runs over 0, 1 and 2, nine stay
    // and the new one is the tenth. Leaving the group at once keeps a mark on its way out from
    // being counted again.
    for (size_t i = 0; i + gegner_regeln::BLUT_HOECHSTENS <= fleck_liste.size(); ++i) {
        fleck_liste[i]->remove_from_group(gruppe::BLUT);
        fleck_liste[i]->queue_free();
    }
    auto& r = engine::global_random();
    const float seite = gegner_regeln::blut_seite(menge);
    auto* fleck = tree()->root()->make_child<engine::mesh_instance>("Blut");
    fleck->add_to_group(gruppe::BLUT);
    fleck->set_mesh(engine::primitives::plane({seite, seite}));
    fleck->set_material_override(mat);
    fleck->set_cast_shadow(false);
    glm::vec3 p = global_position();
    // Lifted slightly so that the flat mark does not flicker against the ground.
    p.y += 0.045f;
    glm::vec3 flach = winkel::flach(richtung);
    // The test also keeps normalize away from a zero vector; such a mark lies right under the
    // enemy.
    if (glm::length(flach) >= 0.1f) p += glm::normalize(flach) * r.randf_range(0.3f, 0.9f);
    fleck->set_position(p);
    fleck->set_yaw(r.randf_range(0.f, winkel::TAU));
    auto& tw = fleck->create_tween();
    tw.interval(60.0);
    tw.method<float>([fleck](float a) { fleck->set_instance_color({1.f, 1.f, 1.f, a}); }, 1.f, 0.f, 4.0);
    tw.callback([fleck] { fleck->queue_free(); });
}

// Counts passers-by whose GAFFT value is above 0 within 30 units and NPCs within 25, both on the
// flat. The count sets the volume; with nobody near there is no cheer.
void gegner::jubel() {
    if (!tree()) return;
    const glm::vec3 hier = global_position();
    int n = 0;
    for (engine::node* p : tree()->group_members(gruppe::PASSANT)) {
        auto* q = p->as_node_3d();
        if (q && p->get_meta<float>(meta::GAFFT, 0.f) > 0.f &&
            glm::length(winkel::flach(q->global_position() - hier)) <= 30.f)
            ++n;
    }
    for (engine::node* p : tree()->group_members(gruppe::NPC)) {
        auto* q = p->as_node_3d();
        if (q && glm::length(winkel::flach(q->global_position() - hier)) <= 25.f) ++n;
    }
    if (n == 0) return;
    klang.emit("jubel", gegner_regeln::jubel_db(n), engine::global_random().randf_range(0.85f, 1.1f));
}

}  // namespace spiel
