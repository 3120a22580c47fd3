/*
 * Collects triangles and cuts them into batches: a state change opens a batch or reuses an empty
 * one, add_triangle() extends the last, and clear() resets geometry and state together.
 */
#include "engine/ui/draw_list.hpp"

namespace engine {

void draw_list::clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    tex_ = nullptr;
    shader_ = nullptr;
    clip_.reset();
    clip_radius_ = 0;
    state_set_ = false;
}

void draw_list::set_state(const ui_texture* tex, const ui_shader* shader, const std::optional<rect2>& clip,
                          float clip_radius) {
    // A radius means nothing without a clip; zeroing it lets unclipped states compare equal and
    // share a batch.
    if (!clip) clip_radius = 0;
    if (state_set_ && tex == tex_ && shader == shader_ && clip == clip_ && clip_radius == clip_radius_) return;
    tex_ = tex;
    shader_ = shader;
    clip_ = clip;
    clip_radius_ = clip_radius;
    state_set_ = true;
    // An empty batch left behind by a state that drew nothing is simply reused.
    if (!batches.empty() && batches.back().index_count == 0) {
        // first_index can stay, since no triangle was added after this batch was opened.
        batches.back().texture = tex;
        batches.back().shader = shader;
        batches.back().clip = clip;
        batches.back().clip_radius = clip_radius;
        return;
    }
    draw_batch b;
    b.texture = tex;
    b.shader = shader;
    b.clip = clip;
    b.clip_radius = clip_radius;
    b.first_index = uint32_t(indices.size());
    batches.push_back(b);
}

void draw_list::add_triangle(uint32_t a, uint32_t b, uint32_t c) {
    // Ensures that a batch exists before back() is used below.
    if (!state_set_) set_state(nullptr, nullptr, std::nullopt);
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
    batches.back().index_count += 3;
}

}  // namespace engine
