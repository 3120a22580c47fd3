// Her offence, owned by the heroine: the three-step combo with its queue, the techniques that
// replace the third step, the trick, the turn and lunge toward a target, the hit test with the
// feel of each blow, and her two big moves, the finisher and the ultimate. She forwards her entry
// points here; what it calls that tests or later systems may replace, it calls on her.
//   s.angriff.schlag();   // (s.schlag() says the same)
#pragma once
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class input_event;
class node;
class node_3d;
}  // namespace engine

namespace spiel {

class spieler;

class heldin_angriff {
public:
    explicit heldin_angriff(spieler& s) : s_(s) {}
    heldin_angriff(const heldin_angriff&) = delete;
    heldin_angriff& operator=(const heldin_angriff&) = delete;

    // The place a staggering enemy is slammed into: a car or a wall ahead of it along `d`.
    struct umgebung {
        bool da = false;
        glm::vec3 ort{0.f};
        engine::node_3d* wagen = nullptr;  // the car, when it is one
    };

    // Whether a member of group "gegner" still stands and can be hit.
    static bool trifft(const engine::node* g);

    // Each physics step: the combo window, the queued step, the buffered roll or trick.
    void takt(float schritt);
    void schlag_eingabe(engine::input_event& e);
    void schlag();
    void trick();
    void technik(std::string_view bib);
    void zum_gegner_drehen(engine::node_3d* g, bool ran);
    void treffer_pruefen(float schaden, float stoss_kraft, bool final, int stufe);
    void treffer_klang(bool schwer);
    umgebung umgebung_finden(engine::node_3d* g, const glm::vec3& d) const;
    void finisher(engine::node_3d* g);
    void ultimate();

private:
    spieler& s_;
};

}  // namespace spiel
