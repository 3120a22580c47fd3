// What the wanted level needs of the street race at "Umgebung/Stadt/Rennen": its state, so that
// no offence counts while the race counts down (1) or runs (2). Without a race nothing is held.
//   auto* r = dynamic_cast<spiel::rennen_ziel*>(root->get_node("Umgebung/Stadt/Rennen"));
//   if (r && (r->zustand() == 1 || r->zustand() == 2)) ...
#pragma once

namespace spiel {

class rennen_ziel {
public:
    virtual ~rennen_ziel() = default;
    virtual int zustand() const = 0;  // 0 idle, 1 countdown, 2 running, 3 finished
};

}  // namespace spiel
