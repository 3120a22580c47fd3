// The city's shared, ordered list of shader materials, so the day clock, the weather and the
// graphics level set a few uniforms on all of them at once. Held by shared pointer: whoever
// keeps it sees materials added later.
//   auto liste = std::make_shared<material_liste>();
//   liste->hinzufuegen(boden_stoff);
//   liste->setzen("nacht", 0.8f);      // a shader without `nacht` ignores it
//   liste->setzen("einfach", true);
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/shader_material.hpp"

namespace spiel {

class material_liste {
public:
    // The uniforms every member receives.
    static constexpr const char* NACHT = "nacht";      // night share 0..1, from the day clock
    static constexpr const char* REGEN = "regen";      // wetness 0..1, from the weather
    static constexpr const char* BLITZ = "blitz";      // 1 during a lightning flash
    static constexpr const char* EINFACH = "einfach";  // the simple look of the lowest level

    void hinzufuegen(std::shared_ptr<engine::shader_material> m);
    // Sets the uniform on every member that declares it; answers how many took it.
    size_t setzen(const std::string& uniform, const engine::uniform_value& wert);

    size_t size() const { return liste_.size(); }
    const std::shared_ptr<engine::shader_material>& operator[](size_t i) const { return liste_[i]; }
    auto begin() const { return liste_.begin(); }
    auto end() const { return liste_.end(); }

private:
    std::vector<std::shared_ptr<engine::shader_material>> liste_;
};

}  // namespace spiel
