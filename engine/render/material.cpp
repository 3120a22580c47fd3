/*
 * Gives each material, copies included, its own id and hands its textures consecutive units.
 */
#include "engine/render/material.hpp"

#include <atomic>

#include "engine/render/texture.hpp"

namespace engine {

namespace {
std::atomic<uint32_t> next_material_id{1};
}  // namespace

material::material() : id_(next_material_id++) {}
material::material(const material& o)
    : name(o.name),
      render_priority(o.render_priority),
      opaque_order(o.opaque_order),
      sort_by_distance(o.sort_by_distance),
      id_(next_material_id++) {}
// id_ stays as it was: assignment copies values, not identity.
material& material::operator=(const material& o) {
    name = o.name;
    render_priority = o.render_priority;
    opaque_order = o.opaque_order;
    sort_by_distance = o.sort_by_distance;
    return *this;
}

int texture_binder::bind(texture* t, GLuint) {
    int unit = next_++;
    // Uploading may change bindings without dev_ knowing, so its record is dropped before the bind
    // below.
    if (t && t->needs_upload()) {
        t->gl_id();
        dev_.forget_textures();
    }
    GLuint id = t ? t->gl_id() : 0;
    dev_.bind_texture(unit, id ? id : white_);
    return unit;
}

}  // namespace engine
