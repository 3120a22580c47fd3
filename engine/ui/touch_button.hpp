// An on-screen button for fingers that stands for an input action: pressing it sends the
// action's press through the input server (so unhandled-input handlers react as to the bound
// key), lifting the finger sends the release, and hiding it while held releases it too. The hit
// area is the circle inside its rect. Drawn from its pictures, or as a disc when it has none.
//   auto* hit = layer->make_child<engine::touch_button>("schlagen");
//   hit->set_rect({{-120, -120}, {96, 96}});
//   hit->set_textures(normal_pic, pressed_pic);
#pragma once
#include <memory>
#include <string>

#include "engine/ui/canvas.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_texture.hpp"

namespace engine {

class touch_button : public control {
public:
    explicit touch_button(std::string action = "", std::string name = "");

    void set_action(std::string a);
    const std::string& action() const { return action_; }
    void set_textures(std::shared_ptr<ui_texture> normal, std::shared_ptr<ui_texture> pressed = nullptr) {
        normal_ = std::move(normal), pressed_tex_ = std::move(pressed);
    }
    void set_color(const color& c) { color_ = c; }
    bool is_held() const { return pointer_ != NONE; }
    // Lets go of the action now (when the controls are switched off).
    void release();

    bool has_point(glm::vec2 local) const override;
    void draw(canvas& c) override;
    void gui_input(ui_event& e) override;

protected:
    void process(double dt) override;
    void exit_tree() override;

private:
    static constexpr int NONE = -2;
    std::string action_;
    std::shared_ptr<ui_texture> normal_, pressed_tex_;
    color color_ = {1, 1, 1, 0.35f};
    int pointer_ = NONE;
    void send(bool pressed);
};

}  // namespace engine
