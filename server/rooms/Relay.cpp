#include "server/rooms/Relay.h"

#include <algorithm>
#include <exception>

#include <fmt/core.h>

namespace vexa::server {

using rooms::ClientId;

Relay::Relay(RelaySettings settings, TokenChecker& tokens)
    : settings_(settings), tokens_(tokens), logic_(*this, settings.room) {}

Relay::~Relay() { *alive_ = false; }

void Relay::attach(Front& front) {
    front_ = &front;
    front.every(settings_.tickSeconds, [this] { tick(); });
}

void Relay::closeAll() {
    for (auto& [id, session] : sessions_) session.socket->close();
    sessions_.clear();
    bySocket_.clear();
    dirty_.clear();
}

double Relay::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

void Relay::onOpen(const std::shared_ptr<WebSocket>& socket) {
    ClientId id = nextClient_++;
    Session session;
    session.socket = socket;
    session.windowStart = session.lastHeard = now();
    sessions_.emplace(id, std::move(session));
    bySocket_[socket.get()] = id;
    logic_.open(id, now());
}

void Relay::onMessage(WebSocket& socket, std::span<const std::uint8_t> data, bool binary) {
    auto found = bySocket_.find(&socket);
    if (found == bySocket_.end()) return;
    ClientId id = found->second;
    Session& session = sessions_.at(id);
    double t = now();
    session.lastHeard = t;
    if (!binary) return cut(id, "a text message");
    std::vector<rooms::Frame> frames;
    try {
        frames = rooms::decodeMessage(data, settings_.wire);
    } catch (const rooms::WireError& e) {
        return cut(id, e.what());
    }
    if (t - session.windowStart >= 1) {
        session.windowStart = t;
        session.framesInWindow = 0;
    }
    session.framesInWindow += static_cast<int>(frames.size());
    if (session.framesInWindow > settings_.messagesPerSecond) return cut(id, "a flood");
    for (const auto& frame : frames)
        if (logic_.handle(id, frame, t) == rooms::RoomLogic::Verdict::Drop) return;
}

void Relay::onClosed(WebSocket& socket) {
    auto found = bySocket_.find(&socket);
    if (found == bySocket_.end()) return;
    ClientId id = found->second;
    bySocket_.erase(found);
    sessions_.erase(id);
    logic_.close(id, now());
}

void Relay::send(ClientId client, const rooms::Frame& frame) {
    auto it = sessions_.find(client);
    if (it == sessions_.end()) return;
    if (it->second.pending.empty()) dirty_.push_back(client);
    rooms::appendFrame(it->second.pending, frame);
    writeEarly(it->second);
    flushSoon();
}

void Relay::sendToEach(std::span<const ClientId> clients, const rooms::Frame& frame) {
    encoded_.clear();
    rooms::appendFrame(encoded_, frame);
    for (ClientId client : clients) queue(client, encoded_);
}

void Relay::queue(ClientId client, std::span<const std::uint8_t> bytes) {
    auto it = sessions_.find(client);
    if (it == sessions_.end()) return;
    if (it->second.pending.empty()) dirty_.push_back(client);
    it->second.pending.insert(it->second.pending.end(), bytes.begin(), bytes.end());
    writeEarly(it->second);
    flushSoon();
}

void Relay::writeEarly(Session& session) {
    // Too much for the queue is left to the flush, which drops the client: not here, where the room
    // logic may be going through its clients.
    if (session.pending.size() < settings_.flushBytes ||
        session.socket->queuedBytes() + session.pending.size() > settings_.sendQueueBytes)
        return;
    session.socket->send(std::move(session.pending));
    session.pending.clear();
}

void Relay::drop(ClientId client, std::string_view why) {
    auto it = sessions_.find(client);
    if (it == sessions_.end()) return;
    fmt::print(stderr, "rooms: dropping client {} ({}): {}\n", client, it->second.socket->remoteAddress(),
               why);
    // What the logic had left to say (an AuthFailed, say) still goes out before the close.
    if (!it->second.pending.empty()) it->second.socket->send(std::move(it->second.pending));
    it->second.socket->close();
    bySocket_.erase(it->second.socket.get());
    sessions_.erase(it);
}

void Relay::cut(ClientId client, std::string_view why) {
    logic_.close(client, now());
    drop(client, why);
}

void Relay::checkHello(ClientId client, const rooms::HelloInfo& hello) {
    RoomCredentials credentials{hello.id, hello.uid, hello.token, hello.v};
    // The check may wait on the accounts' disk, so it runs on a worker and the answer comes back.
    front_->runOnWorker([this, client, credentials, alive = alive_, front = front_] {
        bool ok = false;
        try {
            ok = tokens_.check(credentials);
        } catch (const std::exception& e) {
            fmt::print(stderr, "rooms: token check failed: {}\n", e.what());
        }
        front->post([this, client, ok, alive] {
            if (*alive) logic_.authenticated(client, ok, now());
        });
    });
}

void Relay::flushSoon() {
    if (flushPosted_ || !front_) return;
    flushPosted_ = true;
    auto task = [this, alive = alive_] {
        if (*alive) flush();
    };
    const double wait = lastFlush_ + settings_.flushSeconds - now();
    // Posted behind what is already queued, so that frames caused by one batch of input leave
    // together; and no sooner than the flush interval allows.
    if (wait > 0)
        front_->after(wait, std::move(task));
    else
        front_->post(std::move(task));
}

void Relay::flush() {
    flushPosted_ = false;
    lastFlush_ = now();
    auto dirty = std::exchange(dirty_, {});
    for (ClientId id : dirty) {
        auto it = sessions_.find(id);
        if (it == sessions_.end() || it->second.pending.empty()) continue;
        Session& session = it->second;
        if (session.socket->queuedBytes() + session.pending.size() > settings_.sendQueueBytes) {
            session.pending.clear();
            cut(id, "not reading");
            continue;
        }
        session.socket->send(std::move(session.pending));
        session.pending.clear();
    }
}

void Relay::tick() {
    double t = now();
    std::vector<ClientId> silent;
    for (const auto& [id, session] : sessions_)
        if (t - session.lastHeard > settings_.silenceSeconds) silent.push_back(id);
    for (auto id : silent) cut(id, "silent");
    logic_.tick(t);
}

}  // namespace vexa::server
