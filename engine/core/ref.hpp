// Weak reference to a node: store it across frames instead of a raw pointer.
//   engine::ref<gegner> ziel = some_enemy;
//   if (auto* g = ziel.get()) g->nehme_schaden(...);   // empty once the node is freed
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/object_registry.hpp"

namespace engine {

template <class T>
class ref {
public:
    ref() = default;
    ref(std::nullptr_t) {}
    ref(T* p);  // defined below, needs node::id()

    T* get() const { return id_ != 0 && object_registry::alive(id_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    uint64_t id() const { return id_; }
    void reset() { id_ = 0, ptr_ = nullptr; }
    bool operator==(const ref& o) const { return id_ == o.id_; }

private:
    uint64_t id_ = 0;
    T* ptr_ = nullptr;
};

}  // namespace engine
