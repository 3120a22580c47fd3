// A numbered overlay layer: its controls draw above every lower number (then in tree order) and
// take pointer input before them. A layer is a node like any other, so it follows the tree's
// pause and process modes: the controls of a paused layer neither take input nor take focus.
// It can live anywhere in the tree (under the heroine, an enemy, the scene root).
//   auto* hud = parent->make_child<engine::canvas_layer>("Hud", 7);
//   hud->add_to_group("hud_text");
//   hud->make_child<engine::label>("0 Cr");
#pragma once
#include <string>

#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"

namespace engine {

class canvas_layer : public node {
public:
    static constexpr const char* GROUP = "_canvas_layers";

    explicit canvas_layer(std::string name = "", int layer = 1);

    void set_layer(int n) { layer_ = n; }
    int layer() const { return layer_; }
    void set_visible(bool v);
    bool visible() const { return visible_; }
    void show() { set_visible(true); }
    void hide() { set_visible(false); }

    signal<> visibility_changed;

private:
    int layer_;
    bool visible_ = true;
};

}  // namespace engine
