// One JSON object kept in a file, with key order and unknown keys preserved across load and save.
//   engine::json_store store;
//   store.load(engine::user_data::file("karriere.json"));   // missing or bad file: empty object
//   store.data()["credits"] = 120;
//   store.save(engine::user_data::file("karriere.json"));   // atomic
// A file that is not valid JSON, whose top level is not an object, or that nests deeper than
// MAX_DEPTH, is kept aside before the store starts empty (see keep_aside.hpp).
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/io/keep_aside.hpp"

namespace engine {

class json_store {
public:
    using json = nlohmann::ordered_json;
    // Copying, writing and freeing a JSON value recurse once per level; deeper files would run
    // out of stack (soonest in the browser), and no save of ours nests more than a few levels.
    static constexpr int MAX_DEPTH = 32;

    load_status load(const std::filesystem::path& file);
    bool save(const std::filesystem::path& file) const;

    // False (and an empty object) when the text is not a JSON object or nests too deep.
    bool parse(std::string_view text);
    // Whether no array or object in the text lies deeper than max_depth, the top level being 1.
    // Looks at brackets outside strings only, so it answers for text that is not JSON at all.
    static bool depth_within(std::string_view text, int max_depth);
    // Text that cannot be encoded as UTF-8 is written with replacement characters, not refused.
    std::string to_text() const;

    json& data() { return data_; }
    const json& data() const { return data_; }

private:
    json data_ = json::object();
};

}  // namespace engine
