// A named set of clips, in the order they were added. Players hold libraries by name and
// play "library/clip"; the library "" holds clips played by their bare name.
//   auto lib = std::make_shared<engine::animation_library>();
//   lib->add("mixamo_com", clip);
//   player->add_library("idle", lib);
//   auto copy = lib->duplicate();   // deep: the clips are copied too
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animation.hpp"

namespace engine {

class animation_library {
public:
    // Adds or replaces the clip of that name.
    void add(const std::string& name, std::shared_ptr<animation> clip);
    bool has(std::string_view name) const { return index_of(name) >= 0; }
    std::shared_ptr<animation> get(std::string_view name) const;
    void remove(std::string_view name);
    void rename(std::string_view from, const std::string& to);
    std::vector<std::string> names() const;
    size_t size() const { return clips_.size(); }
    bool empty() const { return clips_.empty(); }
    const std::vector<std::pair<std::string, std::shared_ptr<animation>>>& entries() const { return clips_; }
    std::shared_ptr<animation_library> duplicate() const;

private:
    int index_of(std::string_view name) const;
    std::vector<std::pair<std::string, std::shared_ptr<animation>>> clips_;
};

}  // namespace engine
