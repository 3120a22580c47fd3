// A fixed-size single-producer single-consumer ring without locks: the game thread pushes
// commands, the audio callback pops them, and neither ever waits for the other.
//   engine::spsc_queue<cmd, 1024> q;
//   if (!q.push(c)) { /* full: dropped */ }
//   cmd c; while (q.pop(c)) apply(c);
#pragma once
#include <array>
#include <atomic>
#include <cstddef>

namespace engine {

template <class T, size_t CAPACITY>
class spsc_queue {
    static_assert((CAPACITY & (CAPACITY - 1)) == 0, "capacity must be a power of two");

public:
    bool push(const T& value) {
        size_t head = head_.load(std::memory_order_relaxed);
        size_t tail = tail_.load(std::memory_order_acquire);
        if (head - tail >= CAPACITY) return false;
        slots_[head & (CAPACITY - 1)] = value;
        head_.store(head + 1, std::memory_order_release);
        return true;
    }
    bool pop(T& out) {
        size_t tail = tail_.load(std::memory_order_relaxed);
        size_t head = head_.load(std::memory_order_acquire);
        if (tail == head) return false;
        out = slots_[tail & (CAPACITY - 1)];
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }
    size_t size() const { return head_.load(std::memory_order_acquire) - tail_.load(std::memory_order_acquire); }

private:
    std::array<T, CAPACITY> slots_{};
    alignas(64) std::atomic<size_t> head_{0};
    alignas(64) std::atomic<size_t> tail_{0};
};

}  // namespace engine
