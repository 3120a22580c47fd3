/*
 * Draws text as one quad instance per visible glyph, placed and textured by a shader that reads a
 * distance-field atlas. Setters that affect the layout call rebuild, which translates the text,
 * lays out the lines and refills the render item's instances. Translation hook, fonts and a
 * generation counter are shared by all labels. Changing the hook, the locale or the default font
 * raises the counter, and each label compares it with its own stamp in process and rebuilds when
 * they differ.
 */
#include "engine/scene3d/label_3d.hpp"

#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "engine/core/utf8.hpp"
#include "engine/render/glyph_source.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shader_material.hpp"

namespace engine {

namespace {

std::function<std::string(const std::string&)>& translation() {
    static std::function<std::string(const std::string&)> fn;
    return fn;
}

std::shared_ptr<glyph_source>& default_font() {
    static std::shared_ptr<glyph_source> f;
    return f;
}

std::shared_ptr<glyph_source>& title_font_slot() {
    static std::shared_ptr<glyph_source> f;
    return f;
}

// Starts at 1 while a label's built_generation_ starts at 0, so a label that was never built
// counts as stale.
uint64_t& generation() {
    static uint64_t g = 1;
    return g;
}

// The vertex stage shifts the unit quad's corners from -0.5..0.5 to 0..1, then stretches them over
// the glyph's box; v is mixed from w to y, which flips the image vertically. With billboard on,
// the quad is spanned by the camera's right and up axes, scaled by the length of the node's own
// axes, so node scale still counts while node rotation does not. In the fragment stage 0.5 is the
// glyph's edge, and fwidth keeps the soft border about a pixel wide at any distance.
const char* LABEL_SHADER = R"(
uniform sampler2D atlas;
uniform vec4 text_color = vec4(1.0, 1.0, 1.0, 1.0);
uniform vec4 outline_color = vec4(0.0, 0.0, 0.0, 1.0);
uniform float outline_edge = 0.5;
uniform bool billboard;
void vertex() {
    // Instance custom: glyph quad offset and size in metres; instance colour: its atlas box.
    vec2 corner = local_pos.xy + 0.5;
    vec2 p = instance_custom.xy + corner * instance_custom.zw;
    uv = vec2(mix(instance_color.x, instance_color.z, corner.x), mix(instance_color.w, instance_color.y, corner.y));
    if (billboard) {
        vec3 o = model_matrix[3].xyz;
        vec3 right = u_inv_view[0].xyz * length(model_matrix[0].xyz);
        vec3 up = u_inv_view[1].xyz * length(model_matrix[1].xyz);
        world_pos = o + right * p.x + up * p.y;
        world_normal = u_inv_view[2].xyz;
        world_set = true;
    } else {
        local_pos = vec3(p, 0.0);
    }
}
void fragment() {
    float d = texture(atlas, uv).a;
    float w = max(fwidth(d) * 0.75, 1e-4);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float outer = smoothstep(outline_edge - w, outline_edge + w, d);
    albedo = mix(outline_color.rgb, text_color.rgb, fill);
    alpha = mix(outline_color.a * outer, text_color.a, fill);
    if (alpha < 0.004) discard;
}
)";

}  // namespace

label_3d::label_3d(std::string name) : node_3d(std::move(name)) {
    // Each label owns its material, since colours, outline and atlas are uniforms on it.
    material_ = std::make_shared<shader_material>();
    material_->name = "label_3d";
    material_->set_code(LABEL_SHADER);
    material_->mode.unshaded = true;
    material_->mode.blend = blend_mode::mix;
    material_->mode.cull_off = true;
    material_->mode.shadows = false;
    item_.geometry = primitives::quad({1, 1});
    item_.material_override = material_;
    item_.cast_shadow = false;
    item_.owner = this;
}

label_3d::~label_3d() {
    // The renderer was given a pointer to item_, so it must let go before the member dies. After
    // exit_tree renderer_ is null and nothing is removed twice.
    if (renderer_) renderer_->remove_item(&item_);
}

void label_3d::set_translation(std::function<std::string(const std::string&)> fn) {
    translation() = std::move(fn);
    ++generation();
}

void label_3d::locale_changed() { ++generation(); }

// Does not raise the generation, because rebuild falls back to the default font and never reads
// this slot.
void label_3d::set_title_font(std::shared_ptr<glyph_source> f) { title_font_slot() = std::move(f); }
std::shared_ptr<glyph_source> label_3d::title_font() { return title_font_slot(); }

void label_3d::set_default_font(std::shared_ptr<glyph_source> f) {
    default_font() = std::move(f);
    ++generation();
}

void label_3d::enter_tree() {
    renderer_ = tree() ? tree()->service<renderer>() : nullptr;
    if (renderer_) renderer_->add_item(&item_);
    rebuild();
}

void label_3d::exit_tree() {
    if (renderer_) renderer_->remove_item(&item_);
    renderer_ = nullptr;
}

void label_3d::process(double) {
    if (built_generation_ != generation()) rebuild();
}

void label_3d::set_text(std::string utf8) {
    text_ = std::move(utf8);
    rebuild();
}
void label_3d::set_font(std::shared_ptr<glyph_source> f) {
    font_ = std::move(f);
    rebuild();
}
void label_3d::set_font_size(float px) {
    font_size_ = px;
    rebuild();
}
void label_3d::set_outline_size(float px) {
    outline_ = px;
    rebuild();
}
void label_3d::set_pixel_size(float metres) {
    pixel_size_ = metres;
    rebuild();
}
// Colours and billboard are uniforms, so they need no new layout.
void label_3d::set_color(const glm::vec4& c) { material_->set("text_color", c); }
void label_3d::set_outline_color(const glm::vec4& c) { material_->set("outline_color", c); }
void label_3d::set_billboard(bool on) { material_->set("billboard", on); }
void label_3d::set_no_depth_test(bool on) { material_->mode.depth_test = !on; }

void label_3d::rebuild() {
    // Stamped before the early return below, otherwise an empty label would rebuild on every
    // process call.
    built_generation_ = generation();
    shown_ = translation() ? translation()(text_) : text_;
    item_.instances.clear();
    const std::shared_ptr<glyph_source> face = font_ ? font_ : default_font();
    if (!face || shown_.empty()) {
        item_.custom_aabb.reset();
        item_.changed();
        return;
    }
    // The floor keeps the division below finite for a face that reports no spread.
    const float spread = std::max(face->spread(font_size_), 1e-3f);
    // Turns the outline width into a threshold on the distance field: outline 4 with spread 8
    // gives 0.5 - 4 / 16 = 0.25. From an outline as wide as the spread on, it stays at 0.
    material_->set("outline_edge", std::clamp(0.5f - outline_ / (2.f * spread), 0.f, 0.5f));
    // Lay out line by line, then centre every line and the block.
    struct placed {
        glyph_box g;
        float x;
        int line;
    };
    std::vector<placed> glyphs;
    // Holds one entry from the start, so the last index is the current line, even for text without
    // a newline.
    std::vector<float> widths(1, 0.f);
    float pen = 0.f;
    for (char32_t cp : utf8::decode(shown_)) {
        if (cp == U'\n') {
            widths.back() = pen;
            widths.push_back(0.f);
            pen = 0.f;
            continue;
        }
        glyph_box g;
        // A character the face cannot supply takes up no room.
        if (!face->glyph(cp, font_size_, g)) continue;
        // Blank glyphs such as a space move the pen but get no instance, so glyph_count can be
        // smaller than the text length.
        if (g.size.x > 0.f && g.size.y > 0.f) glyphs.push_back({g, pen, int(widths.size()) - 1});
        pen += g.advance;
    }
    widths.back() = pen;
    const float line_h = face->line_height(font_size_);
    const float block_h = line_h * float(widths.size());
    aabb box;
    for (const placed& p : glyphs) {
        float x = (p.x - widths[size_t(p.line)] * 0.5f + p.g.offset.x) * pixel_size_;
        float y = (block_h * 0.5f - line_h * float(p.line + 1) + p.g.offset.y + line_h * 0.25f) * pixel_size_;
        instance_data d;
        d.color = p.g.uv;
        d.custom = glm::vec4(x, y, p.g.size.x * pixel_size_, p.g.size.y * pixel_size_);
        item_.instances.push_back(d);
        box.expand(glm::vec3(x, y, -0.01f));
        box.expand(glm::vec3(x + d.custom.z, y + d.custom.w, 0.01f));
    }
    // After the layout: asking for glyphs may have put new ones into the atlas.
    material_->set("atlas", face->atlas());
    // Glyphs sit where their custom data puts them: the culling box must say so.
    item_.custom_aabb = box;
    item_.changed();
}

}  // namespace engine
