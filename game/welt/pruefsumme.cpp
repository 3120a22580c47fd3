/*
 * Breaks every value into single bytes, lowest first, so the digest does not depend on the
 * machine's byte order.
 */
#include "game/welt/pruefsumme.hpp"

#include <cmath>
#include <cstdio>

namespace spiel {

void pruefsumme::zahl(uint64_t v) {
    for (int i = 0; i < 8; ++i) byte(static_cast<uint8_t>(v >> (8 * i)));
}

void pruefsumme::laenge(float v) { zahl(static_cast<uint64_t>(std::llround(double(v) * 1024.0))); }

void pruefsumme::punkt(const glm::vec3& p) {
    laenge(p.x);
    laenge(p.y);
    laenge(p.z);
}

void pruefsumme::vier(const glm::vec4& v) {
    punkt(glm::vec3(v));
    laenge(v.w);
}

// The length goes in first, so "ab" then "c" differs from "a" then "bc".
void pruefsumme::text(std::string_view s) {
    zahl(s.size());
    for (char c : s) byte(static_cast<uint8_t>(c));
}

std::string pruefsumme::hex() const {
    char b[17];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(h_));
    return b;
}

}  // namespace spiel
