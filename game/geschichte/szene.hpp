// The dialogue scene player "Szene": plays one short scene in the running world. Letterbox bars
// slide in, the HUD layers below 19 hide, the heroine and the enemies freeze, a camera frames
// her and the one she speaks to, and the lines follow as subtitles; a press moves on, the skip
// button ends the scene. Afterwards everything is put back and the player frees itself; freed
// early (a restart), it puts everything back the same way.
//   auto* sz = root->make_child<spiel::szene>();
//   sz->spielen(heldin, boss, kapitel_tabellen::szene(2, "start"));
//   while (ref.get() && !sz->fertig()) co_await engine::next_frame();
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/node.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/task.hpp"
#include "game/kampf/kapitel_tabellen.hpp"

namespace engine {
class camera_3d;
class canvas_layer;
class color_rect;
class label;
class node_3d;
}  // namespace engine

namespace spiel {

class spieler;

class szene : public engine::node {
public:
    static constexpr int EBENE = 19;
    static constexpr float FOV = 50.f;
    static constexpr float BALKEN = 0.12f;  // bar height as a share of the screen height
    static constexpr float BALKEN_REIN = 0.6f, BALKEN_RAUS = 0.4f;
    static constexpr float DRIFT = 0.8f, DRIFT_ZEIT = 12.f;
    static constexpr const char* SKIP_TEXT = "Überspringen ⏭";

    // How long a line stays: its planned time shortened a little, but long enough to read.
    static float zeilen_dauer(float dauer, std::string_view untertitel);
    // The scene camera's place and aim for the heroine at `a` and the opposite at `b`, or alone
    // with her facing `gier`.
    struct kamera_lage {
        glm::vec3 pos, blick;
    };
    static kamera_lage zwei_schuss(const glm::vec3& a, const std::optional<glm::vec3>& b, float gier);

    explicit szene(std::string name = "Szene");
    ~szene() override;

    // Starts the scene; `fertig()` turns true when it has ended and everything is restored.
    void spielen(spieler* s, engine::node_3d* gegenueber, szene_zeilen zeilen);
    bool fertig() const { return fertig_; }
    void weiter() { weiter_ = true; }
    void ueberspringen() { skip_ = true; }
    // Ends the scene now without waiting: everything is put back and the player frees itself.
    void abbrechen();

    // Read by tests and screenshots.
    std::string untertitel() const;
    std::string tipp() const;
    float balken_anteil() const { return balken_; }
    engine::camera_3d* kamera() const { return kamera_; }

protected:
    void unhandled_input(engine::input_event& e) override;

private:
    engine::task ablauf(szene_zeilen zeilen);
    engine::task balken_gleiten(float bis, float zeit);
    void bauen();
    void verstecken();
    void kamera_stellen();
    void zuruecksetzen();
    std::string tr(std::string_view t) const;
    float frame_zeit() const;

    engine::ref<spieler> heldin_;
    engine::ref<engine::node_3d> gegenueber_;
    std::vector<engine::ref<engine::canvas_layer>> versteckt_;
    std::vector<engine::ref<engine::node>> eingefroren_;

    engine::canvas_layer* ebene_ = nullptr;
    engine::color_rect* oben_ = nullptr;
    engine::color_rect* unten_ = nullptr;
    engine::color_rect* kasten_ = nullptr;
    engine::label* text_ = nullptr;
    engine::label* tipp_ = nullptr;
    engine::camera_3d* kamera_ = nullptr;
    glm::vec3 kamera_start_{0.f};
    float drift_t_ = 0.f;

    float balken_ = 0.f;
    bool weiter_ = false, skip_ = false;
    bool gesetzt_ = false;  // something was changed that must be put back
    bool fertig_ = false;
};

}  // namespace spiel
