/*
 * Reads the system clocks unless a fake is set for that reading; a fake stands still until it is
 * changed or cleared.
 */
#include "engine/platform/clock.hpp"

#include <chrono>
#include <ctime>

namespace engine {
namespace {
// Taken during static start-up, so it is as close to the program's start as we can get.
const auto START = std::chrono::steady_clock::now();
}  // namespace

int64_t clock::ms_since_start() {
    if (fake_ms_) return *fake_ms_;
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now() - START).count();
}

int64_t clock::unix_seconds() {
    if (fake_unix_) return *fake_unix_;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

date_time clock::local_now() {
    if (fake_local_) return *fake_local_;
    std::time_t t = static_cast<std::time_t>(unix_seconds());
    std::tm tm{};
    // On failure the defaults of date_time come back: midnight on 1 January 1970, a Thursday.
    if (!localtime_r(&t, &tm)) return {};
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday};
}

void clock::fake_ms_since_start(int64_t ms) { fake_ms_ = ms; }
// Builds on the current reading, so without a fake the real clock is frozen first: 5000 ms
// advanced by 200 stays at 5200.
void clock::advance_fake_ms(int64_t ms) { fake_ms_ = ms_since_start() + ms; }
void clock::fake_unix_seconds(int64_t seconds) { fake_unix_ = seconds; }
void clock::fake_local_now(date_time when) { fake_local_ = when; }

void clock::use_real() {
    fake_ms_.reset();
    fake_unix_.reset();
    fake_local_.reset();
}

}  // namespace engine
