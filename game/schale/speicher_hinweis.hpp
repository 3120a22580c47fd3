// Tells the player once per run that progress cannot be saved, and why in a few words: another
// window plays already, the folder is read-only or cannot be made, the disk is full. A line at
// the top of the screen for a few seconds (real time: also during a pause); the log has each
// failure in full.
//   root->make_child<speicher_hinweis>();
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/io/save_problems.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/label.hpp"

namespace spiel {

class speicher_hinweis : public engine::canvas_layer {
public:
    static constexpr int EBENE = 40;  // above the HUD and the menus
    static constexpr double DAUER = 9.0;
    static constexpr float SCHRIFT = 22.f;

    struct zeile {
        engine::save_problem problem;
        std::string_view text;
    };
    static constexpr std::array<zeile, 6> TEXTE{{
        {engine::save_problem::other_instance,
         "Das Spiel läuft schon in einem anderen Fenster. Hier wird nichts gespeichert."},
        {engine::save_problem::read_only,
         "Fortschritt kann nicht gespeichert werden: Der Speicherordner ist schreibgeschützt."},
        {engine::save_problem::no_space, "Fortschritt kann nicht gespeichert werden: Kein Platz mehr frei."},
        {engine::save_problem::no_folder,
         "Fortschritt kann nicht gespeichert werden: Der Speicherordner lässt sich nicht anlegen."},
        {engine::save_problem::no_permission,
         "Fortschritt kann nicht gespeichert werden: Kein Schreibrecht im Speicherordner."},
        {engine::save_problem::write_error, "Fortschritt kann nicht gespeichert werden: Schreibfehler."},
    }};
    static std::string_view text(engine::save_problem p);

    speicher_hinweis();

    // The label while it shows; hidden before the first problem and after DAUER seconds.
    engine::label* zeile_label() const { return label_; }

protected:
    void enter_tree() override;
    void exit_tree() override;
    void process(double dt) override;

private:
    void zeigen(engine::save_problem p);

    engine::label* label_ = nullptr;
    double rest_ = 0;
};

}  // namespace spiel
