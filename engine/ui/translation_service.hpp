// Shown texts are written in German; while another locale is active and has a translator, every
// control that has auto-translation on shows its text through that translator. The game registers
// its translator; controls notice a locale change through generation() and redo their text, and
// game code that composes texts listens to locale_changed.
//   engine::translation_service lang;          tree.set_service(&lang);
//   lang.add_translator("en", &my_table);      // not owned; must outlive the service's use
//   lang.set_locale("en");                     // every control shows English from now on
//   std::string s = lang.tr("Weiter");
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/signal.hpp"

namespace engine {

class translator {
public:
    virtual ~translator() = default;
    virtual std::string translate(std::string_view source) = 0;
};

class translation_service {
public:
    static constexpr const char* SOURCE_LOCALE = "de";

    void add_translator(const std::string& locale, translator* t);
    void remove_translator(const std::string& locale);
    // Always notifies, also when the locale stays: a repeated apply redraws every text.
    void set_locale(const std::string& code);
    const std::string& locale() const { return locale_; }
    // True while the active locale has a translator (the source locale never has).
    bool active() const { return current_ != nullptr; }
    std::string tr(std::string_view source) const;
    uint64_t generation() const { return generation_; }

    signal<const std::string&> locale_changed;

private:
    std::unordered_map<std::string, translator*> translators_;
    std::string locale_ = SOURCE_LOCALE;
    translator* current_ = nullptr;
    uint64_t generation_ = 1;
    void pick();
};

}  // namespace engine
