/*
 * Supplies components whose effects a test can read back: Recorder counts messages and writes its
 * lifecycle callbacks to a journal, LoudRecorder replaces one receiver, and Beacon adds a room
 * message and a timed routine. Each describe() lists the fields and messages that can be reached
 * by name, and registerTestTypes() has to run before those names are used.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"

namespace vexa::testing {

/// Records the callbacks it gets, in order, into a shared journal.
class Recorder : public Component {
public:
    static void describe(Type<Recorder>& type) {
        type.field("label", &Recorder::label)
            .message("Ping", &Recorder::Ping)
            .message("Count", &Recorder::Count);
    }
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    std::string label = "r";
    int pings = 0;
    int total = 0;
    std::function<void(Recorder&)> onUpdateDo;
    std::function<void(Recorder&)> onDestroyDo;

    void Ping() { ++pings; }
    void Count(int n) { total += n; }

protected:
    // Entries read as label, dot, callback, such as "r.create", so distinct labels tell several
    // recorders apart.
    void note(const char* what) { journal().push_back(label + "." + what); }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override {
        note("update");
        if (onUpdateDo) onUpdateDo(*this);
    }
    void onLateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override {
        note("destroy");
        if (onDestroyDo) onDestroyDo(*this);
    }
};

/// A subclass whose receiver replaces its base's.
class LoudRecorder : public Recorder {
public:
    static void describe(Type<LoudRecorder>& type) { type.message("Ping", &LoudRecorder::Ping); }
    int loudPings = 0;
    // Hides the base's Ping, which is not virtual. It is the entry in describe() that makes a
    // message by this name land here.
    void Ping() { ++loudPings; }
};

/// Flashes when told, then burns out after a while and removes its object.
class Beacon : public Component {
public:
    static void describe(Type<Beacon>& type) {
        type.field("burnTime", &Beacon::burnTime)
            .field("lamp", &Beacon::lamp)
            .message("Flash", &Beacon::Flash)
            .roomMessage("_Flash", &Beacon::_Flash, From::owner);
    }

    float burnTime = 3;  ///< seconds
    Ref<Object> lamp;
    int strength = 0;

private:
    void onStart() override { startRoutine(burnOut()); }
    void Flash(int s) { strength += s; }
    // A call that is not direct adds 100 more, so the total shows whether the info arrived: 3
    // gives 3 or 103.
    void _Flash(const std::int16_t& s, const MessageInfo& info) {
        strength += s + (info.isDirect() ? 0 : 100);
    }
    Routine burnOut() {
        // burnTime is read once, when the routine gets here; a later change does not alter the
        // wait.
        co_await seconds(burnTime);
        lamp->setActive(false);
        destroy(object());
    }
};

inline void registerTestTypes() {
    // Each test of a fixture calls this, but the types go in once per process. As the function is
    // inline, all source files share this one flag.
    static bool done = false;
    if (done) return;
    done = true;
    types().add<Recorder>("Recorder");
    types().add<LoudRecorder, Recorder>("LoudRecorder");
    types().add<Beacon>("Beacon");
}

}  // namespace vexa::testing
