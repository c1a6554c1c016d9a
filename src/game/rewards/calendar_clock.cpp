/*
 * Converts calendar dates to and from fixed-width text, counts the days between them and holds the
 * replaceable clock that supplies the current local time. Date checks and differences go through
 * std::chrono's calendar types, so month lengths and leap years need no code here.
 */
#include "game/rewards/calendar_clock.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace skid {

namespace {

std::chrono::year_month_day toYmd(const CalendarDate& date) {
    return {std::chrono::year{date.year}, std::chrono::month{static_cast<unsigned>(date.month)},
            std::chrono::day{static_cast<unsigned>(date.day)}};
}

bool readNumber(const std::string& text, std::size_t at, std::size_t length, int& out) {
    const char* first = text.data() + at;
    const char* last = first + length;
    // std::from_chars would accept a leading minus sign, so only digits are let through. The
    // caller guarantees that the range lies inside the text.
    for (const char* c = first; c != last; ++c)
        if (*c < '0' || *c > '9') return false;
    return std::from_chars(first, last, out).ptr == last;
}

class SystemCalendarClock : public CalendarClock {
public:
    LocalDateTime now() const override {
        const std::time_t seconds = std::time(nullptr);
        std::tm local{};
        localtime_r(&seconds, &local);
        // std::tm counts years from 1900 and months from 0, so 124 and 0 become January 2024.
        return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, local.tm_hour, local.tm_min, local.tm_sec};
    }
};

std::unique_ptr<CalendarClock>& current() {
    static std::unique_ptr<CalendarClock> clock = makeSystemCalendarClock();
    return clock;
}

}  // namespace

std::string dateText(const CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::optional<CalendarDate> parseDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    CalendarDate date;
    if (!readNumber(text, 0, 4, date.year) || !readNumber(text, 5, 2, date.month) || !readNumber(text, 8, 2, date.day))
        return std::nullopt;
    // The range checks come before the casts to unsigned in toYmd(); ok() then rejects days the
    // month lacks, such as 2023-02-29.
    if (date.month < 1 || date.month > 12 || date.day < 1 || !toYmd(date).ok()) return std::nullopt;
    return date;
}

long long daysBetween(const CalendarDate& from, const CalendarDate& to) {
    // Whole dates are subtracted, so the time of day plays no part: 2024-02-28 to 2024-03-01 is 2.
    return (std::chrono::sys_days{toYmd(to)} - std::chrono::sys_days{toYmd(from)}).count();
}

std::unique_ptr<CalendarClock> makeSystemCalendarClock() { return std::make_unique<SystemCalendarClock>(); }

const CalendarClock& calendarClock() { return *current(); }

std::unique_ptr<CalendarClock> setCalendarClock(std::unique_ptr<CalendarClock> clock) {
    if (!clock) clock = makeSystemCalendarClock();
    // After the swap `clock` holds the previous clock. References from calendarClock() still point
    // to that one and die with it.
    current().swap(clock);
    return clock;
}

}  // namespace skid
