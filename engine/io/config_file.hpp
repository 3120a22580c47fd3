// A sectioned file of typed values (TOML text), for the settings and the progress files.
//   engine::config_file cfg;
//   cfg.load(engine::user_data::file("rennen.cfg"));        // missing or bad file: empty
//   double best = cfg.get_float("rennen", "bestzeit", 0.0);
//   cfg.set_float("rennen", "bestzeit", 61.4);
//   cfg.save(engine::user_data::file("rennen.cfg"));        // atomic
// Readers take a default per key and convert between whole and decimal numbers (and truth values
// written as 0 or 1); a value of another type, or a non-finite number, gives the default.
// Keys the game does not know stay in the file across a load and save.
#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <toml++/toml.h>
#include <glm/vec3.hpp>

#include "engine/io/keep_aside.hpp"

namespace engine {

class config_file {
public:
    // Parsing, writing and freeing recurse once per level of tables and lists; a deeper file would
    // run out of stack (a few hundred kilobytes of dotted keys does on the desktop, far less in
    // the browser). No file of ours nests more than a few levels.
    static constexpr int MAX_DEPTH = 16;

    // Clears first. A file that exists but does not parse is kept aside (see keep_aside.hpp).
    load_status load(const std::filesystem::path& file);
    // Atomic; false when the file could not be written (the old one then stays as it was).
    bool save(const std::filesystem::path& file) const;

    // False on a syntax error or a text nesting deeper than MAX_DEPTH, which leaves the contents empty.
    bool parse(std::string_view text);
    // Whether no table or list in the text lies deeper than max_depth, counting table headers,
    // dotted keys, lists and inline tables (an estimate from above, never below), and no byte
    // beyond ASCII stands outside strings and comments: the parser's handling of those is
    // undefined behaviour, and no key of ours needs them.
    static bool depth_within(std::string_view text, int max_depth);
    std::string to_text() const;
    void clear() { data_.clear(); }

    bool has_section(std::string_view section) const;
    bool has_key(std::string_view section, std::string_view key) const;
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;
    void erase_key(std::string_view section, std::string_view key);

    bool get_bool(std::string_view section, std::string_view key, bool def) const;
    int64_t get_int(std::string_view section, std::string_view key, int64_t def) const;
    double get_float(std::string_view section, std::string_view key, double def) const;
    std::string get_text(std::string_view section, std::string_view key, std::string_view def) const;
    // Lists give the default unless every element is of the right kind.
    std::vector<double> get_numbers(std::string_view section, std::string_view key, std::vector<double> def = {}) const;
    std::vector<int64_t> get_ints(std::string_view section, std::string_view key, std::vector<int64_t> def = {}) const;
    std::vector<glm::vec3> get_points(std::string_view section, std::string_view key,
                                      std::vector<glm::vec3> def = {}) const;

    void set_bool(std::string_view section, std::string_view key, bool value);
    void set_int(std::string_view section, std::string_view key, int64_t value);
    void set_float(std::string_view section, std::string_view key, double value);
    void set_text(std::string_view section, std::string_view key, std::string_view value);
    void set_numbers(std::string_view section, std::string_view key, std::span<const double> values);
    void set_ints(std::string_view section, std::string_view key, std::span<const int64_t> values);
    // Written as [x, y, z] triples with the shortest decimals that give back the same floats.
    void set_points(std::string_view section, std::string_view key, std::span<const glm::vec3> values);

    // For values the typed calls do not cover, such as lists of records.
    toml::table& table() { return data_; }
    const toml::table& table() const { return data_; }

private:
    const toml::node* find(std::string_view section, std::string_view key) const;
    toml::table& section_for_write(std::string_view section);

    toml::table data_;
};

}  // namespace engine
