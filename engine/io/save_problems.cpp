/*
 * Logs each reported save failure, remembers the first and hands it to one listener once. report()
 * may run on any thread, but tell() delivers on the thread that called set_listener(). A problem
 * from another thread therefore waits in the shared state until that thread reports, sets a
 * listener or calls deliver_pending().
 */
#include "engine/io/save_problems.hpp"

#include <cerrno>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/log.hpp"

namespace engine {
namespace {

// All fields are read and written under m. A default owner matches no running thread.
struct state {
    std::mutex m;
    std::optional<save_problem> first;
    std::function<void(save_problem)> listener;
    std::thread::id owner;  // the listener hears only on the thread that set it (the game's)
    bool told = false;
};

state& st() {
    static state s;
    return s;
}

const char* reason(save_problem p) {
    switch (p) {
    case save_problem::other_instance: return "another instance of the game holds the save folder";
    case save_problem::read_only: return "read-only";
    case save_problem::no_space: return "no space left";
    case save_problem::no_folder: return "the save folder cannot be created";
    case save_problem::no_permission: return "permission denied";
    case save_problem::write_error: break;
    }
    return "write error";
}

// Tells the listener of the first problem, on the listener's own thread only; a save written on
// the save thread is told about at the next post or flush.
void tell() {
    state& s = st();
    std::function<void(save_problem)> hoerer;
    save_problem p{};
    {
        std::lock_guard<std::mutex> l(s.m);
        // Leaving here does not set told, so a problem without a listener, or on the wrong thread,
        // stays pending.
        if (s.told || !s.first || !s.listener || std::this_thread::get_id() != s.owner) return;
        // Set before the call, so a listener that itself causes a report is not called again.
        s.told = true;
        // Copied so that the call happens after the lock is gone: a listener calling report() or
        // first() would otherwise lock m twice and hang.
        hoerer = s.listener;
        p = *s.first;
    }
    hoerer(p);
}

}  // namespace

save_problem save_problems::from_errno(int err) {
    switch (err) {
    case EROFS: return save_problem::read_only;
    case ENOSPC:
    case EDQUOT: return save_problem::no_space;
    case ENOENT:
    case ENOTDIR:
    case EEXIST: return save_problem::no_folder;
    case EACCES:
    case EPERM: return save_problem::no_permission;
    default: return save_problem::write_error;
    }
}

void save_problems::report(save_problem p, const std::filesystem::path& file, std::string_view what) {
    // Gives, for example, "not saved: /s/a.json (no space left, rename)"; with an empty what the
    // comma part is left out.
    std::string text = "not saved: " + file.string() + " (" + reason(p);
    if (!what.empty()) {
        text += ", ";
        text += what;
    }
    log_warn(text + ")");
    {
        std::lock_guard<std::mutex> l(st().m);
        // Later problems are logged but do not replace this one.
        if (!st().first) st().first = p;
    }
    tell();
}

std::optional<save_problem> save_problems::first() {
    std::lock_guard<std::mutex> l(st().m);
    return st().first;
}

void save_problems::set_listener(std::function<void(save_problem)> listener) {
    {
        std::lock_guard<std::mutex> l(st().m);
        st().listener = std::move(listener);
        // The calling thread becomes the listener's thread, so deliver_pending() has an effect
        // there and nowhere else.
        st().owner = std::this_thread::get_id();
    }
    // Outside the block above, because tell() takes the same mutex.
    tell();
}

void save_problems::deliver_pending() { tell(); }

void save_problems::reset() {
    std::lock_guard<std::mutex> l(st().m);
    st().first.reset();
    st().listener = nullptr;
    st().owner = {};
    st().told = false;
}

}  // namespace engine
