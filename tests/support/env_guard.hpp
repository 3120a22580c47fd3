// Sets or unsets environment variables for one scope and restores them afterwards.
#pragma once
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Each call to set notes the variable's prior value before changing it, and the destructor puts
// the noted values back.
struct env_guard {
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    void set(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        // Copied before the change, as setenv may invalidate old; nullopt marks a variable that
        // was unset, not empty.
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            ::setenv(name.c_str(), value, 1);
        else
            ::unsetenv(name.c_str());
    }
    ~env_guard() {
        // Newest first, so a name set twice ends at its first value.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }
};
