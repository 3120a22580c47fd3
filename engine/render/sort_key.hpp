// The renderer's 64-bit draw sort key, field by field. Opaque and shadow draws sort by state
// (order › program › material › mesh › surface) so equal runs merge into one instanced draw; late draws
// (transparent, no depth test, screen readers) sort by pass › priority › distance, far first.
//   uint64_t k = engine::sort_key::opaque(prog_id, mat_id, mesh_id, surface);
//   uint64_t t = engine::sort_key::late(engine::sort_key::PASS_BLENDED, prio, dist, prog_id, mat_id);
//   engine::sort_key::MESH.get(k) == (mesh_id & 0xffff)
// Used by the renderer; ids wider than their field are cut to it (it only groups, never looks up).
#pragma once
#include <algorithm>
#include <cstdint>

namespace engine::sort_key {

// `bits` wide, starting at bit `shift`.
struct field {
    unsigned shift, bits;
    constexpr uint64_t mask() const { return bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1; }
    constexpr uint64_t put(uint64_t v) const { return (v & mask()) << shift; }
    constexpr uint64_t get(uint64_t key) const { return (key >> shift) & mask(); }
};

// Opaque and shadow draws. The top two bits stay 0: opaque draws come before every late pass.
inline constexpr field ORDER{60, 2};  // material opaque_order + 1
inline constexpr field PROGRAM{48, 12};
inline constexpr field MATERIAL{24, 24};
inline constexpr field MESH{8, 16};
inline constexpr field SURFACE{0, 8};

// Late draws.
inline constexpr field PASS{62, 2};
inline constexpr field PRIORITY{54, 8};    // render_priority + 128
inline constexpr field FAR_FIRST{24, 30};  // the largest value draws first: distance inverted
inline constexpr field LATE_PROGRAM{12, 12};
inline constexpr field LATE_MATERIAL{0, 12};

inline constexpr uint64_t PASS_BLENDED = 1;  // depth-tested late draws and overlays
inline constexpr uint64_t PASS_ON_TOP = 2;   // no depth test: after everything else
inline constexpr float DEPTH_STEPS_PER_METRE = 1024.f;

constexpr uint64_t opaque(uint64_t program, uint64_t material, uint64_t mesh, uint64_t surface, int order = 0) {
    return ORDER.put(uint64_t(std::clamp(order + 1, 0, 2))) | PROGRAM.put(program) | MATERIAL.put(material) |
           MESH.put(mesh) | SURFACE.put(surface);
}

// `distance` in metres from the camera; nearer draws sort later. Overlays pass distance 0.
inline uint64_t late(uint64_t pass, int render_priority, float distance, uint64_t program, uint64_t material) {
    const float scaled = std::clamp(distance * DEPTH_STEPS_PER_METRE, 0.f, float(FAR_FIRST.mask()));
    const uint64_t steps = uint64_t(scaled);
    const uint64_t far_first = FAR_FIRST.mask() - std::min(steps, FAR_FIRST.mask());
    return PASS.put(pass) | PRIORITY.put(uint64_t(std::clamp(render_priority + 128, 0, 255))) |
           FAR_FIRST.put(far_first) | LATE_PROGRAM.put(program) | LATE_MATERIAL.put(material);
}

}  // namespace engine::sort_key
