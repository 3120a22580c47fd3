// The named actions and the inputs bound to them, changeable at run time. Adding what exists
// already changes nothing, so a set-up that runs again after a scene reload stays as it was.
//   engine::input_map& map = input.map();
//   if (!map.has_action("vor")) map.add_action("vor", 0.2f);   // an existing dead zone is kept
//   map.add_binding("vor", engine::input_binding::physical(engine::key::w));
//   map.erase_binding("schlagen", engine::input_binding::mouse(engine::mouse_button::left));
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/input/input_binding.hpp"

namespace engine {

class input_map {
public:
    static constexpr float DEFAULT_DEADZONE = 0.5f;

    // False when the action exists already (its dead zone and bindings stay).
    bool add_action(const std::string& name, float deadzone = DEFAULT_DEADZONE);
    bool has_action(std::string_view name) const { return find(name) != nullptr; }
    bool erase_action(std::string_view name);
    std::vector<std::string> actions() const;  // in the order they were added

    // Dead zone of a missing action: DEFAULT_DEADZONE.
    float deadzone(std::string_view name) const;
    void set_deadzone(std::string_view name, float deadzone);

    // False when the action is missing or already has that binding.
    bool add_binding(std::string_view action, const input_binding& b);
    bool has_binding(std::string_view action, const input_binding& b) const;
    bool erase_binding(std::string_view action, const input_binding& b);
    void clear_bindings(std::string_view action);
    const std::vector<input_binding>& bindings(std::string_view action) const;

    // For the input server, which lets go of what a removed binding or action still held.
    signal<std::string, input_binding> binding_erased;
    signal<std::string> action_erased;

    struct action_entry {
        std::string name;
        float deadzone;
        std::vector<input_binding> bindings;
    };
    const std::vector<action_entry>& entries() const { return actions_; }

private:
    const action_entry* find(std::string_view name) const;
    action_entry* find(std::string_view name);
    std::vector<action_entry> actions_;
};

}  // namespace engine
