// One JSON object kept in a file, with key order and unknown keys preserved across load and save.
//   engine::json_store store;
//   store.load(engine::user_data::file("karriere.json"));   // missing or bad file: empty object
//   store.data()["credits"] = 120;
//   store.save(engine::user_data::file("karriere.json"));   // atomic
// A file that is not valid JSON, or whose top level is not an object, is kept aside before the
// store starts empty (see keep_aside.hpp).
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

    load_status load(const std::filesystem::path& file);
    bool save(const std::filesystem::path& file) const;

    // False (and an empty object) when the text is not a JSON object.
    bool parse(std::string_view text);
    // Text that cannot be encoded as UTF-8 is written with replacement characters, not refused.
    std::string to_text() const;

    json& data() { return data_; }
    const json& data() const { return data_; }

private:
    json data_ = json::object();
};

} // namespace engine
