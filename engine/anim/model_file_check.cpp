/*
 * Walks the record tree of a binary FBX file without unpacking anything and returns a reason as
 * soon as a length, offset or count does not fit. The path version limits the file size, reads the
 * whole file and hands its bytes to the walk, which keeps its open records on an explicit stack
 * rather than recursing. For each record it reads the properties one after another, and they share
 * one running total of unpacked array bytes. An empty result means no objection was found.
 */
#include "engine/anim/model_file_check.hpp"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace engine {
namespace {

// The length is given because the text ends in a zero byte, which a view built from the literal
// alone would drop.
constexpr std::string_view FBX_MAGIC{"Kaydara FBX Binary  \0", 21};
constexpr size_t FBX_HEADER = 27;  // magic, 0x1a 0x00, version

// Reads little-endian values; false past the end.
struct reader {
    std::string_view b;
    template <class T>
    bool get(size_t at, T& out) const {
        // The first test keeps the subtraction from wrapping when `at` is already past the end.
        if (at > b.size() || b.size() - at < sizeof(T)) return false;
        std::memcpy(&out, b.data() + at, sizeof(T));
        return true;
    }
};

// Size of one property at `at` (type code included), or nothing when it does not fit or is absurd.
std::optional<std::string> property(const reader& r, size_t& at, size_t end, uint64_t& array_total) {
    if (at >= end) return "property list runs past its record";
    const char type = r.b[at++];
    auto skip = [&](uint64_t n) -> std::optional<std::string> {
        if (n > end - at) return "property runs past its record";
        at += static_cast<size_t>(n);
        return std::nullopt;
    };
    switch (type) {
    case 'C': return skip(1);
    case 'Y': return skip(2);
    case 'I':
    case 'F': return skip(4);
    case 'D':
    case 'L': return skip(8);
    case 'S':
    case 'R': {
        uint32_t len = 0;
        if (!r.get(at, len)) return "truncated property";
        at += 4;
        return skip(len);
    }
    case 'f':
    case 'i':
    case 'd':
    case 'l':
    case 'b': {
        uint32_t count = 0, encoding = 0, stored = 0;
        if (!r.get(at, count) || !r.get(at + 4, encoding) || !r.get(at + 8, stored)) return "truncated array";
        at += 12;
        const uint64_t elem = (type == 'd' || type == 'l') ? 8 : (type == 'b' ? 1 : 4);
        // A 32-bit count times at most 8 fits in 64 bits, so this product cannot wrap before it is
        // compared.
        const uint64_t bytes = uint64_t{count} * elem;
        if (bytes > model_file_check::MAX_ARRAY_BYTES) return "array of " + std::to_string(count) + " elements";
        if (encoding == 0 && stored != bytes) return "array length does not match its data";
        // Deflate shrinks by at most about a thousand to one.
        if (encoding == 1 && bytes > uint64_t{stored} * 1032 + 64) return "array claims more than its data can hold";
        if (encoding > 1) return "unknown array encoding";
        array_total += bytes;
        // The total runs across the whole file: arrays of 60 MB pass one by one, but the fifth
        // brings it to 300 MB and is refused.
        if (array_total > model_file_check::MAX_TOTAL_ARRAY_BYTES) return "arrays too large in total";
        return skip(stored);
    }
    default: return std::string("unknown property type");
    }
}

}  // namespace

std::optional<std::string> model_file_check::fbx_problem(std::string_view bytes) {
    if (bytes.size() < FBX_MAGIC.size() || bytes.substr(0, FBX_MAGIC.size()) != FBX_MAGIC) return std::nullopt;
    const reader r{bytes};
    uint32_t version = 0;
    if (!r.get(23, version)) return "truncated FBX header";
    const bool wide = version >= 7500;
    // Three fields of 8 or 4 bytes plus one byte of name length: 25 or 13.
    const size_t head = wide ? 25 : 13;
    uint64_t array_total = 0;
    std::vector<uint64_t> ends;  // end offsets of the records whose children are being read
    size_t at = FBX_HEADER;
    for (;;) {
        // Nested records may end at the same offset, so each round pops one level before another
        // header is read.
        if (!ends.empty() && at == ends.back()) {  // children ended without a null record
            ends.pop_back();
            continue;
        }
        uint64_t end = 0, props = 0, prop_len = 0;
        uint8_t name_len = 0;
        if (wide) {
            if (!r.get(at, end) || !r.get(at + 8, props) || !r.get(at + 16, prop_len)) return "truncated record";
        } else {
            uint32_t e = 0, n = 0, l = 0;
            if (!r.get(at, e) || !r.get(at + 4, n) || !r.get(at + 8, l)) return "truncated record";
            end = e, props = n, prop_len = l;
        }
        if (!r.get(at + head - 1, name_len)) return "truncated record";
        if (end == 0) {  // a null record closes a list of children, or the file's top level
            if (ends.empty()) return std::nullopt;
            at = static_cast<size_t>(ends.back());
            ends.pop_back();
            continue;
        }
        const uint64_t limit = ends.empty() ? bytes.size() : ends.back();
        const uint64_t props_at = uint64_t{at} + head + name_len;
        // An end beyond `at` makes every round move forward, and `props_at > end` is tested first
        // so that the subtraction after it cannot wrap.
        if (end <= at || end > limit || props_at > end || prop_len > end - props_at)
            return "record does not fit the file";
        // Each property takes at least its type byte, which bounds the loop below by the bytes
        // present.
        if (props > prop_len) return "more properties than bytes";
        size_t p = static_cast<size_t>(props_at);
        const size_t props_end = static_cast<size_t>(props_at + prop_len);
        for (uint64_t i = 0; i < props; ++i)
            if (auto why = property(r, p, props_end, array_total)) return why;
        if (p != props_end) return "property list length does not match";
        // Whatever lies between the properties and the record's end is read as child records.
        if (p < end) {
            if (ends.size() >= MAX_NESTING) return "records nested too deep";
            ends.push_back(end);
            at = p;
        } else {
            at = static_cast<size_t>(end);
        }
    }
}

std::optional<std::string> model_file_check::problem(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return "cannot be read";
    // Checked before the buffer below is allocated at the stated size.
    if (size > MAX_FILE_BYTES) return "file of " + std::to_string(size >> 20) + " MB is far too large for a model";
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return "cannot be read";
    return fbx_problem(bytes);
}

}  // namespace engine
