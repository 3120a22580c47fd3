/*
 * Converts between UTF-8 bytes and code points, and maps letter case on code points. decode
 * replaces malformed input with U+FFFD instead of failing, and the string versions of length,
 * to_upper and to_lower all go through it. Changing case therefore also writes those replacements
 * into the result.
 */
#include "engine/core/utf8.hpp"

namespace engine::utf8 {

std::u32string decode(std::string_view s) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            // A stray continuation byte (0x80 to 0xBF) or a lead byte from 0xF8 up.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        int good = 0;  // continuation bytes that are there
        for (int k = 1; k <= extra; ++k) {
            if (i + size_t(k) >= s.size()) break;
            unsigned char d = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((d & 0xC0) != 0x80) break;
            // Each continuation byte adds six bits: C3 A4 gives 3, then 3 << 6 | 0x24 = 0xE4.
            cp = (cp << 6) | (d & 0x3F);
            ++good;
        }
        if (good < extra) {
            // A cut-off sequence is one replacement character, not one per byte.
            out.push_back(0xFFFD);
            // Skips the lead and the continuation bytes found, but not the byte that broke the
            // sequence: E2 82 41 gives U+FFFD and then 'A'.
            i += size_t(good) + 1;
            continue;
        }
        bool ok = true;
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        static constexpr char32_t MIN_FOR[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < MIN_FOR[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped here, so the continuation bytes are then replaced one
            // by one: C0 80 gives two U+FFFD.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) append(out, c);
    return out;
}

size_t length(std::string_view s) { return decode(s).size(); }

char32_t to_upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // 0xF7 is the division sign, and ß (0xDF) lies below the range, so both stay unchanged.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    // Subtracting 32 would give 0xDF, which is ß; the capital of ÿ lies outside Latin-1.
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Pairs sit next to each other, but which half is lower case changes within the block:
        // 0x101 goes to 0x100, while 0x13A goes to 0x139. The code points excluded above have no
        // such neighbour.
        bool odd_is_lower = (c < 0x138) || (c > 0x148 && c < 0x179);
        if (odd_is_lower ? (c & 1) : !(c & 1)) return c - 1;
    }
    return c;
}

char32_t to_lower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Same parity rule as in to_upper, with the step going up: 0x139 becomes 0x13A.
        bool odd_is_lower = (c < 0x138) || (c > 0x148 && c < 0x179);
        if (odd_is_lower ? !(c & 1) : (c & 1)) return c + 1;
    }
    return c;
}

std::string to_upper(std::string_view s) {
    std::u32string cps = decode(s);
    for (auto& c : cps) c = to_upper(c);
    return encode(cps);
}

std::string to_lower(std::string_view s) {
    std::u32string cps = decode(s);
    for (auto& c : cps) c = to_lower(c);
    return encode(cps);
}

}  // namespace engine::utf8
