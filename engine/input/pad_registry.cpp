/*
 * Keeps pads in a vector whose index is the slot number, so entries are reset in place and the
 * vector shrinks only when close_all() empties it. open() and slot_of() tie an SDL instance id to
 * a slot, claim() fills one without SDL, and the state calls then work by slot. open_all() must
 * have started the controller subsystem before open() does anything.
 */
#include "engine/input/pad_registry.hpp"

#include <SDL.h>
#include <algorithm>

namespace engine {

// The translator casts SDL's numbers straight to these enums, so a differing value has to stop the
// build.
static_assert(int(pad_button::a) == SDL_CONTROLLER_BUTTON_A);
static_assert(int(pad_button::start) == SDL_CONTROLLER_BUTTON_START);
static_assert(int(pad_button::right_shoulder) == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
static_assert(int(pad_button::dpad_right) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(int(pad_axis::left_y) == SDL_CONTROLLER_AXIS_LEFTY);
static_assert(int(pad_axis::right_trigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

pad_registry::~pad_registry() { close_all(); }

bool pad_registry::open_all() {
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
        subsystem_ = true;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) open(i);
    return true;
}

int pad_registry::free_slot() {
    // The lowest free slot wins: with 0 and 2 in use the next pad gets 1.
    for (size_t i = 0; i < pads_.size(); ++i)
        if (!pads_[i].used) return int(i);
    pads_.emplace_back();
    return int(pads_.size() - 1);
}

int pad_registry::open(int device_index) {
    if (!subsystem_) return -1;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    if (id < 0) return -1;
    // A pad reported twice keeps its slot and its single handle, so one close() is enough.
    for (size_t i = 0; i < pads_.size(); ++i)
        if (pads_[i].used && pads_[i].instance == id && pads_[i].sdl) return int(i);  // opened already
    SDL_GameController* gc = SDL_GameControllerOpen(device_index);
    if (!gc) return -1;
    // If events already gave this id a slot, the handle joins it there and the stored state stays.
    int s = slot_of(id);
    pads_[s].sdl = gc;
    return s;
}

int pad_registry::close(int32_t instance_id) {
    for (size_t i = 0; i < pads_.size(); ++i) {
        auto& p = pads_[i];
        // A free entry also holds an instance id (-1), so used must be tested too.
        if (!p.used || p.instance != instance_id) continue;
        if (p.sdl) SDL_GameControllerClose(p.sdl);
        p = pad{};
        return int(i);
    }
    return -1;
}

void pad_registry::close_all() {
    // After an SDL_Quit elsewhere the handles are gone already; closing them again would crash.
    bool live = SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0;
    // Handles are closed before the subsystem that owns them is shut down.
    for (auto& p : pads_)
        if (p.sdl && live) SDL_GameControllerClose(p.sdl);
    pads_.clear();
    if (subsystem_ && live) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    subsystem_ = false;
}

int pad_registry::slot_of(int32_t instance_id) {
    for (size_t i = 0; i < pads_.size(); ++i)
        if (pads_[i].used && pads_[i].instance == instance_id) return int(i);
    int s = free_slot();
    pads_[s] = pad{};
    pads_[s].used = true;
    pads_[s].instance = instance_id;
    return s;
}

void pad_registry::claim(int slot) {
    if (slot < 0 || slot >= 64 || is_connected(slot)) return;
    // claim(2) on an empty registry makes three entries; 0 and 1 stay free for later pads.
    if (slot >= int(pads_.size())) pads_.resize(slot + 1);
    pads_[slot] = pad{};
    pads_[slot].used = true;
    // Slot 0 gets -1 and slot 3 gets -4, distinct for each slot, while SDL's valid ids start at 0.
    pads_[slot].instance = -1 - slot;  // never an SDL instance id
}

std::vector<int> pad_registry::connected() const {
    std::vector<int> out;
    for (size_t i = 0; i < pads_.size(); ++i)
        if (pads_[i].used) out.push_back(int(i));
    return out;
}

bool pad_registry::is_connected(int slot) const { return at(slot) != nullptr; }

// Checks range and use for the other calls. The pointer goes stale once pads_ grows or is cleared.
const pad_registry::pad* pad_registry::at(int slot) const {
    if (slot < 0 || slot >= int(pads_.size()) || !pads_[slot].used) return nullptr;
    return &pads_[slot];
}

void pad_registry::set_button(int slot, pad_button b, bool down) {
    if (!at(slot) || int(b) < 0 || int(b) >= BUTTONS) return;
    // One bit for each button: number 3 is the mask 8, set on press and cleared on release.
    uint32_t bit = 1u << int(b);
    auto& p = pads_[slot];
    p.buttons = down ? (p.buttons | bit) : (p.buttons & ~bit);
}

void pad_registry::set_axis(int slot, pad_axis a, float v) {
    if (!at(slot) || int(a) < 0 || int(a) >= AXES) return;
    pads_[slot].axes[int(a)] = v;
}

bool pad_registry::button(int slot, pad_button b) const {
    auto* p = at(slot);
    return p && int(b) >= 0 && int(b) < BUTTONS && (p->buttons >> int(b)) & 1u;
}

float pad_registry::axis(int slot, pad_axis a) const {
    auto* p = at(slot);
    return p && int(a) >= 0 && int(a) < AXES ? p->axes[int(a)] : 0.f;
}

bool pad_registry::rumble(int slot, float weak, float strong, int ms) {
    auto* p = at(slot);
    // Claimed slots have no SDL handle and so cannot rumble.
    if (!p || !p->sdl) return false;
    // Clamping comes first because the result must fit 16 bits: 0.5 becomes 32767, and 1.7 becomes
    // 65535.
    auto q = [](float v) { return Uint16(std::clamp(v, 0.f, 1.f) * 65535.f); };
    return SDL_GameControllerRumble(p->sdl, q(weak), q(strong), Uint32(std::max(ms, 0))) == 0;
}

}  // namespace engine
