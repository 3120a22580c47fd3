// The loading picture over everything (overlay layer 100): a dark violet ground that catches
// every click, the start picture "vesk_start.png" whole and centred when it exists, and
// "Die Stadt erwacht …" with its dots at the bottom. It counts frames and real seconds, paused or
// not, and fades out in half a second once the city runs smoothly (or after 12 s at the latest).
//   auto* bild = menue->make_child<spiel::lade_bild>();
//   bool weg = !bild->steht();   // fading or gone
#pragma once
#include "engine/ui/canvas_layer.hpp"

namespace engine {
class label;
}  // namespace engine

namespace spiel {

class lade_bild : public engine::canvas_layer {
public:
    static constexpr int EBENE = 100;
    static constexpr const char* BILD = "vesk_start.png";

    lade_bild();

    // One frame of `sekunden` real time; answers true in the frame the fade begins.
    bool schritt(double sekunden);
    // Still covering the screen (not fading).
    bool steht() const { return !blendet_; }
    int lade_bilder = 0;
    double lade_zeit = 0;
    engine::label* lade_text = nullptr;
    bool hat_bild() const { return bild_; }

protected:
    void ready() override;
    void process(double dt) override;

private:
    bool blendet_ = false;
    bool bild_ = false;
};

}  // namespace spiel
