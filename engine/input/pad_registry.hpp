// The connected game pads, each in a small slot number (0 for the first), through SDL's
// game-controller mappings, with the last state of their buttons and axes and their rumble.
// SDL instance ids that were never opened here (synthetic events in tests) get a slot too.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/input_codes.hpp"

struct _SDL_GameController;

namespace engine {

class pad_registry {
public:
    static constexpr int AXES = 6;
    static constexpr int BUTTONS = 15;

    pad_registry() = default;
    ~pad_registry();
    pad_registry(const pad_registry&) = delete;
    pad_registry& operator=(const pad_registry&) = delete;

    // Starts SDL's game-controller part and opens every pad present.
    bool open_all();
    // SDL_CONTROLLERDEVICEADDED gives a device index; answers the slot or -1.
    int open(int device_index);
    // SDL_CONTROLLERDEVICEREMOVED gives an instance id; answers the freed slot or -1.
    int close(int32_t instance_id);
    void close_all();

    int slot_of(int32_t instance_id);  // makes a slot for an unknown id
    // Marks a slot as connected without an SDL pad behind it (events built in code).
    void claim(int slot);
    std::vector<int> connected() const;
    bool is_connected(int slot) const;

    void set_button(int slot, pad_button b, bool down);
    void set_axis(int slot, pad_axis a, float v);
    bool button(int slot, pad_button b) const;
    float axis(int slot, pad_axis a) const;

    bool rumble(int slot, float weak, float strong, int ms);

private:
    struct pad {
        bool used = false;
        int32_t instance = -1;
        _SDL_GameController* sdl = nullptr;
        uint32_t buttons = 0;
        std::array<float, AXES> axes{};
    };
    int free_slot();
    const pad* at(int slot) const;
    std::vector<pad> pads_;
    bool subsystem_ = false;
};

}  // namespace engine
