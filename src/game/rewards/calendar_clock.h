// Calendar dates and the wall clock the daily rewards count days by.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace skid {

/// A local calendar date (month 1-12, day 1-31).
struct CalendarDate {
    int year = 1970;
    int month = 1;
    int day = 1;

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

/// Local date and time of day on the device.
struct LocalDateTime {
    CalendarDate date;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

/// The date as "YYYY-MM-DD": the same text whatever the device's language or region.
std::string dateText(const CalendarDate& date);
/// Reads a dateText() form back; nothing for any other text or an impossible date.
std::optional<CalendarDate> parseDate(const std::string& text);
/// Whole calendar days from `from` to `to` (negative when `to` is earlier).
long long daysBetween(const CalendarDate& from, const CalendarDate& to);

/// The wall clock. Tests install their own to cross midnight at will.
class CalendarClock {
public:
    virtual ~CalendarClock() = default;
    virtual LocalDateTime now() const = 0;
};

/// The device's local time.
std::unique_ptr<CalendarClock> makeSystemCalendarClock();

/// The process's current clock; the system clock until another is installed.
const CalendarClock& calendarClock();
/// Installs `clock` as the current one and returns the previous one.
std::unique_ptr<CalendarClock> setCalendarClock(std::unique_ptr<CalendarClock> clock);

}  // namespace skid
