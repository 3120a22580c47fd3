/*
 * Reads whole files with a size cap and replaces files through a temporary neighbour and a rename.
 * atomic_write first asks save_folder_lock, then writes, syncs and closes the temporary file,
 * renames it over the target, syncs the folder and calls the after-write hook. Its failures go
 * through one exit that removes the temporary file and reports to save_problems. Two process-wide
 * hooks, set from outside, let a caller interrupt the steps or follow finished writes.
 */
#include "engine/io/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <atomic>
#include <cstring>
#include <string>

#include "engine/io/save_folder_lock.hpp"
#include "engine/io/save_problems.hpp"

namespace engine {
namespace {

// Kept inside a function so that it is built on first use and can be set during the start-up of
// other globals.
std::function<bool(write_step)>& step_hook() {
    static std::function<bool(write_step)> h;
    return h;
}

std::function<void(const std::filesystem::path&)>& after_write_hook() {
    static std::function<void(const std::filesystem::path&)> h;
    return h;
}

bool step_ok(write_step s) {
    if (!step_hook()) return true;
    // Cleared so that a value left by an earlier call is not taken for the hook's own error; if it
    // is still 0 after a refusal, EIO stands in.
    errno = 0;
    if (step_hook()(s)) return true;
    if (errno == 0) errno = EIO;
    return false;
}

// write may take fewer bytes than asked, so the rest is offered again: of 5000 bytes with 4096
// taken, the next round writes 904. An interruption by a signal is retried, not counted as
// failure.
bool write_all(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; some file systems refuse fsync on folders, which is harmless.
void sync_folder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which means the current folder. Failures are
    // ignored, as the new file is already in place by then.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void set_write_step_hook(std::function<bool(write_step)> hook) { step_hook() = std::move(hook); }

void set_after_write_hook(std::function<void(const std::filesystem::path&)> hook) {
    after_write_hook() = std::move(hook);
}

read_result read_whole_file(const std::filesystem::path& file, size_t max_bytes) {
    read_result r;
    auto fail = [&](read_problem why) {
        r.status = read_status::failed;
        r.why = why;
        r.text.clear();
        return r;
    };
    // The type is checked before opening: opening a FIFO for reading blocks until a writer comes.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        // A missing file, or a path through something that is no folder, is no failure: r still
        // has its initial status, missing. The same holds if the file vanishes before the open
        // below.
        if (errno == ENOENT || errno == ENOTDIR) return r;
        return fail(read_problem::io_error);
    }
    if (!S_ISREG(st.st_mode)) return fail(read_problem::not_regular);
    if (static_cast<uint64_t>(st.st_size) > max_bytes) return fail(read_problem::too_large);
    // Non-blocking all the same, and checked again on the open file, in case it was swapped since.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return r;
        return fail(read_problem::io_error);
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(read_problem::not_regular);
    }
    r.status = read_status::ok;
    // The size only saves reallocations; the loop reads until read returns 0, however large the
    // file turns out to be, up to the cap. Exactly max_bytes are still accepted.
    r.text.reserve(static_cast<size_t>(st.st_size));
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return fail(read_problem::io_error);
        }
        if (n == 0) break;
        // A file that grows while it is read stops at the cap as well.
        if (r.text.size() + static_cast<size_t>(n) > max_bytes) {
            ::close(fd);
            return fail(read_problem::too_large);
        }
        r.text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return r;
}

std::optional<file_identity> identify(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    file_identity id;
    id.device = static_cast<uint64_t>(st.st_dev);
    id.inode = static_cast<uint64_t>(st.st_ino);
    id.size = static_cast<int64_t>(st.st_size);
    // Seconds and nanoseconds joined in one number: 2 s and 5 ns give 2000000005.
    id.mtime_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return id;
}

// Walks back through the name with end as the mark. For "a.tmp.812.3" it passes 3, the dot and
// 812, and finds ".tmp." ending at the mark with "a" before it. A name that is nothing but
// ".tmp.812.3" is refused, because end must exceed the five characters of the marker.
bool is_atomic_write_temp_name(std::string_view name) {
    // From the end: digits, '.', digits, ".tmp.", and a name before it.
    auto digits_back = [&](size_t& end) {
        size_t start = end;
        while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
        const bool any = start < end;
        end = start;
        return any;
    };
    size_t end = name.size();
    if (!digits_back(end) || end == 0 || name[--end] != '.') return false;
    if (!digits_back(end)) return false;
    constexpr std::string_view TMP = ".tmp.";
    return end > TMP.size() && name.substr(end - TMP.size(), TMP.size()) == TMP;
}

bool atomic_write(const std::filesystem::path& file, std::string_view bytes) {
    static std::atomic<unsigned> counter{0};
    // Asked before anything is created, so a refused write leaves no folder or temporary file
    // behind.
    if (!save_folder_lock::may_write(file)) {
        save_problems::report(save_problem::other_instance, file, "");
        return false;
    }
    const std::filesystem::path folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);

    // Same folder as the target, so the rename never crosses file systems.
    std::filesystem::path temp = file;
    temp += ".tmp.";
    temp += std::to_string(::getpid());
    temp += ".";
    // The process id keeps two processes apart and the atomic counter two writes within one
    // process, so they do not share a temporary file.
    temp += std::to_string(counter++);

    int fd = -1;
    auto fail = [&](const char* what) {
        // Saved first, because close and unlink below may overwrite errno.
        const int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        // The folder that could not be made says more than the file that then could not be.
        const bool folder_failed = ec && !std::filesystem::is_directory(folder);
        const int cause = folder_failed ? ec.value() : err;
        save_problems::report(save_problems::from_errno(cause), file,
                              std::string(folder_failed ? "folder" : what) + ": " + std::strerror(cause));
        return false;
    };
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail("create");
    if (!step_ok(write_step::temp_opened)) return fail("create");
    // Written in two parts so that the hook can step in with a partial file on disk. Five bytes
    // split into 2 and 3; with no bytes both calls do nothing and the file is empty.
    const size_t half = bytes.size() / 2;
    if (!write_all(fd, bytes.data(), half) || !step_ok(write_step::half_written)) return fail("write");
    if (!write_all(fd, bytes.data() + half, bytes.size() - half) || !step_ok(write_step::all_written))
        return fail("write");
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on an incomplete file.
    if (::fsync(fd) != 0 || !step_ok(write_step::synced)) return fail("sync");
    int closed = ::close(fd);
    // Marks the descriptor as gone even if close failed, so that fail does not close the number a
    // second time.
    fd = -1;
    if (closed != 0) return fail("close");
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail("rename");
    sync_folder(folder);
    if (after_write_hook()) after_write_hook()(file);
    return true;
}

}  // namespace engine
