// Whole-file reads and crash-safe whole-file writes for save files.
//   auto r = engine::read_whole_file(path);      // r.status: ok, missing or failed
//   if (!engine::atomic_write(path, text)) {...} // old file untouched on any failure
// atomic_write writes a temporary file in the same folder, flushes and fsyncs it, then renames
// it over the target, so a crash or a full disk never leaves a half-written save behind.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class read_status { ok, missing, failed };

struct read_result {
    read_status status = read_status::missing;
    std::string text;
};

read_result read_whole_file(const std::filesystem::path& file);

// Creates the parent folder when needed. Returns false (and leaves any old file as it was) when
// any step fails.
bool atomic_write(const std::filesystem::path& file, std::string_view bytes);

// The steps of atomic_write, for tests that make one of them fail or stop the process there.
enum class write_step { temp_opened, half_written, all_written, synced };
// The hook runs after each step; returning false makes that step fail as an I/O error would.
// An empty function removes the hook.
void set_write_step_hook(std::function<bool(write_step)> hook);

} // namespace engine
