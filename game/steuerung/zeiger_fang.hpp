// Keeps the mouse pointer captured while playing on the test ground: Esc lets it go, a click
// takes it back. The menu takes this job over once it exists.
#pragma once
#include "engine/core/node.hpp"

namespace spiel {

class zeiger_fang : public engine::node {
public:
    zeiger_fang() : engine::node("ZeigerFang") {}

protected:
    void ready() override;
    void input(engine::input_event& e) override;
};

} // namespace spiel
