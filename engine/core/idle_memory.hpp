// Hands pages the C heap holds but no longer uses back to the system. glibc keeps freed memory
// between live blocks for reuse, so after each fight's peak the process stays as large as the
// peak; over a long session that reads as growth. Called now and then from the main loop:
//   engine::idle_memory keeper(16u << 20);   // give back once 16 MB lie idle
//   keeper.tick(dt);                         // checks every 30 s, trims only past the limit
// On heaps without the glibc calls (the browser, sanitizers) it never trims.
#pragma once
#include <cstddef>

namespace engine {

class idle_memory {
public:
    static constexpr double CHECK_SECONDS = 30.0;

    explicit idle_memory(size_t limit_bytes) : limit_(limit_bytes) {}

    // Counts real seconds; at each check, trims if more than the limit lies idle. True if it trimmed.
    bool tick(double seconds);

    // Bytes the heap holds free right now (0 where it cannot tell).
    static size_t idle_bytes();
    // Gives idle pages back at once; true if the heap could.
    static bool give_back();

    int trims() const { return trims_; }
    // How long the last trim held the thread that called tick (0 before the first).
    double last_trim_ms() const { return last_trim_ms_; }

private:
    size_t limit_;
    double since_check_ = 0.0;
    int trims_ = 0;
    double last_trim_ms_ = 0.0;
};

}  // namespace engine
