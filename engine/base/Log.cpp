/*
 * Prints log lines to standard error, then hands them to the registered receivers. The list, next
 * handle, quiet flag and nesting depth live in one shared object that the functions reach through
 * a single accessor. A receiver may itself log or change the list during delivery.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace vexa::log {
namespace {

struct Receivers {
    int next = 1;
    std::vector<std::pair<int, LogReceiver>> list;
    bool quiet = false;
    int depth = 0;  // a receiver that logs must not recurse without end
};

Receivers& receivers() {
    static Receivers r;
    return r;
}

const char* prefix(LogKind kind) {
    switch (kind) {
        case LogKind::Error:
            return "error";
        case LogKind::Assert:
            return "assert";
        case LogKind::Warning:
            return "warning";
        case LogKind::Info:
            return "info";
        case LogKind::Exception:
            return "exception";
    }
    return "log";
}

}  // namespace

void write(LogKind kind, std::string_view message, std::string_view trace) {
    auto& r = receivers();
    if (!r.quiet || kind != LogKind::Info) {
        std::fprintf(stderr, "[%s] %.*s\n", prefix(kind), static_cast<int>(message.size()), message.data());
    }
    // Depths 0, 1 and 2 still deliver; a line logged from the third nested delivery is printed
    // above but reaches no receiver.
    if (r.depth > 2) return;
    ++r.depth;
    auto copy = r.list;  // receivers may add or remove receivers
    // A receiver removed during this loop still gets the current line, and one added waits for the
    // next.
    for (auto& [handle, receiver] : copy) receiver(message, trace, kind);
    --r.depth;
}

int addReceiver(LogReceiver receiver) {
    auto& r = receivers();
    r.list.emplace_back(r.next, std::move(receiver));
    return r.next++;
}

void removeReceiver(int handle) {
    auto& list = receivers().list;
    std::erase_if(list, [handle](const auto& entry) { return entry.first == handle; });
}

// Holds back only Info lines from standard error.
void setQuiet(bool quiet) { receivers().quiet = quiet; }

}  // namespace vexa::log
