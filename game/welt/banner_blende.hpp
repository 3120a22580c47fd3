// The opacity of a banner that fades in from where it stands, holds and fades out, driven by the
// owner's frame time. A new start takes over from the present opacity and the earlier run ends
// with it, so a second banner soon after the first is never faded out by the first one's timing.
//   banner_blende b;  b.starten();            // from 0 (or wherever it was) to 1 in 0.5 s
//   b.weiter(dt);  label->set_modulate({1, 1, 1, b.deckung()});
#pragma once

namespace spiel {

class banner_blende {
public:
    static constexpr float EIN = 0.5f;     // fade in
    static constexpr float HALTEN = 2.4f;  // hold
    static constexpr float AUS = 1.0f;     // fade out

    void starten() {
        von_ = deckung_;
        zeit_ = 0.f;
        laeuft_ = true;
        rechnen();
    }
    void weiter(float dt) {
        if (!laeuft_) return;
        zeit_ += dt;
        rechnen();
    }
    float deckung() const { return deckung_; }
    bool laeuft() const { return laeuft_; }

private:
    float von_ = 0.f, zeit_ = 0.f, deckung_ = 0.f;
    bool laeuft_ = false;

    void rechnen() {
        if (zeit_ < EIN) {
            deckung_ = von_ + (1.f - von_) * (zeit_ / EIN);
        } else if (zeit_ < EIN + HALTEN) {
            deckung_ = 1.f;
        } else if (zeit_ < EIN + HALTEN + AUS) {
            deckung_ = 1.f - (zeit_ - EIN - HALTEN) / AUS;
        } else {
            deckung_ = 0.f;
            laeuft_ = false;
        }
    }
};

}  // namespace spiel
