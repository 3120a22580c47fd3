#include "engine/io/file_io.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>

namespace engine {
namespace {

std::function<bool(write_step)>& step_hook() {
    static std::function<bool(write_step)> h;
    return h;
}

bool step_ok(write_step s) {
    return !step_hook() || step_hook()(s);
}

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
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void set_write_step_hook(std::function<bool(write_step)> hook) {
    step_hook() = std::move(hook);
}

read_result read_whole_file(const std::filesystem::path& file) {
    read_result r;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        r.status = (errno == ENOENT || errno == ENOTDIR) ? read_status::missing : read_status::failed;
        return r;
    }
    r.status = read_status::ok;
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.status = read_status::failed; // also a folder where a file should be (EISDIR)
            r.text.clear();
            break;
        }
        if (n == 0) break;
        r.text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return r;
}

bool atomic_write(const std::filesystem::path& file, std::string_view bytes) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);

    // Same folder as the target, so the rename never crosses file systems.
    std::filesystem::path temp = file;
    temp += ".tmp.";
    temp += std::to_string(::getpid());
    temp += ".";
    temp += std::to_string(counter++);

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    auto fail = [&] {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    if (!step_ok(write_step::temp_opened)) return fail();
    const size_t half = bytes.size() / 2;
    if (!write_all(fd, bytes.data(), half) || !step_ok(write_step::half_written)) return fail();
    if (!write_all(fd, bytes.data() + half, bytes.size() - half) || !step_ok(write_step::all_written))
        return fail();
    if (::fsync(fd) != 0 || !step_ok(write_step::synced)) return fail();
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail();
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail();
    sync_folder(folder);
    return true;
}

} // namespace engine
