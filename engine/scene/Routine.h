#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/scene/Ref.h"

namespace vexa {

class Component;
class Runtime;

namespace detail {

/// What a suspended routine waits for.
enum class Wait : std::uint8_t { None, Frame, Seconds, RealSeconds, EndOfFrame, Until, Routine };

/// The scheduler's record of one started routine. It owns the coroutine frame.
struct RoutineState {
    std::coroutine_handle<> handle;
    Runtime* runtime = nullptr;
    std::shared_ptr<LifeBlock> hostLife;
    Component* host = nullptr;
    Wait wait = Wait::None;
    double resumeAt = 0;
    std::uint64_t resumeFrame = 0;
    std::function<bool()> until;
    std::shared_ptr<RoutineState> awaited;
    bool running = false;
    bool finished = false;
    bool killed = false;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();
    /// True when its wait is over at this moment.
    bool ready(double gameTime, double realTime, std::uint64_t frame, bool endOfFrame) const;
};

}  // namespace detail

/// A routine: a coroutine that a component runs across frames. Calling the function only builds
/// it; `Component::startRoutine` runs it at once to its first wait and hands it to the scheduler.
/// It dies when its host is deactivated or destroyed, or stops its routines.
///
///     Routine Beacon::burnOut() {
///         co_await seconds(burnTime);
///         destroy(object());
///     }
class Routine {
public:
    struct promise_type {
        std::shared_ptr<detail::RoutineState> state;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// True while it holds a routine that has not been started.
    bool valid() const { return static_cast<bool>(handle_); }

private:
    friend class Component;
    friend class Runtime;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }

    std::coroutine_handle<promise_type> handle_;
};

/// A started routine, to wait on or stop.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    bool running() const { return state_ && !state_->finished; }
    const std::shared_ptr<detail::RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<detail::RoutineState> state_;
};

namespace detail {
struct WaitAwaiter {
    Wait wait;
    double amount = 0;
    std::function<bool()> until;
    std::shared_ptr<RoutineState> awaited;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits: each lasts at least until the next frame.
inline detail::WaitAwaiter nextFrame() { return {detail::Wait::Frame}; }
/// Game seconds, scaled by the time scale; 0 still lasts until the next frame.
inline detail::WaitAwaiter seconds(double s) { return {detail::Wait::Seconds, s}; }
/// Real seconds, unaffected by the time scale.
inline detail::WaitAwaiter realSeconds(double s) { return {detail::Wait::RealSeconds, s}; }
/// Until this frame's picture is drawn, before it is shown.
inline detail::WaitAwaiter endOfFrame() { return {detail::Wait::EndOfFrame}; }
/// Until the condition holds, tested once a frame (a request finishing, for one). The condition
/// must be a named callable: this compiler destroys a temporary in a co_await expression twice,
/// which would release a lambda's captures twice.
///
///     auto answered = [request] { return request->done(); };
///     co_await until(answered);
template <class F>
detail::WaitAwaiter until(F& condition) {
    return {detail::Wait::Until, 0, std::function<bool()>(condition)};
}
template <class F>
detail::WaitAwaiter until(F&& condition) = delete;
/// Until another started routine has finished.
inline detail::WaitAwaiter finished(const RoutineHandle& other) {
    return {detail::Wait::Routine, 0, {}, other.state()};
}

}  // namespace vexa
