/*
 * Gathers what the touch controls need to know from the scene tree and passes camera swipes back
 * into it. Both methods look up the heroine by group on each call and hold no pointer between
 * calls, so she may come and go. Whether she is in a car decides which half of each method runs.
 */
#include "game/unterwegs/touch_anbindung.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/platform/web_bridge.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/heldin/spieler.hpp"
#include "game/kampf/zuhause.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/steuerung/touch_regeln.hpp"
#include "game/unterwegs/fahrzeug.hpp"

namespace spiel {

touch_lage touch_anbindung::lesen(engine::scene_tree& baum) {
    touch_lage l;
    // Read before the heroine is looked up, so the level is reported even when she is absent and
    // the other fields keep their defaults.
    if (baum.first_in_group(gruppe::KARRIERE)) l.stufe = karriere::stufe();
    auto* s = baum.first_in_group_as<spieler>(gruppe::SPIELER);
    if (!s) return l;
    l.im_auto = s->im_auto;
    l.in_szene = s->in_szene;
    l.ulti = s->ulti;
    l.trick_pause = s->trick_pause;
    l.trick_pause_max = s->trick_pause_max;
    const glm::vec3 ort = s->global_position();
    // The label follows who takes the press: a car only where it would let her in.
    l.zuhause_nah = zuhause::nah(ort, s->im_auto);
    // zuhause_nah must be set by now, because auto_nimmt weighs each car against the door; one car
    // that accepts is enough.
    if (!s->im_auto)
        for (auto* n : baum.group_members(gruppe::FAHRZEUG))
            if (auto* f = dynamic_cast<fahrzeug*>(n))
                if (zuhause::auto_nimmt(zuhause::flach(f->global_position(), ort), f->gefahren(), l.zuhause_nah))
                    l.auto_nah = true;
    // Where she is and what she does, for the page's status query (the browser tests steer by it).
    engine::web_bridge::set_status("heldin", {{"ort", {ort.x, ort.z}},
                                              {"kamera_dreh", s->kamera_dreh},
                                              {"im_auto", s->im_auto},
                                              {"kombo", s->kombo_stufe},
                                              {"beschaeftigt", s->beschaeftigt > 0.f}});
    return l;
}

void touch_anbindung::kamera_wischen(engine::scene_tree& baum, glm::vec2 d) {
    auto* s = baum.first_in_group_as<spieler>(gruppe::SPIELER);
    if (!s) return;
    if (s->im_auto) {
        // Only the car whose driver she is turns its view, by the sideways part of the swipe; the
        // return below leaves her on-foot camera as it was.
        for (auto* n : baum.group_members(gruppe::FAHRZEUG))
            if (auto* f = dynamic_cast<fahrzeug*>(n); f && f->fahrer.get() == s)
                f->umsehen_drehen(touch_regeln::auto_umsehen(d.x));
        return;
    }
    // The new yaw, pitch and free-look value are worked out together from the old ones and then
    // written back as a set.
    const auto k =
        touch_regeln::wischen({s->kamera_dreh, s->kamera_neig, s->kamera_frei}, d, s->kamera_tempo, s->kamera_invert);
    s->kamera_dreh = k.dreh;
    s->kamera_neig = k.neig;
    s->kamera_frei = k.frei;
}

}  // namespace spiel
