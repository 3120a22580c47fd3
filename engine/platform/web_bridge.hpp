// Talks to the page that hosts the web build. Values always travel as JSON, never as script
// text, and only the page hooks on PAGE_HOOKS can be called (a new hook is added there).
//   engine::web_bridge::signal_ready();                                      // ready hook
//   engine::web_bridge::send_beacon("/vesk-log.php", R"({"e":"boot"})");   // same-site only
//   if (engine::web_bridge::phone_user_agent(engine::web_bridge::user_agent())) ...
//   engine::web_bridge::share_picture(shot.encode_png(), "vesk3417.png", "VESK 3417");
//   engine::web_bridge::set_status("stadt", digest);                       // read by vesk_status
// On the desktop every call answers false or empty, so callers need no #ifdefs. In the browser,
// every save that atomic_write finishes is copied into the browser's storage.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::web_bridge {

bool available();

// The page's functions the game calls; nothing else on `window` (no `eval`, no
// `constructor.constructor`) can be reached through call().
inline constexpr std::array<std::string_view, 3> PAGE_HOOKS{"veskBereit", "vesk.vollbild", "vesk.vibrieren"};
bool allowed_page_hook(std::string_view name);

// A dotted name of identifiers ("navigator.share", "veskBereit").
bool valid_function_name(std::string_view name);
// A path on the hosting site ("/vesk-log.php"): no scheme, no host, no "//", no "..".
bool valid_site_path(std::string_view path);

// Calls window.<name>(...args) for a name of PAGE_HOOKS with `args` (a JSON array) as its arguments. Answers whether the
// function existed and returned without throwing; the result comes back as JSON.
bool call(std::string_view name, const nlohmann::json& args, nlohmann::json* result = nullptr);

// navigator.sendBeacon to a path of the hosting site, as text/plain.
bool send_beacon(std::string_view site_path, std::string_view body);

// The game is ready to play: runs the page's veskBereit() when it has one (the loading screen's end).
bool signal_ready();
// Asks for the full screen and, with `landscape`, a landscape lock as phones offer. Browsers grant
// this only close to a tap or key press; too late for that, the page asks again on the next one.
bool request_fullscreen(bool landscape);
// Vibrates the phone for `ms` milliseconds through the page (browsers without it ignore it).
bool vibrate(int ms);
// Hands a PNG picture to the player: the browser's share sheet where it shares files, else a
// download under `file_name` (a plain name such as "foto.png"). False without a page to take it.
bool share_picture(std::span<const uint8_t> png, std::string_view file_name, std::string_view title);
// A plain file name: letters, digits, '-', '_', '.', no leading dot, at most 100 characters.
bool valid_file_name(std::string_view name);

std::string user_agent();
bool phone_user_agent(std::string_view ua);
// Whether the page has a touch screen (coarse pointer or touch points).
bool touch_screen();

// Values the game shows the page's status query (the browser tests read them), by key; the
// desktop keeps them too, so both can be compared.
void set_status(std::string_view key, nlohmann::json value);
const nlohmann::json& status_values();

}  // namespace engine::web_bridge
