#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vexa {

/// A calendar date and time of day, without a zone: whether it is local or UTC is the caller's to know.
struct DateTime {
    int year = 1970;
    int month = 1;  ///< 1..12
    int day = 1;    ///< 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    int dayOfYear() const;  ///< 1..366
    int dayOfWeek() const;  ///< 0 Sunday .. 6 Saturday
    bool sameDate(const DateTime& other) const {
        return year == other.year && month == other.month && day == other.day;
    }
    bool operator==(const DateTime& other) const = default;
    bool operator<(const DateTime& other) const;
};

/// The UTC or local date of a Unix time in seconds, and back. Local uses the device's time zone.
DateTime utcDateFromUnix(double seconds);
DateTime localDateFromUnix(double seconds);
double unixFromUtcDate(const DateTime& date);
double unixFromLocalDate(const DateTime& date);

/// Reads "yyyy-MM-dd", "dd.MM.yyyy" or "MM/dd/yyyy", each optionally followed by a blank (or "T" for
/// the first) and "HH:mm", "HH:mm:ss" or "HH:mm:ss.fff". Blanks around are allowed. The fields are
/// checked (a 31st of April is refused); a zone suffix is not accepted. Throws ParseError.
DateTime parseDate(std::string_view text);
std::optional<DateTime> tryParseDate(std::string_view text);

/// The game's clocks, passed to whoever needs time so that tests and the driver set the pace.
///
/// Game time counts from start, in seconds scaled by the time scale; it advances once at the start of
/// each frame and then stays constant for the frame. Inside a physics step it reads the step's own time,
/// and the frame duration reads the fixed step. Scene loads never reset it.
class Clock {
public:
    struct Settings {
        double startOffset = 0;            ///< seconds counted as passed at start; a match presumes 2
        float fixedStep = 0.02f;           ///< seconds per physics step; zero or less stalls physics
        float maximumFrame = 1.0f / 3.0f;  ///< a longer frame (a stall) counts as this long for game time
    };

    explicit Clock(const Settings& settings);
    virtual ~Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    float time() const;                 ///< game seconds since start
    float unscaledTime() const;         ///< real seconds since start, as of this frame's start
    double realTimeSinceStart() const;  ///< real seconds since start, read now
    float timeSinceLevelLoad() const;   ///< game seconds since the last levelLoaded()
    float deltaTime() const;          ///< game seconds this frame took; the fixed step inside a physics step
    float unscaledDeltaTime() const;  ///< real seconds this frame took
    float fixedStep() const { return settings_.fixedStep; }
    float timeScale() const { return timeScale_; }
    /// 1 is real time, 0 pauses game time; a negative or NaN scale is refused and leaves it as it was.
    void setTimeScale(float scale);
    bool inFixedStep() const { return inFixedStep_; }
    std::int64_t frameCount() const { return frames_; }
    std::int64_t ticks() const;     ///< real milliseconds since start, read now
    std::int64_t unixTime() const;  ///< whole seconds since 1970-01-01 UTC
    double unixTimeSeconds() const;
    DateTime nowUtc() const;
    DateTime nowLocal() const;

    /// Called by the frame loop at the start of each frame.
    void beginFrame();
    /// Enters the next physics step and returns true while one is due for the game time reached;
    /// returns false, back in frame mode, when none is.
    bool nextFixedStep();
    /// Called when a level has loaded; timeSinceLevelLoad counts from here.
    void levelLoaded();

protected:
    virtual double elapsedReal() const = 0;  ///< real seconds since the clock was made
    virtual double unixNow() const = 0;      ///< seconds since 1970-01-01 UTC

private:
    Settings settings_;
    float timeScale_ = 1;
    double frameReal_ = 0;  // elapsedReal at this frame's start
    double time_ = 0;
    double fixedTime_ = 0;
    double levelLoadTime_ = 0;
    float delta_ = 0;
    float unscaledDelta_ = 0;
    bool inFixedStep_ = false;
    std::int64_t frames_ = 0;
};

/// The device's own clocks.
class RealClock final : public Clock {
public:
    explicit RealClock(const Settings& settings = {});

private:
    double elapsedReal() const override;
    double unixNow() const override;
    std::int64_t startNanoseconds_;
};

/// A clock that moves only when told to, for tests and the driver.
class ManualClock final : public Clock {
public:
    /// Starts at the given Unix time (seconds); the default is 2020-01-01 00:00 UTC.
    explicit ManualClock(const Settings& settings = {}, double unixStart = 1577836800.0);

    /// Real time moves on; the next beginFrame sees it.
    void advance(double seconds);
    /// Moves the date, not the time since start.
    void setUnixTime(double seconds);

private:
    double elapsedReal() const override { return elapsed_; }
    double unixNow() const override { return unix_ + elapsed_; }
    double elapsed_ = 0;
    double unix_;
};

}  // namespace vexa
