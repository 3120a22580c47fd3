/*
 * Runs once, spread over frames: process counts them, bauen sets up hidden figures under one
 * holder node, and the next frame zeichnen shows the holder, lets the renderer warm up and gives
 * the figures back. fertig_ ends the sequence, whether everything was drawn or there was no
 * renderer ready to draw with. Times and counts are gathered on the way and logged at the end.
 */
#include "game/geschichte/aufwaermen.hpp"

#include <algorithm>
#include <chrono>

#include "engine/anim/model_prototype.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene3d/node_3d.hpp"
#include "game/figur/figur_look.hpp"
#include "game/figur/menschen.hpp"
#include "game/gegner/gegner.hpp"
#include "game/geschichte/runden.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/unterwegs/fahndung.hpp"
#include "game/unterwegs/fahrzeug.hpp"
#include "game/welt/park_plan.hpp"
#include "game/welt/raster.hpp"

namespace spiel {

namespace {

using uhr = std::chrono::steady_clock;

double ms_seit(uhr::time_point t) { return std::chrono::duration<double, std::milli>(uhr::now() - t).count(); }

// Far under the street: out of every view and of the sun's box in the frames around it.
constexpr glm::vec3 UNTEN{0.f, -200.f, 0.f};

}  // namespace

aufwaermen::aufwaermen() : engine::node(NAME) {}

aufwaermen::~aufwaermen() = default;

std::vector<std::string> aufwaermen::gegner_dateien(int liga) {
    std::vector<std::string> aus;
    int zaehler = 0;
    const int runden_zahl = int(kapitel_tabellen::kaempfe(liga).size());
    for (int r = 1; r <= runden_zahl; ++r)
        for (const auto& a : runden::aufstellen(liga, r, karriere::SCHWIERIGKEIT[1], zaehler, glm::vec3(0.f))) {
            const std::string d = a.modell.empty() ? "figuren/gegner.fbx" : "figuren/" + a.modell + ".fbx";
            if (std::find(aus.begin(), aus.end(), d) == aus.end()) aus.push_back(d);
        }
    return aus;
}

void aufwaermen::ready() {
    // The loading picture and the start page may hold the game paused; the warm-up runs anyway.
    set_process_mode(engine::process_mode::always);
}

void aufwaermen::process(double) {
    if (fertig_) return;
    auto* r = tree() ? tree()->service<engine::renderer>() : nullptr;
    if (!r || !r->device().ready()) {
        fertig_ = true;  // nothing to draw with: the figures would only cost loading time
        return;
    }
    ++bilder_;
    // With WARTEN at 2, frame 1 does nothing, frame 2 builds and frame 3 draws.
    if (bilder_ == WARTEN) bauen();
    if (bilder_ == WARTEN + 1) zeichnen();
}

void aufwaermen::bauen() {
    const auto t0 = uhr::now();
    auto* heim = make_child<engine::node_3d>("Figuren");
    heim->set_position(HEIM + UNTEN);
    // Hidden until zeichnen, so the figures don't show up in a normal frame before it.
    heim->set_visible(false);
    halter_ = heim;
    float x = 0.f;
    // Sets figures side by side, 3 apart: x is 0, 3, 6 and so on. A null figure is skipped and
    // uses up no place, so figuren counts only those really added.
    auto stellen = [&](std::unique_ptr<engine::node_3d> f) {
        if (!f) return;
        f->set_position({x, 0.f, 0.f});
        x += 3.f;
        heim->add_child(std::move(f));
        ++figuren;
    };

    const auto* regie = dynamic_cast<const runden*>(tree()->first_in_group(runden::GRUPPE));
    // The director knows the chapter being played; without one the saved career value is used, or
    // 1.
    const int liga = regie ? regie->liga : int(karriere::zahl("liga", 1));
    std::vector<std::string> dateien = gegner_dateien(liga);
    // The last chapter has no next one. Otherwise the next chapter adds only files not yet listed,
    // so a model both share is built once.
    if (liga < kapitel_tabellen::KAPITEL)
        for (auto& d : gegner_dateien(liga + 1))
            if (std::find(dateien.begin(), dateien.end(), d) == dateien.end()) dateien.push_back(std::move(d));
    for (const auto& d : dateien) {
        auto proto = gegner::vorlage(d);
        if (!proto) continue;
        // Keeps the prototype alive after zeichnen frees the figure made from it.
        gehalten_.push_back(proto);
        auto f = proto->instantiate();
        // Dressed the way a fighter is, so its materials are the ones the fight draws.
        figur_look::veredeln(f.get(), true);
        stellen(std::move(f));
    }
    for (int i = 0; i < int(passanten_.dateien().size()); ++i)
        if (auto f = passanten_.machen(uint32_t(i))) {
            figur_look::veredeln(f.get(), true);  // as the street dresses them
            stellen(std::move(f));
        }
    if (menschen::vorhanden())
        for (int i = 0; i < int(menschen::LISTE.size()); ++i) stellen(menschen::bauen(i));
    std::vector<std::string> autos;
    for (const auto& a : park_plan::AUTOS) autos.push_back(std::string("fahrzeuge/") + a.datei);
    autos.push_back(fahndung::POLIZEI);
    for (const auto& a : autos)
        if (auto proto = fahrzeug::vorlage(a)) stellen(proto->instantiate());
    bau_ms = ms_seit(t0);
}

void aufwaermen::zeichnen() {
    // Set before the early return, so a missing holder or renderer also ends the warm-up and
    // nobody waits on fertig() for ever.
    fertig_ = true;
    auto* r = tree()->service<engine::renderer>();
    if (!halter_ || !r) return;
    const auto t0 = uhr::now();
    // Taken before the warm-up so the log can give the difference: 40 before and 52 after reads as
    // 12 new programs.
    const size_t programme = r->program_count();
    halter_->set_visible(true);
    r->warm_up();
    // Hidden again at once, as the holder is only queued for freeing below and may stay in the
    // tree a little longer.
    halter_->set_visible(false);
    bild_ms = ms_seit(t0);
    engine::log_info("Aufwaermen: " + std::to_string(figuren) + " Figuren in " + std::to_string(int(bau_ms)) +
                     " ms, ein Bild von allem in " + std::to_string(int(bild_ms)) + " ms, " +
                     std::to_string(r->program_count() - programme) + " neue Programme");
    halter_->queue_free();
    // The holder is on its way out, so the pointer must not be used again.
    halter_ = nullptr;
}

}  // namespace spiel
