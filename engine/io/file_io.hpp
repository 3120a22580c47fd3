// Whole-file reads and crash-safe whole-file writes for save files.
//   auto r = engine::read_whole_file(path);      // r.status: ok, missing or failed (r.why says why)
//   if (!engine::atomic_write(path, text)) {...} // old file untouched on any failure
// atomic_write writes a temporary file in the same folder, flushes and fsyncs it, then renames
// it over the target, so a crash or a full disk never leaves a half-written save behind.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class read_status { ok, missing, failed };
enum class read_problem { none, not_regular, too_large, io_error };

struct read_result {
    read_status status = read_status::missing;
    read_problem why = read_problem::none;
    std::string text;
};

// Saves are a few kilobytes; anything far larger is damage, not a save, and is not read.
inline constexpr size_t MAX_SAVE_FILE_BYTES = size_t{1} << 20;

// Reads only regular files (also through a link) of at most max_bytes: a FIFO, a device or a
// folder fails without blocking, as does a larger file, and the read stops there.
read_result read_whole_file(const std::filesystem::path& file, size_t max_bytes = MAX_SAVE_FILE_BYTES);

// What tells one version of a file from the next: an atomic write gives a new inode, an edit in
// place a new size or time. (A freed inode may come back within one clock tick: writers in the
// same process should forget what they cached themselves.)
struct file_identity {
    uint64_t device = 0, inode = 0;
    int64_t size = 0, mtime_ns = 0;
    bool operator==(const file_identity&) const = default;
};
// Nothing when the file does not exist or is not a regular file.
std::optional<file_identity> identify(const std::filesystem::path& file);

// Creates the parent folder when needed. Returns false (and leaves any old file as it was) when
// any step fails, or when another running copy of the game holds the folder (save_folder_lock);
// every failure is reported to save_problems, which logs it.
bool atomic_write(const std::filesystem::path& file, std::string_view bytes);

// Whether a file name is one of atomic_write's temporary files: "<name>.tmp.<pid>.<n>".
bool is_atomic_write_temp_name(std::string_view name);

// The steps of atomic_write, for tests that make one of them fail or stop the process there.
enum class write_step { temp_opened, half_written, all_written, synced };
// The hook runs after each step; returning false makes that step fail as an I/O error would, with
// the errno the hook set (EIO when it set none).
// An empty function removes the hook.
void set_write_step_hook(std::function<bool(write_step)> hook);

// Runs after each atomic_write that succeeded, with the file written. The web build sets it to
// copy the save folder into the browser's storage; the desktop sets none.
void set_after_write_hook(std::function<void(const std::filesystem::path&)> hook);

}  // namespace engine
