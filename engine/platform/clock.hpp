// Wall and program clocks: milliseconds since the program started, Unix seconds and the local
// date and time. Tests fake any of them.
//   int64_t t = engine::clock::ms_since_start();   // real time: ignores pause and slow motion
//   engine::date_time now = engine::clock::local_now();
//   engine::clock::fake_unix_seconds(1767139200);  // tests; local_now() follows in local time
#pragma once
#include <cstdint>
#include <optional>

namespace engine {

struct date_time {
    int year = 1970;
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;   // 0..59
    int second = 0;   // 0..60 (leap second)
    int weekday = 4;  // 0 Sunday .. 6 Saturday
    bool operator==(const date_time&) const = default;
};

class clock {
public:
    static int64_t ms_since_start();
    static int64_t unix_seconds();
    // From unix_seconds() in the local time zone, unless the local time itself is faked.
    static date_time local_now();

    static void fake_ms_since_start(int64_t ms);
    static void advance_fake_ms(int64_t ms);
    static void fake_unix_seconds(int64_t seconds);
    static void fake_local_now(date_time when);
    // Back to the real clocks.
    static void use_real();

private:
    static inline std::optional<int64_t> fake_ms_;
    static inline std::optional<int64_t> fake_unix_;
    static inline std::optional<date_time> fake_local_;
};

}  // namespace engine
