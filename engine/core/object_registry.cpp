/*
 * Hands out node ids from a counter that starts at 1, leaving 0 free to mean no node, and maps
 * live ids to nodes.
 */
#include "engine/core/object_registry.hpp"

#include <unordered_map>

namespace engine::object_registry {
namespace {
struct registry {
    std::unordered_map<uint64_t, node*> nodes;
    uint64_t next_id = 1;
    uint64_t removed = 0;
};
registry& reg() {
    // Built on first use, so static initialisation order does not matter.
    static registry r;
    return r;
}
}  // namespace

uint64_t add(node* n) {
    uint64_t id = reg().next_id++;
    reg().nodes.emplace(id, n);
    return id;
}

void remove(uint64_t id) {
    if (reg().nodes.erase(id)) ++reg().removed;
}

node* find(uint64_t id) {
    auto it = reg().nodes.find(id);
    return it == reg().nodes.end() ? nullptr : it->second;
}

uint64_t removals() { return reg().removed; }

}  // namespace engine::object_registry
