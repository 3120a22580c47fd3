/*
 * Keeps named clips in a list in insertion order and finds them by linear search. Clips are shared
 * pointers, so a caller of get() edits the same clip the library holds; duplicate() gives
 * independent ones.
 */
#include "engine/anim/animation_library.hpp"

namespace engine {

int animation_library::index_of(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].first == name) return static_cast<int>(i);
    return -1;
}

// Replacing a clip keeps its place in the list, and a null clip is ignored.
void animation_library::add(const std::string& name, std::shared_ptr<animation> clip) {
    if (!clip) return;
    int i = index_of(name);
    if (i >= 0)
        clips_[i].second = std::move(clip);
    else
        clips_.emplace_back(name, std::move(clip));
}

std::shared_ptr<animation> animation_library::get(std::string_view name) const {
    int i = index_of(name);
    return i < 0 ? nullptr : clips_[i].second;
}

void animation_library::remove(std::string_view name) {
    int i = index_of(name);
    if (i >= 0) clips_.erase(clips_.begin() + i);
}

// A name already used by another clip leaves both unchanged, which keeps names unique.
void animation_library::rename(std::string_view from, const std::string& to) {
    int i = index_of(from);
    if (i < 0 || (to != from && has(to))) return;
    clips_[i].first = to;
}

std::vector<std::string> animation_library::names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (auto& c : clips_) out.push_back(c.first);
    return out;
}

// Copies each clip by value; dereferencing is possible because add() lets no null in.
std::shared_ptr<animation_library> animation_library::duplicate() const {
    auto lib = std::make_shared<animation_library>();
    for (auto& c : clips_) lib->clips_.emplace_back(c.first, std::make_shared<animation>(*c.second));
    return lib;
}

}  // namespace engine
