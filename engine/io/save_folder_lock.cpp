// The page script blocks here are JavaScript inside the macros, which the formatter would change.
// clang-format off
#include "engine/io/save_folder_lock.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/io/file_io.hpp"
#include "engine/io/save_problems.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

// One per process, shared by the static methods through ls(). The folder counts only together with
// the state: may_write compares against it when that is elsewhere.
struct lock_state {
    save_folder_lock::state s = save_folder_lock::state::unclaimed;
    std::filesystem::path folder;
    // -1 means no descriptor is open, which release() tests before closing.
    int fd = -1;
};

lock_state& ls() {
    static lock_state l;
    return l;
}

#ifdef __EMSCRIPTEN__
// Set by the page when another tab holds the game's Web Lock.
EM_JS(int, vesk_web_second_tab, (), { return Module.veskZweitesFenster ? 1 : 0; });
#endif

// Compares the spelling without touching the disk: /a/x/../b matches /a/b.
bool same_folder(const std::filesystem::path& a, const std::filesystem::path& b) {
    return a.lexically_normal() == b.lexically_normal();
}

} // namespace

save_folder_lock::state save_folder_lock::claim(const std::filesystem::path& folder) {
    lock_state& l = ls();
    // The first answer stands until release(), even when a later call names another folder.
    if (l.s != state::unclaimed) return l.s;
    // Stored before the outcome is known, because may_write needs it when the lock turns out to be
    // elsewhere.
    l.folder = folder;
#ifdef __EMSCRIPTEN__
    // One tab's files are not another's: flock means nothing here, the page's Web Lock does.
    if (vesk_web_second_tab()) {
        l.s = state::elsewhere;
        save_problems::report(save_problem::other_instance, folder, "this tab plays without saving");
        return l.s;
    }
#endif
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path lock = folder / LOCK_FILE;
    // O_CLOEXEC keeps the descriptor out of programs started later, which could otherwise hold the
    // lock after this process ends. O_NOFOLLOW makes open fail when the lock file is itself a
    // symbolic link.
    l.fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (l.fd < 0) {
        log_warn("save folder cannot be locked (" + std::string(std::strerror(errno)) + "): " + folder.string());
        l.s = state::unlockable;
        return l.s;
    }
    // LOCK_NB makes a taken lock fail at once with EWOULDBLOCK, so the second copy can start
    // instead of waiting for the first to quit.
    if (::flock(l.fd, LOCK_EX | LOCK_NB) != 0) {
        // Copied first, since close and the building of the log text may change errno.
        const int err = errno;
        if (err == EWOULDBLOCK) {
            ::close(l.fd);
            l.fd = -1;
            l.s = state::elsewhere;
            save_problems::report(save_problem::other_instance, folder, "this one plays without saving");
            return l.s;
        }
        // A file system without locks: better to save unguarded than not at all.
        log_warn("save folder lock not supported (" + std::string(std::strerror(err)) + "): " + folder.string());
        // The descriptor stays open here until release(), and may_write lets saves through.
        l.s = state::unlockable;
        return l.s;
    }
    l.s = state::held;
    if (size_t n = remove_stale_temp_files(folder))
        log_info("removed " + std::to_string(n) + " temporary files of interrupted saves");
    return l.s;
}

save_folder_lock::state save_folder_lock::current() {
    return ls().s;
}

// Resets to unclaimed, so may_write allows every file again and the next claim() starts afresh.
void save_folder_lock::release() {
    lock_state& l = ls();
    if (l.fd >= 0) ::close(l.fd); // closing drops the flock
    l = lock_state{};
}

// Looks at the file's direct parent. With /s held elsewhere, /s/a.json is refused and /t/a.json is
// allowed.
bool save_folder_lock::may_write(const std::filesystem::path& file) {
    const lock_state& l = ls();
    return l.s != state::elsewhere || !same_folder(file.parent_path(), l.folder);
}

size_t save_folder_lock::remove_stale_temp_files(const std::filesystem::path& folder) {
    size_t removed = 0;
    std::error_code ec;
    // The error_code forms do not throw on file system errors: a missing folder gives 0, and an
    // error while stepping ends the loop with the count so far.
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        // Separate from ec, so one entry that cannot be examined or removed does not end the loop.
        std::error_code fec;
        if (!is_atomic_write_temp_name(it->path().filename().string())) continue;
        // The type of the entry itself: a link is removed as a link and its target stays, while a
        // directory with a matching name is skipped.
        const auto type = it->symlink_status(fec).type();
        if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::symlink) continue;
        if (std::filesystem::remove(it->path(), fec)) ++removed;
    }
    return removed;
}

} // namespace engine
