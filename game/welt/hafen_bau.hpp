// The harbour corner: sheds and container stacks on its 15 blocks, the quay walls with their
// invisible barriers, bollards, 24 floodlights, the moored ship and the water beyond the quay.
// Placement is plain data from the main stream; the drawing hands batches to the block batcher.
//   hafen_bau::block_bauen(plan, z, haeuser, container, wand);   // sheds, stacks, their boxes
//   auto orte = hafen_bau::flut_orte();                           // 24 points, east quay first
#pragma once
#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/pcg32.hpp"
#include "game/welt/block_stapel.hpp"
#include "game/welt/haeuser_bau.hpp"
#include "game/welt/stadtplan.hpp"
#include "game/welt/wand_strom.hpp"

namespace engine {
class node_3d;
class shader_material;
}  // namespace engine

namespace spiel {

class material_liste;

struct container_platz {
    float gier = 0.f;
    glm::vec3 mitte{0.f};
};
using container_listen_t = std::array<std::vector<container_platz>, 5>;

struct hafen_bau {
    static constexpr glm::vec3 CONTAINER{6.06f, 2.59f, 2.44f};  // a 20-foot freight box
    static constexpr std::array<glm::vec3, 5> CONTAINER_FARBEN = {{{0.55f, 0.12f, 0.08f},
                                                                   {0.12f, 0.25f, 0.45f},
                                                                   {0.2f, 0.38f, 0.22f},
                                                                   {0.62f, 0.45f, 0.12f},
                                                                   {0.35f, 0.35f, 0.36f}}};
    static constexpr std::array<glm::vec3, 3> SCHUPPEN_FARBEN = {
        {{0.45f, 0.47f, 0.48f}, {0.5f, 0.36f, 0.25f}, {0.32f, 0.4f, 0.45f}}};
    static constexpr int HOECHSTENS = 4;  // containers in one stack
    // The barriers run on to the ground's edge, past the outer streets, so nobody walks on water.
    static constexpr float SPERRE_ENDE = 520.f;

    // Sheds (house records of kind 2) and the container yard of one harbour block.
    static void block_bauen(const block_plan& b, engine::pcg32& z, std::vector<haus>& haeuser,
                            container_listen_t& container, wand_strom& wand);
    static std::vector<glm::vec3> flut_orte();

    // Containers by colour, block by block.
    static void container_zeichnen(const container_listen_t& container, std::vector<block_stapel>& stapel);
    // Bollards and floodlights as batches; the two floodlight shaders join the list.
    static void kai_stapel(const std::vector<glm::vec3>& flut, material_liste& liste,
                           std::vector<block_stapel>& stapel);
    // The quay walls with their barrier bodies and the ship: single objects.
    static std::unique_ptr<engine::node_3d> kai_knoten();
    // The two water planes beyond the quays; the water shader joins the list.
    static std::unique_ptr<engine::node_3d> wasser(material_liste& liste);
};

}  // namespace spiel
