// Signals: a list of callbacks. A connection made with a receiver node is dropped as soon as
// that node is freed; a signal that is a member of a node goes away with it.
//   engine::signal<int> getroffen;
//   getroffen.connect(this, [this](int n) { ... });
//   getroffen.emit(3);
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object_registry.hpp"

namespace engine {

using connection_id = uint64_t;

template <class... Args>
class signal {
public:
    using callback = std::function<void(Args...)>;

    connection_id connect(callback fn) { return add(0, std::move(fn), false); }
    template <class R>
    connection_id connect(const R* receiver, callback fn) {
        return add(receiver ? receiver->id() : 0, std::move(fn), false);
    }
    connection_id connect_once(callback fn) { return add(0, std::move(fn), true); }
    template <class R>
    connection_id connect_once(const R* receiver, callback fn) {
        return add(receiver ? receiver->id() : 0, std::move(fn), true);
    }

    void disconnect(connection_id id) {
        std::erase_if(slots_, [id](const slot& s) { return s.id == id; });
    }
    void disconnect_all() { slots_.clear(); }
    bool connected(connection_id id) const {
        for (auto& s : slots_)
            if (s.id == id) return true;
        return false;
    }
    size_t count() const { return slots_.size(); }

    void emit(Args... args) {
        // Iterate over a copy: a callback may connect, disconnect or free things.
        std::vector<slot> copy = slots_;
        for (auto& s : copy) {
            if (s.receiver != 0 && !object_registry::alive(s.receiver)) {
                disconnect(s.id);
                continue;
            }
            if (!still_connected(s.id)) continue;
            if (s.once) disconnect(s.id);
            s.fn(args...);
        }
    }

private:
    struct slot {
        connection_id id;
        uint64_t receiver;
        callback fn;
        bool once;
    };
    connection_id add(uint64_t receiver, callback fn, bool once) {
        connection_id id = ++next_;
        slots_.push_back({id, receiver, std::move(fn), once});
        return id;
    }
    bool still_connected(connection_id id) const { return connected(id); }

    std::vector<slot> slots_;
    connection_id next_ = 0;
};

}  // namespace engine
