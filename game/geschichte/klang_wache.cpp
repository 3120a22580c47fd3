/*
 * Turns changes in the fight's state into sounds by comparing each frame with what was remembered
 * from the last one. The manager is looked up first, then gets the surroundings, then the heroine
 * is compared and last the enemies, whose sounds also depend on whether she blocks. Sounds that
 * she and the enemies name themselves arrive through signals connected once per object id.
 */
#include "game/geschichte/klang_wache.hpp"

#include "engine/anim/animation_player.hpp"
#include "engine/core/scene_tree.hpp"
#include "game/gegner/gegner.hpp"
#include "game/gemeinsam/wetter_ziel.hpp"
#include "game/geschichte/runden.hpp"
#include "game/heldin/spieler.hpp"
#include "game/schale/klang.hpp"

namespace spiel {

klang* klang_wache::klang_finden() const { return tree() ? tree()->root()->get_node_as<klang>(klang::NAME) : nullptr; }

void klang_wache::beobachten() {
    klang* k = klang_finden();
    if (!k) return;
    auto* s = tree()->first_in_group_as<spieler>(spieler::GRUPPE);
    // Set before the return for a missing heroine, so the manager also learns that she is gone.
    k->lage.heldin = s != nullptr;
    // The city's world root stands under the world set-up only when the city is built.
    k->lage.in_stadt = tree()->root()->get_node(knoten::STADT) != nullptr;
    auto* w = tree()->first_in_group_as<wetter_ziel>(wetter_ziel::GRUPPE);
    k->lage.regen = w ? w->staerke : 0.f;
    // The gong of every new fight number, a reset to 0 included.
    if (auto* r = tree()->first_in_group_as<runden>(runden::GRUPPE); r && r->runde != letzte_runde_) {
        letzte_runde_ = r->runde;
        k->spiele("gong", -6.f);
    }
    if (!s) return;
    // Her named sounds (blows, finisher, ultimate) and each enemy's go straight to the manager.
    if (s->id() != verbunden_mit_) {
        // Remembering the id keeps a single connection per heroine; a new one has another id and
        // is connected in turn.
        verbunden_mit_ = s->id();
        s->klang.connect(this, [this](std::string_view n, float db, float p) {
            if (klang* kl = klang_finden()) kl->spiele(n, db, p);
        });
    }
    k->lage.position = s->global_position();
    k->lage.kaempft = s->im_kampf;

    const std::string anim = s->anim ? s->anim->current_animation() : std::string();
    // Only a change of name counts, so a swing sounds once however many frames it lasts. Without
    // an animation player the name is empty and matches no prefix.
    if (anim != letzte_anim_) {
        if (anim.starts_with("punch/") || anim.starts_with("haken/"))
            k->spiele("schwung", -6.f);
        else if (anim.starts_with("tritt/"))
            k->spiele("schwung", -4.f, 0.8f);
        else if (anim.starts_with("rolle/"))
            k->spiele("schwung", -8.f, 0.6f);
        letzte_anim_ = anim;
    }

    // The negative start value means nothing was seen yet; her first health becomes the baseline
    // instead of sounding as a hit.
    if (letztes_leben_ < 0.f) letztes_leben_ = s->leben;
    if (s->leben < letztes_leben_ - 0.01f) {
        if (s->blockt)
            k->spiele("block", -4.f);
        else
            k->spiele("treffer", -2.f, 0.85f);
    }
    // Taken over after a rise as well, so a refill is silent and the next loss is measured from
    // the new height.
    letztes_leben_ = s->leben;
    if (s->tot && !war_tot_) k->spiele("ko", 0.f, 0.85f);
    war_tot_ = s->tot;
    if (s->gewonnen && !war_gewonnen_) {
        k->spiele("sieg", -4.f);
        k->spiele("jubel", -8.f);
    }
    war_gewonnen_ = s->gewonnen;

    for (engine::node* n : tree()->group_members(gegner::GRUPPE)) {
        auto* g = dynamic_cast<gegner*>(n);
        if (!g) continue;
        // try_emplace leaves a known enemy's entry untouched. A new one is stored as it stands and
        // connected, and is compared from the next frame on.
        auto [it, neu] = gegner_daten_.try_emplace(g->id(), gesehen{g->leben, g->tot});
        if (neu) {
            g->klang.connect(this, [this](std::string_view was, float db, float p) {
                if (klang* kl = klang_finden()) kl->spiele(was, db, p);
            });
            continue;
        }
        gesehen& alt = it->second;
        const float verlust = alt.leben - g->leben;
        // A drop from 60 to 30 is a loss of 30 and sounds heavy, one from 60 to 50 is an ordinary
        // hit. Healing gives a negative loss and stays silent.
        if (verlust > 0.01f) {
            if (s->blockt) {
                // Her parry hit it back.
                k->spiele("konter", -4.f);
                k->spiele("schwer", -6.f);
            } else if (verlust >= 25.f) {
                k->spiele("schwer", 0.f);
            } else {
                k->spiele("treffer", -2.f);
            }
        }
        if (g->tot && !alt.tot) k->spiele("ko", -2.f);
        alt = {g->leben, g->tot};
    }
}

}  // namespace spiel
