/*
 * Checks UTF-8 decoding, encoding and case mapping on umlauts, symbols, emoji and malformed input.
 */
#include <gtest/gtest.h>

#include "engine/core/utf8.hpp"

namespace u = engine::utf8;

TEST(utf8, decodes_and_counts_code_points) {
    EXPECT_EQ(u::length("ä·ö"), 3u);
    // The emoji takes four bytes but counts as one code point, plus a space and two letters.
    EXPECT_EQ(u::length("👊 ok"), 4u);
    EXPECT_EQ(u::decode("⏩")[0], char32_t(0x23E9));
    EXPECT_EQ(u::encode(u::decode("„Straße“ 🛡")), "„Straße“ 🛡");
}

TEST(utf8, malformed_bytes_become_replacement_characters) {
    struct row {
        std::string in;
        // Expected code points after decoding. A truncated sequence collapses into one
        // replacement, while the overlong and surrogate forms give one per byte, so "a\xE2\x82" is
        // 2 and "\xED\xA0\x80" is 3.
        size_t len;
    };
    const row rows[] = {
        {"\xC3", 1},          // truncated two-byte form
        {"a\xE2\x82", 2},     // truncated three-byte form after a letter
        {"\xC0\xAF", 2},      // overlong slash
        {"\xED\xA0\x80", 3},  // surrogate
        {"\xFF"
         "b",
         2},
    };
    for (auto& r : rows) {
        auto cps = u::decode(r.in);
        EXPECT_EQ(cps.size(), r.len) << r.in;
        EXPECT_NE(cps.find(char32_t(0xFFFD)), std::u32string::npos);
    }
}

TEST(utf8, german_case_mapping) {
    EXPECT_EQ(u::to_upper("Schläger"), "SCHLÄGER");
    EXPECT_EQ(u::to_upper("öl über äste"), "ÖL ÜBER ÄSTE");
    EXPECT_EQ(u::to_lower("ÄRGER ÜBER ÖL"), "ärger über öl");
    EXPECT_EQ(u::to_upper("straße"), "STRAßE");  // no single capital letter for ß
    EXPECT_EQ(u::to_upper("✓ 3 · x"), "✓ 3 · X");
}
