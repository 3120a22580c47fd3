// Says on screen what the log says when the core shader files are missing: without them nothing
// of the world can be drawn, and a blank screen would leave the player guessing. A red line in
// the middle of the screen, for as long as the game runs.
//   root->make_child<grafik_fehler>();
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/label.hpp"

namespace spiel {

class grafik_fehler : public engine::canvas_layer {
public:
    static constexpr int EBENE = 45;
    static constexpr std::string_view TEXT =
        "Grafikdateien fehlen: %s\nSo kann die Stadt nicht gezeigt werden. Bitte das Spiel neu installieren.";

    grafik_fehler();

    // The missing files, empty when all are there; the label shows only then.
    const std::vector<std::string>& fehlende() const { return fehlende_; }
    engine::label* zeile_label() const { return label_; }

protected:
    void enter_tree() override;

private:
    engine::label* label_ = nullptr;
    std::vector<std::string> fehlende_;
};

}  // namespace spiel
