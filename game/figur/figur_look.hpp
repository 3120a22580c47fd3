// What every character passes through: refined materials for skin, hair, eyes and cloth, the
// wet look that the rain drives, the soft contact shadow, and the clip loaders that re-aim
// model-file clips at a figure's own bones. Class-level operations only; never instantiated.
//   spiel::figur_look::veredeln(figur);                       // materials, shadow
//   auto* ap = spiel::figur_look::bewegungen_laden(figur, {"hit", "run"});
//   auto lib = spiel::figur_look::bibliothek("figuren/rolle.fbx");   // none when missing
//   ap->add_library("rolle", spiel::figur_look::im_stand(spiel::figur_look::anpassen(figur, lib)));
//   spiel::figur_look::nass_setzen(0.8f);                      // the weather, on a change > 0.05
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class node;
class mesh;
class standard_material;
class animation_library;
class animation_player;
}  // namespace engine

namespace spiel {

class figur_look {
public:
    figur_look() = delete;

    static constexpr float HAUT_STREUUNG = 0.3f;
    static constexpr float HAUT_RAUHEIT = 0.52f;
    static constexpr float HAAR_RAUHEIT = 0.42f;
    static constexpr float STOFF_RAUHEIT = 0.92f;

    // One material registered for the wet look, with the values it had when dry.
    struct nass_eintrag {
        std::weak_ptr<engine::standard_material> material;
        float rauheit = 1.f;
        glm::vec4 farbe{1.f};
    };

    // Gives every standard material below the figure its own refined copy (skin as cloth when
    // `haut` is false), fixes the culling boxes and adds the contact shadow.
    static void veredeln(engine::node* figur, bool haut = true);

    // Registers a material for the wet look; a second registration of the same one does nothing.
    // A copy of a registered `vorlage` takes the original's dry values as its own, since the
    // copy may have been made while it rains.
    static void nass_merken(const std::shared_ptr<engine::standard_material>& m,
                            const engine::standard_material* vorlage = nullptr);
    // Wetness 0..1 for every registered material still alive; gone ones leave the list.
    static void nass_setzen(float w);
    static const std::vector<nass_eintrag>& nass_liste();
    static float nass_wert();

    // A soft round shadow child "Kontaktschatten" under a 3D figure, added once.
    static void kontaktschatten(engine::node* figur, float groesse = 1.0f);
    // The quad all contact shadows share (made on first use).
    static std::shared_ptr<engine::mesh> schatten_mesh();

    // The figure's animation player with the shared idle clip as library "idle" and one library
    // per name in `dateien` (files "figuren/<name>.fbx"), all re-aimed; missing files are left out.
    static engine::animation_player* bewegungen_laden(engine::node* figur, const std::vector<std::string>& dateien);
    // A new library aimed at the figure's skeleton and bone prefix; without a skeleton the
    // library itself comes back.
    static std::shared_ptr<engine::animation_library> anpassen(engine::node* figur,
                                                               const std::shared_ptr<engine::animation_library>& lib);
    // The figure's own copy of clips it must not change (shared ones): re-aimed, or copied as they are.
    static std::shared_ptr<engine::animation_library> angepasst(engine::node* figur,
                                                                const engine::animation_library& lib);
    // The clips of a model file (an asset name such as "figuren/run.fbx", or a file path);
    // none when the file is missing or holds no scene.
    static std::shared_ptr<engine::animation_library> bibliothek(const std::string& pfad);
    // The same clips, shared and read only (no copy): for callers that copy them anyway.
    static std::shared_ptr<const engine::animation_library> geteilt(const std::string& pfad);
    // A copy whose hips stay on the spot (x and z of the first key); none for none.
    static std::shared_ptr<engine::animation_library> im_stand(const std::shared_ptr<engine::animation_library>& lib);
};

}  // namespace spiel
