/*
 * Hands save texts from post() to a single worker thread through a queue. m_ guards the queue, the
 * counters and the stop flag, and is released while a file is written. wake_ tells the worker of
 * new work or of the stop; done_ tells flush() that nothing is queued or being written.
 */
#include "engine/io/save_writer.hpp"

#include <chrono>

#include "engine/io/file_io.hpp"
#include "engine/io/save_problems.hpp"

namespace engine {

save_writer& save_writer::shared() {
    static save_writer w;
    return w;
}

save_writer::~save_writer() {
    // Waits for posted saves first; the worker is then idle and needs just the stop flag to
    // return.
    flush();
    {
        std::lock_guard<std::mutex> l(m_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void save_writer::post(std::filesystem::path file, std::string text) {
#ifdef __EMSCRIPTEN__
    if (!atomic_write(file, text)) ++failures_;
    save_problems::deliver_pending();
#else
    {
        std::lock_guard<std::mutex> l(m_);
        // A write already under way has left the queue. If A1 is being written and A2 waits,
        // posting A3 turns A2 into A3 in its place, and A3 is written after A1.
        bool ersetzt = false;
        for (auto& w : queue_)
            if (w.first == file) {
                w.second = std::move(text);
                ersetzt = true;
                break;
            }
        if (!ersetzt) queue_.emplace_back(std::move(file), std::move(text));
        // Started by the first post, under m_, so two posts at once cannot start two workers.
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
    save_problems::deliver_pending();
#endif
}

void save_writer::run() {
    std::unique_lock<std::mutex> l(m_);
    for (;;) {
        wake_.wait(l, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping with nothing left
        auto w = std::move(queue_.front());
        queue_.pop_front();
        // Counts the write that is in neither the queue nor finished; without it flush() could
        // return while the file is still being written.
        ++busy_;
        // post() can queue more while the disk is busy.
        l.unlock();
        const bool ok = atomic_write(w.first, w.second);
        l.lock();
        --busy_;
        if (!ok) ++failures_;
        if (queue_.empty() && busy_ == 0) done_.notify_all();
    }
}

void save_writer::flush() {
    {
        const auto t0 = std::chrono::steady_clock::now();
        std::unique_lock<std::mutex> l(m_);
        done_.wait(l, [this] { return queue_.empty() && busy_ == 0; });
        // t0 was taken before locking, so waiting for m_ counts too.
        waited_ms_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    // Failures on the worker thread reach the listener here, if this is its thread.
    save_problems::deliver_pending();
}

size_t save_writer::pending() const {
    std::lock_guard<std::mutex> l(m_);
    return queue_.size() + busy_;
}

size_t save_writer::failures() const {
    std::lock_guard<std::mutex> l(m_);
    return failures_;
}

double save_writer::waited_ms() const {
    std::lock_guard<std::mutex> l(m_);
    return waited_ms_;
}

}  // namespace engine
