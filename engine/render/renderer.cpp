/*
 * Turns the registered items and lights into the draws of one frame. render() picks the sun,
 * places its shadow box and gathers the local lights; build_lists() then culls the items, sorts
 * their surfaces and merges equal ones into instanced calls. upload_frame() sends the buffers, and
 * the shadow, scene and post passes each draw from what the earlier steps left. These steps share
 * members such as calls_, stream_ and shadow_matrix_, so their order matters. Shader programs are
 * built on demand, one for each pairing of material shader and variant bits, and then kept.
 */
#include "engine/render/renderer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.hpp"
#include "engine/render/bone_pose.hpp"
#include "engine/render/item_grid.hpp"
#include "engine/render/light_grid.hpp"
#include "engine/render/local_shadows.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/occlusion_buffer.hpp"
#include "engine/render/post_chain.hpp"
#include "engine/render/shader_files.hpp"
#include "engine/render/skin_palette.hpp"
#include "engine/render/sort_key.hpp"
#include "engine/render/standard_material.hpp"

namespace engine {

namespace {

// std140 mirror of frame_block in frame_block.glsl.
struct frame_block {
    // Only mat4 and vec4 members are used, because std140 packs these without gaps just as the C++
    // struct does. Order and array sizes must match the shader block, as the struct is uploaded as
    // raw bytes.
    glm::mat4 view, projection, view_projection, inv_view, inv_projection, inv_view_projection, shadow_matrix;
    glm::vec4 camera, screen, sun_dir, sun_color, shadow;
    glm::vec4 fill_dir[4], fill_color[4];
    glm::vec4 counts, grid, fog_color, fog, sky_top, sky_horizon, ground_horizon, ground_bottom, sun_disc;
    glm::vec4 ambient, ambient_params, post;
};

// Units are fixed for the whole frame, so program_for() can set each sampler once. Material
// textures start at 5, which leaves nine units before the local shadow ones at 14.
enum texture_unit : int {
    UNIT_LIGHT_DATA = 0,
    UNIT_LIGHT_GRID = 1,
    UNIT_SHADOW = 2,
    UNIT_BONES = 3,
    UNIT_SCREEN = 4,
    UNIT_MATERIAL = 5,
    UNIT_LOCAL_SHADOW = 14,
    UNIT_LOCAL_TILES = 15  // above any material's textures
};

struct frustum {
    glm::vec4 planes[6];
    // Takes the six planes from the rows of the matrix; GLM stores columns, hence the transpose. A
    // point is inside a plane when dot(xyz, point) + w is not negative. The planes are not
    // normalised, which is enough because only the sign is used.
    explicit frustum(const glm::mat4& m) {
        glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
    }
    bool intersects(const aabb& b) const {
        for (const glm::vec4& p : planes) {
            // Takes the box corner furthest along the plane's normal: if even that one is outside,
            // the whole box is. A box near a frustum edge can pass without being visible, but one
            // that reaches into the frustum is not rejected.
            glm::vec3 v(p.x > 0 ? b.max.x : b.min.x, p.y > 0 ? b.max.y : b.min.y, p.z > 0 ? b.max.z : b.min.z);
            if (glm::dot(glm::vec3(p), v) + p.w < 0.f) return false;
        }
        return true;
    }
};

// Blended, on top, or reading the screen: after the opaque surfaces and the sky.
bool drawn_late(const pipeline_flags& f) { return f.transparent() || !f.depth_test || f.screen_texture; }

// The boxes of the occluder item's instances that reach into the view.
void add_occluder(occlusion_buffer& buffer, const render_item& it, const frustum& view_frustum) {
    // The view test uses the world-aligned box around each instance, while the buffer gets the
    // local box with its matrix, so a rotated instance is not widened into that larger box.
    const aabb local = it.geometry->bounds();
    for (const instance_data& d : it.world) {
        const glm::mat4 m = d.transform();
        if (view_frustum.intersects(local.transformed(m))) buffer.add_box(m, local);
    }
}

// A light without an owner depends on its own visible flag alone.
bool shines(const light_item& l) { return l.visible && (!l.owner || l.owner->shown()); }

// Folds b into a to form one cache key. The two arguments play different roles, so swapping them
// gives another key. program_for() looks programs up by this value without comparing the parts
// again.
uint64_t mix_key(uint64_t a, uint64_t b) {
    return a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2));
}

// GLSL has no #include, so the placeholder line is replaced as text before compiling. Just the
// first match is replaced, and a source without the placeholder comes back unchanged.
std::string replace_include(std::string src, const std::string& name, const std::string& with) {
    std::string tag = "#include \"" + name + "\"";
    size_t p = src.find(tag);
    if (p != std::string::npos) src.replace(p, tag.size(), with);
    return src;
}

// A material that draws in the shadow pass exactly like the default one.
bool plain_depth(const material& m) {
    // Alpha scissor needs the material's own texture to cut holes, and a billboard turns its
    // vertices, so both keep their own depth program. Other material classes fail the cast and
    // count as not plain, since they may move vertices.
    auto* s = dynamic_cast<const standard_material*>(&m);
    return s && s->transparency != transparency_mode::alpha_scissor && s->billboard == billboard_mode::off;
}

}  // namespace

glm::mat4 view_params::projection(float aspect) const {
    glm::mat4 p = glm::perspective(glm::radians(fov_y_degrees), aspect, near_plane, far_plane);
    // Shifts the picture without turning the camera. The term is multiplied by view-space z and
    // then divided by -z, so the shift is the same at all depths: an offset.x of 0.1 moves the
    // image by -0.1 in clip units, 5 percent of the width.
    p[2][0] += offset.x;
    p[2][1] += offset.y;
    return p;
}

// One surface of one item in one pass, before merging. Entries are sorted by key so that those
// which can share a draw end up side by side for emit_calls().
struct renderer::draw_entry {
    uint64_t key;
    render_item* item;
    material* mat;
    shader_program* prog;
    uint32_t surface;
    pipeline_flags flags;
    float near_first = 0.f;  // opaque draws: distance, so equal keys run front to back
    instance_pick pick;      // the item's instances this pass draws
};

// An item that survived the cull, with separate answers for the camera and the sun. When picked is
// set, the two first/count pairs are ranges in picked_, and the occlusion test may still shorten
// the view range.
struct renderer::candidate {
    render_item* item;
    aabb box;  // grown by the item's margin
    bool in_view, in_shadow;
    bool picked = false;  // cull_instances: the instances in view and in the sun's box, in picked_
    uint32_t view_first = 0, view_count = 0, shadow_first = 0, shadow_count = 0;
};

// One instanced draw. first and count are a range of instances in stream_, and the same range in
// bone_offsets_. item is the first of the merged items and stands for them all where mesh and
// skinning are concerned.
struct renderer::draw_call {
    size_t first = 0, count = 0;
    render_item* item = nullptr;
    uint32_t surface = 0;
    material* mat = nullptr;
    shader_program* prog = nullptr;
    pipeline_flags flags;
};

renderer::renderer(gl_device& device)
    : dev_(device),
      palette_(std::make_unique<skin_palette>()),
      grid_(std::make_unique<light_grid>()),
      local_(std::make_unique<local_shadows>(device)),
      grid_items_(std::make_unique<item_grid>()) {
    occlusion_ = std::make_unique<occlusion_buffer>();
    default_material_ = std::make_shared<standard_material>();
    default_material_->roughness = 0.8f;
    default_material_->use_instance_color = true;
}

renderer::~renderer() {
    // Without loaded GL functions there is nothing that could be deleted, and the calls themselves
    // would be null pointers.
    if (gl.loaded) {
        if (instance_buffer_) gl.DeleteBuffers(1, &instance_buffer_);
        if (bone_offset_buffer_) gl.DeleteBuffers(1, &bone_offset_buffer_);
        if (frame_ubo_) gl.DeleteBuffers(1, &frame_ubo_);
        if (shadow_fbo_) gl.DeleteFramebuffers(1, &shadow_fbo_);
        dev_.destroy_texture(shadow_tex_);
        dev_.destroy_texture(dummy_shadow_);
        dev_.destroy_texture(white_);
    }
    // Items belong to their nodes and can outlive the renderer. Clearing their slots lets
    // add_item() of another renderer accept them, as it refuses an item whose slot is not
    // negative.
    for (render_item* it : items_) it->slot_ = it->grid_cell_ = it->grid_slot_ = -1;
}

void renderer::add_item(render_item* item) {
    // The renderer keeps the bare pointer, so an item has to stay at its address until
    // remove_item(). Adding it twice has no effect.
    if (!item || item->slot_ >= 0) return;
    item->slot_ = int(items_.size());
    // version_ starts at 1 and only counts up, so 0 matches no version: the next build_lists() is
    // bound to sync the item and file it in the grid.
    item->synced_version_ = item->placed_version_ = 0;
    items_.push_back(item);
}

void renderer::remove_item(render_item* item) {
    // Comparing the stored pointer also turns away an item that is registered with a different
    // renderer and happens to have a valid slot number.
    if (!item || item->slot_ < 0 || size_t(item->slot_) >= items_.size() || items_[size_t(item->slot_)] != item) return;
    // Swap with the last, so removal stays O(1) with thousands of batches.
    size_t slot = size_t(item->slot_);
    items_[slot] = items_.back();
    items_[slot]->slot_ = int(slot);
    items_.pop_back();
    // Has to come after the swap: when the item is itself the last one, the lines above have just
    // written its old slot back into it.
    item->slot_ = -1;
    grid_items_->remove(item);
}

void renderer::add_light(light_item* light) {
    // Order of registration matters: pick_sun() prefers earlier lights, and upload_frame_block()
    // keeps the first four fill lights.
    if (light && std::find(lights_.begin(), lights_.end(), light) == lights_.end()) lights_.push_back(light);
}

void renderer::remove_light(light_item* light) { std::erase(lights_, light); }

uint32_t renderer::frame_variant() const {
    // Collects the shader switches that hold for the whole frame. It reads sun_, shadow_active_,
    // local_active_ and frame_env_, so those have to be settled first; render() does this before
    // build_lists().
    uint32_t v = 0;
    if (shadow_active_) {
        const shadow_quality q = settings_.get_shadow_quality();
        v |= q == shadow_quality::low ? VARIANT_SHADOW_TAPS_1
                                      : (q == shadow_quality::medium ? VARIANT_SHADOW_TAPS_4 : VARIANT_SHADOW_TAPS_9);
    }
    const environment_settings& e = frame_env_;
    if (e.fog) v |= VARIANT_FOG;
    if (e.fog && e.fog_height > 0.f && e.fog_height_density > 0.f) v |= VARIANT_HEIGHT_FOG;
    if (!hdr_targets()) v |= VARIANT_TONEMAP_IN_SCENE;
    if (local_active_) v |= VARIANT_LOCAL_SHADOWS;
    for (const light_item* l : lights_) {
        // Fill lights, unlike the grid lights below, are counted by whether they shine now, so
        // switching the only one on or off selects other programs.
        if (l != sun_ && shines(*l) && l->kind == light_kind::directional) v |= VARIANT_FILL_LIGHTS;
        // By the lights the scene holds, not the ones lit this frame: a lamp switched on or off
        // must not rebuild every program.
        if (l->kind != light_kind::directional) v |= VARIANT_GRID_LIGHTS;
        if (l->kind == light_kind::spot) v |= VARIANT_GRID_SPOTS;
    }
    return v;
}

// Scene variant, sky variant, frame block and render targets all ask here, so the tone map is
// applied in the same place by all of them.
bool renderer::hdr_targets() const { return dev_.caps().float_color_buffer && settings_.hdr_targets(); }

view_params renderer::current_view() const {
    view_params v = camera_ ? camera_->view() : fallback_view;
    // Changed here, the far plane reaches the projection, the culling, the light grid and the post
    // pass alike.
    if (auto f = settings_.far_clip()) v.far_plane = *f;
    return v;
}

std::shared_ptr<standard_material> renderer::default_material() { return default_material_; }

// Returns the cached program or builds it; null means the build failed, and callers then skip the
// draw.
shader_program* renderer::program_for(const material& m, uint32_t variant) {
    const uint64_t key = mix_key(m.shader_key(), variant);
    if (auto it = programs_.find(key); it != programs_.end()) return it->second.get();
    // A failed key is remembered, so a broken shader is compiled and logged once rather than in
    // each frame.
    if (failed_.count(key)) return nullptr;
    shader_request r;
    m.describe_shader(r);
    std::vector<std::string> defs = r.defines;
    if (variant & VARIANT_DEPTH_ONLY) defs.push_back("DEPTH_ONLY");
    if (variant & VARIANT_SKINNED) defs.push_back("SKINNED");
    // The shadow bits, shifted down, index this table, so their field must give 0 to 3 in the same
    // order. With the bits cleared the shader gets SHADOW_TAPS 0.
    const uint32_t taps[4] = {0, 1, 4, 9};
    defs.push_back("SHADOW_TAPS " + std::to_string(taps[(variant & VARIANT_SHADOW_MASK) >> 2]));
    if (variant & VARIANT_FOG) defs.push_back("FRAME_FOG");
    if (variant & VARIANT_HEIGHT_FOG) defs.push_back("FRAME_HEIGHT_FOG");
    if (variant & VARIANT_TONEMAP_IN_SCENE) defs.push_back("FRAME_TONEMAP");
    if (variant & VARIANT_LOCAL_SHADOWS) defs.push_back("LOCAL_SHADOWS");
    if (variant & VARIANT_OPAQUE_ALPHA) defs.push_back("OPAQUE_ALPHA");
    if (variant & VARIANT_FILL_LIGHTS) defs.push_back("FRAME_FILL_LIGHTS");
    if (variant & VARIANT_GRID_LIGHTS) defs.push_back("FRAME_GRID_LIGHTS");
    if (variant & VARIANT_GRID_SPOTS) defs.push_back("FRAME_GRID_SPOTS");
    // Assembles one stage. Both placeholders for user code are replaced in either stage, the
    // foreign one with nothing, so no unresolved include line is left for the GLSL compiler.
    auto stage = [&](const char* file, bool vertex) {
        std::string s = shader_files::get(file);
        s = replace_include(s, "material_uniforms", r.uniforms);
        s = replace_include(s, "user_shared", r.shared);
        s = replace_include(s, "user_vertex", vertex ? r.vertex : std::string());
        s = replace_include(s, "user_fragment", vertex ? std::string() : r.fragment);
        std::vector<std::string> d = defs;
        d.push_back(vertex ? "STAGE_VERTEX" : "STAGE_FRAGMENT");
        return shader_program::with_header(shader_files::get("frame_block.glsl") + s, d, !vertex);
    };
    auto p = std::make_unique<shader_program>();
    // Fixed attribute locations let one vertex array be drawn with different programs, and let
    // draw_calls() set instance pointers without asking the program.
    const std::vector<std::pair<std::string, int>> attrs = {
        {"a_position", ATTR_POSITION},    {"a_normal", ATTR_NORMAL},          {"a_uv", ATTR_UV},
        {"a_joints", ATTR_JOINTS},        {"a_weights", ATTR_WEIGHTS},        {"a_bone_offset", ATTR_BONE_OFFSET},
        {"a_row0", ATTR_INSTANCE_ROW0},   {"a_row1", ATTR_INSTANCE_ROW0 + 1}, {"a_row2", ATTR_INSTANCE_ROW0 + 2},
        {"a_color", ATTR_INSTANCE_COLOR}, {"a_custom", ATTR_INSTANCE_CUSTOM}};
    std::string name = m.name.empty() ? "material " + std::to_string(m.id()) : m.name;
    if (!p->build(name, stage("scene.vert.glsl", true), stage("scene.frag.glsl", false), attrs)) {
        shader_error_ = p->error();
        log_error(shader_error_);
        failed_[key] = shader_error_;
        return nullptr;
    }
    // The linker may drop a block the shader does not use, and the index is then invalid. Binding
    // point 0 is where upload_frame_block() attaches the buffer.
    GLuint block = gl.GetUniformBlockIndex(p->id(), "frame_block");
    if (block != GL_INVALID_INDEX) gl.UniformBlockBinding(p->id(), block, 0);
    // Sampler uniforms can be set only on the program in use. They are stored in the program, so
    // once is enough.
    dev_.use_program(p->id());
    p->set_sampler("u_light_data", UNIT_LIGHT_DATA);
    p->set_sampler("u_light_grid", UNIT_LIGHT_GRID);
    p->set_sampler("u_shadow_map", UNIT_SHADOW);
    p->set_sampler("u_bones", UNIT_BONES);
    p->set_sampler("u_screen_texture", UNIT_SCREEN);
    p->set_sampler("u_local_shadow", UNIT_LOCAL_SHADOW);
    p->set_sampler("u_local_tiles", UNIT_LOCAL_TILES);
    // The map owns the program through a unique_ptr, so this pointer stays valid when the map
    // grows.
    shader_program* raw = p.get();
    programs_[key] = std::move(p);
    return raw;
}

std::string renderer::program_name(GLuint id) const {
    for (const auto& [key, p] : programs_)
        if (p && p->id() == id) return p->name();
    return {};
}

void renderer::sync(render_item& it) {
    // An item without an owner reports version 0, while synced_transform_ starts at all ones, so a
    // fresh item does not pass for already synced. The mesh bounds are read only below, so after
    // swapping the mesh changed() is needed as well.
    const uint64_t tv = it.owner ? it.owner->world_version() : 0;
    if (it.synced_version_ == it.version_ && it.synced_transform_ == tv) return;
    const glm::mat4 m = it.owner ? it.owner->world_transform() : glm::mat4(1.f);
    // With no owner or an unmoved one, the instances are copied as they are, without multiplying
    // and repacking each matrix.
    const bool identity = m == glm::mat4(1.f);
    it.world.resize(it.instances.size());
    it.world_box = {};
    const aabb local = it.geometry ? it.geometry->bounds() : aabb{};
    it.instance_boxes.resize(it.cull_instances ? it.instances.size() : 0);
    for (size_t i = 0; i < it.instances.size(); ++i) {
        instance_data w = it.instances[i];
        if (!identity) w.set_transform(m * w.transform());
        it.world[i] = w;
        // Boxes are computed only where something reads them. An item with a custom box still gets
        // instance boxes if it culls by instance, but they do not widen its world box.
        if (!it.custom_aabb || it.cull_instances) {
            const aabb b = local.transformed(w.transform());
            if (!it.custom_aabb) it.world_box.expand(b);
            if (it.cull_instances) it.instance_boxes[i] = b;
        }
    }
    // The custom box is in the owner's space, so it is moved by the owner's transform alone and
    // not by those of the instances.
    if (it.custom_aabb) it.world_box = it.custom_aabb->transformed(m);
    it.synced_version_ = it.version_;
    it.synced_transform_ = tv;
}

// Works in stages: refile changed items, cull grid cells and then their items, drop what the
// occluders hide, turn the surfaces that remain into entries, and finally sort and merge these
// into calls_. The lists are emptied but keep their memory for the next frame.
void renderer::build_lists(const view_params& v, float aspect) {
    entries_.clear();
    calls_.clear();
    stream_.clear();
    bone_offsets_.clear();
    palette_->begin_frame();
    need_screen_copy_ = false;
    const glm::vec3 cam = glm::vec3(v.transform[3]);
    const glm::mat4 view_projection = v.projection(aspect) * v.view();
    const frustum view_frustum(view_projection);
    // Without sun shadows the matrix is all zero, and such a frustum accepts any box. That is why
    // the tests against it are paired with shadow_active_.
    const frustum shadow_frustum(shadow_matrix_);
    std::vector<draw_entry>& shadow_entries = shadow_entries_;
    shadow_entries.clear();
    // One depth program serves all plain materials. It stays null when no shadow pass runs or its
    // build failed, and push_depth_entries() then skips those surfaces.
    shader_program* plain_depth_prog =
        shadow_active_ || local_active_ ? program_for(*default_material_, VARIANT_DEPTH_ONLY) : nullptr;
    stats_.visible_items = 0;
    stats_.shadow_items = 0;
    // draw_everything_ is set by warm_up(), which needs even hidden items drawn once.
    const bool occlude = settings_.occlusion_culling() && !draw_everything_;
    const bool cull_instances = settings_.instance_culling() && !draw_everything_;
    if (occlude) occlusion_->begin(view_projection, cam);
    stats_.occluded_items = 0;
    stats_.occluded_instances = 0;
    candidates_.clear();
    picked_.clear();
    bool sun_casters = false;
    // Items that moved or changed are filed anew; the cull then walks only the cells in reach.
    for (render_item* it : items_) {
        // visibility_end and cull_margin are compared by value, so a caller may change them
        // without calling changed(). Owner moves show up through the world version.
        const uint64_t tv = it->owner ? it->owner->world_version() : 0;
        if (it->placed_version_ == it->version_ && it->placed_transform_ == tv &&
            it->placed_end_ == it->visibility_end && it->placed_margin_ == it->cull_margin)
            continue;
        sync(*it);
        grid_items_->place(it);
    }
    grid_items_->refresh();
    // Tests one item, cheapest checks first, and records whether the camera, the sun or both need
    // it. Hidden items stay out even when draw_everything_ is set.
    auto consider = [&](render_item* it) {
        if (!it->visible || !it->geometry || it->instances.empty()) return;
        if (it->owner && !it->owner->shown()) return;
        if (it->world_box.empty()) return;
        const bool all = draw_everything_;
        if (!all && it->visibility_end > 0.f && glm::distance(cam, it->world_box.center()) > it->visibility_end) return;
        // The margin widens the box for the view only; the shadow test uses the box as it is. A
        // shadow_only item is never in view but can still cast.
        const aabb box = it->world_box.grown(it->cull_margin);
        candidate c{it, box, !it->shadow_only && (all || view_frustum.intersects(box)),
                    shadow_active_ && it->cast_shadow && (all || shadow_frustum.intersects(it->world_box))};
        if (!c.in_view && !c.in_shadow) return;
        // A custom box stands for geometry the mesh box does not hold: then the item goes whole.
        if (cull_instances && it->cull_instances && !it->custom_aabb && it->instance_boxes.size() == it->world.size()) {
            // The instances each view takes, as index lists in picked_.
            const auto pick = [&](bool in, const frustum& f, float margin, uint32_t& first, uint32_t& count) {
                // Appends the accepted indices as one run. If the view takes instances 1 and 3 and
                // the sun takes 3, picked_ grows by 1, 3, 3: the view has the first two entries,
                // the shadow the third. The runs do not overlap, so one can be shortened without
                // harming the other.
                first = uint32_t(picked_.size());
                if (in)
                    for (uint32_t i = 0; i < it->instance_boxes.size(); ++i)
                        if (f.intersects(it->instance_boxes[i].grown(margin))) picked_.push_back(i);
                count = uint32_t(picked_.size()) - first;
                return count > 0;
            };
            c.picked = true;
            c.in_view = pick(c.in_view, view_frustum, it->cull_margin, c.view_first, c.view_count);
            c.in_shadow = pick(c.in_shadow, shadow_frustum, 0.f, c.shadow_first, c.shadow_count);
            // The item's box can touch a frustum while none of its instances does, as with a
            // scattered batch around an empty middle.
            if (!c.in_view && !c.in_shadow) return;
        }
        candidates_.push_back(c);
        sun_casters = sun_casters || c.in_shadow;
    };
    for (const item_grid::cell& c : grid_items_->cells()) {
        if (c.items.empty()) continue;
        if (draw_everything_) {
            for (render_item* it : c.items) consider(it);
            continue;
        }
        // Clamping the camera into the box of centres gives the nearest point an item centre can
        // have. With the camera at x = 0, centres from 50 to 80 and a reach of 40, the distance is
        // 50 and the whole cell is skipped. A reach of 0 switches this test off.
        if (c.reach > 0.f && glm::distance(cam, glm::clamp(cam, c.centres.min, c.centres.max)) > c.reach) continue;
        if (!view_frustum.intersects(c.box.grown(c.margin)) && !(shadow_active_ && shadow_frustum.intersects(c.box)))
            continue;
        for (render_item* it : c.items) consider(it);
    }
    for (render_item* it : grid_items_->wide()) consider(it);
    uint32_t colour_variant = frame_variant();
    // With nothing in the sun's box that casts, every lookup would be lit: no shader pays for them.
    // (An item there may have no casting surface; then the lookups run and find nothing.)
    if (!sun_casters) colour_variant &= ~uint32_t(VARIANT_SHADOW_MASK);
    // Beyond the sun's shadow distance the lookup gives 1 on every pixel, and the shaders pay for
    // it all the same: items wholly past it take the variant without.
    const uint32_t past_shadow_variant = colour_variant & ~uint32_t(VARIANT_SHADOW_MASK);
    const float shadow_reach = sun_shadow_reach();
    stats_.occluder_boxes = 0;
    stats_.occlusion_ms = 0;
    if (occlude) {
        const auto t0 = std::chrono::steady_clock::now();
        // All occluders go in before the first visibility question, hence two loops: the answer
        // for an early candidate may depend on a box added by a later one.
        for (const candidate& c : candidates_)
            if (c.in_view && c.item->occluder) add_occluder(*occlusion_, *c.item, view_frustum);
        occlusion_->finish();
        stats_.occluder_boxes = occlusion_->boxes();
        // Shadow casters stay: a house behind another still shades the street.
        for (candidate& c : candidates_) {
            if (!c.in_view) continue;
            if (c.picked) {
                // Shortens the view run in place. kept never exceeds k, so an entry is read before
                // it can be overwritten. If entries 0 and 2 of three are visible, they end up at 0
                // and 1 and the count becomes 2.
                uint32_t kept = 0;
                for (uint32_t k = 0; k < c.view_count; ++k) {
                    const uint32_t i = picked_[c.view_first + k];
                    if (occlusion_->visible(c.item->instance_boxes[i].grown(c.item->cull_margin)))
                        picked_[c.view_first + kept++] = i;
                }
                stats_.occluded_instances += int(c.view_count - kept);
                c.view_count = kept;
                c.in_view = kept > 0;
            } else {
                c.in_view = occlusion_->visible(c.box);
            }
            if (!c.in_view) stats_.occluded_items++;
        }
        stats_.occlusion_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }

    for (const candidate& c : candidates_) {
        render_item* it = c.item;
        const aabb& box = c.box;
        const bool in_shadow = c.in_shadow, in_view = c.in_view;
        if (!in_view && !in_shadow) continue;
        // A default instance_pick stands for all instances of the item; emit_calls() recognises it
        // by a negative first.
        const instance_pick view_list = c.picked ? instance_pick{int32_t(c.view_first), c.view_count} : instance_pick{};
        const instance_pick shadow_list =
            c.picked ? instance_pick{int32_t(c.shadow_first), c.shadow_count} : instance_pick{};
        const uint32_t depth_variant = it->pose ? uint32_t(VARIANT_SKINNED) : 0u;
        // Measured to the nearest point of the box, so an item that straddles the limit keeps its
        // shadow lookups.
        const bool past_shadow = shadow_active_ && glm::distance(cam, glm::clamp(cam, box.min, box.max)) > shadow_reach;
        const uint32_t variant = depth_variant | (past_shadow ? past_shadow_variant : colour_variant);
        const float dist = glm::distance(cam, it->world_box.center());
        if (in_view) stats_.visible_items++;
        if (in_shadow) stats_.shadow_items++;
        const size_t surfaces = it->geometry->surface_count();
        for (uint32_t s = 0; s < surfaces; ++s) {
            material* mat = material_of(*it, s);
            const pipeline_flags f = mat->flags();
            if (in_view) {
                const bool late = drawn_late(f);
                // Opaque surfaces ask for OPAQUE_ALPHA because draw_scene() can fill the sky in
                // behind them by the alpha they leave. Late surfaces need their own alpha for
                // blending.
                if (shader_program* prog = program_for(*mat, variant | (late ? 0u : uint32_t(VARIANT_OPAQUE_ALPHA)))) {
                    uint64_t key;
                    if (!late) {
                        // Holds program, material, mesh and surface, so instances that can merge
                        // share a key. The late key carries priority and distance instead, because
                        // blended surfaces depend on drawing order more than on few state changes.
                        key = sort_key::opaque(prog->id(), mat->id(), it->geometry->id(), s, mat->opaque_order);
                    } else {
                        key = sort_key::late(f.depth_test ? sort_key::PASS_BLENDED : sort_key::PASS_ON_TOP,
                                             mat->render_priority, mat->sort_by_distance ? dist : 0.f, prog->id(),
                                             mat->id());
                        // Set only when such a surface is really going to be drawn, so frames
                        // without one skip the screen copy.
                        if (f.screen_texture) need_screen_copy_ = true;
                    }
                    entries_.push_back({key, it, mat, prog, s, f, late ? 0.f : dist, view_list});
                }
                if (it->overlay) {
                    // The overlay is one more entry per surface, with the same instances. Its key
                    // has distance 0, so its place among blended draws follows from its priority.
                    material* ov = it->overlay.get();
                    if (shader_program* prog = program_for(*ov, variant)) {
                        const uint64_t key =
                            sort_key::late(sort_key::PASS_BLENDED, ov->render_priority, 0.f, 0, ov->id());
                        entries_.push_back({key, it, ov, prog, s, ov->flags(), 0.f, view_list});
                    }
                }
            }
        }
        if (in_shadow) push_depth_entries(it, shadow_entries, plain_depth_prog, shadow_list);
    }

    // Within one merged draw, nearer items first: hidden pixels then fail the depth test
    // before the lit shader runs.
    auto by_key = [](const draw_entry& a, const draw_entry& b) {
        // Distance is a mere tie-break, so it cannot split a run that could be merged.
        return a.key != b.key ? a.key < b.key : a.near_first < b.near_first;
    };
    std::sort(entries_.begin(), entries_.end(), by_key);
    std::sort(shadow_entries.begin(), shadow_entries.end(), by_key);

    // The order of these steps defines the ranges in calls_: opaque up to opaque_end_, late up to
    // transparent_end_, sun shadow up to shadow_end_, then the local shadow tiles. With 3 opaque,
    // 2 late and 4 shadow calls the ends are 3, 5 and 9.
    emit_calls(entries_);
    opaque_end_ = 0;
    while (opaque_end_ < calls_.size() && !drawn_late(calls_[opaque_end_].flags)) ++opaque_end_;
    transparent_end_ = calls_.size();
    emit_calls(shadow_entries);
    shadow_end_ = calls_.size();
    build_local_shadow_lists(plain_depth_prog);
}

void renderer::push_depth_entries(render_item* it, std::vector<draw_entry>& out, shader_program* plain_depth_prog,
                                  instance_pick pick) {
    const uint32_t depth_variant = it->pose ? uint32_t(VARIANT_SKINNED) : 0u;
    const size_t surfaces = it->geometry->surface_count();
    for (uint32_t s = 0; s < surfaces; ++s) {
        material* mat = material_of(*it, s);
        const pipeline_flags f = mat->flags();
        if (!f.cast_shadow) continue;
        // Plain surfaces all use the default material and id 0 in the key, so walls and doors of
        // different colours sharing a mesh surface merge into one depth draw. Skinned items are
        // excluded because they need the skinning variant.
        const bool plain = plain_depth(*mat) && !it->pose;
        shader_program* prog = plain ? plain_depth_prog : program_for(*mat, depth_variant | VARIANT_DEPTH_ONLY);
        if (!prog) continue;
        const uint64_t key = sort_key::opaque(prog->id(), plain ? 0 : mat->id(), it->geometry->id(), s);
        out.push_back({key, it, plain ? default_material_.get() : mat, prog, s, f, 0.f, pick});
    }
}

// Merge runs that share program, material, mesh and surface into one instanced draw; a skinned
// instance finds its pose in the frame's bone palette by its offset.
void renderer::emit_calls(const std::vector<draw_entry>& list) {
    for (size_t i = 0; i < list.size();) {
        const draw_entry& e = list[i];
        draw_call c;
        c.first = stream_.size();
        c.item = e.item, c.surface = e.surface, c.mat = e.mat, c.prog = e.prog, c.flags = e.flags;
        size_t j = i;
        while (j < list.size()) {
            const draw_entry& o = list[j];
            // Equal keys do not suffice: late keys contain neither mesh nor surface, and a skinned
            // item needs the bone texture bound, which an unskinned one in the same draw lacks.
            if (j > i &&
                (o.key != e.key || o.mat != e.mat || o.prog != e.prog || o.item->geometry != e.item->geometry ||
                 o.surface != e.surface || !o.item->pose != !e.item->pose))
                break;
            if (o.pick.first < 0)
                stream_.insert(stream_.end(), o.item->world.begin(), o.item->world.end());
            else
                for (uint32_t k = 0; k < o.pick.count; ++k)
                    stream_.push_back(o.item->world[picked_[size_t(o.pick.first) + k]]);
            // Keeps one offset per streamed instance. resize() fills only the new places, so
            // instances added before keep theirs; unskinned ones get 0 to hold the positions in
            // step.
            bone_offsets_.resize(stream_.size(), o.item->pose ? palette_->place(*o.item->pose) : 0.f);
            ++j;
        }
        c.count = stream_.size() - c.first;
        calls_.push_back(c);
        i = j;
    }
}

void renderer::upload_frame_block(const view_params& v, int w, int h) {
    const float aspect = float(w) / float(std::max(h, 1));
    frame_block b{};
    b.view = v.view();
    b.projection = v.projection(aspect);
    b.view_projection = b.projection * b.view;
    b.inv_view = v.transform;
    b.inv_projection = glm::inverse(b.projection);
    b.inv_view_projection = glm::inverse(b.view_projection);
    b.shadow_matrix = shadow_matrix_;
    // Wrapping at an hour keeps the fraction fine enough in a float for smooth animation; after
    // 3600.5 seconds the shader sees 0.5.
    b.camera = glm::vec4(glm::vec3(v.transform[3]), float(std::fmod(time_, 3600.0)));
    b.screen = glm::vec4(float(w), float(h), 1.f / float(w), 1.f / float(h));
    int fills = 0;
    for (light_item* l : lights_) {
        // The block stores directions towards the light, the negative of the way it shines. The 1
        // in sun_dir.w marks that a sun exists, as the block starts out zeroed. A fifth fill light
        // and those after it are dropped.
        if (!shines(*l) || l->kind != light_kind::directional) continue;
        glm::vec3 dir =
            l->owner ? -glm::normalize(glm::vec3(l->owner->world_transform()[2])) : glm::normalize(l->direction);
        if (l == sun_) {
            b.sun_dir = glm::vec4(-dir, 1.f);
            b.sun_color = glm::vec4(l->color * l->energy, l->specular);
        } else if (fills < 4) {
            b.fill_dir[fills] = glm::vec4(-dir, 0.f);
            b.fill_color[fills] = glm::vec4(l->color * l->energy, l->specular);
            ++fills;
        }
    }
    const shadow_quality q = settings_.get_shadow_quality();
    // With nothing casting into it the map is not drawn and still holds an older frame's
    // shadows: a shadow distance of 0 makes every lookup lit, which costs less than a clear.
    const bool casters = shadow_end_ != transparent_end_;
    const float shadow_distance = casters ? sun_shadow_reach() : 0.f;
    b.shadow =
        glm::vec4(shadow_active_ && casters ? 1.f : 0.f, 1.f / float(std::max(shadow_size_, 1)),
                  (q == shadow_quality::low) ? 1.f : ((q == shadow_quality::medium) ? 4.f : 9.f), shadow_distance);
    // Read from the finished grid, so fill_light_grid() has to run earlier in the frame.
    b.counts = glm::vec4(float(fills), float(grid_->light_count()), float(grid_->width()), float(grid_->depth()));
    b.grid = glm::vec4(grid_->origin(), 1.f / grid_->cell_size(), 0.f);
    const environment_settings& e = frame_env_;
    const float density = settings_.fog_density() ? *settings_.fog_density() : e.fog_density;
    b.fog_color = glm::vec4(e.fog_color, density);
    b.fog = glm::vec4(e.fog_height, e.fog_height_density, e.fog_sky_affect, e.fog ? 1.f : 0.f);
    b.sky_top = glm::vec4(e.sky_top, 0.f);
    b.sky_horizon = glm::vec4(e.sky_horizon, 0.f);
    b.ground_horizon = glm::vec4(e.ground_horizon, 0.f);
    b.ground_bottom = glm::vec4(e.ground_bottom, 0.f);
    // The disc's size goes over as a cosine, which a shader can compare with a dot product. The
    // last component is unrelated to the disc: it carries one and a half shadow texels in world
    // units.
    b.sun_disc = glm::vec4(std::cos(glm::radians(std::clamp(e.sun_disc_degrees, 0.05f, 20.f))), e.sun_disc_energy,
                           e.sky_curve, shadow_texel_world_ * 1.5f);
    b.ambient = glm::vec4(e.ambient_color, e.ambient_sky_share);
    b.ambient_params = glm::vec4(e.ambient_energy, e.reflection_energy, 0.f, 0.f);
    // The second component is 1 when the scene shaders do the tone mapping themselves, matching
    // VARIANT_TONEMAP_IN_SCENE.
    b.post = glm::vec4(e.exposure, hdr_targets() ? 0.f : 1.f, 0.f, 0.f);
    if (!frame_ubo_) gl.GenBuffers(1, &frame_ubo_);
    gl.BindBuffer(GL_UNIFORM_BUFFER, frame_ubo_);
    gl.BufferData(GL_UNIFORM_BUFFER, sizeof(b), &b, GL_DYNAMIC_DRAW);
    gl.BindBufferBase(GL_UNIFORM_BUFFER, 0, frame_ubo_);
}

// Draws a range of calls_ and skips program and material changes that repeat the previous call,
// which the sorting makes frequent. Depth passes also hand in the light's matrix.
void renderer::draw_calls(size_t first, size_t count, bool depth_only, const glm::mat4* depth_matrix) {
    const shader_program* last_prog = nullptr;
    const material* last_mat = nullptr;
    for (size_t i = first; i < first + count; ++i) {
        const draw_call& c = calls_[i];
        render_state s;
        // A depth pass overrides the material: depth is tested and written, colour is not, and
        // polygon offset pushes the stored depth back so that surfaces do not shade themselves.
        s.blend = depth_only ? blend_mode::none : c.flags.blend;
        s.cull = c.flags.cull;
        s.depth_test = c.flags.depth_test;
        s.depth_write = depth_only ? true : c.flags.depth_write;
        s.color_write = !depth_only;
        s.polygon_offset = depth_only;
        if (depth_only) s.depth_test = true;
        dev_.set_state(s);
        if (c.prog != last_prog) {
            dev_.use_program(c.prog->id());
            if (depth_matrix) c.prog->set("u_depth_matrix", *depth_matrix);
            last_prog = c.prog;
            // Uniform values belong to a program, so after a change even the same material has to
            // be applied again.
            last_mat = nullptr;
        }
        if (c.mat != last_mat) {
            texture_binder binder(dev_, UNIT_MATERIAL, white_);
            c.mat->apply(*c.prog, binder);
            last_mat = c.mat;
        }
        // After the material: a texture it uploads on first use binds on the active unit.
        if (c.item->pose) dev_.bind_texture(UNIT_BONES, palette_->texture());
        const mesh::gpu_surface& g = c.item->geometry->gpu(c.surface);
        dev_.bind_vertex_array(g.vao);
        if (g.skinned) {
            // The pointers are set again for each call because its instances start at c.first in
            // the shared buffers. For c.first = 10 the bone offsets begin at byte 40. Each pointer
            // remembers the buffer bound when it was set, hence the bind just before.
            gl.BindBuffer(GL_ARRAY_BUFFER, bone_offset_buffer_);
            gl.VertexAttribPointer(GLuint(ATTR_BONE_OFFSET), 1, GL_FLOAT, GL_FALSE, sizeof(float),
                                   reinterpret_cast<const void*>(c.first * sizeof(float)));
        }
        gl.BindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
        const size_t base = c.first * sizeof(instance_data);
        // Five consecutive locations of four floats each: three transform rows, then colour and
        // custom data. instance_data must begin with these 80 bytes in that order.
        for (int r = 0; r < 5; ++r)
            gl.VertexAttribPointer(GLuint(ATTR_INSTANCE_ROW0 + r), 4, GL_FLOAT, GL_FALSE, sizeof(instance_data),
                                   reinterpret_cast<const void*>(base + size_t(r) * 16));
        dev_.draw_elements(GL_TRIANGLES, g.index_count, GL_UNSIGNED_INT, 0, int(c.count));
        stats_.scene_draws++;
    }
}

void renderer::draw_shadow_map() {
    // With no casters the old map is left alone, and upload_frame_block() sends a shadow distance
    // of 0 so that it is not sampled.
    if (!shadow_active_ || shadow_end_ == transparent_end_) return;
    dev_.bind_framebuffer(shadow_fbo_);
    dev_.viewport(0, 0, shadow_size_, shadow_size_);
    dev_.clear(0, 0, 0, 0, false, true);
    draw_calls(transparent_end_, shadow_end_ - transparent_end_, true, &shadow_matrix_);
}

void renderer::draw_local_shadows() {
    stats_.shadow_tiles = 0;
    if (!local_active_) return;
    dev_.bind_framebuffer(local_->framebuffer());
    dev_.viewport(0, 0, local_shadows::ATLAS, local_shadows::ATLAS);
    // The whole atlas is cleared once; the loop then only moves the viewport from tile to tile.
    dev_.clear(0, 0, 0, 0, false, true);
    // Tile calls follow the sun's in calls_, in tile order, so the end of one tile is the start of
    // the next. A tile without casters has equal ends and draws nothing.
    size_t first = shadow_end_;
    for (int t = 0; t < local_->tile_count(); ++t) {
        const size_t end = tile_ends_[size_t(t)];
        const glm::ivec2 c = local_shadows::corner(t);
        dev_.viewport(c.x, c.y, local_shadows::TILE, local_shadows::TILE);
        draw_calls(first, end - first, true, &local_->matrix(t));
        first = end;
        stats_.shadow_tiles++;
    }
}

void renderer::pick_local_shadows(const view_params& v, float aspect) {
    // Lights whose shadows this level draws, nearest the camera first, while the atlas has room.
    local_->clear();
    local_active_ = false;
    shadow_lights_.clear();
    const bool omni = settings_.point_light_shadows(), spot = settings_.spot_light_shadows();
    if (!omni && !spot) return;
    const frustum view_frustum(v.projection(aspect) * v.view());
    const glm::vec3 cam = glm::vec3(v.transform[3]);
    // g counts the lights that fill_light_grid() pushed, so it must skip by the very same
    // condition. It is advanced before the later tests, otherwise index would point at another
    // light's entry in grid_lights_.
    size_t g = 0;
    for (light_item* l : lights_) {
        if (!shines(*l) || l->kind == light_kind::directional || l->energy <= 0.f) continue;
        const size_t index = g++;
        if (!l->shadow || (l->kind == light_kind::omni ? !omni : !spot)) continue;
        const grid_light& gl_ = grid_lights_[index];
        // Horizontal distance, leaving out height.
        const float dxz = glm::length(glm::vec2(gl_.position.x - cam.x, gl_.position.z - cam.z));
        if (dxz > std::max(v.far_plane, 16.f) + gl_.range) continue;  // the grid leaves it out too
        // Tests the box around the light's range: a lamp outside the picture can still light and
        // shade things inside it.
        if (!view_frustum.intersects({gl_.position - glm::vec3(gl_.range), gl_.position + glm::vec3(gl_.range)}))
            continue;
        shadow_lights_.push_back({glm::distance(cam, gl_.position), index});
    }
    std::sort(shadow_lights_.begin(), shadow_lights_.end());
    for (auto& [dist, index] : shadow_lights_) {
        grid_light& gl_ = grid_lights_[index];
        const int first = local_->reserve(gl_);
        if (first < 0) continue;  // a spot may still fit where an omni light did not
        // Written into grid_lights_ before the grid is built from that list, so the shaders can
        // find the tile. The loop goes by distance, so when the atlas fills up it is the far
        // lights that go without shadows.
        gl_.shadow_tile = float(first);
        gl_.shadow_bias = local_shadows::bias_per_metre(gl_);
        local_active_ = true;
    }
}

void renderer::build_local_shadow_lists(shader_program* plain_depth_prog) {
    // Per tile the casters inside the light's range and the tile's view, as their own draws.
    tile_ends_.clear();
    if (!local_active_) return;
    for (const auto& [dist, index] : shadow_lights_) {
        const grid_light& l = grid_lights_[index];
        // A light that found no room in the atlas keeps a negative tile and gets no lists.
        if (l.shadow_tile < 0.f) continue;
        const aabb reach{l.position - glm::vec3(l.range), l.position + glm::vec3(l.range)};
        near_light_.clear();
        // Goes through all items rather than the frame's candidates, as something outside the view
        // can cast a shadow into it.
        for (render_item* it : items_) {
            if (!it->visible || !it->cast_shadow || !it->geometry || it->instances.empty()) continue;
            if (it->owner && !it->owner->shown()) continue;
            if (it->synced_version_ != it->version_ || it->world_box.empty()) continue;  // skipped by the frame's cull
            if (it->world_box.intersects(reach)) near_light_.push_back(it);
        }
        // An omni light uses six tiles, one for each direction of a cube, and a spot one. Lights
        // are visited in the order in which they reserved tiles, so tile_ends_ grows in step with
        // the tile numbers.
        const int first = int(l.shadow_tile), tiles = l.spot ? 1 : 6;
        for (int t = first; t < first + tiles; ++t) {
            const frustum tile_frustum(local_->matrix(t));
            tile_entries_.clear();
            for (render_item* it : near_light_)
                if (tile_frustum.intersects(it->world_box))
                    push_depth_entries(it, tile_entries_, plain_depth_prog, instance_pick{});
            std::sort(tile_entries_.begin(), tile_entries_.end(),
                      [](const draw_entry& a, const draw_entry& b) { return a.key < b.key; });
            emit_calls(tile_entries_);
            tile_ends_.push_back(calls_.size());
        }
    }
}

namespace {
// The sky dome's segments around and rings from the horizon up (sky.vert.glsl holds the rings).
constexpr int SKY_SEGMENTS = 16, SKY_RINGS = 27;
}  // namespace

int renderer::sky_variant() const {
    // The sun's disc only where it shows: every sky pixel would pay for it all the same.
    const bool disc = frame_env_.sky && sun_ && frame_env_.sun_disc_energy > 0.f;
    // Bit 0 is the tone map and bit 1 the disc, which gives an index from 0 to 3 into
    // sky_programs_. 8-bit targets with a visible disc give 3.
    return (hdr_targets() ? 0 : 1) | (disc ? 2 : 0);
}

void renderer::draw_sky(bool behind) {
    const int variant = sky_variant();
    const bool tonemap = variant & 1;
    std::unique_ptr<shader_program>& sky = sky_programs_[variant];
    // Built on first use. A program that failed stays in its slot and is turned away by the
    // valid() test below, so it is not compiled again each frame.
    if (!sky) {
        sky = std::make_unique<shader_program>();
        std::vector<std::string> defs;
        if (tonemap) defs.push_back("FRAME_TONEMAP");
        if (variant & 2) defs.push_back("SKY_SUN_DISC");
        std::string vs = shader_program::with_header(
            shader_files::get("frame_block.glsl") + shader_files::get("sky.vert.glsl"),
            {"SKY_SEGMENTS " + std::to_string(SKY_SEGMENTS), "SKY_RINGS " + std::to_string(SKY_RINGS)});
        std::string fs = shader_program::with_header(
            shader_files::get("frame_block.glsl") + shader_files::get("sky.frag.glsl"), defs, true);
        if (!sky->build("sky", vs, fs))
            log_error(sky->error());
        else {
            GLuint block = gl.GetUniformBlockIndex(sky->id(), "frame_block");
            if (block != GL_INVALID_INDEX) gl.UniformBlockBinding(sky->id(), block, 0);
        }
    }
    if (!sky->valid()) return;
    // Behind a resolved picture the blend fills in what the surfaces left uncovered, so depth
    // plays no part. Otherwise lequal lets a sky at the far depth pass where the depth buffer
    // still holds its cleared value.
    if (behind)
        dev_.set_state(
            {.blend = blend_mode::behind, .cull = cull_mode::none, .depth_test = false, .depth_write = false});
    else
        dev_.set_state(
            {.cull = cull_mode::none, .depth_test = true, .depth_write = false, .depth_func = depth_compare::lequal});
    dev_.use_program(sky->id());
    sky->set("u_background", glm::vec4(frame_env_.background_color, frame_env_.sky ? 1.f : 0.f));
    // Both halves of the dome: a quad (two triangles) per band between rings and per segment.
    dev_.draw_generated(2 * SKY_SEGMENTS * (SKY_RINGS - 1) * 6);
}

void renderer::ensure_targets(int w, int h) {
    if (!white_) {
        const uint8_t px[4] = {255, 255, 255, 255};
        white_ = dev_.create_texture(1, 1, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, px, false);
    }
    // Bound in place of the shadow map while there is none or while it is being drawn. It is a
    // depth texture with comparison switched on, because the shader reads it through a shadow
    // sampler.
    if (!dummy_shadow_) {
        dummy_shadow_ =
            dev_.create_texture(1, 1, GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr, true);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    if (!post_) {
        post_ = std::make_unique<post_chain>(dev_);
        std::string err;
        if (!post_->init(err)) log_error(err);
    }
    post_->begin(w, h, settings_.render_scale(), settings_.msaa(), hdr_targets());
}

void renderer::begin_frame(int width, int height) {
    dev_.reset_counters();
    stats_.scene_draws = 0;
    ensure_targets(width, height);
    // Copied once, so all passes of the frame use the same environment.
    frame_env_ = active_environment();
}

float renderer::sun_shadow_reach() const {
    if (!sun_) return 0.f;
    return settings_.sun_shadow_distance() ? *settings_.sun_shadow_distance() : sun_->shadow_distance;
}

void renderer::pick_sun() {
    // The first visible directional light that casts shadows, else the first one.
    sun_ = nullptr;
    // A light replaces the current choice only if it casts shadows and the choice does not. With A
    // unshadowed and B and C shadowed, A is taken first, B replaces it and C changes nothing.
    for (light_item* l : lights_)
        if (shines(*l) && l->kind == light_kind::directional && (!sun_ || (l->shadow && !sun_->shadow))) sun_ = l;
    shadow_active_ = sun_ && sun_->shadow && settings_.sun_shadows();
}

void renderer::ensure_shadow_target(int size) {
    // Called each frame with sun shadows on, but the texture is rebuilt only when the size setting
    // changes.
    if (size == shadow_size_) return;
    if (shadow_fbo_) gl.DeleteFramebuffers(1, &shadow_fbo_);
    dev_.destroy_texture(shadow_tex_);
    shadow_tex_ =
        dev_.create_texture(size, size, GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr, true);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl.GenFramebuffers(1, &shadow_fbo_);
    dev_.bind_framebuffer(shadow_fbo_);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_tex_, 0);
    // The framebuffer has depth and no colour attachment, so colour drawing and reading are
    // switched off.
    GLenum none = GL_NONE;
    gl.DrawBuffers(1, &none);
    gl.ReadBuffer(GL_NONE);
    shadow_size_ = size;
}

void renderer::place_shadow_map(const view_params& v) {
    if (!shadow_active_) {
        shadow_matrix_ = glm::mat4(0.f);
        return;
    }
    ensure_shadow_target(settings_.shadow_atlas_size());
    // A light-space box around the near part of the view, snapped to whole texels so edges
    // do not crawl while the camera moves.
    const glm::vec3 cam = glm::vec3(v.transform[3]);
    const float dist = sun_shadow_reach();
    const glm::vec3 fwd = -glm::vec3(v.transform[2]);
    const glm::vec3 dir = glm::normalize(sun_->owner ? -glm::vec3(sun_->owner->world_transform()[2]) : sun_->direction);
    // For a distance of 70 the radius is 42 and the centre lies 31.5 ahead of the camera, so along
    // the view the box reaches from 10.5 behind it to 73.5 in front.
    const float radius = dist * 0.6f;
    glm::vec3 centre = cam + fwd * (dist * 0.45f);
    // lookAt() needs an up vector that is not parallel to the direction; with the sun almost
    // overhead +y would be, so x is used.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    // Looks from the world origin, not from the camera, so the texel grid stays put in the world
    // as long as the sun does not turn. The rounding below relies on that.
    glm::mat4 light_view = glm::lookAt(glm::vec3(0.f), dir, up);
    glm::vec3 lc = glm::vec3(light_view * glm::vec4(centre, 1.f));
    // World size of one shadow texel: a radius of 42 on a 2048 map gives 84 / 2048, about 0.041.
    // Moving the box in whole steps of it keeps shadow edges on the same texels.
    const float texel = 2.f * radius / float(shadow_size_);
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    const float depth_range = radius + 120.f;  // tall casters behind the box still throw shadows
    // The view looks down -z, so distances along the light are -lc.z; the range extends equally to
    // both sides of the centre.
    glm::mat4 proj = glm::ortho(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius, -lc.z - depth_range,
                                -lc.z + depth_range);
    shadow_matrix_ = proj * light_view;
    shadow_texel_world_ = texel;
}

void renderer::fill_light_grid(const view_params& v, float aspect) {
    // Lights near the camera into the grid.
    grid_lights_.clear();
    for (light_item* l : lights_) {
        // pick_local_shadows() repeats this condition to find a light's index, so the two must be
        // changed together.
        if (!shines(*l) || l->kind == light_kind::directional || l->energy <= 0.f) continue;
        glm::vec3 pos = l->owner ? glm::vec3(l->owner->world_transform()[3]) : l->position;
        glm::vec3 dir =
            l->owner ? -glm::normalize(glm::vec3(l->owner->world_transform()[2])) : glm::normalize(l->direction);
        // Kept below 90 degrees so that the cosine stays positive and the cone does not open into
        // a half space.
        float outer = glm::radians(std::clamp(l->spot_angle_degrees, 0.1f, 89.9f));
        // Angle at which the soft edge begins. An outer angle of 40 degrees with attenuation 0.5
        // gives 30. With attenuation 0 both would be equal, so the inner one is held slightly
        // smaller and the fade keeps some width.
        float inner = outer * (1.f - std::clamp(l->spot_attenuation, 0.f, 1.f) * 0.5f);
        grid_lights_.push_back({pos, l->range, l->color * l->energy, l->kind == light_kind::spot, dir, std::cos(outer),
                                std::cos(std::min(inner, outer - 1e-3f)), l->specular});
    }
    // Must run between filling grid_lights_ and building the grid: it needs the lights and writes
    // their shadow tiles into them.
    pick_local_shadows(v, aspect);
    grid_->build(grid_lights_, glm::vec3(v.transform[3]), v.far_plane);
    stats_.lights_in_grid = grid_->light_count();
}

void renderer::upload_frame(const view_params& v) {
    // Uploads before drawing; they bind GL objects behind the device's cache.
    for (size_t i = 0; i < shadow_end_; ++i) calls_[i].item->geometry->gpu(calls_[i].surface);
    palette_->upload();
    stats_.skin_joints = palette_->joints();
    // The uploads above bound vertex arrays directly, so the device's record of the bound one is
    // out of date; the same goes for textures after the next uploads.
    dev_.forget_vertex_array();
    grid_->upload();
    if (local_active_) local_->upload();
    dev_.forget_textures();
    if (!instance_buffer_) gl.GenBuffers(1, &instance_buffer_);
    gl.BindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    // At least one element, so the buffer is not given a size of zero when nothing is drawn.
    const size_t bytes = std::max<size_t>(stream_.size(), 1) * sizeof(instance_data);
    // Orphan the old storage each frame so the driver never waits for the previous frame.
    if (bytes > instance_capacity_) instance_capacity_ = bytes + bytes / 2;
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(instance_capacity_), nullptr, GL_STREAM_DRAW);
    if (!stream_.empty())
        gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(stream_.size() * sizeof(instance_data)), stream_.data());
    if (!bone_offset_buffer_) gl.GenBuffers(1, &bone_offset_buffer_);
    gl.BindBuffer(GL_ARRAY_BUFFER, bone_offset_buffer_);
    const size_t offset_bytes = std::max<size_t>(bone_offsets_.size(), 1) * sizeof(float);
    if (offset_bytes > bone_offset_capacity_) bone_offset_capacity_ = offset_bytes + offset_bytes / 2;
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(bone_offset_capacity_), nullptr, GL_STREAM_DRAW);
    if (!bone_offsets_.empty())
        gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bone_offsets_.size() * sizeof(float)), bone_offsets_.data());
    // Uses the scene target's size, which follows the render scale, not the size of the window.
    upload_frame_block(v, post_->width(), post_->height());
}

void renderer::draw_scene() {
    const int sw = post_->width(), sh = post_->height();
    dev_.bind_texture(UNIT_SHADOW, shadow_active_ ? shadow_tex_ : dummy_shadow_);
    if (local_active_) {
        dev_.bind_texture(UNIT_LOCAL_SHADOW, local_->atlas());
        dev_.bind_texture(UNIT_LOCAL_TILES, local_->matrix_texture());
    }
    dev_.bind_framebuffer(post_->scene_fbo());
    dev_.viewport(0, 0, sw, sh);
    const std::unique_ptr<shader_program>& sky = sky_programs_[sky_variant()];
    // The program for a variant is created inside draw_sky(), so on its first frame this is false.
    // The other branch then clears the colour itself and draws the sky the ordinary way.
    const bool sky_fills = sky && sky->valid();
    if (post_->multisampled() && sky_fills) {
        // Multisampled, every pixel runs the shader whatever the depth test says, so the sky and
        // the late passes wait for the resolve: the sky goes behind the opaque surfaces (alpha 1,
        // cleared to 0, edges by their coverage), the blended light and glass over the result.
        dev_.clear(0.f, 0.f, 0.f, 0.f, true, true);
        draw_calls(0, opaque_end_, false);
        dev_.bind_framebuffer(post_->resolve_scene());
        dev_.viewport(0, 0, sw, sh);
        draw_sky(true);
    } else {
        // The sky covers every pixel the opaque draws leave, so the colour needs no clear then.
        dev_.clear(frame_env_.background_color.r, frame_env_.background_color.g, frame_env_.background_color.b, 1.f,
                   !sky_fills, true);
        draw_calls(0, opaque_end_, false);
        draw_sky(false);
    }
    // Taken after the opaque surfaces and the sky and before the late draws, so glass sees what is
    // behind it but not other glass.
    if (need_screen_copy_) dev_.bind_texture(UNIT_SCREEN, post_->copy_screen());
    dev_.viewport(0, 0, sw, sh);
    draw_calls(opaque_end_, transparent_end_ - opaque_end_, false);
}

void renderer::draw_post(const view_params& v, GLuint target, int width, int height) {
    // Works on a copy, so the overrides apply to this pass without altering frame_env_.
    environment_settings e = frame_env_;
    if (auto d = settings_.dof_far()) e.dof_far = *d;
    if (auto g = settings_.glow()) e.glow = *g;
    post_->finish(e, target, width, height, settings_.fxaa(), v.near_plane, v.far_plane);
}

void renderer::render(int width, int height, GLuint target) {
    using clock = std::chrono::steady_clock;
    auto ms_since = [](clock::time_point t) {
        return std::chrono::duration<double, std::milli>(clock::now() - t).count();
    };
    if (!dev_.ready() || width <= 0 || height <= 0) return;
    const auto t0 = clock::now();
    begin_frame(width, height);
    const view_params v = current_view();
    // Fixed order: the shadow box needs the sun, and build_lists() needs the shadow matrix, the
    // local light tiles and the flags that frame_variant() reads.
    pick_sun();
    place_shadow_map(v);
    fill_light_grid(v, float(width) / float(height));

    const auto tb = clock::now();
    build_lists(v, float(width) / float(height));
    stats_.cull_build_ms = ms_since(tb);
    upload_frame(v);
    // Both times are taken from tb, so subtracting the culling part leaves the upload.
    stats_.upload_ms = ms_since(tb) - stats_.cull_build_ms;

    // Bound after upload_frame(), which makes the device forget its texture bindings.
    dev_.bind_texture(UNIT_LIGHT_DATA, grid_->data_texture());
    dev_.bind_texture(UNIT_LIGHT_GRID, grid_->cell_texture());
    // Keeps the real shadow map off its sampler while draw_shadow_map() renders into it, since
    // reading and writing one texture in the same draw is undefined.
    dev_.bind_texture(UNIT_SHADOW, dummy_shadow_);
    draw_shadow_map();
    draw_local_shadows();
    draw_scene();
    draw_post(v, target, width, height);

    stats_.total_ms = ms_since(t0);
    stats_.driver_ms = dev_.counters().driver_ms;
    // The two times come from separate measurements, so the difference is kept from falling below
    // zero.
    stats_.cpu_ms = std::max(0.0, stats_.total_ms - stats_.driver_ms);
    stats_.draws = dev_.counters().draws;
    stats_.triangles = dev_.counters().triangles;
    stats_.instances = dev_.counters().instances;
    last_w_ = width, last_h_ = height, last_target_ = target;
}

// The item's override, else its own per-surface choice, else the mesh's, else the default.
material* renderer::material_of(const render_item& it, uint32_t s) const {
    // Each step falls through on a null pointer, so an empty entry in surface_materials means no
    // choice. The result is never null, which lets callers dereference it; the item must have a
    // mesh.
    material* mat = it.material_override.get();
    if (!mat && s < it.surface_materials.size()) mat = it.surface_materials[s].get();
    if (!mat) mat = it.geometry->surface_material(s).get();
    return mat ? mat : default_material_.get();
}

// Builds the programs and uploads the meshes and textures of all items, shown or not, so that this
// work does not stall the frame in which one first appears.
void renderer::prepare() {
    if (!dev_.ready()) return;
    frame_env_ = active_environment();
    pick_sun();
    const uint32_t colour_variant = frame_variant();
    for (render_item* it : items_) {
        if (!it->geometry) continue;
        sync(*it);
        const uint32_t variant = it->pose ? uint32_t(VARIANT_SKINNED) : 0u;
        for (uint32_t s = 0; s < it->geometry->surface_count(); ++s) {
            material* mat = material_of(*it, s);
            const uint32_t alpha = drawn_late(mat->flags()) ? 0u : uint32_t(VARIANT_OPAQUE_ALPHA);
            program_for(*mat, variant | colour_variant | alpha);
            // build_lists() drops the shadow bits for items beyond the shadow distance or when
            // nothing casts, so the variant without them is built as well.
            if (colour_variant & VARIANT_SHADOW_MASK)
                program_for(*mat, variant | (colour_variant & ~uint32_t(VARIANT_SHADOW_MASK)) | alpha);
            // Makes the same choice between default and own material as push_depth_entries(), so
            // the program built here is the one the depth pass asks for.
            if (mat->flags().cast_shadow && it->cast_shadow)
                program_for(plain_depth(*mat) && !it->pose ? *default_material_ : *mat, variant | VARIANT_DEPTH_ONLY);
            it->geometry->gpu(s);
            // The material's pictures go up now, not in the frame that first shows it.
            if (shader_program* prog = program_for(*mat, variant | colour_variant | alpha)) {
                dev_.use_program(prog->id());
                texture_binder binder(dev_, UNIT_MATERIAL, white_);
                mat->apply(*prog, binder);
            }
        }
        if (it->overlay) program_for(*it->overlay, variant | colour_variant);
    }
    // Uploading bound vertex arrays and textures without telling the device, so its cache is reset
    // before the next draw.
    dev_.forget_vertex_array();
    dev_.forget_textures();
}

void renderer::warm_up() {
    if (!dev_.ready()) return;
    prepare();
    // Needs an earlier frame to know size and target; before the first render() only prepare()
    // takes effect.
    if (last_w_ <= 0 || last_h_ <= 0) return;
    // The driver's variants follow the pipeline state and the targets' formats, not their size:
    // a quarter of the size makes the same ones for a sixteenth of the pixels.
    const int w = std::max(64, last_w_ / 4), h = std::max(36, last_h_ / 4);
    // Lifts the distance, view and occlusion culling for this one frame, and has to be reset
    // afterwards or all later frames would draw everything.
    draw_everything_ = true;
    render(w, h, last_target_);
    draw_everything_ = false;
    // The streams grew to hold everything at once; later frames size them to what they draw.
    instance_capacity_ = 0;
    bone_offset_capacity_ = 0;
}

image renderer::capture() {
    if (last_w_ <= 0) return {};
    // Binds the read framebuffer without going through the device, hence the cache reset after
    // reading. If no frame has been drawn yet, the result is an empty image.
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, last_target_);
    image img = dev_.read_pixels(0, 0, last_w_, last_h_);
    dev_.reset_cache();
    return img;
}

}  // namespace engine
