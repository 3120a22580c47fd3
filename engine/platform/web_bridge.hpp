// Talks to the page that hosts the web build. Values always travel as JSON, never as script
// text, and only functions reachable by a plain dotted name on `window` can be called.
//   engine::web_bridge::call("vesk.bereit", nlohmann::json::array());       // ready hook
//   engine::web_bridge::send_beacon("/vesk-log.php", R"({"e":"boot"})");   // same-site only
//   if (engine::web_bridge::phone_user_agent(engine::web_bridge::user_agent())) ...
// On the desktop every call answers false or empty, so callers need no #ifdefs.
#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::web_bridge {

bool available();

// A dotted name of identifiers ("navigator.share", "vesk.bereit"); nothing else is callable.
bool valid_function_name(std::string_view name);
// A path on the hosting site ("/vesk-log.php"): no scheme, no host, no "//", no "..".
bool valid_site_path(std::string_view path);

// Calls window.<name>(...args) with `args` (a JSON array) as its arguments. Answers whether the
// function existed and returned without throwing; the result comes back as JSON.
bool call(std::string_view name, const nlohmann::json& args, nlohmann::json* result = nullptr);

// navigator.sendBeacon to a path of the hosting site, as text/plain.
bool send_beacon(std::string_view site_path, std::string_view body);

std::string user_agent();
bool phone_user_agent(std::string_view ua);
// Whether the page has a touch screen (coarse pointer or touch points).
bool touch_screen();

} // namespace engine::web_bridge
