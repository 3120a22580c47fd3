// The four kinds of time. Every timer, tween and wait says which one it follows.
//   game           stops while the tree is paused, follows the time scale (game timers)
//   game_unscaled  stops while paused, ignores the time scale (HUD countdowns in slow motion)
//   real           runs while paused, ignores the time scale (menus, hit-stop waits)
//   real_scaled    runs while paused, follows the time scale
#pragma once

namespace engine {

enum class clocks { game, game_unscaled, real, real_scaled };

constexpr bool runs_while_paused(clocks c) { return c == clocks::real || c == clocks::real_scaled; }
constexpr bool follows_time_scale(clocks c) { return c == clocks::game || c == clocks::real_scaled; }

}  // namespace engine
