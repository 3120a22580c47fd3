// What the page (and the browser tests) can ask the running game: frames drawn, the input device
// used last, the actions held now. Web build only.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/application.hpp"
#include "engine/platform/web_bridge.hpp"

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* vesk_status() {
    static std::string text;
    nlohmann::json j = nlohmann::json::object();
    if (auto* app = engine::application::current()) {
        auto& in = app->input();
        j["frames"] = app->tree().frame_count();
        const char* dev[] = {"tastatur", "pad", "touch"};
        j["geraet"] = dev[static_cast<int>(in.last_device())];
        nlohmann::json held = nlohmann::json::array();
        for (auto& a : in.map().actions())
            if (in.is_action_pressed(a)) held.push_back(a);
        j["aktionen"] = held;
        j["breite"] = app->win().width();
        j["hoehe"] = app->win().height();
    }
    text = j.dump();
    return text.c_str();
}

// Sends one beacon through the bridge, so a test can see the page's beacon path end to end.
EMSCRIPTEN_KEEPALIVE int vesk_beacon_probe() {
    return engine::web_bridge::send_beacon("/vesk-log.php", R"({"e":"probe"})") ? 1 : 0;
}
}
#endif
