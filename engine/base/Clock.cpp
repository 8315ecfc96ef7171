/*
 * Converts Unix seconds to calendar dates and back, parses date text and runs the game clocks.
 * Clock builds everything on two virtual readings, elapsedReal and unixNow, which RealClock takes
 * from the system and ManualClock from its own fields. A frame calls beginFrame once and then
 * nextFixedStep until it returns false; that last call matters, because time() and deltaTime()
 * answer for the physics step until it switches them back.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

#include "engine/base/Numbers.h"

namespace vexa {
namespace {

bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must already be within 1..12, since it indexes the table.
int daysInMonth(int year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (the classic era-based conversion).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // Counts years from March, so the leap day comes last and the month lengths fit the
    // 153-days-per-five-months formula. For 1970-01-01, y becomes 1969, era 4, yearOfEra 369 and
    // dayOfYear 306; dayOfEra is 135080, and 584388 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Integer division truncates toward zero, so negative years are shifted first to round down:
    // -1 gives era -1 and yearOfEra 399.
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yearOfEra = y - era * 400;
    std::int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Inverse of daysFromCivil. It sets only the date fields of out and leaves the time of day alone.
void civilFromDays(std::int64_t z, DateTime& out) {
    z += 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes
    // 146096 - 100 + 4 - 1 = 145999 and so stays in year 399 instead of spilling into year 400.
    std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    std::int64_t mp = (5 * dayOfYear + 2) / 153;
    out.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the previous March-based year, so they get one year
    // back. This reads out.month, which must be set first.
    out.year = static_cast<int>(yearOfEra + era * 400 + (out.month <= 2));
}

// Rounds down rather than toward zero, so the millisecond is never negative: -0.25 splits into -1
// whole second and 750 ms.
void splitSeconds(double seconds, std::int64_t& whole, int& millisecond) {
    double floored = std::floor(seconds);
    whole = static_cast<std::int64_t>(floored);
    millisecond = static_cast<int>(std::floor((seconds - floored) * 1000.0));
    // For a tiny negative input the subtraction can round to exactly 1.0, which would give 1000.
    if (millisecond > 999) millisecond = 999;
}

DateTime fromTm(const std::tm& tm, int millisecond) {
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                    tm.tm_min,         tm.tm_sec,     millisecond};
}

// A small cursor over the date text.
struct Reader {
    std::string_view text;
    std::size_t at = 0;

    bool done() const { return at == text.size(); }
    bool take(char c) {
        if (at < text.size() && text[at] == c) return ++at, true;
        return false;
    }
    // Takes digits up to maxDigits and leaves any further ones for the next read. The cursor stays
    // where it stopped even on failure, so callers give up rather than try another form. Callers
    // ask for at most 7 digits, which an int can hold.
    std::optional<int> number(std::size_t minDigits, std::size_t maxDigits) {
        std::size_t start = at;
        int value = 0;
        while (at < text.size() && at - start < maxDigits && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + (text[at++] - '0');
        }
        if (at - start < minDigits) return std::nullopt;
        return value;
    }
};

bool readTime(Reader& r, DateTime& d) {
    auto hour = r.number(1, 2);
    if (!hour || !r.take(':')) return false;
    auto minute = r.number(2, 2);
    if (!minute) return false;
    d.hour = *hour;
    d.minute = *minute;
    if (r.take(':')) {
        auto second = r.number(2, 2);
        if (!second) return false;
        d.second = *second;
        if (r.take('.')) {
            std::size_t start = r.at;
            auto fraction = r.number(1, 7);
            if (!fraction) return false;
            std::size_t digits = r.at - start;
            // Scales by the number of digits read: ".5" is 5 * 10^2 = 500 ms, and ".1234567" is
            // 1234567 * 10^-4, cut to 123 ms.
            double ms = *fraction * std::pow(10.0, 3.0 - static_cast<double>(digits));
            d.millisecond = static_cast<int>(std::floor(ms));
        }
    }
    return d.hour < 24 && d.minute < 60 && d.second < 60;
}

bool readDate(Reader& r, DateTime& d) {
    auto first = r.number(1, 4);
    if (!first) return false;
    // The cursor position equals the digit count only because the date is read first, from
    // position 0.
    std::size_t firstDigits = r.at;
    if (firstDigits == 4 && r.take('-')) {  // yyyy-MM-dd
        auto month = r.number(1, 2);
        if (!month || !r.take('-')) return false;
        auto day = r.number(1, 2);
        if (!day) return false;
        d.year = *first, d.month = *month, d.day = *day;
    } else if (firstDigits <= 2 && !r.done() && (r.text[r.at] == '.' || r.text[r.at] == '/')) {
        char separator = r.text[r.at++];
        auto second = r.number(1, 2);
        if (!second || !r.take(separator)) return false;
        auto year = r.number(4, 4);
        if (!year) return false;
        d.year = *year;
        // The separator decides the order: "03.04.2020" is 3 April, "03/04/2020" is 4 March.
        d.day = separator == '.' ? *first : *second;
        d.month = separator == '.' ? *second : *first;
    } else {
        return false;
    }
    // The month range is tested before daysInMonth is called, which relies on it.
    return d.year >= 1 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= daysInMonth(d.year, d.month);
}

}  // namespace

int DateTime::dayOfYear() const {
    return static_cast<int>(daysFromCivil(year, month, day) - daysFromCivil(year, 1, 1)) + 1;
}

int DateTime::dayOfWeek() const {
    std::int64_t days = daysFromCivil(year, month, day);  // 1970-01-01 was a Thursday
    // Day 0 gives 4, Thursday. The second + 7 and % 7 keep earlier dates in range: day -5 gives
    // -1, then 6, a Saturday.
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

bool DateTime::operator<(const DateTime& o) const {
    const int a[] = {year, month, day, hour, minute, second, millisecond};
    const int b[] = {o.year, o.month, o.day, o.hour, o.minute, o.second, o.millisecond};
    return std::lexicographical_compare(a, a + 7, b, b + 7);
}

DateTime utcDateFromUnix(double seconds) {
    std::int64_t whole = 0;
    DateTime d;
    splitSeconds(seconds, whole, d.millisecond);
    // Rounds down to whole days so that rest stays within 0..86399: -1 second gives day -1 and
    // rest 86399, which is 23:59:59.
    std::int64_t days = whole >= 0 ? whole / 86400 : -((-whole + 86399) / 86400);
    std::int64_t rest = whole - days * 86400;
    civilFromDays(days, d);
    d.hour = static_cast<int>(rest / 3600);
    d.minute = static_cast<int>(rest % 3600 / 60);
    d.second = static_cast<int>(rest % 60);
    return d;
}

DateTime localDateFromUnix(double seconds) {
    std::int64_t whole = 0;
    int millisecond = 0;
    splitSeconds(seconds, whole, millisecond);
    std::time_t t = static_cast<std::time_t>(whole);
    std::tm tm{};
    // Falls back to the UTC date if the C library cannot represent the time.
    if (!localtime_r(&t, &tm)) return utcDateFromUnix(seconds);
    return fromTm(tm, millisecond);
}

double unixFromUtcDate(const DateTime& d) {
    std::int64_t days = daysFromCivil(d.year, d.month, d.day);
    return static_cast<double>(days * 86400 + d.hour * 3600 + d.minute * 60 + d.second) +
           d.millisecond / 1000.0;
}

double unixFromLocalDate(const DateTime& d) {
    std::tm tm{};
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_hour = d.hour;
    tm.tm_min = d.minute;
    tm.tm_sec = d.second;
    tm.tm_isdst = -1;  // let the zone rules decide
    return static_cast<double>(std::mktime(&tm)) + d.millisecond / 1000.0;
}

std::optional<DateTime> tryParseDate(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    Reader r{text};
    DateTime d;
    d.year = d.month = d.day = 0;
    if (!readDate(r, d)) return std::nullopt;
    // A dash at index 4 tells the year-first form from the other two, and only that form may use
    // "T" before the time.
    bool iso = text.size() > 4 && text[4] == '-';
    if (!r.done()) {
        if (!r.take(' ') && !(iso && r.take('T'))) return std::nullopt;
        if (!readTime(r, d) || !r.done()) return std::nullopt;
    }
    return d;
}

DateTime parseDate(std::string_view text) {
    if (auto d = tryParseDate(text)) return *d;
    throw ParseError("\"" + std::string(text) + "\" is not a date");
}

Clock::Clock(const Settings& settings) : settings_(settings) {
    // All three start equal, so the offset itself causes no physics steps and the time since level
    // load begins at 0.
    time_ = fixedTime_ = levelLoadTime_ = settings.startOffset;
}

float Clock::time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
float Clock::unscaledTime() const { return static_cast<float>(settings_.startOffset + frameReal_); }
double Clock::realTimeSinceStart() const { return settings_.startOffset + elapsedReal(); }
float Clock::timeSinceLevelLoad() const { return static_cast<float>(time_ - levelLoadTime_); }
float Clock::deltaTime() const { return inFixedStep_ ? settings_.fixedStep : delta_; }
float Clock::unscaledDeltaTime() const { return unscaledDelta_; }

void Clock::setTimeScale(float scale) {
    if (scale >= 0) timeScale_ = scale;  // NaN fails the comparison too
}

std::int64_t Clock::ticks() const {
    return static_cast<std::int64_t>(std::floor(realTimeSinceStart() * 1000.0));
}
std::int64_t Clock::unixTime() const { return static_cast<std::int64_t>(std::floor(unixNow())); }
double Clock::unixTimeSeconds() const { return unixNow(); }
DateTime Clock::nowUtc() const { return utcDateFromUnix(unixNow()); }
DateTime Clock::nowLocal() const { return localDateFromUnix(unixNow()); }

void Clock::beginFrame() {
    double now = elapsedReal();
    double real = now - frameReal_;
    // Game time never runs backward; a reading earlier than the last one counts as an empty frame.
    if (real < 0) real = 0;
    frameReal_ = now;
    unscaledDelta_ = static_cast<float>(real);
    // The cap applies before the scale and to game time only. With the default maximum, a 2 s
    // stall at scale 0.5 adds about 0.167 game seconds, while unscaledDelta_ still says 2.
    float counted = std::min(unscaledDelta_, settings_.maximumFrame);
    delta_ = counted * timeScale_;
    time_ += delta_;
    inFixedStep_ = false;
    ++frames_;
}

// Each call moves fixedTime_ one step toward time_, and what is left carries over. With both
// clocks equal and a 0.02 s step, a 0.05 s frame gives two steps and leaves 0.01 s for the next
// frame.
bool Clock::nextFixedStep() {
    double step = settings_.fixedStep;
    // A hair of tolerance so that 0.02 s frames take exactly one step each despite rounding.
    if (step > 0 && fixedTime_ + step <= time_ + 1e-7) {
        fixedTime_ += step;
        inFixedStep_ = true;
        return true;
    }
    inFixedStep_ = false;
    return false;
}

void Clock::levelLoaded() { levelLoadTime_ = time_; }

RealClock::RealClock(const Settings& settings)
    : Clock(settings),
      startNanoseconds_(std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count()) {}

// Uses the steady clock, which changes to the system date do not move. The integers are subtracted
// before the conversion to double, which keeps the precision of short spans.
double RealClock::elapsedReal() const {
    auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
                   .count();
    return static_cast<double>(now - startNanoseconds_) / 1e9;
}

double RealClock::unixNow() const {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) / 1e6;
}

ManualClock::ManualClock(const Settings& settings, double unixStart) : Clock(settings), unix_(unixStart) {}

void ManualClock::advance(double seconds) {
    // Zero, negative and NaN amounts are ignored, so elapsed time cannot go back.
    if (seconds > 0) elapsed_ += seconds;
}

// unixNow adds elapsed_ again, so it is taken off here. With 10 s elapsed, setting 1000 stores
// 990, and the clock reads 1000 until the next advance.
void ManualClock::setUnixTime(double seconds) { unix_ = seconds - elapsed_; }

}  // namespace vexa
