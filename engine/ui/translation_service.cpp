/*
 * Keeps current_ in step with the locale and the registered translators: pick() must run after a
 * change to either. With no translator chosen, tr() returns the source text.
 */
#include "engine/ui/translation_service.hpp"

namespace engine {

void translation_service::add_translator(const std::string& locale, translator* t) {
    translators_[locale] = t;
    pick();
}

void translation_service::remove_translator(const std::string& locale) {
    translators_.erase(locale);
    pick();
}

void translation_service::pick() {
    translator* before = current_;
    auto it = translators_.find(locale_);
    current_ = (locale_ != SOURCE_LOCALE && it != translators_.end()) ? it->second : nullptr;
    if (before != current_) ++generation_;
}

void translation_service::set_locale(const std::string& code) {
    locale_ = code;
    pick();
    // Raised before the signal, so listeners already see the new number and translator.
    ++generation_;
    locale_changed.emit(locale_);
}

std::string translation_service::tr(std::string_view source) const {
    if (!current_ || source.empty()) return std::string(source);
    return current_->translate(source);
}

}  // namespace engine
