/*
 * Builds a hidden label on construction, then on entering the tree asks for missing core shader
 * files and, if there are some, names them in the log and on the label. With none missing the
 * label stays hidden.
 */
#include "game/schale/grafik_fehler.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/shader_files.hpp"
#include "engine/ui/translation_service.hpp"

namespace spiel {

grafik_fehler::grafik_fehler() : engine::canvas_layer("GrafikFehler", EBENE) {
    set_process_mode(engine::process_mode::always);
    label_ = make_child<engine::label>("", "Zeile");
    label_->set_font_size(24.f);
    label_->set_color({1.f, 0.3f, 0.25f, 1.f});
    label_->set_outline(4, engine::BLACK);
    label_->set_h_align(engine::h_align::center);
    label_->set_anchors_preset(engine::anchor_preset::hcenter_wide, 24);
    label_->set_auto_translate(false);  // translated here, with the file names put in
    label_->hide();
}

void grafik_fehler::enter_tree() {
    fehlende_ = engine::shader_files::missing_core();
    if (fehlende_.empty()) return;
    std::string namen;
    for (const std::string& n : fehlende_) namen += (namen.empty() ? "" : ", ") + n;
    engine::log_error("core shader files missing (" + namen + "): the world cannot be drawn");
    // Without a translation service the German source text is shown as it stands.
    const auto* sprache = tree() ? tree()->service<engine::translation_service>() : nullptr;
    std::string text = sprache ? sprache->tr(TEXT) : std::string(TEXT);
    // Filled in after translating, because the lookup key is the text with its placeholder; a
    // translation lacking "%s" is shown without names.
    if (auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, namen);
    label_->set_text(text);
    label_->show();
}

}  // namespace spiel
