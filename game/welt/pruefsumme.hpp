// A 64-bit FNV-1a digest over what a build made, to see that two runs (or the desktop and the
// browser) made the same. Lengths are rounded to 1/1024 m first, so the last bit of a sine in
// one maths library does not show as a different city.
//   pruefsumme p;
//   p.zahl(42);  p.laenge(3.2f);  p.text("Poller_1_2");
//   std::string s = p.hex();      // "9f3c..." (16 digits)
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace spiel {

class pruefsumme {
public:
    void zahl(uint64_t v);
    void laenge(float v);
    void punkt(const glm::vec3& p);
    void vier(const glm::vec4& v);
    void text(std::string_view s);

    uint64_t wert() const { return h_; }
    std::string hex() const;

private:
    void byte(uint8_t b) { h_ = (h_ ^ b) * 1099511628211ull; }
    uint64_t h_ = 1469598103934665603ull;
};

}  // namespace spiel
