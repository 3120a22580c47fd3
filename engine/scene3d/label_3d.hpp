// Text in the world from a signed-distance-field glyph atlas: colour, outline, unlit, fixed
// or camera-facing, optionally drawn over everything. The text passes through the translation
// hook when shown and is shown again after a locale change.
//   auto* l = root->make_child<engine::label_3d>("Schrift");
//   l->set_font(font);                 // a glyph_source (the UI layer's SDF atlas)
//   l->set_text("SARAH LEBT");  l->set_font_size(300);  l->set_outline_size(30);
//   l->set_pixel_size(0.005f);  l->set_color({1, 0.2f, 0.5f, 1});
//   engine::label_3d::set_translation([](const std::string& s) { return lookup(s); });
//   engine::label_3d::locale_changed();   // every label re-translates on its next frame
// Lines are centred on the node; '\n' starts a new line.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/render/render_item.hpp"
#include "engine/scene3d/node_3d.hpp"

namespace engine {

class glyph_source;
class shader_material;
class renderer;

class label_3d : public node_3d {
public:
    explicit label_3d(std::string name = "");
    ~label_3d() override;

    void set_text(std::string utf8);
    const std::string& text() const { return text_; }
    // What is drawn: the text after translation.
    const std::string& shown_text() const { return shown_; }
    void set_font(std::shared_ptr<glyph_source> f);
    const std::shared_ptr<glyph_source>& font() const { return font_; }
    void set_font_size(float px);
    float font_size() const { return font_size_; }
    float pixel_size() const { return pixel_size_; }
    void set_outline_size(float px);
    void set_pixel_size(float metres);
    void set_color(const glm::vec4& c);
    void set_outline_color(const glm::vec4& c);
    void set_billboard(bool on);
    void set_no_depth_test(bool on);
    void set_visibility_range_end(float metres) { item_.visibility_end = metres; }
    size_t glyph_count() const { return item_.instances.size(); }

    static void set_translation(std::function<std::string(const std::string&)> fn);
    static void locale_changed();
    // The glyphs of every label that has none of its own (the overlay sets its body font).
    static void set_default_font(std::shared_ptr<glyph_source> f);
    // The display face for signs that ask for it (the overlay sets its title font); may be none.
    static void set_title_font(std::shared_ptr<glyph_source> f);
    static std::shared_ptr<glyph_source> title_font();

protected:
    void enter_tree() override;
    void exit_tree() override;
    void process(double) override;

private:
    void rebuild();

    std::string text_, shown_;
    std::shared_ptr<glyph_source> font_;
    float font_size_ = 32.f, outline_ = 0.f, pixel_size_ = 0.005f;
    std::shared_ptr<shader_material> material_;
    render_item item_;
    uint64_t built_generation_ = 0;
    renderer* renderer_ = nullptr;
};

}  // namespace engine
