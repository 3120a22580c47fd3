#include "engine/render/device.hpp"
