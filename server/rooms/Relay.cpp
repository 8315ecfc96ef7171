/*
 * Carries frames between the sockets and the room logic, over several shards. A message is decoded
 * and counted in its own shard without a lock; then its frames pass through logic_ one by one
 * under mutex_, and a frame that names a room of another shard takes the client and the remaining
 * frames there. Outgoing bytes are queued directly when the client is served by the shard in
 * current_, otherwise they wait in its place's inbox until its own shard collects them. Sessions
 * belong to their shard's thread; places_, current_ and logic_ are shared, and current_ is set
 * before each call into logic_.
 */
#include "server/rooms/Relay.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <fmt/core.h>

namespace vexa::server {

using rooms::ClientId;

Relay::Relay(RelaySettings settings, TokenChecker& tokens)
    : settings_(settings), tokens_(tokens), logic_(*this, settings.room) {}

// Queued hand-overs, flushes, moves and token answers hold their own copy of this flag and test it
// before calling back into the relay.
Relay::~Relay() { *alive_ = false; }

void Relay::attach(Front& front) {
    front_ = &front;
    shards_.clear();
    for (int i = 0; i < front.socketThreads(); ++i) {
        auto shard = std::make_unique<Shard>();
        shard->index = i;
        Shard* served = shard.get();
        shards_.push_back(std::move(shard));
        front.every(i, settings_.tickSeconds, [this, served] { tick(*served); });
    }
}

// Here mutex_ guards only places_. The shard tables belong to the socket threads, so the caller
// must see to it that none of them is working on the tables. logic_ is not told that the clients
// are gone.
void Relay::closeAll() {
    for (auto& shard : shards_) {
        for (auto& [id, session] : shard->sessions) session.socket->close();
        shard->sessions.clear();
        shard->bySocket.clear();
        shard->dirty.clear();
    }
    std::lock_guard lock(mutex_);
    places_.clear();
}

int Relay::shardOfRoom(std::string_view name) const {
    // Also keeps an empty shards_ from the modulo by zero below. Creating and joining hash the
    // same name and so meet in one shard: a hash of 10 over 4 shards gives 2.
    if (shards_.size() < 2) return 0;
    return static_cast<int>(std::hash<std::string_view>{}(name) % shards_.size());
}

double Relay::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

void Relay::onOpen(const std::shared_ptr<WebSocket>& socket) {
    Shard& shard = *shards_.at(static_cast<std::size_t>(socket->shard()));
    double t = now();
    std::lock_guard lock(mutex_);
    current_ = shard.index;
    ClientId id = nextClient_++;
    Session session;
    session.socket = socket;
    session.windowStart = session.lastHeard = t;
    shard.sessions.emplace(id, std::move(session));
    shard.bySocket[socket.get()] = id;
    // The session and the place must exist before logic_.open, since route discards bytes for a
    // client that is not in places_.
    places_[id].shard = shard.index;
    logic_.open(id, t);
}

void Relay::onMessage(WebSocket& socket, std::span<const std::uint8_t> data, bool binary) {
    Shard& shard = *shards_.at(static_cast<std::size_t>(socket.shard()));
    auto found = shard.bySocket.find(&socket);
    if (found == shard.bySocket.end()) return;
    ClientId id = found->second;
    Session& session = shard.sessions.at(id);
    double t = now();
    session.lastHeard = t;
    if (!binary) return cut(shard, id, "a text message");
    std::vector<rooms::Frame> frames;
    try {
        frames = rooms::decodeMessage(data, settings_.wire);
    } catch (const rooms::WireError& e) {
        return cut(shard, id, e.what());
    }
    // Frames are counted, not messages, in a window that restarts with the first message at least
    // a second after its start. With a limit of 10, 6 frames at 0.2 s and 5 at 0.9 s make 11 and
    // cut the client; had the 5 come at 1.1 s, the count would be 5.
    if (t - session.windowStart >= 1) {
        session.windowStart = t;
        session.framesInWindow = 0;
    }
    session.framesInWindow += static_cast<int>(frames.size());
    if (session.framesInWindow > settings_.messagesPerSecond) return cut(shard, id, "a flood");
    std::unique_lock lock(mutex_);
    handle(shard, id, frames, lock);
}

void Relay::handle(Shard& shard, ClientId client, std::span<const rooms::Frame> frames,
                   std::unique_lock<std::mutex>& lock, const Rest& kept) {
    current_ = shard.index;
    double t = now();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto& frame = frames[i];
        bool entering =
            frame.kind == rooms::FrameKind::CreateRoom || frame.kind == rooms::FrameKind::JoinRoom;
        const auto* name =
            entering && !frame.fields.empty() ? frame.fields[0].tryGet<std::string>() : nullptr;
        // Frames before this one have been handled here; the others travel with the client. If the
        // third of five frames enters a room elsewhere, three are copied and next is 0; if the
        // second of those three then names a room in yet another shard, next becomes 0 + 1 over
        // the same copy.
        if (name && shardOfRoom(*name) != shard.index) {
            // The frames are kept once for all the moves of one message.
            Rest rest = kept.frames ? Rest{kept.frames, kept.next + i}
                                    : Rest{std::make_shared<const std::vector<rooms::Frame>>(
                                               frames.begin() + static_cast<std::ptrdiff_t>(i), frames.end()),
                                           0};
            return move(shard, client, shardOfRoom(*name), std::move(rest), lock);
        }
        if (logic_.handle(client, frame, t) == rooms::RoomLogic::Verdict::Drop) return;
    }
}

void Relay::move(Shard& shard, ClientId client, int target, Rest rest, std::unique_lock<std::mutex>& lock) {
    auto where = places_.find(client);
    if (where == places_.end() || !shard.sessions.count(client)) return;
    // From here until arrive the client is in no shard's tables, and `moving` makes route put its
    // bytes in the inbox. Its id may stay in the old shard's dirty list, as flush skips an id
    // without a session.
    auto node = shard.sessions.extract(client);
    auto carried = std::make_shared<Session>(std::move(node.mapped()));
    shard.bySocket.erase(carried->socket.get());
    where->second.moving = true;
    where->second.shard = target;
    lock.unlock();
    // The frames from the entering one on are handled in the room's shard, before the next message.
    auto socket = carried->socket;
    socket->moveTo(target, [this, alive = alive_, client, carried, rest, target](bool open) {
        if (*alive)
            arrive(*shards_[static_cast<std::size_t>(target)], client, std::move(*carried), open, rest);
    });
}

void Relay::arrive(Shard& shard, ClientId client, Session session, bool open, const Rest& rest) {
    std::unique_lock lock(mutex_);
    current_ = shard.index;
    auto it = places_.find(client);
    if (!open || it == places_.end()) {
        // The connection ended on its way; the logic may have let it go already.
        if (it != places_.end()) places_.erase(it);
        session.socket->close();
        logic_.close(client, now());
        return;
    }
    it->second.moving = false;
    // Read before the session is moved from. Pending bytes were listed as dirty only in the old
    // shard, so they need a new entry here. They leave first, then the inbox, then the replies to
    // the remaining frames, which keeps them in order.
    bool pending = !session.pending.empty();
    auto* socket = session.socket.get();
    shard.sessions.emplace(client, std::move(session));
    shard.bySocket[socket] = client;
    if (pending) {
        shard.dirty.push_back(client);
        flushSoon(shard);
    }
    if (!takeInbox(shard, client, it->second)) return;
    handle(shard, client, std::span<const rooms::Frame>(*rest.frames).subspan(rest.next), lock, rest);
}

void Relay::onClosed(WebSocket& socket) {
    Shard& shard = *shards_.at(static_cast<std::size_t>(socket.shard()));
    auto found = shard.bySocket.find(&socket);
    if (found == shard.bySocket.end()) return;
    ClientId id = found->second;
    shard.bySocket.erase(found);
    shard.sessions.erase(id);
    std::lock_guard lock(mutex_);
    current_ = shard.index;
    places_.erase(id);
    logic_.close(id, now());
}

void Relay::send(ClientId client, const rooms::Frame& frame) {
    encodedOne_.clear();
    rooms::appendFrame(encodedOne_, frame);
    route(client, encodedOne_);
}

void Relay::sendToEach(std::span<const ClientId> clients, const rooms::Frame& frame) {
    encoded_.clear();
    rooms::appendFrame(encoded_, frame);
    for (ClientId client : clients) route(client, encoded_);
}

void Relay::route(ClientId client, std::span<const std::uint8_t> bytes) {
    auto it = places_.find(client);
    if (it == places_.end() || it->second.dropped) return;
    Place& place = it->second;
    if (!place.moving && place.shard == current_) {
        Shard& shard = *shards_[static_cast<std::size_t>(current_)];
        // Bytes in the inbox are older than these, so they are queued first.
        takeInbox(shard, client, place);
        queue(shard, client, bytes);
        return;
    }
    place.inbox.insert(place.inbox.end(), bytes.begin(), bytes.end());
    postHandOver(client, place);
}

// Returns false once the client has been closed and its place erased; `place` must not be used
// after that.
bool Relay::takeInbox(Shard& shard, ClientId client, Place& place) {
    if (!place.inbox.empty()) {
        auto bytes = std::exchange(place.inbox, {});
        queue(shard, client, bytes);
    }
    if (!place.dropped) return true;
    std::string why = std::move(*place.dropped);
    places_.erase(client);
    closeSession(shard, client, why);
    return false;
}

void Relay::postHandOver(ClientId client, Place& place) {
    // A client on its way takes its inbox when it arrives.
    if (place.moving || place.handOverTo == place.shard) return;
    place.handOverTo = place.shard;
    front_->post(place.shard, [this, alive = alive_, client, to = place.shard] {
        if (*alive) handOver(*shards_[static_cast<std::size_t>(to)], client);
    });
}

void Relay::handOver(Shard& shard, ClientId client) {
    std::lock_guard lock(mutex_);
    current_ = shard.index;
    auto it = places_.find(client);
    if (it == places_.end()) return;
    Place& place = it->second;
    // If the client moved from shard 1 to 2 after this task was posted, handOverTo may already
    // name 2; shard 1 then leaves both that mark and the inbox alone.
    if (place.handOverTo == shard.index) place.handOverTo = -1;
    if (!place.moving && place.shard == shard.index) takeInbox(shard, client, place);
}

void Relay::queue(Shard& shard, ClientId client, std::span<const std::uint8_t> bytes) {
    auto it = shard.sessions.find(client);
    if (it == shard.sessions.end()) return;
    // A client written early is listed again by its next bytes. The duplicate does no harm, since
    // flush passes over a client with nothing pending.
    if (it->second.pending.empty()) shard.dirty.push_back(client);
    it->second.pending.insert(it->second.pending.end(), bytes.begin(), bytes.end());
    writeEarly(it->second);
    flushSoon(shard);
}

// Writes a large batch without waiting for the flush. With flushBytes 1000 and sendQueueBytes
// 5000, 1200 pending bytes go out beside 3000 queued ones, but stay beside 4000, as 5200 is over
// the limit.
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
    auto it = places_.find(client);
    if (it == places_.end()) return;
    Place& place = it->second;
    if (!place.moving && place.shard == current_) {
        Shard& shard = *shards_[static_cast<std::size_t>(current_)];
        place.dropped = std::string(why);
        takeInbox(shard, client, place);
        return;
    }
    // Its own shard closes it, after what was said to it before.
    place.dropped = std::string(why);
    postHandOver(client, place);
}

void Relay::closeSession(Shard& shard, ClientId client, std::string_view why) {
    auto it = shard.sessions.find(client);
    if (it == shard.sessions.end()) return;
    Session& session = it->second;
    fmt::print(stderr, "rooms: dropping client {} ({}): {}\n", client, session.socket->remoteAddress(), why);
    // What the logic had left to say (an AuthFailed, say) still goes out before the close.
    if (!session.pending.empty()) session.socket->send(std::move(session.pending));
    session.socket->close();
    // Later callbacks from this socket find no client and return. This must come before the next
    // line, which destroys `session`.
    shard.bySocket.erase(session.socket.get());
    shard.sessions.erase(it);
}

// Locks mutex_ itself, so the caller must not hold it. logic_ is told while the place still
// exists, so that a last frame to the client can be routed. The session may be gone on return.
void Relay::cut(Shard& shard, ClientId client, std::string_view why) {
    std::lock_guard lock(mutex_);
    current_ = shard.index;
    logic_.close(client, now());
    drop(client, why);
}

void Relay::checkHello(ClientId client, const rooms::HelloInfo& hello) {
    RoomCredentials credentials{hello.id, hello.uid, hello.token, hello.v};
    // The check may wait on the accounts' disk, so it runs on a worker and the answer comes back
    // to the client's shard (a client moves only once it is in the lobby).
    front_->runOnWorker([this, client, credentials, alive = alive_, front = front_, home = current_] {
        // Stays false when the check throws, so an error counts as a refusal.
        bool ok = false;
        try {
            ok = tokens_.check(credentials);
        } catch (const std::exception& e) {
            fmt::print(stderr, "rooms: token check failed: {}\n", e.what());
        }
        front->post(home, [this, client, ok, alive, home] {
            if (!*alive) return;
            std::lock_guard lock(mutex_);
            current_ = home;
            logic_.authenticated(client, ok, now());
        });
    });
}

void Relay::flushSoon(Shard& shard) {
    if (shard.flushPosted || !front_) return;
    shard.flushPosted = true;
    auto task = [this, alive = alive_, served = &shard] {
        if (*alive) flush(*served);
    };
    // With a last flush at 10.00 s and an interval of 0.05 s, a call at 10.02 waits 0.03 s, while
    // one at 10.20 gets a negative wait and is posted at once.
    const double wait = shard.lastFlush + settings_.flushSeconds - now();
    // Posted behind what is already queued, so that frames caused by one batch of input leave
    // together; and no sooner than the flush interval allows.
    if (wait > 0)
        front_->after(shard.index, wait, std::move(task));
    else
        front_->post(shard.index, std::move(task));
}

void Relay::flush(Shard& shard) {
    // Reset before the loop: if cutting a client makes logic_ send to others in this shard, those
    // bytes need a flush of their own. Taking the dirty list out keeps such additions from
    // changing it during the loop.
    shard.flushPosted = false;
    shard.lastFlush = now();
    auto dirty = std::exchange(shard.dirty, {});
    for (ClientId id : dirty) {
        auto it = shard.sessions.find(id);
        if (it == shard.sessions.end() || it->second.pending.empty()) continue;
        Session& session = it->second;
        if (session.socket->queuedBytes() + session.pending.size() > settings_.sendQueueBytes) {
            // Emptied so that closeSession does not add these bytes to a queue that has no room
            // for them.
            session.pending.clear();
            cut(shard, id, "not reading");
            continue;
        }
        session.socket->send(std::move(session.pending));
        session.pending.clear();
    }
}

void Relay::tick(Shard& shard) {
    double t = now();
    // Collected first, because cut erases from sessions and would invalidate the iterator of the
    // loop.
    std::vector<ClientId> silent;
    for (const auto& [id, session] : shard.sessions)
        if (t - session.lastHeard > settings_.silenceSeconds) silent.push_back(id);
    for (auto id : silent) cut(shard, id, "silent");
    // The lobby and the rooms' clocks are one for all shards.
    if (shard.index != 0) return;
    std::lock_guard lock(mutex_);
    current_ = shard.index;
    logic_.tick(t);
}

}  // namespace vexa::server
