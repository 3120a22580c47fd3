// The input server: turns raw SDL events into input events, keeps the state of every action and
// device, and sends each event into the scene tree (input handlers, then controls, then
// unhandled-input handlers). One per program; nodes reach it as a tree service.
//   engine::input_server input;
//   input.attach(tree);                       // tree.service<engine::input_server>() == &input
//   input.open_pads();                        // after the window has started SDL
//   loop.poll_input = [&] {
//       input.begin_frame();                  // once per frame, before that frame's events
//       win.poll_events([&](const SDL_Event& e) { input.feed(e); });
//   };
//   if (input.is_action_just_pressed("einsteigen")) ...
//   glm::vec2 v = input.get_vector("links", "rechts", "vor", "zurueck");
// "Just pressed" and "just released" hold for the whole frame in which the change arrived
// (its process step and every physics step of it); a press and release inside one frame shows as
// both. A removed binding, a pad that goes away and the loss of window focus let go of what they
// held, so no action stays stuck.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/action_states.hpp"
#include "engine/input/input_events.hpp"
#include "engine/input/input_map.hpp"
#include "engine/input/pad_registry.hpp"
#include "engine/input/sdl_input_translator.hpp"

union SDL_Event;

namespace engine {

class scene_tree;

enum class mouse_mode { visible, captured };

class input_server {
public:
    input_server();
    ~input_server();
    input_server(const input_server&) = delete;
    input_server& operator=(const input_server&) = delete;

    // The last server made (and not yet destroyed), for code without a tree at hand.
    static input_server* current() { return current_; }

    // Events go into this tree from now on; it gets the server as a service.
    void attach(scene_tree& tree);
    void detach();
    scene_tree* tree() const { return tree_; }

    input_map& map() { return map_; }
    const input_map& map() const { return map_; }

    // ---- frames
    void begin_frame() { ++frame_; }
    uint64_t frame() const { return frame_; }

    // ---- feeding
    void feed(const SDL_Event& e);     // one raw event from the window
    void dispatch(any_input_event e);  // an event as if a device had sent it
    // An event the script or a test built; `e` itself is what the handlers see.
    void dispatch(mapped_event& e);

    // ---- actions
    bool is_action_pressed(std::string_view action) const;
    bool is_action_just_pressed(std::string_view action) const;
    bool is_action_just_released(std::string_view action) const;
    float action_strength(std::string_view action) const;      // dead zone applied, 0..1
    float action_raw_strength(std::string_view action) const;  // as the device reports it
    // strength(positive) - strength(negative)
    float get_axis(std::string_view negative, std::string_view positive) const;
    // Four actions as one vector with a round dead zone: a vector shorter than the dead zone is
    // zero, a longer one is rescaled along its direction to (length - dz) / (1 - dz), at most 1.
    // A negative deadzone takes the mean of the four actions' own.
    glm::vec2 get_vector(std::string_view negative_x, std::string_view positive_x, std::string_view negative_y,
                         std::string_view positive_y, float deadzone = -1.f) const;
    // Presses by code change the state only (an on-screen stick); inject_action also sends an
    // action event through the tree, so handlers react as to the bound key (on-screen buttons).
    void press_action(std::string_view action, float strength = 1.f);
    void release_action(std::string_view action);
    void inject_action(std::string_view action, bool pressed, float strength = 1.f);

    // ---- keyboard and mouse state
    bool is_key_pressed(key k) const;
    bool is_mouse_button_pressed(mouse_button b) const;
    glm::vec2 mouse_position() const { return mouse_pos_; }
    bool set_mouse_mode(mouse_mode m);  // captured: hidden and relative (pointer lock on the web)
    mouse_mode get_mouse_mode() const { return mouse_mode_; }
    // Whether the pointer is held now: a browser drops its lock by itself (Escape, another tab)
    // while the mode still says captured.
    bool pointer_locked() const;

    // ---- pads
    bool open_pads();  // starts SDL's game-controller part; feed() opens pads plugged in later
    std::vector<int> connected_pads() const { return pads_.connected(); }
    bool is_pad_button_pressed(int pad, pad_button b) const { return pads_.button(pad, b); }
    float pad_axis_value(int pad, pad_axis a) const { return pads_.axis(pad, a); }
    bool rumble_pad(int pad, float weak, float strong, int ms) { return pads_.rumble(pad, weak, strong, ms); }

    // ---- touch and vibration
    bool has_touchscreen() const;
    // Window size in screen units, for touch positions; the main program sets it on open and
    // resize (otherwise the event's window is asked).
    void set_viewport_size(glm::vec2 size) { translator_.set_viewport_size(size); }
    // While on, the left mouse button acts as a finger too (mouse events keep coming).
    void set_touch_from_mouse(bool on);
    bool touch_from_mouse() const { return touch_from_mouse_; }
    // Vibrates the phone; the web build sets the hook to the page's vibration call. Without a
    // hook (desktop) it does nothing.
    void vibrate_handheld(int ms);
    std::function<void(int ms)> handheld_vibration;

    // ---- device used last (keyboard and mouse at start)
    input_device last_device() const { return last_device_; }
    void set_last_device(input_device d) { last_device_ = d; }
    // While false, keys and mouse buttons leave the last device alone (touch controls shown).
    void set_keyboard_sets_device(bool on) { keyboard_sets_device_ = on; }

    // Lets go of every key, button, finger and action (focus loss does this).
    void release_all();

private:
    void note_device_state(const mapped_event& e);
    void match_actions(mapped_event& e);
    void emulate_touch(const mapped_event& e);
    void send(mapped_event& e);

    static inline input_server* current_ = nullptr;
    static constexpr int64_t EMULATED_FINGER = -2;

    input_map map_;
    action_states states_;
    pad_registry pads_;
    sdl_input_translator translator_;
    scene_tree* tree_ = nullptr;
    uint64_t frame_ = 0;
    std::vector<uint16_t> keys_down_;
    uint32_t mouse_buttons_ = 0;
    glm::vec2 mouse_pos_{0, 0};
    mouse_mode mouse_mode_ = mouse_mode::visible;
    bool touch_from_mouse_ = false;
    input_device last_device_ = input_device::keyboard_mouse;
    bool keyboard_sets_device_ = true;
    connection_id binding_erased_conn_ = 0, action_erased_conn_ = 0;
};

}  // namespace engine
