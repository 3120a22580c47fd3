// Questions about the machine the game runs on.
//   if (engine::os::language() == "de") ...          // two-letter code, lower case
//   int level = engine::os::is_phone() || engine::os::is_web() ? 0 : 1;
// Desktop: the language comes from LANGUAGE, LC_ALL, LC_MESSAGES or LANG ("en" for C/POSIX or
// nothing set); is_web and is_phone are false. Web: the browser's preferred language, and a phone
// when the user agent names one. Tests override any answer.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class os {
public:
    static std::string language();
    static bool is_web();
    static bool is_phone();
    static bool is_web_phone() { return is_web() && is_phone(); }

    // "de_DE.UTF-8" -> "de", "pt-BR" -> "pt", "C" / "POSIX" / "" -> "en".
    static std::string language_from_locale(std::string_view locale);

    static void override_language(std::string code) { language_override_ = std::move(code); }
    static void override_web(bool web) { web_override_ = web; }
    static void override_phone(bool phone) { phone_override_ = phone; }
    static void clear_overrides();

private:
    static inline std::optional<std::string> language_override_;
    static inline std::optional<bool> web_override_;
    static inline std::optional<bool> phone_override_;
};

}  // namespace engine
