// The fight test ground: the heroine's test ground with a heroine whose hooks to the fight
// extras, the sound manager and the achievements are recorded, stand-in enemies that answer her
// blows, the clip lengths of the asset pack, and helpers to drive real seconds by hand.
#pragma once
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/scene3d/node_3d.hpp"
#include "game/kampf/auto_ziel.hpp"
#include "game/kampf/gegner_ziel.hpp"
#include "game/schale/einstellungen.hpp"
#include "game/spielstand/karriere.hpp"
#include "tests/game/heldin/spieler_testboden.hpp"

// Her moves for real; what she hands on to systems not built yet is written down.
struct kaempferin : spiel::spieler {
    std::vector<std::string> gross;                      // big texts
    std::vector<std::string> klaenge;                    // "name db pitch"
    std::vector<std::pair<engine::node*, bool>> extras;  // treffer(enemy, final)
    std::vector<std::string> ereignisse;
    int blitze = 0;

    kaempferin() {
        extras_treffer.connect([this](engine::node* g, bool final) { extras.emplace_back(g, final); });
        extras_gross.connect([this](const std::string& t) { gross.push_back(t); });
        extras_blitz.connect([this] { ++blitze; });
        klang.connect([this](std::string_view n, float db, float t) {
            klaenge.push_back(std::string(n) + " " + std::to_string(int(db)) + " " + std::to_string(t).substr(0, 3));
        });
        belohnung_ereignis.connect([this](std::string_view id) { ereignisse.emplace_back(id); });
    }
};

// A stand-in enemy: a body in group "gegner" with a clip player, that records each blow.
struct puppe : engine::static_body, spiel::gegner_ziel {
    struct schlag_t {
        float menge;
        glm::vec3 richtung;
        float kraft;
        bool unblockbar;
    };
    std::vector<schlag_t> schlaege;
    std::vector<std::optional<float>> faelle;
    bool abwehren = false;  // answer false: blocked or dodged
    float leben = 100.f;
    int blitze = 0;
    std::vector<int> biegungen;
    engine::animation_player* anim = nullptr;

    explicit puppe(std::string name) : engine::static_body(std::move(name)) {
        add_shape(engine::shape::capsule(0.3f, 1.8f), glm::translate(glm::mat4(1.f), {0, 0.9f, 0}));
        add_to_group("gegner");
        anim = make_child<engine::animation_player>("AnimationPlayer");
    }
    bool nehme_schaden(float m, const glm::vec3& r, float k, bool u) override {
        if (abwehren) return false;
        schlaege.push_back({m, r, k, u});
        leben -= m;
        if (leben <= 0.f) tot = true;
        return true;
    }
    void hinfallen(const glm::vec3&, std::optional<float> k) override { faelle.push_back(k); }
    void aufblitzen_weiss() override { ++blitze; }
    void treffer_biegen(const glm::vec3&, int stufe) override { biegungen.push_back(stufe); }
    float summe() const {
        float s = 0.f;
        for (auto& x : schlaege) s += x.menge;
        return s;
    }
};

// A stand-in car with a body model.
struct wagen : engine::static_body, spiel::auto_ziel {
    engine::node_3d* kar = nullptr;
    explicit wagen(std::string name) : engine::static_body(std::move(name)) {
        add_shape(engine::shape::box({0.9f, 0.7f, 2.2f}), glm::translate(glm::mat4(1.f), {0, 0.7f, 0}));
        add_to_group("fahrzeug");
        kar = make_child<engine::node_3d>("Karosserie");
    }
    engine::node_3d* karosserie() override { return kar; }
};

// Clip lengths in seconds, as the asset pack's clip table gives them.
inline const std::map<std::string, float>& pack_laengen() {
    static const std::map<std::string, float> laengen = [] {
        std::map<std::string, float> m;
        std::ifstream f(std::string(VESK_FIXTURES) + "/../../tools/assets/clips.json");
        auto j = nlohmann::json::parse(f, nullptr, false);
        if (j.is_object() && j.contains("clips"))
            for (auto& [name, c] : j["clips"].items()) m[name] = c.value("seconds", 0.f);
        return m;
    }();
    return laengen;
}

class angriff_testboden : public spieler_testboden {
protected:
    kaempferin* k = nullptr;

    void SetUp() override { spieler_testboden::SetUp(); }
    void TearDown() override { spieler_testboden::TearDown(); }

    // The heroine at the origin facing +z, with the clips of `namen` (all of her table if empty).
    kaempferin* kaempfer(std::vector<std::string> namen = {}) {
        auto h = std::make_unique<kaempferin>();
        h->make_child<engine::collision_shape>("Form", engine::shape::capsule(0.3f, 1.75f))
            ->set_position({0, 0.875f, 0});
        h->make_child<engine::node_3d>("Figur");
        h->make_child<engine::camera_3d>("Kamera");
        k = tree.root()->add_child(std::move(h));
        if (namen.empty())
            for (const auto& z : spiel::spieler::BIBLIOTHEKEN) namen.emplace_back(z.name);
        for (const auto& n : namen) k->anim->add_library(n, clip_bibliothek(pack_laengen().at(n)));
        for (const char* n : {"idle", "run"})
            if (auto a = k->anim->get_animation(std::string(n) + "/mixamo_com"))
                a->set_loop_mode(engine::loop_mode::linear);
        tick(2);
        k->figur->set_yaw(0.f);
        k->set_velocity(glm::vec3(0.f));
        return k;
    }
    puppe* feind(glm::vec3 lage, std::string name = "Gegner") {
        auto g = std::make_unique<puppe>(std::move(name));
        g->set_position(lage);
        return tree.root()->add_child(std::move(g));
    }
    wagen* auto_bei(glm::vec3 lage) {
        auto w = std::make_unique<wagen>("Auto");
        w->set_position(lage);
        return tree.root()->add_child(std::move(w));
    }
    void druecken(const char* aktion) {
        send(engine::action_event(aktion, true));
        send(engine::action_event(aktion, false));
    }
    // Frames until `t` real seconds have passed (frames are 1/60 s of real time).
    void echt(double t) { sekunden(t); }
    float skala() const { return static_cast<float>(tree.time_scale()); }
};
