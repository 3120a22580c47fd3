/*
 * Sends each message through log_write, which hands it to the installed sink or, without one,
 * prints it to the console. A sink gets the bare text and its level, without prefix or newline.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <string>

namespace engine {
namespace {
std::function<void(log_level, std::string_view)>& sink() {
    // Built on first use, so logging works even from another file's static initialisers.
    static std::function<void(log_level, std::string_view)> s;
    return s;
}
}  // namespace

void set_log_sink(std::function<void(log_level, std::string_view)> s) { sink() = std::move(s); }

void log_write(log_level level, std::string_view text) {
    if (sink()) {
        sink()(level, text);
        return;
    }
    const char* prefix = level == log_level::info ? "" : level == log_level::warn ? "WARNING: " : "ERROR: ";
    std::string line = std::string(prefix) + std::string(text) + "\n";
    std::fputs(line.c_str(), level == log_level::info ? stdout : stderr);
    std::fflush(level == log_level::info ? stdout : stderr);
}

void log_info(std::string_view text) { log_write(log_level::info, text); }
void log_warn(std::string_view text) { log_write(log_level::warn, text); }
void log_error(std::string_view text) { log_write(log_level::error, text); }

}  // namespace engine
