// In a browser, the first finger on the screen after the scene was loaded asks the page once for
// the full screen and a landscape lock (touch controls on or off). Refusals are the page's affair.
// Runs while the game is paused too (the start page).
//   steuerung->make_child<spiel::vollbild_anfrage>();
#pragma once
#include "engine/core/node.hpp"

namespace spiel {

class vollbild_anfrage : public engine::node {
public:
    vollbild_anfrage() : engine::node("Vollbild") {}
    // Whether the request is still to be made in this scene.
    bool offen() const { return offen_; }

protected:
    void ready() override;
    void input(engine::input_event& e) override;

private:
    bool offen_ = true;
};

}  // namespace spiel
