// Codes of physical keys, mouse buttons, pad buttons and pad axes, and the device kinds.
// Key codes are USB usage ids (the position on the keyboard, not the printed label), so a binding
// to key::w means "the key where W sits on a US layout" on every layout:
//   map.add_binding("vor", engine::input_binding::physical(engine::key::w));
// Pad buttons use the usual face layout: a bottom, b right, x left, y top.
#pragma once
#include <cstdint>

namespace engine {

// clang-format off
enum class key : uint16_t {
    unknown = 0,
    a = 4, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
    num1 = 30, num2, num3, num4, num5, num6, num7, num8, num9, num0,
    enter = 40, escape, backspace, tab, space, minus, equals, left_bracket, right_bracket, backslash,
    semicolon = 51, apostrophe, grave, comma, period, slash, caps_lock,
    f1 = 58, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    print_screen = 70, scroll_lock, pause, insert, home, page_up, del, end, page_down,
    right = 79, left, down, up,
    kp_divide = 84, kp_multiply, kp_minus, kp_plus, kp_enter,
    kp_1, kp_2, kp_3, kp_4, kp_5, kp_6, kp_7, kp_8, kp_9, kp_0, kp_period,
    left_ctrl = 224, left_shift, left_alt, left_gui, right_ctrl, right_shift, right_alt, right_gui,
};
// clang-format on

enum class mouse_button : uint8_t { none = 0, left = 1, middle = 2, right = 3, extra1 = 4, extra2 = 5 };

enum class pad_button : int8_t {
    invalid = -1,
    a = 0,
    b,
    x,
    y,
    back,
    guide,
    start,
    left_stick,
    right_stick,
    left_shoulder,
    right_shoulder,
    dpad_up,
    dpad_down,
    dpad_left,
    dpad_right,
};

// Sticks run -1..1 (y grows downward, as SDL reports it); triggers 0..1.
enum class pad_axis : int8_t {
    invalid = -1,
    left_x = 0,
    left_y,
    right_x,
    right_y,
    left_trigger,
    right_trigger,
};

// The device a player used last, for the wording of hint texts.
enum class input_device : uint8_t { keyboard_mouse, pad, touch };

}  // namespace engine
