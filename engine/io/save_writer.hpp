// Writes save files on a thread of its own, so that an fsync never costs the game a frame. The
// newest text for a file replaces one that still waits; each write is atomic (atomic_write).
// flush() returns once everything posted is on disk: call it on quit and when the page hides.
// Without threads (the web build, where the save folder lives in memory) it writes at once.
//   engine::save_writer::shared().post(folder / "karriere.json", text);
//   engine::save_writer::shared().flush();
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace engine {

class save_writer {
public:
    static save_writer& shared();

    save_writer() = default;
    ~save_writer();
    save_writer(const save_writer&) = delete;
    save_writer& operator=(const save_writer&) = delete;

    void post(std::filesystem::path file, std::string text);
    void flush();
    // Writes posted and not yet finished.
    size_t pending() const;
    // Writes that failed (each is logged and reported as a save problem too).
    size_t failures() const;
    // Milliseconds callers of flush() have waited in all, so far.
    double waited_ms() const;

private:
    void run();

    mutable std::mutex m_;
    std::condition_variable wake_, done_;
    std::deque<std::pair<std::filesystem::path, std::string>> queue_;
    size_t busy_ = 0;
    size_t failures_ = 0;
    double waited_ms_ = 0.0;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace engine
