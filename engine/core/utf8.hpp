// UTF-8 helpers for shown texts: decoding to code points, code-point length, German case mapping.
//   auto cps = engine::utf8::decode("Schläger");      // U+0053 ... U+00E4 ...
//   engine::utf8::length("ä·ö") == 3;
//   engine::utf8::to_upper("Schläger") == "SCHLÄGER";
#pragma once
#include <string>
#include <string_view>

namespace engine::utf8 {

// Malformed bytes decode as U+FFFD each, so a broken text still shows and measures.
std::u32string decode(std::string_view s);
std::string encode(std::u32string_view s);
void append(std::string& out, char32_t cp);
size_t length(std::string_view s);
// Latin-1 letters and the common Latin Extended-A pairs; ß stays ß (no single upper case letter).
char32_t to_upper(char32_t c);
char32_t to_lower(char32_t c);
std::string to_upper(std::string_view s);
std::string to_lower(std::string_view s);

}  // namespace engine::utf8
