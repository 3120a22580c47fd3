// Fills a text's placeholders in order: each "%s" or "%d" takes the next value, "%%" prints one
// per cent sign. Made for translated templates, so a translation can never be read as a format.
//   std::string t = vorlage::fuellen(tr("Kapitel %d · %s"), {"2", name});
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace spiel::vorlage {

inline std::string fuellen(std::string_view text, std::initializer_list<std::string_view> werte) {
    std::string aus;
    aus.reserve(text.size() + 16);
    auto wert = werte.begin();
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '%' || i + 1 >= text.size()) {
            aus += c;
            continue;
        }
        const char n = text[i + 1];
        if (n == '%') {
            aus += '%';
            ++i;
        } else if ((n == 's' || n == 'd') && wert != werte.end()) {
            aus += *wert++;
            ++i;
        } else {
            aus += c;
        }
    }
    return aus;
}

}  // namespace spiel::vorlage
