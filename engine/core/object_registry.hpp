// Every node gets a 64-bit id that is never reused within a run; the registry answers whether
// the node behind an id still exists. ref<T> and signals build on it.
#pragma once
#include <cstdint>

namespace engine {

class node;

namespace object_registry {
uint64_t add(node* n);
void remove(uint64_t id);
node* find(uint64_t id);
inline bool alive(uint64_t id) { return find(id) != nullptr; }
// Counts removals, so a pass can tell cheaply whether anything died since it began.
uint64_t removals();
}  // namespace object_registry

}  // namespace engine
