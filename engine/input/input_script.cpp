#include "engine/input/input_script.hpp"

#include <algorithm>

namespace engine {

input_script& input_script::add(double at, any_input_event e) {
    // Insert after every entry with the same or an earlier time: stable by construction.
    auto pos =
        std::upper_bound(entries_.begin(), entries_.end(), at, [](double t, const entry& x) { return t < x.at; });
    entries_.insert(pos, entry{at, std::move(e)});
    return *this;
}

input_script& input_script::key(double at, engine::key k, bool pressed) { return add(at, key_event(k, pressed)); }

input_script& input_script::tap(double at, engine::key k, double hold) {
    add(at, key_event(k, true));
    return add(at + hold, key_event(k, false));
}

input_script& input_script::action(double at, std::string name, bool pressed, float strength) {
    return add(at, action_event(std::move(name), pressed, strength));
}

}  // namespace engine
