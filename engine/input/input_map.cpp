#include "engine/input/input_map.hpp"

#include <algorithm>

namespace engine {

namespace {
float clamp_deadzone(float d) { return std::clamp(d, 0.f, 1.f); }
}  // namespace

const input_map::action_entry* input_map::find(std::string_view name) const {
    for (auto& a : actions_)
        if (a.name == name) return &a;
    return nullptr;
}

input_map::action_entry* input_map::find(std::string_view name) {
    for (auto& a : actions_)
        if (a.name == name) return &a;
    return nullptr;
}

bool input_map::add_action(const std::string& name, float deadzone) {
    if (name.empty() || find(name)) return false;
    actions_.push_back({name, clamp_deadzone(deadzone), {}});
    return true;
}

bool input_map::erase_action(std::string_view name) {
    auto it = std::find_if(actions_.begin(), actions_.end(), [&](auto& a) { return a.name == name; });
    if (it == actions_.end()) return false;
    std::string n = it->name;
    actions_.erase(it);
    action_erased.emit(n);
    return true;
}

std::vector<std::string> input_map::actions() const {
    std::vector<std::string> out;
    out.reserve(actions_.size());
    for (auto& a : actions_) out.push_back(a.name);
    return out;
}

float input_map::deadzone(std::string_view name) const {
    auto* a = find(name);
    return a ? a->deadzone : DEFAULT_DEADZONE;
}

void input_map::set_deadzone(std::string_view name, float deadzone) {
    if (auto* a = find(name)) a->deadzone = clamp_deadzone(deadzone);
}

bool input_map::add_binding(std::string_view action, const input_binding& b) {
    auto* a = find(action);
    if (!a || std::find(a->bindings.begin(), a->bindings.end(), b) != a->bindings.end()) return false;
    a->bindings.push_back(b);
    return true;
}

bool input_map::has_binding(std::string_view action, const input_binding& b) const {
    auto* a = find(action);
    return a && std::find(a->bindings.begin(), a->bindings.end(), b) != a->bindings.end();
}

bool input_map::erase_binding(std::string_view action, const input_binding& b) {
    auto* a = find(action);
    if (!a) return false;
    auto it = std::find(a->bindings.begin(), a->bindings.end(), b);
    if (it == a->bindings.end()) return false;
    a->bindings.erase(it);
    binding_erased.emit(a->name, b);
    return true;
}

void input_map::clear_bindings(std::string_view action) {
    auto* a = find(action);
    if (!a) return;
    std::vector<input_binding> old;
    old.swap(a->bindings);
    std::string n = a->name;
    for (auto& b : old) binding_erased.emit(n, b);
}

const std::vector<input_binding>& input_map::bindings(std::string_view action) const {
    static const std::vector<input_binding> none;
    auto* a = find(action);
    return a ? a->bindings : none;
}

}  // namespace engine
