/*
 * Sets up the input actions and tracks which device the player uses. `ready` makes the child
 * nodes, creates the actions from `tabelle` and sets the first touch state; `setze_touch` passes
 * later changes to the children and the input server. `input` notes the device behind an event in
 * `lauf().letzte_eingabe`, and `unhandled_input` switches touch with the T key.
 */
#include "game/steuerung/steuerung.hpp"

#include <utility>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/input/device_of.hpp"
#include "engine/input/input_server.hpp"
#include "engine/input/key_event.hpp"
#include "engine/platform/web_bridge.hpp"
#include "engine/ui/gui.hpp"
#include "game/schale/grafik.hpp"
#include "game/steuerung/hochkant_sperre.hpp"
#include "game/steuerung/touch_bedienung.hpp"
#include "game/steuerung/vollbild_anfrage.hpp"

namespace spiel {

namespace {
using b = engine::input_binding;
using engine::key;
using engine::mouse_button;
using engine::pad_axis;
using engine::pad_button;

struct zeile {
    const char* aktion;
    std::vector<b> eingaben;
};

// Built once, at the first call. "gas" and "bremse" have an empty list, so they exist as actions
// but no key, mouse button or pad input from this table sets them off.
const std::vector<zeile>& tabelle() {
    static const std::vector<zeile> t = {
        {"links",
         {b::physical(key::a), b::physical(key::left), b::axis(pad_axis::left_x, -1), b::pad(pad_button::dpad_left)}},
        {"rechts",
         {b::physical(key::d), b::physical(key::right), b::axis(pad_axis::left_x, +1), b::pad(pad_button::dpad_right)}},
        {"vor",
         {b::physical(key::w), b::physical(key::up), b::axis(pad_axis::left_y, -1), b::pad(pad_button::dpad_up)}},
        {"zurueck",
         {b::physical(key::s), b::physical(key::down), b::axis(pad_axis::left_y, +1), b::pad(pad_button::dpad_down)}},
        {"schlagen", {b::physical(key::space), b::mouse(mouse_button::left), b::pad(pad_button::a)}},
        {"blocken",
         {b::physical(key::f), b::mouse(mouse_button::right), b::pad(pad_button::left_shoulder),
          b::axis(pad_axis::left_trigger, +1)}},
        {"rollen",
         {b::physical(key::left_shift), b::physical(key::right_shift), b::mouse(mouse_button::middle),
          b::pad(pad_button::b)}},
        {"neustart", {b::physical(key::enter), b::physical(key::kp_enter), b::pad(pad_button::start)}},
        {"einsteigen", {b::physical(key::e), b::pad(pad_button::y)}},
        {"trick",
         {b::physical(key::q), b::mouse(mouse_button::extra1), b::pad(pad_button::right_shoulder),
          b::axis(pad_axis::right_trigger, +1)}},
        {"gas", {}},
        {"bremse", {}},
        {"ulti", {b::physical(key::r), b::pad(pad_button::x)}},
    };
    return t;
}

// The remembered mouse bindings that leave their actions while touch is on.
const std::pair<const char*, b> MAUS[] = {
    {"schlagen", b::mouse(mouse_button::left)},
    {"blocken", b::mouse(mouse_button::right)},
    {"rollen", b::mouse(mouse_button::middle)},
    {"trick", b::mouse(mouse_button::extra1)},
};
}  // namespace

void steuerung::aktionen_anlegen(engine::input_server& in) {
    for (auto& z : tabelle()) {
        in.map().add_action(z.aktion, TOTZONE);
        for (auto& e : z.eingaben) in.map().add_binding(z.aktion, e);
    }
}

// Prefers the tree's own server and falls back to the current one; the callers check the result
// for null.
engine::input_server* steuerung::server() const {
    if (tree())
        if (auto* s = tree()->service<engine::input_server>()) return s;
    return engine::input_server::current();
}

void steuerung::ready() {
    // Gives the hints their touch wording before the first input arrives.
    if (grafik::handy()) lauf().letzte_eingabe = "touch";
    // The children come first: `setze_touch` below reaches them through `touch_` and `hochkant_`,
    // and skips a null pointer.
    touch_ = make_child<touch_bedienung>();
    hochkant_ = make_child<hochkant_sperre>();
    make_child<vollbild_anfrage>();
    auto* in = server();
    if (!in) return;
    // Has to run before `setze_touch`, which takes the mouse bindings out again; the other way
    // round they would come back while touch is on.
    aktionen_anlegen(*in);
    // A browser learns of its touch screen only with the first finger; the page knows at once.
    setze_touch(in->has_touchscreen() || engine::web_bridge::touch_screen());
}

void steuerung::setze_touch(bool an) {
    touch_aktiv = an;
    if (hochkant_) {
        // Without a gui the size is 0 by 0, so the portrait panel stays hidden.
        auto* ui = tree() ? tree()->service<engine::gui>() : nullptr;
        hochkant_->pruefen(an, ui ? ui->layer_size() : glm::vec2(0, 0));
    }
    if (touch_) touch_->setze_touch(an);
    auto* in = server();
    if (!in) return;
    // While the touch controls show, a key press must not switch the hints back to the keyboard.
    in->set_keyboard_sets_device(!an);
    // `MAUS` repeats the mouse entries of `tabelle`, and the two must agree: a mouse binding found
    // only in the table would stay active during touch, and one found only here would appear once
    // touch goes off.
    for (auto& [aktion, bindung] : MAUS) {
        if (an)
            in->map().erase_binding(aktion, bindung);
        else
            in->map().add_binding(aktion, bindung);
    }
}

void steuerung::input(engine::input_event& e) {
    auto dev = engine::device_of(e);
    if (!dev) return;
    switch (*dev) {
    case engine::input_device::touch: lauf().letzte_eingabe = "touch"; break;
    case engine::input_device::pad: lauf().letzte_eingabe = "pad"; break;
    case engine::input_device::keyboard_mouse:
        // Only keyboard and mouse are held back while touch is on; a pad still changes the
        // wording.
        if (!touch_aktiv) lauf().letzte_eingabe = "tastatur";
        break;
    default: break;
    }
}

void steuerung::unhandled_input(engine::input_event& e) {
    auto* k = dynamic_cast<engine::key_event*>(&e);
    // Only the first press of T counts: the repeats of a held key would flip touch back and forth.
    if (!k || !k->pressed || k->echo || k->physical != key::t) return;
    bool an = !touch_aktiv;
    if (auto* in = server()) in->set_touch_from_mouse(an);
    setze_touch(an);
}

}  // namespace spiel
