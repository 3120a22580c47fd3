/*
 * Builds the whole message in the constructor and starts its clock in ready(), where the tree
 * offers translation, fonts and tweens. dauer_ links the two: it is 0 for a message that stays
 * until its owner removes it. With a button, a press and the end of the countdown both lead to
 * ausloesen(), which emits `weiter` but leaves the message in the scene for the receiver to
 * remove.
 */
#include "game/oberflaeche/zentrale_meldung.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/translation_service.hpp"
#include "game/oberflaeche/meldung_regeln.hpp"

namespace spiel {

namespace {

constexpr engine::color GELB = engine::rgba8(0xff, 0xc8, 0x1e);
constexpr engine::color DUNKEL = engine::rgba8(0x14, 0x10, 0x1c);
constexpr engine::color SCHLEIER = engine::rgba8(0x06, 0x05, 0x0c, 0.86f);

}  // namespace

// A button text overrules `geht_selbst`: such a message waits for `weiter` and does not free
// itself.
zentrale_meldung::zentrale_meldung(const std::string& text, const std::string& knopf_text, bool lang, bool geht_selbst)
    : engine::canvas_layer("Meldung", lang ? meldung_regeln::EBENE_LANG : meldung_regeln::EBENE),
      lang_(lang),
      geht_selbst_(geht_selbst && knopf_text.empty()) {
    // Made before the text so that it lies behind it.
    if (lang_) {
        hintergrund_ = make_child<engine::color_rect>(SCHLEIER, "Hintergrund");
        hintergrund_->set_anchors_preset(engine::anchor_preset::full_rect);
    }
    text_ = make_child<engine::label>(text, "Text");
    text_->set_anchors_preset(engine::anchor_preset::full_rect);
    // With a button the text ends 202 above the bottom edge, 20 clear of the button's top at 182.
    text_->set_offsets(60, 40, -60, knopf_text.empty() ? -40 : -(KNOPF_RAND + KNOPF_HOEHE + 20));
    text_->set_font_size(lang_ ? meldung_regeln::SCHRIFT_LANG : meldung_regeln::SCHRIFT);
    text_->set_h_align(engine::h_align::center);
    text_->set_v_align(engine::v_align::center);
    text_->set_autowrap(true);
    text_->set_outline(lang_ ? 3.f : 6.f, engine::BLACK);
    text_->set_mouse_filter(engine::mouse_filter::ignore);

    if (knopf_text.empty()) {
        dauer_ = geht_selbst_ ? meldung_regeln::SELBST_WEG : 0.0;
        return;
    }
    dauer_ = lang_ ? meldung_regeln::COUNTDOWN_LANG : meldung_regeln::COUNTDOWN;
    knopf_ = make_child<engine::button>(meldung_regeln::knopf_beschriftung(knopf_text), "Knopf");
    knopf_->set_auto_translate(false);  // its word is translated alone, the arrow stays
    knopf_text_ = knopf_text;
    knopf_->set_anchors(0.5f, 1.f, 0.5f, 1.f);
    knopf_->set_offsets(-KNOPF_BREITE / 2, -(KNOPF_RAND + KNOPF_HOEHE), KNOPF_BREITE / 2, -KNOPF_RAND);
    knopf_->set_font_size(36);
    engine::style_box platte;
    platte.bg = GELB;
    platte.set_corner_radius_all(10);
    platte.shadow_color = {0, 0, 0, 0.45f};
    platte.shadow_size = 6;
    knopf_->set_style_all(platte);  // the same plate when hovered or pressed
    for (auto z : {engine::button::state::normal, engine::button::state::hover, engine::button::state::pressed,
                   engine::button::state::focus})
        knopf_->set_font_color(z, DUNKEL);
    knopf_->pressed.connect(this, [this] { ausloesen(); });

    balken_ = make_child<engine::progress_bar>("Countdown");
    balken_->set_anchors(0.5f, 1.f, 0.5f, 1.f);
    // The bar spans 96 to 90 above the bottom edge, 14 below the button.
    balken_->set_offsets(-BALKEN_BREITE / 2, -KNOPF_RAND + 14, BALKEN_BREITE / 2, -KNOPF_RAND + 14 + BALKEN_HOEHE);
    balken_->set_range(0, dauer_);
    balken_->set_value(dauer_);
    balken_->fill().bg = GELB;
    balken_->background().bg = {0, 0, 0, 0.45f};
    balken_->set_mouse_filter(engine::mouse_filter::ignore);
}

void zentrale_meldung::ready() {
    // The bare word is looked up and the caption built again around the result; without the
    // service the untranslated caption stays.
    if (auto* lang = tree()->service<engine::translation_service>(); knopf_ && lang)
        knopf_->set_text(meldung_regeln::knopf_beschriftung(lang->tr(knopf_text_)));
    // A long message keeps the default font for its text; its button still gets the title font.
    if (auto* g = text_->ui(); g && g->fonts()) {
        if (knopf_) knopf_->set_font(g->fonts()->title());
        if (!lang_) text_->set_font(g->fonts()->title());
    }
    if (dauer_ <= 0) return;
    // Real seconds that stand still while the game is paused, also in slow motion.
    auto& tw = create_tween();
    tw.set_clock(engine::clocks::game_unscaled);
    if (balken_) {
        auto* b = balken_;
        // The tween writes the remaining seconds straight into the bar, which is why rest() can
        // read them from there.
        tw.method<double>([b](double v) { b->set_value(v); }, dauer_, 0.0, dauer_);
        tw.callback([this] { ausloesen(); });
    } else {
        // Without a bar, only a message that goes by itself gets this far, since otherwise dauer_
        // is 0.
        tw.interval(dauer_);
        tw.callback([this] { queue_free(); });
    }
}

double zentrale_meldung::rest() const { return balken_ ? balken_->value() : 0.0; }

void zentrale_meldung::ausloesen() {
    if (fertig_) return;  // a press in the countdown's last frame continues once
    // Set before the signal, so a handler that leads back here does not emit twice.
    fertig_ = true;
    weiter.emit();
}

}  // namespace spiel
