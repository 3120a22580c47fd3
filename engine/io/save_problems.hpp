// Why saves fail, for the log and for the player. Every failed save reports here and is logged;
// the first problem of a run also goes to the listener, which tells the player once.
//   engine::save_problems::set_listener([](engine::save_problem p) { show_notice(p); });
//   engine::save_problems::report(engine::save_problems::from_errno(errno), path, "rename");
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace engine {

enum class save_problem {
    other_instance,  // another running copy of the game holds the save folder
    read_only,       // the folder or its file system is read-only
    no_space,        // the disk (or the user's quota) is full
    no_folder,       // the save folder does not exist and cannot be created
    no_permission,   // the folder belongs to someone else
    write_error,     // any other error while writing
};

class save_problems {
public:
    static save_problem from_errno(int err);
    // Logs the failure with the file and what failed; tells the listener if it is the run's first.
    static void report(save_problem p, const std::filesystem::path& file, std::string_view what);
    // The first problem of this run, if any.
    static std::optional<save_problem> first();
    // A problem reported before the listener was set reaches it at once; it hears of one only.
    static void set_listener(std::function<void(save_problem)> listener);
    // Tells the listener now of a problem reported on another thread (the save thread).
    static void deliver_pending();
    // Forgets the problems and the listener, as at a new run (for tests).
    static void reset();
};

}  // namespace engine
