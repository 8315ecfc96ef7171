// The hostile peer: a layer under the room client that, while it is on, rewrites what this game
// sends with random and extreme values of the same types (NaN, infinities, limits, empty and long
// texts), and adds room messages of every registered name, objects of known and made-up
// templates, and observed states, so that tests can show that the other clients survive them.

#include "tools/drive/Hostile.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "apps/shared/GameHost.h"
#include "common/rooms/Frames.h"
#include "engine/base/Json.h"
#include "engine/rooms/RoomClient.h"
#include "engine/rooms/RoomTransport.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "tools/drive/Driver.h"

namespace vexa {
namespace {

using rooms::Frame;
using rooms::FrameKind;

/// What the hostile layer did, for the command's answer.
struct HostileCounts {
    long long rewritten = 0;
    long long messages = 0;
    long long creations = 0;
    long long streams = 0;
    long long buffered = 0;
};

/// Buffered room messages one attack sends at most: fewer than the service keeps for a player.
constexpr long long kBufferedAtMost = 200;

class ValueMaker {
public:
    explicit ValueMaker(std::uint32_t seed) : random_(seed) {}

    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    std::uint32_t pick(std::uint32_t n) { return n == 0 ? 0 : random_() % n; }

    float extremeFloat() {
        constexpr float table[] = {std::numeric_limits<float>::quiet_NaN(),
                                   std::numeric_limits<float>::infinity(),
                                   -std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::max(),
                                   -std::numeric_limits<float>::max(),
                                   std::numeric_limits<float>::denorm_min(),
                                   -0.0f,
                                   0.0f,
                                   1e9f,
                                   -1e9f};
        if (chance(0.2)) return std::uniform_real_distribution<float>(-1000, 1000)(random_);
        return table[pick(std::size(table))];
    }
    template <class I>
    I extremeInt() {
        const I table[] = {std::numeric_limits<I>::min(),
                           std::numeric_limits<I>::max(),
                           I(0),
                           I(-1),
                           I(1),
                           static_cast<I>(std::numeric_limits<I>::max() / 2)};
        if (chance(0.3)) return static_cast<I>(random_());
        return table[pick(std::size(table))];
    }
    std::string text() {
        switch (pick(5)) {
            case 0:
                return {};
            case 1:
                return std::string(1 + pick(600), static_cast<char>('a' + pick(26)));
            case 2: {
                std::string s(pick(40), '\0');
                for (auto& c : s) c = static_cast<char>(random_());  // not UTF-8, with zeros
                return s;
            }
            case 3:
                return "../../../etc/passwd";
            default:
                return "{0}{1}{2}%s%n[ff0000]";
        }
    }

    /// A value of the sample's type, extreme where it can be.
    Value like(const Value& sample, int depth = 0) {
        if (chance(0.08)) return any(depth);  // now and then a value of another type
        switch (sample.type()) {
            case Value::Type::Bool:
                return Value(chance(0.5));
            case Value::Type::Byte:
                return Value(extremeInt<std::uint8_t>());
            case Value::Type::Int16:
                return Value(extremeInt<std::int16_t>());
            case Value::Type::Int32:
                return Value(extremeInt<std::int32_t>());
            case Value::Type::Int64:
                return Value(extremeInt<std::int64_t>());
            case Value::Type::Float:
                return Value(extremeFloat());
            case Value::Type::Double:
                return Value(static_cast<double>(extremeFloat()));
            case Value::Type::Text:
                return Value(chance(0.5) ? sample.get<std::string>() : text());
            case Value::Type::Bytes: {
                Value::Bytes b(pick(300));
                for (auto& x : b) x = static_cast<std::uint8_t>(random_());
                return Value(std::move(b));
            }
            case Value::Type::IntArray: {
                Value::IntArray a(chance(0.5) ? sample.get<Value::IntArray>().size() : pick(100));
                for (auto& x : a) x = extremeInt<std::int32_t>();
                return Value(std::move(a));
            }
            case Value::Type::Vector:
                return Value(glm::vec3(extremeFloat(), extremeFloat(), extremeFloat()));
            case Value::Type::Quaternion:
                return Value(glm::quat(extremeFloat(), extremeFloat(), extremeFloat(), extremeFloat()));
            case Value::Type::List: {
                const auto& items = sample.get<Value::List>();
                Value::List out;
                if (depth > 3) return Value(out);
                std::size_t n = chance(0.7) ? items.size() : pick(24);
                for (std::size_t i = 0; i < n; ++i)
                    out.push_back(items.empty() ? any(depth + 1) : like(items[i % items.size()], depth + 1));
                return Value(std::move(out));
            }
            case Value::Type::None:
                return any(depth);
        }
        return {};
    }
    Value any(int depth = 0) {
        static const Value samples[] = {Value(),
                                        Value(true),
                                        Value(std::uint8_t{0}),
                                        Value(std::int16_t{0}),
                                        Value(std::int32_t{0}),
                                        Value(std::int64_t{0}),
                                        Value(0.0f),
                                        Value(0.0),
                                        Value(std::string("x")),
                                        Value(Value::Bytes{}),
                                        Value(Value::IntArray{1}),
                                        Value(glm::vec3()),
                                        Value(glm::quat()),
                                        Value(Value::List{Value(1.0f)})};
        const Value& s = samples[pick(depth > 2 ? 13 : 14)];
        return s.isNone() ? Value() : like(s, depth + 1);
    }
    /// A value of exactly the sample's type, for fields whose type the frame's form fixes.
    Value sameType(const Value& sample) {
        for (int i = 0; i < 8; ++i) {
            Value v = like(sample);
            if (v.type() == sample.type()) return v;
        }
        return sample;
    }
    Value::List listLike(const Value::List& sample) {
        Value::List out;
        for (const auto& v : sample) out.push_back(like(v));
        if (chance(0.1) && !out.empty()) out.pop_back();  // one too few
        if (chance(0.1)) out.push_back(any());            // one too many
        return out;
    }

private:
    std::mt19937 random_;
};

class HostileTransport;

/// Shared by the transports the client opens and the command.
struct HostileState {
    bool active = false;
    ValueMaker values{1};
    HostileCounts counts;
    /// The arguments last seen of each room message this game sent, as samples of their types.
    std::map<std::string, Value::List> argumentSamples;
    std::map<std::int32_t, Value::List> observedSamples;
    std::set<std::string> templates;
    HostileTransport* current = nullptr;
};

/// Sits between the room client and its connection.
class HostileTransport : public RoomTransport {
public:
    HostileTransport(std::unique_ptr<RoomTransport> inner, std::shared_ptr<HostileState> state)
        : inner_(std::move(inner)), state_(std::move(state)) {}
    void open(const std::string& url) override { inner_->open(url); }
    void send(std::vector<std::uint8_t> message) override;
    void close() override { inner_->close(); }
    void poll(std::vector<TransportEvent>& out) override;
    void setDelay(double seconds) override { inner_->setDelay(seconds); }
    void cut() override { inner_->cut(); }
    ~HostileTransport() override {
        if (state_->current == this) state_->current = nullptr;
    }

    std::unique_ptr<RoomTransport> inner_;
    std::shared_ptr<HostileState> state_;
};

void HostileTransport::poll(std::vector<TransportEvent>& out) {
    const std::size_t before = out.size();
    inner_->poll(out);
    // What the others send shows the shapes of their messages too.
    for (std::size_t i = before; i < out.size(); ++i) {
        if (out[i].kind != TransportEvent::Kind::Message) continue;
        try {
            for (const auto& f : rooms::decodeMessage(out[i].data)) {
                if (f.kind == FrameKind::MessageArrived)
                    state_->argumentSamples[f.at<std::string>(2)] = f.at<Value::List>(3);
                if (f.kind == FrameKind::Instantiated) state_->templates.insert(f.at<std::string>(2));
            }
        } catch (const std::exception&) {
        }
    }
}

void HostileTransport::send(std::vector<std::uint8_t> message) {
    state_->current = this;
    if (!state_->active) {
        // Learn the shapes of what the game sends while it plays fair.
        try {
            for (const auto& f : rooms::decodeMessage(message)) {
                if (f.kind == FrameKind::Message)
                    state_->argumentSamples[f.at<std::string>(1)] = f.at<Value::List>(4);
                if (f.kind == FrameKind::Observe)
                    state_->observedSamples[f.at<std::int32_t>(0)] = f.at<Value::List>(1);
                if (f.kind == FrameKind::Instantiate) state_->templates.insert(f.at<std::string>(1));
            }
        } catch (const std::exception&) {
        }
        inner_->send(std::move(message));
        return;
    }
    std::vector<Frame> frames;
    try {
        frames = rooms::decodeMessage(message);
    } catch (const std::exception&) {
        inner_->send(std::move(message));
        return;
    }
    ValueMaker& v = state_->values;
    std::vector<std::uint8_t> out;
    for (auto& f : frames) {
        if (f.kind == FrameKind::Message && v.chance(0.8)) {
            f.fields[4] = Value(v.listLike(f.at<Value::List>(4)));
            ++state_->counts.rewritten;
        } else if (f.kind == FrameKind::Observe && v.chance(0.8)) {
            f.fields[1] = Value(v.listLike(f.at<Value::List>(1)));
            ++state_->counts.rewritten;
        } else if (f.kind == FrameKind::Instantiate) {
            f.fields[2] = v.sameType(f.fields[2]);
            f.fields[3] = v.sameType(f.fields[3]);
            f.fields[5] = Value(v.listLike(f.at<Value::List>(5)));
            ++state_->counts.rewritten;
        }
        rooms::appendFrame(out, f);
    }
    inner_->send(std::move(out));
}

/// One round of made-up traffic: `count` room messages of registered names on known views, an
/// object now and then, and a stream for each view.
void burst(HostileState& s, RoomClient& client, const std::vector<const RoomMessageEntry*>& registered,
           std::size_t& next, int count, std::vector<std::int32_t>& made, std::int32_t& nextId) {
    if (!s.current || !client.inRoom()) return;
    ValueMaker& v = s.values;
    auto views = client.viewIds();
    std::vector<std::uint8_t> out;
    auto flush = [&] {
        if (!out.empty()) s.current->inner_->send(std::move(out));
        out.clear();
    };
    for (int i = 0; i < count && !registered.empty() && !views.empty(); ++i) {
        const RoomMessageEntry& m = *registered[next++ % registered.size()];
        Value::List args;
        auto learned = s.argumentSamples.find(m.name);
        if (learned != s.argumentSamples.end()) {
            args = v.listLike(learned->second);
        } else {
            for (std::size_t k = 0; k < m.argumentCount; ++k) args.push_back(v.any());
        }
        // Mostly everyone else; a few buffered ones, to the master and to one player. The buffered
        // ones stay under the service's limit for one player, past which it drops the sender.
        std::uint8_t target = static_cast<std::uint8_t>(rooms::Target::Others);
        if (s.counts.buffered < kBufferedAtMost && v.chance(0.01)) {
            target = static_cast<std::uint8_t>(rooms::Target::AllBuffered);
            ++s.counts.buffered;
        } else if (v.chance(0.1)) {
            target = static_cast<std::uint8_t>(rooms::Target::Master);
        } else if (v.chance(0.1)) {
            target = static_cast<std::uint8_t>(rooms::Target::Player);
        }
        std::int32_t actor = v.chance(0.5) ? client.localActor() + 1 : v.extremeInt<std::int32_t>();
        rooms::appendFrame(out, Frame{FrameKind::Message,
                                      {Value(views[v.pick(static_cast<std::uint32_t>(views.size()))]),
                                       Value(m.name), Value(target), Value(actor), Value(std::move(args))}});
        ++s.counts.messages;
        if (out.size() > 16 * 1024) flush();
    }
    // Streams on every view, own or not; the service forwards only the owner's.
    for (auto id : views) {
        auto sample = s.observedSamples.find(id);
        Value::List values = sample != s.observedSamples.end() ? v.listLike(sample->second)
                                                               : Value::List{v.any(), v.any(), v.any()};
        rooms::appendFrame(out, Frame{FrameKind::Observe, {Value(id), Value(std::move(values))}});
        ++s.counts.streams;
    }
    flush();
    // Objects of the game's templates and of made-up ones, with extreme places and data; a few at
    // a time, so that the service's limit on objects is not met.
    if (v.chance(0.3)) {
        if (made.size() >= 4) {
            rooms::appendFrame(out, Frame{FrameKind::Destroy, {Value(made.front())}});
            made.erase(made.begin());
        }
        std::string name = "NoSuchTemplate";
        if (!s.templates.empty() && v.chance(0.7)) {
            auto it = s.templates.begin();
            std::advance(it, v.pick(static_cast<std::uint32_t>(s.templates.size())));
            name = *it;
        } else if (v.chance(0.5)) {
            name = v.text();
        }
        std::int32_t id = client.localActor() * rooms::kViewIdsPerActor + 50000 + nextId++ % 40000;
        Value::List data;
        for (std::uint32_t k = 0, n = v.pick(6); k < n; ++k) data.push_back(v.any());
        rooms::appendFrame(
            out,
            Frame{FrameKind::Instantiate,
                  {Value(id), Value(name), v.sameType(Value(glm::vec3())), v.sameType(Value(glm::quat())),
                   Value(static_cast<std::uint8_t>(v.pick(256))), Value(std::move(data)), Value(false)}});
        made.push_back(id);
        ++s.counts.creations;
        flush();
    }
}

}  // namespace

void addHostileCommands(Driver& driver, GameHost& host) {
    auto state = std::make_shared<HostileState>();
    host.wrapRoomTransport([state](std::unique_ptr<RoomTransport> inner) -> std::unique_ptr<RoomTransport> {
        return std::make_unique<HostileTransport>(std::move(inner), state);
    });
    // hostile SECONDS [SEED]: plays the hostile peer for that long, in real time, stepping the game.
    driver.add("hostile", [state, &driver, &host](std::string_view arguments) {
        auto [first, rest] = firstWord(arguments);
        const double seconds = first.empty() ? 10 : std::stod(first);
        if (!(seconds > 0 && seconds <= 600)) throw std::invalid_argument("hostile SECONDS [SEED]");
        const std::uint32_t seed =
            rest.empty() ? 1 : static_cast<std::uint32_t>(std::stoul(std::string(rest)));
        RoomClient* client = host.runtime().service<RoomClient>();
        if (!client || !client->inRoom()) throw std::invalid_argument("hostile: not in a room");
        std::vector<const RoomMessageEntry*> registered;
        for (const auto& type : host.runtime().types().all())
            for (const auto& m : type->roomMessages) registered.push_back(&m);
        state->values = ValueMaker(seed);
        state->counts = {};
        state->active = true;
        std::size_t next = 0;
        std::int32_t nextId = 0;
        std::vector<std::int32_t> made;
        const auto start = std::chrono::steady_clock::now();
        auto tick = start;
        while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(seconds)) {
            burst(*state, *client, registered, next, 40, made, nextId);
            driver.run("step 0.05");
            tick += std::chrono::milliseconds(50);
            std::this_thread::sleep_until(tick);
        }
        state->active = false;
        Json j = Json::object();
        j["ok"] = true;
        j["registered"] = static_cast<std::int64_t>(registered.size());
        j["rewritten"] = static_cast<std::int64_t>(state->counts.rewritten);
        j["messages"] = static_cast<std::int64_t>(state->counts.messages);
        j["creations"] = static_cast<std::int64_t>(state->counts.creations);
        j["streams"] = static_cast<std::int64_t>(state->counts.streams);
        j["inRoom"] = client->inRoom();
        return j;
    });
}

}  // namespace vexa
