#include "engine/io/save_problems.hpp"

#include <cerrno>
#include <string>

#include "engine/core/log.hpp"

namespace engine {
namespace {

struct state {
    std::optional<save_problem> first;
    std::function<void(save_problem)> listener;
    bool told = false;
};

state& st() {
    static state s;
    return s;
}

const char* reason(save_problem p) {
    switch (p) {
    case save_problem::other_instance:
        return "another instance of the game holds the save folder";
    case save_problem::read_only:
        return "read-only";
    case save_problem::no_space:
        return "no space left";
    case save_problem::no_folder:
        return "the save folder cannot be created";
    case save_problem::no_permission:
        return "permission denied";
    case save_problem::write_error:
        break;
    }
    return "write error";
}

void tell() {
    state& s = st();
    if (s.told || !s.first || !s.listener) return;
    s.told = true;
    s.listener(*s.first);
}

} // namespace

save_problem save_problems::from_errno(int err) {
    switch (err) {
    case EROFS:
        return save_problem::read_only;
    case ENOSPC:
    case EDQUOT:
        return save_problem::no_space;
    case ENOENT:
    case ENOTDIR:
    case EEXIST:
        return save_problem::no_folder;
    case EACCES:
    case EPERM:
        return save_problem::no_permission;
    default:
        return save_problem::write_error;
    }
}

void save_problems::report(save_problem p, const std::filesystem::path& file, std::string_view what) {
    std::string text = "not saved: " + file.string() + " (" + reason(p);
    if (!what.empty()) {
        text += ", ";
        text += what;
    }
    log_warn(text + ")");
    if (!st().first) st().first = p;
    tell();
}

std::optional<save_problem> save_problems::first() {
    return st().first;
}

void save_problems::set_listener(std::function<void(save_problem)> listener) {
    st().listener = std::move(listener);
    tell();
}

void save_problems::reset() {
    st() = state{};
}

} // namespace engine
