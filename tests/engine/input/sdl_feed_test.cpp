// Raw SDL events, built in code, become our event kinds with the right fields.
#include <gtest/gtest.h>

#include <SDL.h>

#include "input_test_support.hpp"

using namespace engine;
using input_test::fixture;

namespace {
// SDL_Event is a union and type says which member is valid, so every builder here sets type
// together with the fields of that one member. The scancode is the key's place, sym what is
// printed on it.
SDL_Event key_ev(Uint32 type, SDL_Scancode sc, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}
// The default which of 0 is an ordinary mouse; SDL_TOUCH_MOUSEID marks a click that SDL made from
// a finger.
SDL_Event button_ev(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}
SDL_Event motion_ev(int x, int y, int dx, int dy, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y, e.motion.xrel = dx, e.motion.yrel = dy, e.motion.which = which;
    return e;
}
// pad is SDL's own id for the joystick, not the slot number that the server hands out.
SDL_Event pad_button_ev(Uint32 type, SDL_JoystickID pad, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = button;
    return e;
}
// v is the raw value, from -32768 to 32767; the server scales it.
SDL_Event pad_axis_ev(SDL_JoystickID pad, Uint8 axis, Sint16 v) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = axis;
    e.caxis.value = v;
    return e;
}
// Positions and movement are fractions of the window, from 0 to 1, as SDL reports fingers.
// SDL_MOUSE_TOUCHID as touch marks a finger made from the mouse.
SDL_Event finger_ev(Uint32 type, SDL_FingerID id, float x, float y, float dx = 0, float dy = 0, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y, e.tfinger.dx = dx, e.tfinger.dy = dy;
    return e;
}

// Needs a recorder named "R" in the fixture. It keeps the input pass only, so that an event also
// seen as unhandled isn't listed twice.
std::vector<std::string> seen(fixture& f) {
    std::vector<std::string> out;
    for (auto& l : f.log)
        if (l.rfind("R:input:", 0) == 0) out.push_back(l.substr(8));
    return out;
}
}  // namespace

TEST(sdl_feed, keys_keep_place_label_and_repeat) {
    fixture f;
    struct grab : node {
        std::vector<key_event> keys;
        void input(input_event& e) override {
            // Stores a copy, because the checks run after feed has returned and need fields that
            // describe leaves out, such as the label.
            if (auto* k = dynamic_cast<key_event*>(&e)) keys.push_back(*k);
        }
    };
    auto* g = f.tree.root()->make_child<grab>();
    f.input.feed(key_ev(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_z));  // French layout: Z printed where W sits
    f.input.feed(key_ev(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_z, true));
    f.input.feed(key_ev(SDL_KEYUP, SDL_SCANCODE_W, SDLK_z));
    ASSERT_EQ(g->keys.size(), 3u);
    EXPECT_EQ(g->keys[0].physical, key::w);
    // The place comes from the scancode and the label from the keycode, so a binding on key::w
    // works whatever the layout prints there.
    EXPECT_EQ(g->keys[0].label, SDLK_z);
    EXPECT_TRUE(g->keys[0].pressed);
    EXPECT_FALSE(g->keys[0].echo);
    EXPECT_TRUE(g->keys[1].echo);
    EXPECT_FALSE(g->keys[2].pressed);
    EXPECT_FALSE(f.input.is_key_pressed(key::w));
}

TEST(sdl_feed, mouse_buttons_motion_and_wheel) {
    fixture f;
    f.add_recorder("R");
    f.input.feed(button_ev(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 3, 4));
    // Asked between down and up, as feed updates the held state at once.
    EXPECT_TRUE(f.input.is_mouse_button_pressed(mouse_button::extra1));
    f.input.feed(button_ev(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, 3, 4));
    f.input.feed(motion_ev(50, 60, -7, 2));
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.preciseY = 1.f;
    w.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    f.input.feed(w);
    // With the flipped direction SDL reports the opposite sign, so -1 has to be turned back and
    // both wheel events read (0,1).
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling: still up means up
    w.wheel.preciseY = -1.f;
    f.input.feed(w);
    // What SDL makes up from a finger is not a click.
    f.input.feed(button_ev(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID));
    f.input.feed(motion_ev(1, 1, 1, 1, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(seen(f), (std::vector<std::string>{"mouse 4 down (3,4)", "mouse 4 up (3,4)", "motion (50,60) (-7,2)",
                                                 "wheel (0,1)", "wheel (0,1)"}));
    // The motion made from a finger at (1,1) must not move the stored position either, so the last
    // real motion still stands.
    EXPECT_EQ(f.input.mouse_position(), glm::vec2(50, 60));
}

TEST(sdl_feed, pads_get_slots_and_axes_become_unit_values) {
    fixture f;
    f.add_recorder("R");
    // Slots are given in the order in which pads are first heard from: id 17 becomes pad 0 and id
    // 23 pad 1, with no device-added event before.
    f.input.feed(pad_button_ev(SDL_CONTROLLERBUTTONDOWN, 17, SDL_CONTROLLER_BUTTON_START));
    f.input.feed(pad_button_ev(SDL_CONTROLLERBUTTONDOWN, 23, SDL_CONTROLLER_BUTTON_Y));
    // The raw range is lopsided, yet both ends must come out as exactly -1 and 1. Positive values
    // are divided by 32767: 16384 gives 0.500015, where 32768 would give 0.5.
    f.input.feed(pad_axis_ev(23, SDL_CONTROLLER_AXIS_LEFTX, -32768));
    f.input.feed(pad_axis_ev(17, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    f.input.feed(pad_axis_ev(17, SDL_CONTROLLER_AXIS_LEFTY, 16384));
    f.input.feed(pad_button_ev(SDL_CONTROLLERBUTTONUP, 17, SDL_CONTROLLER_BUTTON_START));
    EXPECT_EQ(seen(f), (std::vector<std::string>{"pad0 button 6 down", "pad1 button 3 down", "pad1 axis 0 -1",
                                                 "pad0 axis 5 1", "pad0 axis 1 0.500015", "pad0 button 6 up"}));
    EXPECT_EQ(f.input.connected_pads(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(f.input.is_pad_button_pressed(1, pad_button::y));
    EXPECT_FLOAT_EQ(f.input.pad_axis_value(1, pad_axis::left_x), -1.f);

    // Unplugging a pad lets go of what it held; its slot goes to the next pad.
    f.input.map().add_action("einsteigen");
    f.input.map().add_binding("einsteigen", input_binding::pad(pad_button::y));
    // Y on this pad is still down from above, but the action didn't exist then, so the press is
    // fed again to make the action held.
    f.input.feed(pad_button_ev(SDL_CONTROLLERBUTTONDOWN, 23, SDL_CONTROLLER_BUTTON_Y));
    EXPECT_TRUE(f.input.is_action_pressed("einsteigen"));
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    gone.cdevice.which = 23;
    f.input.feed(gone);
    // No button-up event was fed, so the release has to come from the removal itself.
    EXPECT_FALSE(f.input.is_action_pressed("einsteigen"));
    EXPECT_EQ(f.input.connected_pads(), (std::vector<int>{0}));
    f.log.clear();
    f.input.feed(pad_button_ev(SDL_CONTROLLERBUTTONDOWN, 40, SDL_CONTROLLER_BUTTON_A));
    // Pad 17 still has slot 0, so id 40 gets the freed slot 1.
    EXPECT_EQ(seen(f), (std::vector<std::string>{"pad1 button 0 down"}));
}

TEST(sdl_feed, fingers_get_small_indices_and_window_positions) {
    fixture f;
    f.add_recorder("R");
    // Fractions are multiplied by this size: (0.5, 0.5) becomes (400,200) and (0.25, 1) becomes
    // (200,400).
    f.input.set_viewport_size({800, 400});
    f.input.feed(finger_ev(SDL_FINGERDOWN, 900, 0.5f, 0.5f));
    f.input.feed(finger_ev(SDL_FINGERDOWN, 901, 0.25f, 1.f));
    // Movement is scaled the same way: 0.25 of 800 is 200.
    f.input.feed(finger_ev(SDL_FINGERMOTION, 900, 0.75f, 0.5f, 0.25f, 0.f));
    // Frees index 0 while finger 901 keeps index 1, so indices don't shift under a finger that is
    // still down.
    f.input.feed(finger_ev(SDL_FINGERUP, 900, 0.75f, 0.5f));
    f.input.feed(finger_ev(SDL_FINGERDOWN, 902, 0.f, 0.f));                           // takes the freed index 0
    f.input.feed(finger_ev(SDL_FINGERMOTION, 777, 0.1f, 0.1f));                       // never went down: dropped
    f.input.feed(finger_ev(SDL_FINGERDOWN, 5, 0.1f, 0.1f, 0, 0, SDL_MOUSE_TOUCHID));  // made up from the mouse
    EXPECT_EQ(seen(f),
              (std::vector<std::string>{"touch 0 down (400,200)", "touch 1 down (200,400)", "drag 0 (600,200) (200,0)",
                                        "touch 0 up (600,200)", "touch 0 down (0,0)"}));
}

TEST(sdl_feed, focus_loss_lets_go_of_everything_held) {
    fixture f;
    f.input.map().add_action("vor");
    f.input.map().add_binding("vor", input_binding::physical(key::w));
    f.input.feed(key_ev(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w));
    // Holds "vor" a second time, apart from the key. Letting go of the keys alone would leave the
    // action pressed after the focus is lost.
    f.input.press_action("vor");
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    f.input.feed(e);
    EXPECT_FALSE(f.input.is_action_pressed("vor"));
    EXPECT_FALSE(f.input.is_key_pressed(key::w));
}

TEST(sdl_feed, mouse_mode_is_kept_without_a_window) {
    input_server in;
    EXPECT_EQ(in.get_mouse_mode(), mouse_mode::visible);
    // With no window to apply it to, the mode must still be stored and read back.
    in.set_mouse_mode(mouse_mode::captured);
    EXPECT_EQ(in.get_mouse_mode(), mouse_mode::captured);
    EXPECT_FALSE(in.has_touchscreen());
}

TEST(sdl_feed, pads_open_through_sdl_and_a_bad_device_index_is_ignored) {
    input_server in;
    ASSERT_TRUE(in.open_pads());
    size_t present = in.connected_pads().size();  // none on a build machine, but do not insist
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEADDED;
    // For a device-added event, which is a device index and not a joystick id. Index 99 opens
    // nothing, so the number of pads must stay as it was.
    e.cdevice.which = 99;
    in.feed(e);
    EXPECT_EQ(in.connected_pads().size(), present);
    EXPECT_FALSE(in.rumble_pad(7, 0.5f, 0.5f, 100));
}

TEST(sdl_feed, touch_positions_follow_the_window_size_when_none_was_set) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* w = SDL_CreateWindow("t", 0, 0, 320, 180, SDL_WINDOW_HIDDEN);
    ASSERT_NE(w, nullptr) << SDL_GetError();
    {
        // Lives in an inner block so that the server is gone before the window and the video
        // subsystem are. No viewport size is set on it, which is the case under test.
        fixture f;
        f.add_recorder("R");
        SDL_Event e = finger_ev(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
        // The id leads the server to the window whose size it needs: half of 320 by 180 is
        // (160,90).
        e.tfinger.windowID = SDL_GetWindowID(w);
        f.input.feed(e);
        EXPECT_EQ(seen(f), (std::vector<std::string>{"touch 0 down (160,90)"}));
    }
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
