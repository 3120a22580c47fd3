// Console log. log_info("text {}", value) style is not used: callers format with std::format
// or plain concatenation, and the log only adds a level prefix and a newline.
//   engine::log_info("sound report: 19 built");
//   engine::log_warn("missing sky picture");
#pragma once
#include <functional>
#include <string_view>

namespace engine {

enum class log_level { info, warn, error };

void log_info(std::string_view text);
void log_warn(std::string_view text);
void log_error(std::string_view text);
void log_write(log_level level, std::string_view text);

// Tests capture the log by installing a sink; an empty function restores stderr.
void set_log_sink(std::function<void(log_level, std::string_view)> sink);

}  // namespace engine
