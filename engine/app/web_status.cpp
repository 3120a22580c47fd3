// What the page (and the browser tests) can ask the running game: frames drawn, the input device
// used last, the actions held now, the values the game published ("values"), what a model file
// imports to; and probes that drive the bridge, the save folder and the mixer from a test. Web
// build only.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/model_importer.hpp"
#include "engine/app/application.hpp"
#include "engine/audio/audio_buffer.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/user_data.hpp"
#include "engine/platform/web_bridge.hpp"
#include "engine/render/image.hpp"

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* vesk_status() {
    static std::string text;
    nlohmann::json j = nlohmann::json::object();
    if (auto* app = engine::application::current()) {
        auto& in = app->input();
        j["frames"] = app->tree().frame_count();
        const char* dev[] = {"keyboard", "pad", "touch"};
        j["device"] = dev[static_cast<int>(in.last_device())];
        nlohmann::json held = nlohmann::json::array();
        for (auto& a : in.map().actions())
            if (in.is_action_pressed(a)) held.push_back(a);
        j["actions"] = held;
        j["width"] = app->win().width();
        j["height"] = app->win().height();
        j["pixels"] = {app->win().drawable_width(), app->win().drawable_height()};
        j["locale"] = app->translations().locale();
    }
    j["values"] = engine::web_bridge::status_values();
    text = j.dump();
    return text.c_str();
}

// Imports one model file from the data package, so a test can see the importer work in the page.
EMSCRIPTEN_KEEPALIVE const char* vesk_model_probe(const char* path) {
    static std::string text;
    std::string err;
    auto proto = engine::model_importer::load(path ? path : "", &err);
    nlohmann::json j = {{"ok", proto != nullptr}};
    if (proto) {
        j["nodes"] = proto->nodes.size();
        j["meshes"] = proto->meshes.size();
        nlohmann::json bones = nlohmann::json::array(), clips = nlohmann::json::object();
        for (auto& b : proto->bones) bones.push_back(b.name);
        for (auto& [name, clip] : proto->clips->entries()) clips[name] = clip->length();
        j["bones"] = bones;
        j["clips"] = clips;
    } else {
        j["error"] = err;
    }
    text = j.dump();
    return text.c_str();
}

// Writes a settings file through the same atomic save the game uses, or reads it back (the test
// reloads the page in between); answers the value read, -1 when missing.
EMSCRIPTEN_KEEPALIVE int vesk_save_probe(int write_value) {
    const auto file = engine::user_data::file("web_probe.cfg");
    engine::config_file cfg;
    if (write_value >= 0) {
        cfg.set_int("probe", "value", write_value);
        return cfg.save(file) ? write_value : -1;
    }
    cfg.load(file);
    return static_cast<int>(cfg.get_int("probe", "value", -1));
}

// Offers a small PNG as the game's photo would, through the bridge's share-or-download path.
EMSCRIPTEN_KEEPALIVE int vesk_picture_probe() {
    engine::image pic(8, 4);
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) pic.set(x, y, {uint8_t(x * 32), uint8_t(y * 64), 200, 255});
    return engine::web_bridge::share_picture(pic.encode_png(), "vesk3417_probe.png", "VESK 3417") ? 1 : 0;
}

// Plays a looping 440 Hz tone through the application's mixer (0 stops it again).
EMSCRIPTEN_KEEPALIVE int vesk_tone_probe(int on) {
    static engine::voice_id voice = 0;
    auto* app = engine::application::current();
    if (!app) return 0;
    if (voice) app->audio().stop(voice);
    voice = 0;
    if (!on) return 1;
    const int rate = 44100;
    std::vector<float> wave(rate);  // one second holds a whole number of periods, so the loop is seamless
    for (int i = 0; i < rate; ++i) wave[i] = 0.5f * std::sin(2.0 * M_PI * 440.0 * i / rate);
    voice = app->audio().play(engine::audio_buffer::from_mono(std::move(wave), rate, true), {.loop = true});
    return voice != 0 ? 1 : 0;
}

// Calls the page hooks the game uses: "bereit" or "vollbild"; any other name goes to the bridge as
// it stands, with a script text as its argument, so a test can see that the bridge refuses it.
EMSCRIPTEN_KEEPALIVE int vesk_hook_probe(const char* what) {
    const std::string w = what ? what : "";
    if (w == "bereit") return engine::web_bridge::signal_ready() ? 1 : 0;
    if (w == "vollbild") return engine::web_bridge::request_fullscreen(true) ? 1 : 0;
    return engine::web_bridge::call(w, nlohmann::json::array({"window.veskUebernommen = 1"})) ? 1 : 0;
}

// Sends one beacon through the bridge, so a test can see the page's beacon path end to end.
EMSCRIPTEN_KEEPALIVE int vesk_beacon_probe() {
    return engine::web_bridge::send_beacon("/vesk-log.php", R"({"e":"probe"})") ? 1 : 0;
}
}
#endif
