// The feel of her blows, owned by the heroine: the ultimate meter, slow motion with priorities
// on the global time scale, hit-stop, camera recoil and field-of-view punch, sparks, letterbox
// bars and the buzz. It writes the fields of hers that the HUD and the camera read.
//   s.effekte.zeit_effekt(0.3f, 0.5f, 2);   // (s.zeitlupe(0.5f) says the same)
//   s.effekte.funken(ort, true);
#pragma once
#include <glm/glm.hpp>

namespace engine {
class canvas_layer;
class node;
}  // namespace engine

namespace spiel {

class funken_pool;
class spieler;

class heldin_effekte {
public:
    explicit heldin_effekte(spieler& s) : s_(s) {}
    heldin_effekte(const heldin_effekte&) = delete;
    heldin_effekte& operator=(const heldin_effekte&) = delete;

    void ulti_laden(float menge);
    // Global slow motion; an effect below the running priority is ignored.
    void zeit_effekt(float skala, float dauer, int prio);
    // Freezes her clip (and the victim's) for `dauer` real seconds.
    void trefferstopp(float dauer, engine::node* opfer);
    void kamera_stoss(const glm::vec3& richtung, float staerke);
    void fov_stoss();
    void funken(const glm::vec3& ort, bool gross);
    void balken_zeigen(bool an);
    void vibrieren(int ms);

    funken_pool* funken_vorrat() const { return funken_; }
    engine::canvas_layer* balken_ebene() const { return balken_; }

private:
    spieler& s_;
    funken_pool* funken_ = nullptr;           // built at the first spark
    engine::canvas_layer* balken_ = nullptr;  // letterbox, built at its first use
};

}  // namespace spiel
