/*
 * The state is built on the first call and shared by reference.
 */
#include "game/gemeinsam/lauf_zustand.hpp"

namespace spiel {

lauf_zustand& lauf() {
    static lauf_zustand zustand;
    return zustand;
}

}  // namespace spiel
