// One running copy of the game owns the save folder. The first takes a lock on a file in it for
// the whole run; a second plays on without saving, so neither overwrites the other's progress.
//   auto s = engine::save_folder_lock::claim(engine::user_data::folder());
//   if (s == engine::save_folder_lock::state::elsewhere) ...   // atomic_write now refuses saves
// The lock is flock() on "instance.lock" and goes with the process, even after a crash. In the
// browser the page takes a Web Lock before the game starts (web/user_storage.js) and the second
// tab is told here. Whoever holds the lock removes the temporary files of interrupted saves.
#pragma once
#include <cstddef>
#include <filesystem>

namespace engine {

class save_folder_lock {
public:
    static constexpr const char* LOCK_FILE = "instance.lock";

    enum class state {
        unclaimed,  // nobody asked: saves go ahead (tests, tools)
        held,       // this run owns the folder
        elsewhere,  // another run owns it: saves into it are refused
        unlockable  // the lock file could not be made (say, a read-only folder): saves are tried
    };

    // Creates the folder if needed and takes the lock; on success removes stale temporary files.
    // A folder claimed already is left as it is.
    static state claim(const std::filesystem::path& folder);
    static state current();
    // Gives the lock back and forgets the folder (the end of a run, or a test).
    static void release();

    // False only for a file in a folder another run holds.
    static bool may_write(const std::filesystem::path& file);

    // Removes "<name>.tmp.<pid>.<n>" files that atomic_write left when a run died mid-save;
    // answers how many. Only safe while holding the lock: a live writer's file looks the same.
    static size_t remove_stale_temp_files(const std::filesystem::path& folder);
};

}  // namespace engine
