// The floating on-screen stick of the touch controls: which touch takes it, how the centre follows
// a finger that goes too far, and the value with its dead zone. Pure maths in layer units; the
// touch layer turns `staerken()` into the four movement actions.
//   Stick st;  st.anordnen({150, 262}, 95);
//   if (st.druecken(finger, p, bildschirm)) ...;  st.ziehen(finger, p);  st.loslassen(finger);
//   auto s = st.staerken();  // links, rechts, vor, zurueck
#pragma once
#include <glm/vec2.hpp>

namespace spiel {

struct stick_staerken {
    float links = 0, rechts = 0, vor = 0, zurueck = 0;
};

class Stick {
public:
    static constexpr float RADIUS = 95.f;      // before the size factor
    static constexpr float SEITE = 0.4f;       // share of the width on the stick's side
    static constexpr float UNTEN = 0.65f;      // share of the height from the bottom
    static constexpr float GREIFEN = 1.6f;     // radii around the centre that also take it
    static constexpr float MITZIEHEN = 1.25f;  // radii a finger may go before the centre follows
    static constexpr float TOTZONE = 0.15f;

    enum class griff { keiner, seite, nah };

    float radius = RADIUS;
    int finger = -1;          // touch index holding it, -1 none
    glm::vec2 mitte{0, 0};    // current centre
    glm::vec2 ruhe{0, 0};     // rest centre
    glm::vec2 wert{0, 0};     // each part -1..1, screen y down
    bool links = true;        // on the left (false when left-handed)
    bool nur_lenken = false;  // the vertical part is ignored

    // New rest centre and radius; the centre goes back to rest.
    void anordnen(glm::vec2 ruhe_mitte, float r);
    // Whether a press at `p` on a screen of `bildschirm` would take the stick, and how.
    griff greifen(glm::vec2 p, glm::vec2 bildschirm) const;
    // A press: takes the stick when it is free and `p` is in reach. True when it took it.
    bool druecken(int index, glm::vec2 p, glm::vec2 bildschirm);
    // A drag of the holding finger; false for any other finger.
    bool ziehen(int index, glm::vec2 p);
    // The holding finger lifts: free, back to rest, value zero. False for any other finger.
    bool loslassen(int index);
    // Free at once (hidden, switched off): as a lift of the holding finger.
    void freigeben();
    void bewegen(glm::vec2 p);

    stick_staerken staerken() const;
    // The knob's centre for drawing.
    glm::vec2 knopf() const { return mitte + wert * radius; }
};

}  // namespace spiel
