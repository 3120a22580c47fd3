// The page script blocks here are JavaScript inside the macros, which the formatter would change.
// clang-format off
#include "engine/platform/web_bridge.hpp"

#include <algorithm>
#include <cctype>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <cstdlib>

#include "engine/io/file_io.hpp"
#include "engine/io/user_data.hpp"
#endif

namespace engine::web_bridge {

namespace {
// The cast matters: isalpha on a negative value is undefined, and UTF-8 bytes are negative where
// char is signed.
bool ident_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }
bool ident_char(char c) { return ident_start(c) || std::isdigit(static_cast<unsigned char>(c)); }

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

#ifdef __EMSCRIPTEN__
// Resolves the dotted name on window, calls it with the parsed JSON arguments and hands back the
// JSON of its result (or null); -1 when missing or thrown. The caller frees the returned text.
EM_JS(char*, vesk_web_call, (const char* name, const char* args_json, int* ok), {
    var parts = UTF8ToString(name).split('.');
    var self = window, fn = window;
    try {
        // `self` trails `fn` by one step: "vesk.vibrieren" ends with `self` at window.vesk and
        // `fn` at its function, so the hook runs with the right `this`.
        for (var i = 0; i < parts.length; ++i) {
            // Own properties only: nothing inherited (constructor, __proto__) is reachable.
            if (!Object.prototype.hasOwnProperty.call(fn, parts[i])) { HEAP32[ok >> 2] = 0; return 0; }
            self = fn;
            fn = fn[parts[i]];
            if (fn === undefined || fn === null) { HEAP32[ok >> 2] = 0; return 0; }
        }
        if (typeof fn !== 'function') { HEAP32[ok >> 2] = 0; return 0; }
        var r = fn.apply(self, JSON.parse(UTF8ToString(args_json)));
        // A result JSON cannot hold, such as a cyclic object, throws here and reports failure
        // although the hook has already run.
        var text = JSON.stringify(r === undefined ? null : r);
        // stringify gives undefined for a function or symbol; such a result still counts as a
        // successful call and travels as null.
        if (text === undefined) text = 'null';
        HEAP32[ok >> 2] = 1;
        return stringToNewUTF8(text);
    } catch (e) {
        HEAP32[ok >> 2] = 0;
        return 0;
    }
});

EM_JS(int, vesk_web_beacon, (const char* path, const char* body), {
    try {
        // sendBeacon only queues the request: 1 means the browser accepted it, not that it
        // arrived.
        return navigator.sendBeacon(UTF8ToString(path), UTF8ToString(body)) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// The bytes are copied out of the wasm heap; name and title arrive as a JSON array.
EM_JS(int, vesk_web_share, (const uint8_t* data, int size, const char* args_json), {
    var page = window.vesk;
    if (!page || typeof page.bild_teilen !== 'function') return 0;
    try {
        var a = JSON.parse(UTF8ToString(args_json));
        // The page may go on using the bytes after this call returns, when the caller is free to
        // release its buffer.
        page.bild_teilen(HEAPU8.slice(data, data + size), a[0], a[1]);
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, vesk_web_store, (), {
    if (Module.veskSpeichern) Module.veskSpeichern();
});

// Saves under the user folder reach the browser's storage right after the rename.
const bool storage_hook_set = [] {
    // Registered during static initialisation, so no start-up code has to call it. The user folder
    // is asked for anew at each write.
    set_after_write_hook([](const std::filesystem::path& file) {
        const std::string folder = user_data::folder().string();
        const std::string f = file.string();
        // The '/' test keeps siblings out: with the folder "/a/user", the file "/a/user2/x" shares
        // the prefix but has '2' at that index. The size test comes first so that the index
        // exists.
        if (f.size() > folder.size() && f.compare(0, folder.size(), folder) == 0 && f[folder.size()] == '/')
            vesk_web_store();
    });
    return true;
}();

EM_JS(char*, vesk_web_user_agent, (), { return stringToNewUTF8(String(navigator.userAgent || "")); });

EM_JS(int, vesk_web_touch, (), {
    var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    return (coarse || (navigator.maxTouchPoints || 0) > 0) ? 1 : 0;
});
#endif
} // namespace

bool available() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

bool valid_function_name(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    // True where a new identifier has to begin: at the start and after each dot. A leading dot or
    // "a..b" therefore fails on the dot, and "a." fails at the final return.
    bool at_start = true;
    for (char c : name) {
        if (c == '.') {
            if (at_start) return false;
            at_start = true;
        } else if (at_start) {
            if (!ident_start(c)) return false;
            at_start = false;
        } else if (!ident_char(c)) {
            return false;
        }
    }
    return !at_start;
}

bool valid_site_path(std::string_view path) {
    // Browsers read a leading "//" as the start of another host's address, so one slash must be
    // followed by something else.
    if (path.empty() || path.size() > 512 || path[0] != '/' || path.starts_with("//")) return false;
    // Two dots are refused anywhere, so a harmless "/a..b" fails too.
    if (path.find("..") != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
    // Below 0x21 lie the control characters and the space; bytes from 0x80 up pass.
    for (char c : path)
        if (static_cast<unsigned char>(c) < 0x21 || c == '#' || c == '"' || c == '<' || c == '>') return false;
    return true;
}

bool allowed_page_hook(std::string_view name) {
    // The whole name must match, including upper and lower case.
    return std::find(PAGE_HOOKS.begin(), PAGE_HOOKS.end(), name) != PAGE_HOOKS.end();
}

bool call(std::string_view name, const nlohmann::json& args, nlohmann::json* result) {
    // The arguments must be an array because the page side spreads them with apply, one element
    // per parameter.
    if (!allowed_page_hook(name) || !valid_function_name(name) || !args.is_array()) return false;
#ifdef __EMSCRIPTEN__
    std::string n(name);
    // Replacing bad UTF-8 keeps a stray byte in a text argument from throwing.
    std::string a = args.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    int ok = 0;
    char* text = vesk_web_call(n.c_str(), a.c_str(), &ok);
    if (text) {
        // This parse doesn't throw; unreadable text would become a discarded value. When the hook
        // is missing or throws, there is no text and `result` keeps its old value.
        if (result) *result = nlohmann::json::parse(text, nullptr, false);
        // stringToNewUTF8 took this memory from malloc, so it goes back through free.
        std::free(text);
    }
    return ok != 0;
#else
    (void)result;
    return false;
#endif
}

bool send_beacon(std::string_view site_path, std::string_view body) {
    if (!valid_site_path(site_path)) return false;
#ifdef __EMSCRIPTEN__
    std::string p(site_path), b(body);
    return vesk_web_beacon(p.c_str(), b.c_str()) != 0;
#else
    (void)body;
    return false;
#endif
}

bool signal_ready() {
    return call("veskBereit", nlohmann::json::array());
}

bool vibrate(int ms) {
    // Zero and negative durations never reach the page.
    if (ms <= 0) return false;
    return call("vesk.vibrieren", nlohmann::json::array({ms}));
}

bool request_fullscreen(bool landscape) {
    return call("vesk.vollbild", nlohmann::json::array({landscape}));
}

bool valid_file_name(std::string_view name) {
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
    return true;
}

bool share_picture(std::span<const uint8_t> png, std::string_view file_name, std::string_view title) {
    static constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length is tested first, so comparing the eight signature bytes can't read past a shorter
    // span. Only the signature is checked, not the rest of the picture.
    if (png.size() < sizeof PNG_SIGNATURE || !std::equal(PNG_SIGNATURE, PNG_SIGNATURE + 8, png.begin()) ||
        !valid_file_name(file_name))
        return false;
#ifdef __EMSCRIPTEN__
    // dump() with replacement keeps a title cut inside a UTF-8 sequence from throwing.
    const std::string args = nlohmann::json::array({std::string(file_name), std::string(title)})
                                 .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // True means the page's function took the picture without throwing, not that the player shared
    // or saved it.
    return vesk_web_share(png.data(), static_cast<int>(png.size()), args.c_str()) != 0;
#else
    (void)title;
    return false;
#endif
}

std::string user_agent() {
#ifdef __EMSCRIPTEN__
    char* ua = vesk_web_user_agent();
    std::string out = ua ? ua : "";
    std::free(ua);
    return out;
#else
    return {};
#endif
}

bool phone_user_agent(std::string_view ua) {
    std::string s = lower(ua);
    // The keys are lower case to match the lowered text: "iPhone" is found as "iphone". One match
    // anywhere is enough, so tablets that name "android" or "ipad" count as phones.
    for (const char* key : {"android", "iphone", "ipad", "ipod", "mobile", "windows phone", "blackberry", "opera mini"})
        if (s.find(key) != std::string::npos) return true;
    return false;
}

bool touch_screen() {
#ifdef __EMSCRIPTEN__
    return vesk_web_touch() != 0;
#else
    return false;
#endif
}

namespace {
nlohmann::json& status_store() {
    // Built on first use, so it is ready even for a caller in another file's static
    // initialisation. It starts as an object, not null, so an empty store still reads as one.
    static nlohmann::json werte = nlohmann::json::object();
    return werte;
}
} // namespace

// Setting a key again replaces its earlier value.
void set_status(std::string_view key, nlohmann::json value) { status_store()[std::string(key)] = std::move(value); }

// This refers to the live store, so later set_status calls show through it.
const nlohmann::json& status_values() { return status_store(); }

} // namespace engine::web_bridge
