#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "engine/platform/clock.hpp"

using engine::clock;
using engine::date_time;

namespace {
struct clock_guard {
    ~clock_guard() { clock::use_real(); }
};

// Local time in a fixed zone for one scope; POSIX zone rules need no time zone database.
struct tz_guard {
    std::string old;
    bool had;
    explicit tz_guard(const char* tz) {
        const char* o = std::getenv("TZ");
        had = o != nullptr;
        if (had) old = o;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~tz_guard() {
        if (had)
            ::setenv("TZ", old.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
};
}  // namespace

TEST(clock, real_clocks_are_plausible) {
    const int64_t a = clock::ms_since_start();
    const int64_t b = clock::ms_since_start();
    EXPECT_GE(a, 0);
    EXPECT_GE(b, a);
    EXPECT_GT(clock::unix_seconds(), 1'700'000'000);  // after November 2023
    const date_time now = clock::local_now();
    EXPECT_GE(now.year, 2023);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12 && now.day >= 1 && now.day <= 31);
}

TEST(clock, faked_program_time_advances_only_when_told) {
    clock_guard g;
    clock::fake_ms_since_start(5000);
    EXPECT_EQ(clock::ms_since_start(), 5000);
    clock::advance_fake_ms(250);
    EXPECT_EQ(clock::ms_since_start(), 5250);
    clock::use_real();
    EXPECT_LT(clock::ms_since_start(), 5000) << "the test program has not run for five seconds";
}

// Local dates follow the faked Unix time in the local zone; day changes are where streaks and daily
// tasks turn over, so midnight and the year's end matter.
TEST(clock, local_date_follows_faked_unix_time) {
    clock_guard g;
    struct row {
        const char* tz;
        int64_t unix;
        date_time local;
    };
    const row rows[] = {
        {"UTC", 0, {1970, 1, 1, 0, 0, 0, 4}},
        {"UTC", 1767225599, {2025, 12, 31, 23, 59, 59, 3}},
        {"UTC", 1767225600, {2026, 1, 1, 0, 0, 0, 4}},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1767222000, {2026, 1, 1, 0, 0, 0, 4}},  // 23:00 UTC is midnight in Berlin
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1782856800, {2026, 7, 1, 0, 0, 0, 3}},  // summer time: UTC+2
        {"EST5EDT,M3.2.0,M11.1.0", 1767225600, {2025, 12, 31, 19, 0, 0, 3}},
    };
    for (const row& r : rows) {
        tz_guard tz(r.tz);
        clock::fake_unix_seconds(r.unix);
        EXPECT_EQ(clock::unix_seconds(), r.unix);
        const date_time d = clock::local_now();
        EXPECT_EQ(d, r.local) << r.tz << " " << r.unix << ": " << d.year << "-" << d.month << "-" << d.day << " "
                              << d.hour << ":" << d.minute << ":" << d.second << " wd " << d.weekday;
    }
}

TEST(clock, faked_local_time_wins_over_unix_time) {
    clock_guard g;
    clock::fake_unix_seconds(0);
    const date_time when{2026, 2, 28, 23, 59, 30, 6};
    clock::fake_local_now(when);
    EXPECT_EQ(clock::local_now(), when);
    EXPECT_EQ(clock::unix_seconds(), 0);
}
