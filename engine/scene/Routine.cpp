/*
 * Decides when a suspended routine may go on: co_await stores the wait in its RoutineState, and
 * the Runtime's scheduler asks ready before each later resumption.
 */
#include "engine/scene/Routine.h"

#include "engine/base/Log.h"
#include "engine/scene/Runtime.h"

namespace vexa {
namespace detail {

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

bool RoutineState::ready(double gameTime, double realTime, std::uint64_t frame, bool endOfFrame) const {
    // The end-of-frame pass takes EndOfFrame waits and no others; the ordinary pass below refuses
    // them.
    if (endOfFrame) return wait == Wait::EndOfFrame;
    switch (wait) {
        case Wait::None:
            return false;
        case Wait::Frame:
            return frame >= resumeFrame;
        case Wait::Seconds:
            return frame >= resumeFrame && gameTime >= resumeAt;
        case Wait::RealSeconds:
            return frame >= resumeFrame && realTime >= resumeAt;
        case Wait::EndOfFrame:
            return false;
        case Wait::Until:
            return frame >= resumeFrame && until && until();
        case Wait::Routine:
            return !awaited || awaited->finished;
    }
    return false;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineState& s = *h.promise().state;
    s.wait = wait;
    // A wait begun in frame 7 ends in frame 8 at the earliest, even for seconds(0).
    s.resumeFrame = s.runtime->frameCount() + 1;
    if (wait == Wait::Seconds) s.resumeAt = s.runtime->time() + amount;
    if (wait == Wait::RealSeconds) s.resumeAt = s.runtime->realtimeSinceStartup() + amount;
    s.until = std::move(until);
    s.awaited = std::move(awaited);
}

}  // namespace detail

void Routine::promise_type::unhandled_exception() {
    // Rethrown to learn its type; after logging, the coroutine reaches its final suspend and
    // counts as done.
    try {
        throw;
    } catch (const std::exception& e) {
        log::error("routine ended by an exception: {}", e.what());
    } catch (...) {
        log::error("routine ended by an unknown exception");
    }
}

}  // namespace vexa
