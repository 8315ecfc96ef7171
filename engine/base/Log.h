#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <fmt/core.h>

namespace vexa {

/// The kinds a log receiver sees, numbered 0 to 4 as the console expects.
enum class LogKind : int { Error = 0, Assert = 1, Warning = 2, Info = 3, Exception = 4 };

/// Receives every line logged: the message, a trace (where it came from, may be empty) and its kind.
using LogReceiver = std::function<void(std::string_view message, std::string_view trace, LogKind kind)>;

/// The process-wide log. Lines go to standard error and to every receiver, in order of adding.
namespace log {

void write(LogKind kind, std::string_view message, std::string_view trace = {});

inline void info(std::string_view message) { write(LogKind::Info, message); }
inline void warning(std::string_view message) { write(LogKind::Warning, message); }
inline void error(std::string_view message) { write(LogKind::Error, message); }

template <class... Args>
void info(fmt::format_string<Args...> f, Args&&... args) {
    write(LogKind::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void warning(fmt::format_string<Args...> f, Args&&... args) {
    write(LogKind::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void error(fmt::format_string<Args...> f, Args&&... args) {
    write(LogKind::Error, fmt::format(f, std::forward<Args>(args)...));
}

/// Adds a receiver and returns its handle for removeReceiver.
int addReceiver(LogReceiver receiver);
void removeReceiver(int handle);

/// Lines below this kind's importance are not printed to standard error (receivers still get them).
/// Error is the most important; Info the least. Default prints everything.
void setQuiet(bool quiet);

}  // namespace log
}  // namespace vexa
