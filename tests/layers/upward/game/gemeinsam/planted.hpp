#include "game/heldin/spieler.hpp"
