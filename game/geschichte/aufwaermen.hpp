// Behind the loading picture, one frame draws once what play shows only later: a figure of
// each enemy model of this chapter and the next (their closing scene's boss among them), each
// passer-by and street person model and each car model, then everything registered whatever
// the camera sees. The driver compiles, uploads and makes its draw-time variants here rather
// than in the first fight or the first look down a street. The models stay held while the
// node lives, so the figures built later share what went up.
//   root->make_child<spiel::aufwaermen>();     // with the scene; frees its figures itself
//   bool fertig = w->fertig();                 // done, or nothing to draw with (no GL)
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.hpp"
#include "game/welt/passant_modelle.hpp"

namespace engine {
class model_prototype;
class node_3d;
}  // namespace engine

namespace spiel {

class aufwaermen : public engine::node {
public:
    static constexpr const char* NAME = "Aufwaermen";
    // Frames before it builds: the city, her car and the first deferred adds stand by then.
    static constexpr int WARTEN = 2;

    aufwaermen();
    ~aufwaermen() override;

    bool fertig() const { return fertig_; }
    // The figure files of chapter `liga`'s fights ("figuren/<modell>.fbx"), each once.
    static std::vector<std::string> gegner_dateien(int liga);
    // Milliseconds it added to loading: building the figures, and the frame of everything.
    double bau_ms = 0, bild_ms = 0;
    size_t figuren = 0;  // figures it built

protected:
    void ready() override;
    void process(double dt) override;

private:
    void bauen();
    void zeichnen();

    int bilder_ = 0;
    bool fertig_ = false;
    engine::node_3d* halter_ = nullptr;
    std::vector<std::shared_ptr<engine::model_prototype>> gehalten_;
    passant_modelle passanten_;
};

}  // namespace spiel
