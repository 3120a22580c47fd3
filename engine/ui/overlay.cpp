/*
 * Ties fonts, gui and renderer to one window and shares the fonts with the tree and the 3D labels.
 * Each render() first takes over the window's size and density, then has the gui build its draw
 * list and hands that to the renderer.
 */
#include "engine/ui/overlay.hpp"

#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/window.hpp"
#include "engine/scene3d/label_3d.hpp"
#include "engine/ui/font_glyph_source.hpp"

namespace engine {

overlay::overlay(scene_tree& tree, gl_device& dev, window* win)
    : tree_(tree), win_(win), gui_(tree, &fonts_), renderer_(dev) {
    tree_.set_service<font_library>(&fonts_);
}

overlay::~overlay() {
    // The 3D label defaults are shared beyond this object, so they are cleared here while fonts_,
    // which their sources were built from, still exists.
    if (label_font_) label_3d::set_default_font(nullptr);
    if (title_font_) label_3d::set_title_font(nullptr);
    // Another overlay may have registered its own library since; only this one's entry is removed.
    if (tree_.service<font_library>() == &fonts_) tree_.set_service<font_library>(nullptr);
}

bool overlay::init() {
    follow_window();
    // 3D texts in the world (names, warning signs) draw from the same faces as the HUD.
    label_font_ = std::make_shared<font_glyph_source>(fonts_.body());
    label_3d::set_default_font(label_font_);
    title_font_ = std::make_shared<font_glyph_source>(fonts_.title());
    label_3d::set_title_font(title_font_);
    return renderer_.init();
}

void overlay::set_user_scale(float s) {
    user_scale_ = std::clamp(s, 0.5f, 3.f);
    follow_window();
}

void overlay::follow_window() {
    if (!win_ || !win_->is_open()) {
        gui_.set_content_scale(user_scale_);
        return;
    }
    gui_.set_viewport_size({win_->drawable_width(), win_->drawable_height()});
    float density = win_->interface_scale();
    gui_.set_input_scale(density);
    // User scale 1.2 at density 2 gives 2.4, so a drawable 2400 pixels wide is laid out as 1000
    // units.
    gui_.set_content_scale(user_scale_ * density);
}

void overlay::render(float time) {
    follow_window();
    renderer_.render(gui_.build_frame(), gui_.atlas(), gui_.viewport_size(), time);
}

}  // namespace engine
