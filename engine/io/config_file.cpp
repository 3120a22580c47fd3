/*
 * Keeps sectioned settings in one TOML table, data_, and turns that table into text and back.
 * Loading hands the text to parse, which lets depth_within vet the nesting before the TOML parser
 * builds anything. The typed getters look a value up through find and fall back to the caller's
 * default, while the setters go through section_for_write, which makes the section when needed.
 * Saving runs to_text, whose helpers write_pairs, write_value and write_array print the table
 * recursively, and passes the result to atomic_write.
 */
#include "engine/io/config_file.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <type_traits>

#include "engine/io/file_io.hpp"

namespace engine {
namespace {

// value_exact does no conversion, so the whole and decimal cases are tried one after the other,
// and text or a truth value ends as nothing. A whole number beyond 2^53 may be rounded, since a
// double cannot hold each of them.
std::optional<double> as_number(const toml::node* n) {
    if (!n) return std::nullopt;
    if (auto v = n->value_exact<int64_t>()) return static_cast<double>(*v);
    if (auto v = n->value_exact<double>()) {
        if (std::isfinite(*v)) return *v;
    }
    return std::nullopt;
}

// Whole numbers from decimals are cut toward zero; ones outside the range of int64 are refused.
std::optional<int64_t> as_whole(const toml::node* n) {
    if (!n) return std::nullopt;
    if (auto v = n->value_exact<int64_t>()) return *v;
    if (auto v = n->value_exact<double>()) {
        // The range test has to come before the cast, because casting a double that int64 cannot
        // hold is undefined behaviour. The bounds lie a little inside the real limits of about
        // 9.22e18, so decimals close to the limits are refused too. Within them, -2.7 gives -2.
        if (std::isfinite(*v) && *v > -9.2e18 && *v < 9.2e18) return static_cast<int64_t>(*v);
    }
    return std::nullopt;
}

// The shortest "%g" text that reads back as exactly v. snprintf and strtod rather than
// to_chars/from_chars, which the web's standard library lacks for floating point; the game never
// changes the C locale, so the decimal point is '.'.
template <class T>
std::string shortest_text(T v) {
    char buf[40];
    // Tries one digit more each round until the text reads back unchanged. For 61.4 the texts are
    // 6e+01, 61 and 61.4, and the third one stops the loop. Seventeen digits are enough for any
    // finite double, so the loop needs no failure case. NaN never equals itself and would run
    // through all rounds; the callers sort it out before.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        // A float is read back with strtof, which rounds once. Going through strtod and then
        // narrowing would round twice and could land on a neighbouring float.
        const T back = std::is_same_v<T, float> ? static_cast<T>(std::strtof(buf, nullptr))
                                                : static_cast<T>(std::strtod(buf, nullptr));
        if (back == v) break;
    }
    return buf;
}

// Rounds a float to the shortest decimal that reads back as the same float, so that 0.1f is
// written as 0.1 and not as 0.10000000149011612.
double short_decimal(float f) {
    // Infinity and NaN have no shortest decimal and pass through as they are; write_float spells
    // them as words later.
    if (!std::isfinite(f)) return f;
    return std::strtod(shortest_text(f).c_str(), nullptr);
}

bool bare_key(std::string_view k) {
    if (k.empty()) return false;
    for (char c : k)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

void write_string(std::ostream& out, std::string_view s) {
    out << '"';
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out << "\\\""; break;
        case '\\': out << "\\\\"; break;
        case '\n': out << "\\n"; break;
        case '\t': out << "\\t"; break;
        case '\r': out << "\\r"; break;
        default:
            if (u < 0x20 || u == 0x7f) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04X", u);
                out << buf;
            } else {
                out << c;
            }
        }
    }
    out << '"';
}

void write_key(std::ostream& out, std::string_view k) {
    if (bare_key(k))
        out << k;
    else
        write_string(out, k);
}

// Shortest text that reads back as the same double (the packaged library writes 17 digits).
void write_float(std::ostream& out, double v) {
    if (std::isnan(v)) {
        out << "nan";
        return;
    }
    if (std::isinf(v)) {
        out << (v < 0 ? "-inf" : "inf");
        return;
    }
    const std::string text = shortest_text(v);
    out << text;
    // Without a point or an exponent the text would read back as a whole number and the value
    // would change its type. So 3 becomes 3.0, while 100 is already written as 1e+02 and stays so.
    if (text.find_first_of(".eE") == std::string_view::npos) out << ".0";
}

// Declared ahead because write_array and write_value call each other for nested lists and tables.
void write_value(std::ostream& out, const toml::node& n, int depth, bool one_line);

// Writes flat lists on one line and lists that hold lists or tables with one element a line. Once
// one_line is set it is handed down to everything inside, so no line break can appear below an
// inline table. A list with the single point 1, 2, 3 comes out as an opening bracket, an indented
// line [ 1.0, 2.0, 3.0 ], and a closing bracket.
void write_array(std::ostream& out, const toml::array& a, int depth, bool one_line) {
    bool nested = false;
    for (const toml::node& e : a) nested = nested || e.is_array() || e.is_table();
    if (a.empty()) {
        out << "[]";
        return;
    }
    if (!nested || one_line) {
        out << "[ ";
        for (size_t i = 0; i < a.size(); ++i) {
            if (i) out << ", ";
            write_value(out, *a.get(i), depth + 1, true);
        }
        out << " ]";
        return;
    }
    // Lists of points or records: one element a line.
    const std::string indent(static_cast<size_t>(2 * (depth + 1)), ' ');
    out << "[\n";
    for (const toml::node& e : a) {
        out << indent;
        write_value(out, e, depth + 1, false);
        // The comma after the last element is allowed in a TOML list, so the last one needs no
        // special case.
        out << ",\n";
    }
    out << std::string(static_cast<size_t>(2 * depth), ' ') << ']';
}

// Picks the form by the exact stored type. Since value_exact never converts, a whole 1 is not
// mistaken for true, and a decimal 1.0 reaches write_float and stays a decimal.
void write_value(std::ostream& out, const toml::node& n, int depth, bool one_line) {
    if (auto v = n.value_exact<bool>())
        out << (*v ? "true" : "false");
    else if (auto i = n.value_exact<int64_t>())
        out << *i;
    else if (auto d = n.value_exact<double>())
        write_float(out, *d);
    else if (const auto* s = n.as_string())
        write_string(out, s->get());
    else if (const auto* a = n.as_array())
        write_array(out, *a, depth, one_line);
    else if (const auto* t = n.as_table()) {
        out << '{';
        bool first = true;
        for (const auto& [key, val] : *t) {
            out << (first ? " " : ", ");
            first = false;
            write_key(out, key.str());
            out << " = ";
            write_value(out, val, depth, true);  // an inline table must stay on one line
        }
        out << (first ? "}" : " }");
    } else if (const auto* dt = n.as_date())
        out << dt->get();
    else if (const auto* tm = n.as_time())
        out << tm->get();
    else if (const auto* dtt = n.as_date_time())
        out << dtt->get();
}

// Writes one "key = value" line for each entry. With skip_tables set, tables are left out, which
// to_text uses for the top level, where they get headers of their own. Otherwise they are written
// inline.
void write_pairs(std::ostream& out, const toml::table& t, bool skip_tables) {
    for (const auto& [k, v] : t) {
        if (skip_tables && v.is_table()) continue;
        write_key(out, k.str());
        out << " = ";
        write_value(out, v, 0, false);
        out << '\n';
    }
}

// Index just past the string that starts at i (basic or literal, single- or multi-line); the end
// of the text when it never closes.
size_t skip_string(std::string_view t, size_t i) {
    // The caller guarantees that t[i] is a quote character.
    const char q = t[i];
    const bool triple = t.substr(i, 3) == std::string(3, q);
    // Only double-quoted strings know the backslash as an escape; in single quotes it is an
    // ordinary character and must not hide the closing quote.
    const bool escapes = q == '"';
    i += triple ? 3 : 1;
    while (i < t.size()) {
        const char c = t[i];
        if (escapes && c == '\\') {
            // Steps over the escaped character as well, so that \" does not end the string. This
            // may move i past the end of the text, which the loop condition catches and the last
            // return evens out.
            i += 2;
        } else if (c == q && (!triple || t.substr(i, 3) == std::string(3, q))) {
            return i + (triple ? 3 : 1);
        } else if (!triple && c == '\n') {
            return i;  // a single-line string ends at the line; the parser reports it
        } else {
            ++i;
        }
    }
    return t.size();
}

}  // namespace

// Scans the text once without building anything or recursing, so its own stack use does not grow
// with the nesting. In "[a.b]" followed by "c.d = [[1]]", the header gives depth 2, the value lies
// at 2 + 1 dot + 1 = 4, and the inner list at 5, so a max_depth of 4 refuses it.
bool config_file::depth_within(std::string_view t, int max_depth) {
    struct frame {
        char kind;
        int depth;
    };
    // The lists and inline tables open at the current place, innermost last. Each frame keeps its
    // own depth, so closing one returns to the level around it by a plain pop.
    std::vector<frame> frames;
    int header_depth = 0;  // of the current [table]
    int key_dots = 0;
    int value_depth = 0;  // of the value after the last '='
    bool in_key = true, line_start = true;
    auto base = [&] { return frames.empty() ? header_depth : frames.back().depth; };
    auto open = [&](char kind) {
        // Inside a list there is no '=', so an element lies one level below the list. Anywhere
        // else the bracket opens the value of the last '=', whose depth is already known.
        const int d = !frames.empty() && frames.back().kind == '[' ? frames.back().depth + 1 : value_depth;
        frames.push_back({kind, d});
        return d <= max_depth;
    };
    for (size_t i = 0; i < t.size();) {
        const char c = t[i];
        if (c == '#') {
            while (i < t.size() && t[i] != '\n') ++i;
            continue;
        }
        if (c == '\n') {
            // A line break starts a new key only outside brackets. Inside a list that spans lines
            // it means nothing, and a '[' at the start of such a line is an element, not a table
            // header.
            if (frames.empty()) {
                in_key = line_start = true;
                key_dots = 0;
            }
            ++i;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (frames.empty() && line_start && c == '[') {
            // A table header: every dotted part is one more level, a [[list]] one more again.
            int depth = 1;
            size_t j = i + 1;
            if (j < t.size() && t[j] == '[') ++depth, ++j;
            while (j < t.size() && t[j] != ']' && t[j] != '\n') {
                if (t[j] == '"' || t[j] == '\'') {
                    // A quoted part of a header may contain dots or closing brackets that are no
                    // structure, so it is skipped whole.
                    j = skip_string(t, j);
                    continue;
                }
                if (t[j] == '.') ++depth;
                if (static_cast<unsigned char>(t[j]) >= 0x80) return false;
                ++j;
            }
            if (depth > max_depth) return false;
            header_depth = depth;
            in_key = line_start = false;
            // Goes on at the closing bracket, which the main loop takes with no frame open. For
            // [[x]] that happens twice.
            i = j;
            continue;
        }
        line_start = false;
        if (static_cast<unsigned char>(c) >= 0x80) return false;
        if (c == '"' || c == '\'') {
            i = skip_string(t, i);
            continue;
        }
        ++i;
        if (c == ']' || c == '}') {
            // A closing bracket with nothing open is ignored here; judging the syntax is left to
            // the parser.
            if (!frames.empty()) frames.pop_back();
            in_key = false;
        } else if (in_key) {
            if (c == '.') {
                ++key_dots;
            } else if (c == '=') {
                in_key = false;
                // The key's dots each add a table between the surrounding one and the value.
                // Inside an inline table, base() is the depth of that table, not of the header.
                value_depth = base() + key_dots + 1;
                if (value_depth > max_depth) return false;
            }
        } else if (c == '[') {
            if (!open('[')) return false;
        } else if (c == '{') {
            if (!open('{')) return false;
            in_key = true;
            key_dots = 0;
        } else if (c == ',' && !frames.empty() && frames.back().kind == '{') {
            // After a comma in an inline table comes the next key, so dots count as levels again.
            // In a list the comma leads to another value, where a dot belongs to a number such as
            // 1.5.
            in_key = true;
            key_dots = 0;
        }
    }
    return true;
}

// The contents are emptied before the file is read, so values from an earlier load cannot survive
// a missing file. The callback fills data_ through parse, and its result tells whether the text
// was usable.
load_status config_file::load(const std::filesystem::path& file) {
    data_.clear();
    return load_or_keep_aside(file, [&](std::string_view text) { return parse(text); });
}

bool config_file::save(const std::filesystem::path& file) const { return atomic_write(file, to_text()); }

bool config_file::parse(std::string_view text) {
    // This has to come before toml::parse, because the parser recurses itself and would meet the
    // deep text first.
    if (!depth_within(text, MAX_DEPTH)) {
        data_.clear();
        return false;
    }
    try {
        data_ = toml::parse(text);
        return true;
    } catch (const toml::parse_error&) {
        data_.clear();
        return false;
    }
}

std::string config_file::to_text() const {
    // Plain values first (they must come before any section header), then one header per section;
    // tables inside a section are written inline.
    std::ostringstream out;
    // Skips the sections here, which follow below. A plain value written after a header would be
    // read back as part of that section.
    write_pairs(out, data_, true);
    // Tells whether any plain value was written, so that a blank line separates blocks but never
    // opens the text.
    bool first = out.tellp() == 0;
    for (const auto& [k, v] : data_) {
        const toml::table* section = v.as_table();
        if (!section) continue;
        if (!first) out << '\n';
        first = false;
        out << '[';
        write_key(out, k.str());
        out << "]\n";
        write_pairs(out, *section, false);
    }
    return out.str();
}

// Returns null alike for a missing section, a name that holds a plain value instead of a table,
// and a missing key. Looking up with [] does not create an entry in a toml::table.
const toml::node* config_file::find(std::string_view section, std::string_view key) const {
    const toml::table* s = data_[section].as_table();
    return s ? s->get(key) : nullptr;
}

// Returns the section, creating it when absent. If the name holds a plain value, that value is
// replaced by an empty table and lost.
toml::table& config_file::section_for_write(std::string_view section) {
    if (toml::table* s = data_[section].as_table()) return *s;
    auto [it, inserted] = data_.insert_or_assign(section, toml::table{});
    return *it->second.as_table();
}

bool config_file::has_section(std::string_view section) const { return data_[section].is_table(); }

bool config_file::has_key(std::string_view section, std::string_view key) const {
    return find(section, key) != nullptr;
}

// The names come in the table's sorted order, not in the order of the file, and plain top-level
// values are left out.
std::vector<std::string> config_file::sections() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : data_)
        if (v.is_table()) out.emplace_back(k.str());
    return out;
}

std::vector<std::string> config_file::keys(std::string_view section) const {
    std::vector<std::string> out;
    if (const toml::table* s = data_[section].as_table())
        for (const auto& [k, v] : *s) out.emplace_back(k.str());
    return out;
}

// Leaves the section in place even when its last key goes, so has_section stays true and to_text
// still writes the header.
void config_file::erase_key(std::string_view section, std::string_view key) {
    if (toml::table* s = data_[section].as_table()) s->erase(key);
}

bool config_file::get_bool(std::string_view section, std::string_view key, bool def) const {
    const toml::node* n = find(section, key);
    if (!n) return def;
    if (auto v = n->value_exact<bool>()) return *v;
    if (auto v = n->value_exact<int64_t>()) return *v != 0;
    return def;
}

int64_t config_file::get_int(std::string_view section, std::string_view key, int64_t def) const {
    const toml::node* n = find(section, key);
    if (!n) return def;
    // Truth values are handled here because as_whole refuses them; lists read through get_ints
    // therefore do not accept true or false.
    if (auto v = n->value_exact<bool>()) return *v ? 1 : 0;
    return as_whole(n).value_or(def);
}

double config_file::get_float(std::string_view section, std::string_view key, double def) const {
    const toml::node* n = find(section, key);
    if (!n) return def;
    if (auto v = n->value_exact<bool>()) return *v ? 1.0 : 0.0;
    return as_number(n).value_or(def);
}

std::string config_file::get_text(std::string_view section, std::string_view key, std::string_view def) const {
    const toml::node* n = find(section, key);
    if (n)
        if (auto v = n->value_exact<std::string>()) return *v;
    return std::string(def);
}

std::vector<double> config_file::get_numbers(std::string_view section, std::string_view key,
                                             std::vector<double> def) const {
    const toml::node* n = find(section, key);
    const toml::array* a = n ? n->as_array() : nullptr;
    if (!a) return def;
    std::vector<double> out;
    out.reserve(a->size());
    for (const toml::node& e : *a) {
        auto v = as_number(&e);
        // One unusable element discards the whole list, so the caller never gets a shortened one.
        // An empty list is valid and gives an empty result, not the default.
        if (!v) return def;
        out.push_back(*v);
    }
    return out;
}

std::vector<int64_t> config_file::get_ints(std::string_view section, std::string_view key,
                                           std::vector<int64_t> def) const {
    const toml::node* n = find(section, key);
    const toml::array* a = n ? n->as_array() : nullptr;
    if (!a) return def;
    std::vector<int64_t> out;
    out.reserve(a->size());
    for (const toml::node& e : *a) {
        auto v = as_whole(&e);
        if (!v) return def;
        out.push_back(*v);
    }
    return out;
}

std::vector<glm::vec3> config_file::get_points(std::string_view section, std::string_view key,
                                               std::vector<glm::vec3> def) const {
    const toml::node* n = find(section, key);
    const toml::array* a = n ? n->as_array() : nullptr;
    if (!a) return def;
    std::vector<glm::vec3> out;
    out.reserve(a->size());
    for (const toml::node& e : *a) {
        const toml::array* p = e.as_array();
        // The size is checked first, so the three lookups below always find an element.
        if (!p || p->size() != 3) return def;
        auto x = as_number(p->get(0)), y = as_number(p->get(1)), z = as_number(p->get(2));
        if (!x || !y || !z) return def;
        out.emplace_back(static_cast<float>(*x), static_cast<float>(*y), static_cast<float>(*z));
    }
    return out;
}

void config_file::set_bool(std::string_view section, std::string_view key, bool value) {
    section_for_write(section).insert_or_assign(key, value);
}

void config_file::set_int(std::string_view section, std::string_view key, int64_t value) {
    section_for_write(section).insert_or_assign(key, value);
}

// The value is stored as a double even when it is whole, so setting 3.0 writes 3.0 and not 3.
void config_file::set_float(std::string_view section, std::string_view key, double value) {
    section_for_write(section).insert_or_assign(key, value);
}

void config_file::set_text(std::string_view section, std::string_view key, std::string_view value) {
    section_for_write(section).insert_or_assign(key, std::string(value));
}

void config_file::set_numbers(std::string_view section, std::string_view key, std::span<const double> values) {
    toml::array a;
    a.reserve(values.size());
    for (double v : values) a.push_back(v);
    section_for_write(section).insert_or_assign(key, std::move(a));
}

void config_file::set_ints(std::string_view section, std::string_view key, std::span<const int64_t> values) {
    toml::array a;
    a.reserve(values.size());
    for (int64_t v : values) a.push_back(v);
    section_for_write(section).insert_or_assign(key, std::move(a));
}

void config_file::set_points(std::string_view section, std::string_view key, std::span<const glm::vec3> values) {
    toml::array a;
    a.reserve(values.size());
    for (const glm::vec3& p : values)
        a.push_back(toml::array{short_decimal(p.x), short_decimal(p.y), short_decimal(p.z)});
    section_for_write(section).insert_or_assign(key, std::move(a));
}

}  // namespace engine
