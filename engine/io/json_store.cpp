/*
 * Keeps one JSON object in data_ and moves it between memory and disk. load empties it and lets
 * parse refill it, after depth_within has checked the nesting; save writes to_text through
 * atomic_write.
 */
#include "engine/io/json_store.hpp"

#include "engine/io/file_io.hpp"

namespace engine {

load_status json_store::load(const std::filesystem::path& file) {
    data_ = json::object();
    return load_or_keep_aside(file, [&](std::string_view text) { return parse(text); });
}

bool json_store::save(const std::filesystem::path& file) const { return atomic_write(file, to_text()); }

bool json_store::depth_within(std::string_view text, int max_depth) {
    int depth = 0;
    bool in_string = false, escaped = false;
    for (char c : text) {
        if (in_string) {
            // An escaped quote does not end the string, and brackets within strings do not count:
            // {"a": "[["} has depth 1.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > max_depth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

bool json_store::parse(std::string_view text) {
    // Checked before parsing, so that a too deep value is never built (nor copied or freed).
    if (!depth_within(text, MAX_DEPTH)) {
        data_ = json::object();
        return false;
    }
    // The last argument turns exceptions off, so a syntax error yields a discarded value, tested
    // below along with texts like [1] whose top level is no object.
    json parsed = json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        data_ = json::object();
        return false;
    }
    data_ = std::move(parsed);
    return true;
}

// Invalid UTF-8 is replaced, where the default handler would throw.
std::string json_store::to_text() const { return data_.dump(2, ' ', false, json::error_handler_t::replace) + "\n"; }

}  // namespace engine
