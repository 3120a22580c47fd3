// The world root `Stadt`: on entering the scene it builds the whole night city in one pass from
// its fixed seed, then creates the world services as its children in their fixed order. Every
// frame it streams the block collision around the heroine. The city is made as plain data first
// (plan, instance lists, collision records) and then handed to the tree as nodes, so it builds
// the same without a window.
//   welt_fabriken f;  f["wetter"] = [] { return std::make_unique<wetter>(); };
//   umgebung->add_child(std::make_unique<stadt>(f));      // builds here
//   stadt->einfach_setzen(true);                          // the lowest graphics level
//   for (auto& m : *stadt->shader_materialien) ...        // shared, ordered, only grows
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/scene3d/node_3d.hpp"
#include "game/schale/grafik_ziel.hpp"
#include "game/welt/block_stapel.hpp"
#include "game/welt/haeuser_bau.hpp"
#include "game/welt/hafen_bau.hpp"
#include "game/welt/hof_bau.hpp"
#include "game/welt/laternen.hpp"
#include "game/welt/material_liste.hpp"
#include "game/welt/park_plan.hpp"
#include "game/welt/raster.hpp"
#include "game/welt/strassen_moebel.hpp"
#include "game/welt/wand_strom.hpp"
#include "game/welt/welt_dienste.hpp"
#include "game/welt/zufall_stroeme.hpp"

namespace engine {
class omni_light;
class static_body;
class standard_material;
}  // namespace engine

namespace spiel {

class stadt : public engine::node_3d, public grafik_ziel {
public:
    static constexpr double WAND_TAKT = 0.25;  // seconds between streaming passes

    explicit stadt(welt_fabriken fabriken = {});

    zufall_stroeme stroeme;  // `zufall` is the main stream
    std::shared_ptr<material_liste> shader_materialien = std::make_shared<material_liste>();
    wand_strom wand_bloecke;
    std::map<block_index, engine::ref<engine::static_body>> wand_koerper;
    double wand_takt = 0.0;
    // Every house and harbour shed, in the order of creation.
    std::vector<haus> haeuser;
    // Container placements by colour, and the floodlights' foot points on the quays.
    container_listen_t container_listen;
    std::vector<glm::vec3> flut_orte;
    // Lamp foot points: while blocks are built all of them, after the lamp step only the lit ones.
    std::vector<glm::vec3> lampen, lampen_kaputt, lampen_flacker;
    // Heads of lit lamps (the day clock sets their energy) and of flickering ones (a copy).
    std::shared_ptr<engine::standard_material> lampen_mat, flacker_mat;
    // The prop batches as data; the builders fill it, the build hands it to the tree.
    std::vector<block_stapel> stapel;
    // Street furniture as placed (its boxes are in `wand_bloecke` too).
    std::vector<moebel_stueck> moebel;
    // The courtyards' fire lights (back yard, then ring) and the ring's spectators.
    std::vector<engine::ref<engine::omni_light>> feuer;
    std::vector<zuschauer_platz> zuschauer;
    // The parked cars and wrecks as planned; a car becomes a node only through `auto_fabrik`.
    std::vector<park_auto> geparkt;
    std::vector<wrack_ort> wracks;

    // Makes a parked car; set before the city enters the tree (the car class lives above the
    // world). Without it the plan stands alone and no car is made.
    std::function<std::unique_ptr<engine::node_3d>(const park_auto&)> auto_fabrik;
    // Which optional model files the build sees; tests narrow them.
    park_plan::modell_pruefer hat_auto = park_plan::modell_da;
    hof_bau::figur_pruefer hat_figur = hof_bau::figur_da;

    // Sets `einfach` on every member of the material list.
    void einfach_setzen(bool an) override;

    // Digest of everything the build made (plan, streams, ground, batches, collision records,
    // material list); the same on every run and platform.
    const std::string& pruefsumme() const { return pruefsumme_; }
    // The services made, in the order they were made.
    const std::vector<engine::ref<engine::node>>& dienste() const { return dienste_; }

    // What runs every frame, in this order; an entry without a step is skipped.
    struct takt_schritt {
        const char* name;
        void (stadt::*schritt)(double dt);
    };
    static const std::vector<takt_schritt>& takt();

protected:
    void enter_tree() override;
    void process(double dt) override;

private:
    void bauen();
    void dienst_machen(const welt_dienst& d);
    void wand_schritt(double dt);
    void flacker_schritt(double dt);
    void feuer_schritt(double dt);
    void strassen_deko();
    void hoefe_einrichten();
    void autos_parken();
    void wracks_abstellen();
    void laternen_zeichnen();
    void haeuser_zeichnen();
    void wassertanks_setzen();
    void hologramme_setzen();
    void wand_durchgang();
    std::string pruefsumme_berechnen() const;

    welt_fabriken fabriken_;
    std::vector<engine::ref<engine::node>> dienste_;
    std::shared_ptr<engine::shader_material> boden_stoff_;
    std::string pruefsumme_;
    bool gebaut_ = false;
    std::vector<size_t> neu_, weg_;
};

}  // namespace spiel
