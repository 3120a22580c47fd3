// The small notices beside the credits label, as plain data that a view draws: each one lives
// 2.8 s, drifts a little to the right over 2.6 s and fades out over the last second. A new one
// sits one line below for every notice still shown, so notices of the same moment stack downward.
//   liste.hinzufuegen("+20  Auftrag");
//   liste.fortschreiten(real_dt);               // real time: notices move during a pause too
//   for (auto& h : liste.eintraege()) draw(h.text, h.zeile, h.versatz_x(), h.deckkraft());
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace spiel {

class hinweis_liste {
public:
    static constexpr double DAUER = 2.8;
    static constexpr double DRIFT_DAUER = 2.6;
    static constexpr double AUSBLENDEN_AB = 1.8;
    static constexpr double AUSBLENDEN_DAUER = 1.0;
    static constexpr float DRIFT_PX = 40.f;

    struct hinweis {
        uint64_t nr;
        std::string text;
        int zeile;
        double alter = 0;
        float versatz_x() const;
        float deckkraft() const;
    };

    void hinzufuegen(std::string text);
    void fortschreiten(double sekunden);
    const std::vector<hinweis>& eintraege() const { return eintraege_; }

private:
    std::vector<hinweis> eintraege_;
    uint64_t naechste_nr_ = 1;
};

}  // namespace spiel
