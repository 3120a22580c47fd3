/*
 * Answers which language and what kind of device the game runs on. Each question looks at its
 * static override first and only then at the browser, the environment variables or the build
 * target. An overriding language is returned exactly as it was set, while detected ones are
 * reduced to a lower-case code.
 */
#include "engine/platform/os.hpp"

#include <cctype>
#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <SDL.h>

#include "engine/platform/web_bridge.hpp"
#endif

namespace engine {

std::string os::language_from_locale(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C.UTF-8" stops at the dot and leaves "c", so it ends up here as well.
    if (code.empty() || code == "c" || code == "posix") return "en";
    return code;
}

std::string os::language() {
    if (language_override_) return *language_override_;
#ifdef __EMSCRIPTEN__
    // The browser's first preferred language (navigator.languages).
    std::string code = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = language_from_locale(locales[0].language);
        SDL_free(locales);
    }
    return code;
#endif
    auto env = [](const char* name) -> std::string_view {
        const char* v = std::getenv(name);
        return v ? v : "";
    };
    // A variable that is set but empty counts as unset, so the search moves on to the next one.
    std::string_view locale = env("LC_ALL");
    if (locale.empty()) locale = env("LC_MESSAGES");
    if (locale.empty()) locale = env("LANG");
    // As in gettext: LANGUAGE, a colon-separated list of preferences, wins over the locale except
    // under the C locale.
    const bool c_locale = locale.empty() || locale == "C" || locale.starts_with("C.") || locale == "POSIX";
    std::string_view preferred = env("LANGUAGE");
    // "de:en" gives "de"; without a colon, find returns npos and substr keeps the whole text.
    preferred = preferred.substr(0, preferred.find(':'));
    if (!c_locale && !preferred.empty()) return language_from_locale(preferred);
    return language_from_locale(locale);
}

bool os::is_web() {
    if (web_override_) return *web_override_;
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

bool os::is_phone() {
    if (phone_override_) return *phone_override_;
#ifdef __EMSCRIPTEN__
    // The browser is asked once per run; the override above is still read on each call.
    static const bool phone = web_bridge::phone_user_agent(web_bridge::user_agent());
    return phone;
#else
    return false;  // desktop builds never run on a phone
#endif
}

void os::clear_overrides() {
    language_override_.reset();
    web_override_.reset();
    phone_override_.reset();
}

}  // namespace engine
