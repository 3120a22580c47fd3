// `Leben`, the street's standing life: the oil barrels on the pavements (burning while she is
// near, the nearest few casting real firelight), the rough sleepers' camps beside some of
// them, and the people standing round barrels and at group spots. Barrels, camps and spots
// are fixed by the seeded stream; the people are made only while she is near, capped by the
// graphics level, and go once she is well away.
//   stadt->add_child(std::make_unique<leben>());   // as the world service "Leben"
//   leben->stufe_setzen(1);                         // cap 22, reach 60 m
#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/pcg32.hpp"
#include "engine/core/ref.hpp"
#include "engine/scene3d/node_3d.hpp"
#include "game/schale/grafik_ziel.hpp"
#include "game/welt/leben_plan.hpp"
#include "game/welt/passant_modelle.hpp"

namespace engine {
class omni_light;
class particles_3d;
class animation_library;
}  // namespace engine

namespace spiel {

class leben : public engine::node_3d, public grafik_ziel {
public:
    static constexpr std::array<const char*, 15> EXTRA_ARTEN = {
        "rauchen", "simsen", "telefonieren",   "streiten", "gitarre",  "betrunken", "klatschen", "umsehen",
        "nervoes", "zeigen", "kopfschuetteln", "jubeln",   "schreien", "winken",    "anlehnen"};
    static constexpr std::array<const char*, 6> FASS_ARTEN = {"ruhig", "rauchen", "betrunken",
                                                              "ruhig", "nervoes", "telefonieren"};
    static constexpr std::array<const char*, 14> GRUPPEN_ARTEN = {
        "reden",     "plaudern", "rauchen",        "streiten", "telefonieren", "simsen",   "gitarre",
        "klatschen", "zeigen",   "kopfschuetteln", "ruhig",    "jubeln",       "schreien", "winken"};
    static constexpr double TAKT = 0.5;

    struct fass {
        glm::vec3 pos{0.f};
        engine::ref<engine::node_3d> knoten;
        std::array<engine::ref<engine::particles_3d>, 3> flammen;  // flames, sparks, smoke
        std::vector<engine::ref<engine::node_3d>> leute;
        int anzahl = 1;
        bool an = false;
    };
    struct gruppe {
        glm::vec3 pos{0.f};
        std::vector<engine::ref<engine::node_3d>> leute;
        int anzahl = 2;
    };

    leben();

    engine::pcg32 zufall{leben_plan::SAAT};
    std::vector<fass> faesser;
    std::vector<gruppe> gruppen;
    std::vector<engine::ref<engine::omni_light>> lichter;
    int max_leute = 22;
    float nah = 55.f;
    double takt = 0.0;
    // Whether people can be made at all (passer-by models or the people library exist).
    bool mit_leuten = false;

    void stufe_setzen(int stufe) override;
    // People now standing at barrels and group spots together.
    int leute_zahl() const;
    // The half-second pass from her position: fires, people, lights.
    void durchgang(const glm::vec3& p);

protected:
    void enter_tree() override;
    void process(double dt) override;

private:
    void start();
    void fass_bauen(const fass_platz& f);
    void lager_bauen(engine::node_3d& halter, const glm::vec3& p);
    void ring_machen(std::vector<engine::ref<engine::node_3d>>& leute, const glm::vec3& mitte, int anzahl, float radius,
                     float streuung, bool am_fass);
    engine::node_3d* person_machen(const glm::vec3& ort, const glm::vec3& mitte, const std::string& art);
    std::string art_waehlen(bool am_fass);

    bool gestartet_ = false;
    passant_modelle modelle_;
    std::shared_ptr<engine::animation_library> idle_basis_;
    std::map<std::string, std::shared_ptr<engine::animation_library>> steh_basis_, idle_cache_;
};

}  // namespace spiel
