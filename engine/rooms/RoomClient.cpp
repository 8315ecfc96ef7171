/*
 * Keeps the client's side of a room service: the connection state, the lobby lists, and the
 * players and views of the current room. Requests become frames that wait in outgoing_ until
 * flush() sends them. update() polls the transport, and apply() changes the client's state at once
 * but only queues an event, which deliver() later passes to the listener. A callback can therefore
 * see state newer than its event. Offline, the same frames go to a local copy of the room logic
 * and are answered inside send(). The game has to call both update() and flush() regularly.
 */
#include "engine/rooms/RoomClient.h"

#include <algorithm>
#include <exception>

#include "common/rooms/RoomLogic.h"
#include "engine/base/Log.h"

namespace vexa {

using rooms::Frame;
using rooms::FrameKind;
using rooms::makeFrame;

namespace {

// This paces the regular states only; destroy() sends one more outside this rhythm.
constexpr double kObservedInterval = 0.25;  // seconds: four updates a second
constexpr double kPingInterval = 1;         // seconds
constexpr rooms::ClientId kLocalClient = 1;
constexpr std::size_t kMaxMessageBytes = 60 * 1024;  // below the server's frame limit
/// The server gathers a client's pending frames into one message, up to its send queue.
const rooms::WireLimits kIncomingLimits{16 * 1024 * 1024, 16};

Value::List keysOf(const std::vector<std::string>& keys) {
    Value::List list;
    for (const auto& k : keys) list.emplace_back(k);
    return list;
}

}  // namespace

// One notice waiting for the listener. Which fields are filled depends on the kind. Views are
// named by id and looked up at delivery, because the view may be gone by then, while players are
// copied for the same reason.
struct RoomClient::Event {
    enum class Kind : std::uint8_t {
        Connected,
        AuthFailed,
        ConnectionFailed,
        Disconnected,
        RoomList,
        RoomListChanged,
        Friends,
        Created,
        Joined,
        CreateFailed,
        JoinFailed,
        Left,
        PlayerJoined,
        PlayerLeft,
        MasterSwitched,
        RoomProps,
        Ownership,
        ViewCreated,
        ViewDestroyed,
        Message,
        Observed,
    };
    Kind kind{};
    int code = 0;
    std::string text;
    RoomPlayer player;
    Properties props;
    RoomView view;  // for destruction: the view as it was
    std::int32_t viewId = 0;
    std::int32_t previousOwner = 0;
    Value::List args;
    MessageInfo info;
};

// Held by pointer in views_, so a RoomView's address stays valid while other views come and go.
struct RoomClient::ViewState {
    RoomView view;
    bool materialized = false;  // the game holds an object for it
    // A ViewCreated event for it is already in the queue; setQueuePaused() checks this so as not
    // to queue a second one.
    bool createPending = false;
    bool dying = false;  // its removal has arrived and waits in the queue behind earlier events
};

/// Offline mode: the service's own room logic, run inside the client over the same frames.
class RoomClient::LocalService : public rooms::RoomOutput {
public:
    LocalService() : logic_(*this) {}

    void handle(const Frame& frame, double now) {
        // Through the wire form and back, exactly as a server would see and answer it.
        auto decoded = rooms::decodeMessage(rooms::encodeFrame(frame));
        logic_.handle(kLocalClient, decoded.at(0), now);
    }
    void open(double now) { logic_.open(kLocalClient, now); }
    // Hands the collected answers over and leaves the list empty, so that none is applied twice.
    // The client takes them after handle() has returned, not while the logic is still working on
    // the request.
    std::vector<std::vector<std::uint8_t>> takeAnswers() { return std::exchange(answers_, {}); }
    bool dropped() const { return dropped_; }

private:
    void send(rooms::ClientId, const Frame& frame) override { answers_.push_back(rooms::encodeFrame(frame)); }
    void drop(rooms::ClientId, std::string_view why) override {
        log::error("offline room: {}", why);
        dropped_ = true;
    }
    // There is nobody to ask offline, so any credentials are accepted at once.
    void checkHello(rooms::ClientId client, const rooms::HelloInfo&) override {
        logic_.authenticated(client, true, 0);
    }

    rooms::RoomLogic logic_;
    std::vector<std::vector<std::uint8_t>> answers_;
    bool dropped_ = false;
};

RoomClient::RoomClient(Clock clock, TransportFactory transports)
    : clock_(std::move(clock)), transports_(std::move(transports)) {}

// Defaulted here because the nested types are complete only in this file.
RoomClient::~RoomClient() = default;

// --- connection ---------------------------------------------------------------------------------

void RoomClient::connect(const std::string& url, RoomCredentials credentials) {
    // Leaving offline mode sets the state to Disconnected, which lets the check below pass. In any
    // other state a second connect() does nothing.
    if (offline_) setOfflineMode(false);
    if (state_ != RoomClientState::Disconnected) return;
    credentials_ = std::move(credentials);
    transport_ = transports_();
    // A delay set before there was a transport is applied now, before it opens.
    if (transportDelay_ > 0) transport_->setDelay(transportDelay_);
    // Stays false until the transport reports Opened, which is how lostConnection() tells a failed
    // attempt from a lost link.
    everOpened_ = false;
    state_ = RoomClientState::Connecting;
    transport_->open(url);
}

void RoomClient::disconnect() {
    if (offline_ || !transport_) return;
    // lostConnection() follows directly and drops the transport, so nothing it might still report
    // is read and the game gets its notice once.
    transport_->close();
    lostConnection("disconnected", true);
}

void RoomClient::setOfflineMode(bool offline) {
    if (offline == offline_) return;
    friendsPending_ = false;  // an answer from the other side will not come
    if (offline) {
        // Going offline leaves the service silently: no disconnect notice reaches the game, not
        // even one that a disconnect just before queued, or the lobby would reconnect.
        if (transport_) transport_->close();
        transport_.reset();
        std::erase_if(events_, [](const Event& e) {
            return e.kind == Event::Kind::Disconnected || e.kind == Event::Kind::ConnectionFailed;
        });
        clearRoom();
        outgoing_.clear();
        // Must be set before the Hello below, since send() picks its path by it.
        offline_ = true;
        local_ = std::make_unique<LocalService>();
        local_->open(clock_());
        // The local answers are applied inside send(), so the state has to be set before it. Set
        // afterwards, it would overwrite what the answer brought.
        state_ = RoomClientState::Authenticating;
        send(makeFrame(FrameKind::Hello,
                       {Value(credentials_.version), Value(credentials_.id), Value(credentials_.uid),
                        Value(credentials_.token), Value(credentials_.v)}));
    } else {
        local_.reset();
        offline_ = false;
        clearRoom();
        state_ = RoomClientState::Disconnected;
    }
}

// Means connected to the real service: false offline, even inside an offline room, and false until
// the Welcome has arrived.
bool RoomClient::isConnected() const {
    return !offline_ && (state_ == RoomClientState::InLobby || state_ == RoomClientState::Joining ||
                         state_ == RoomClientState::InRoom);
}

// An estimate of the service's clock, built from the local one and the offset that applyJoined()
// and each Pong set.
double RoomClient::roomTime() const { return clock_() + clockOffset_; }

// The one place where an online link ends. A link that never opened queues ConnectionFailed and
// then Disconnected, one that had opened only Disconnected. Events queued earlier are kept and
// delivered first.
void RoomClient::lostConnection(const std::string& reason, bool notify) {
    transport_.reset();
    outgoing_.clear();
    bool failedToConnect = !everOpened_;
    clearRoom();
    state_ = RoomClientState::Disconnected;
    friendsPending_ = false;
    if (!notify) return;
    if (failedToConnect) queue(Event{Event::Kind::ConnectionFailed, 0, reason});
    queue(Event{Event::Kind::Disconnected, 0, reason});
}

// Empties the room without telling the listener about each view. Queued events that name one of
// these views find nothing at delivery and are dropped. The pause ends as well, so a queue paused
// in the old room doesn't stay stuck.
void RoomClient::clearRoom() {
    roomName_.clear();
    roomProps_.clear();
    players_.clear();
    views_.clear();
    localActor_ = masterActor_ = 0;
    paused_ = false;
}

// --- lobby --------------------------------------------------------------------------------------

void RoomClient::findFriends(const std::vector<std::string>& userIds) {
    if (friendsPending_ || !(isConnected() || offline_) || userIds.empty()) return;
    // Set before sending, because offline the answer arrives inside send() and clears it. The
    // other way round it would stay true and block later requests.
    friendsPending_ = true;
    send(makeFrame(FrameKind::FindFriends, {Value(keysOf(userIds))}));
}

// Empty until the first list has arrived; afterwards the age of the last one, also while a new
// request is under way.
std::optional<double> RoomClient::friendsAgeMs() const {
    if (!friendsTime_) return std::nullopt;
    return (clock_() - *friendsTime_) * 1000;
}

// --- rooms --------------------------------------------------------------------------------------

void RoomClient::createRoom(const std::string& name, const RoomOptions& options,
                            const std::string& password) {
    if (state_ != RoomClientState::InLobby) {
        // The refusal is queued like the service's own, so the caller gets it from a later
        // update() and not in the middle of this call.
        queue(Event{Event::Kind::CreateFailed, int(rooms::RefusalCode::BadRequest), "not in the lobby"});
        return;
    }
    // Joining comes before the send for offline rooms, where the answer has already moved the
    // state on when send() returns.
    state_ = RoomClientState::Joining;
    send(
        makeFrame(FrameKind::CreateRoom,
                  {Value(name), Value(options.maxPlayers), Value(rooms::propertiesToList(options.properties)),
                   Value(keysOf(options.lobbyKeys)), Value(password), Value(options.visible),
                   Value(options.open), Value(rooms::propertiesToList(localProps_))}));
}

void RoomClient::joinRoom(const std::string& name, const std::string& password) {
    if (state_ != RoomClientState::InLobby) {
        queue(Event{Event::Kind::JoinFailed, int(rooms::RefusalCode::BadRequest), "not in the lobby"});
        return;
    }
    state_ = RoomClientState::Joining;
    send(makeFrame(FrameKind::JoinRoom,
                   {Value(name), Value(password), Value(rooms::propertiesToList(localProps_))}));
}

// Only asks. The room and its views stay until the service answers with Left.
void RoomClient::leaveRoom() {
    if (!inRoom()) return;
    send(makeFrame(FrameKind::LeaveRoom, {}));
}

void RoomClient::setRoomProperties(const Properties& properties) {
    if (!inRoom()) return;
    // The server keeps a room's password and ignores writes to its marker, so the writer's own
    // copy must not take them either; a clan war's public pair stays writable.
    Properties sent;
    for (const auto& [key, value] : properties)
        if (key != "pw" || rooms::isClanWarRoom(roomName_)) sent.emplace_back(key, value);
    // The writer's copy changes now and its listener is called below, inside this call, without
    // waiting for the service or the event queue.
    rooms::mergeProperties(roomProps_, sent);
    send(makeFrame(FrameKind::SetRoomProps, {Value(rooms::propertiesToList(sent))}));
    if (listener_) listener_->onRoomPropertiesChanged(sent);
}

void RoomClient::setRoomFlags(bool open, bool visible, std::uint8_t maxPlayers) {
    if (!inRoom()) return;
    roomOpen_ = open, roomVisible_ = visible, roomMax_ = maxPlayers;
    send(makeFrame(FrameKind::SetRoomFlags, {Value(open), Value(visible), Value(maxPlayers)}));
}

// Points into players_, so the result holds only until somebody joins or leaves or the room is
// cleared. Null for an unknown actor.
const RoomPlayer* RoomClient::player(std::int32_t actor) const {
    for (const auto& p : players_)
        if (p.actor == actor) return &p;
    return nullptr;
}

void RoomClient::publishLocalProperties() {
    // Sent before the erase below, since the None values are what tells the others to delete a
    // key.
    if (inRoom()) send(makeFrame(FrameKind::SetPlayerProps, {Value(rooms::propertiesToList(localProps_))}));
    // None deletes: once published, the deleted keys are gone here too.
    std::erase_if(localProps_, [](const auto& p) { return p.second.isNone(); });
    for (auto& p : players_)
        if (p.isLocal) p.properties = localProps_;
}

// --- objects and messages -----------------------------------------------------------------------

std::int32_t RoomClient::nextViewId(bool roomObject) {
    std::int32_t base = roomObject ? 0 : localActor_ * rooms::kViewIdsPerActor;
    std::int32_t first = roomObject ? rooms::kFirstRoomViewId : 1;
    std::int32_t& next = roomObject ? nextRoomView_ : nextOwnView_;
    for (std::int32_t tries = 0; tries < rooms::kViewIdsPerActor; ++tries) {
        std::int32_t n = next;
        // Wraps to the first number of the block, which for own views is 1.
        next = next + 1 >= rooms::kViewIdsPerActor ? first : next + 1;
        if (!views_.count(base + n)) return base + n;
    }
    // The whole block is in use; 0 serves as "no id" and instantiate() turns it into null.
    return 0;
}

const RoomView* RoomClient::instantiate(const std::string& templateName, glm::vec3 position,
                                        glm::quat rotation, std::uint8_t group, Value::List data,
                                        bool roomObject) {
    if (!inRoom() || (roomObject && !isMaster())) return nullptr;
    std::int32_t rangeOwner = roomObject ? 0 : localActor_;
    int mine = 0;
    // Counted by id block and not by owner, because the owner of a room object changes with the
    // master while its id does not.
    for (const auto& [id, v] : views_) mine += id / rooms::kViewIdsPerActor == rangeOwner ? 1 : 0;
    if (mine >= objectLimit_) return nullptr;
    std::int32_t id = nextViewId(roomObject);
    if (id == 0) return nullptr;
    auto state = std::make_unique<ViewState>();
    RoomView& v = state->view;
    v.id = id;
    v.owner = localActor_;
    v.templateName = templateName;
    v.position = position;
    v.rotation = rotation;
    v.group = group;
    v.data = data;
    v.roomObject = roomObject;
    v.isMine = true;
    state->materialized = true;
    // The view lives on the heap, so this pointer survives the move into views_ and holds until
    // the view is removed.
    const RoomView* result = &v;
    // Stored before the frame is sent and the listener called, so that a message sent from
    // onViewCreated already finds the view.
    views_[id] = std::move(state);
    send(makeFrame(FrameKind::Instantiate, {Value(id), Value(templateName), Value(position), Value(rotation),
                                            Value(group), Value(std::move(data)), Value(roomObject)}));
    if (listener_) listener_->onViewCreated(*result);
    return result;
}

// Removes a view at once on this side; an unknown id is ignored. Only the view's owner or the
// master may do it.
void RoomClient::destroy(std::int32_t viewId) {
    auto it = views_.find(viewId);
    if (!inRoom() || it == views_.end()) return;
    if (!it->second->view.isMine && !isMaster()) return;
    // The copies end where the object ended, not where the last regular state left them.
    if (it->second->view.isMine && !offline_) writeObserved(*it->second);
    // Taken out of views_ but kept alive, so the listener can still read it while a lookup by id
    // already fails.
    auto gone = std::move(it->second);
    views_.erase(it);
    send(makeFrame(FrameKind::Destroy, {Value(viewId)}));
    if (listener_ && gone->materialized) listener_->onViewDestroyed(gone->view);
}

void RoomClient::destroyPlayerObjects(std::int32_t actor) {
    if (!inRoom() || (actor != localActor_ && !isMaster())) return;
    // All views leave views_ before the first callback runs, since a callback may create or
    // destroy views and would disturb the walk.
    std::vector<std::unique_ptr<ViewState>> gone;
    for (auto it = views_.begin(); it != views_.end();) {
        if (it->second->view.owner == actor) {
            gone.push_back(std::move(it->second));
            it = views_.erase(it);
        } else {
            ++it;
        }
    }
    send(makeFrame(FrameKind::DestroyPlayer, {Value(actor)}));
    if (!listener_) return;
    for (const auto& g : gone)
        if (g->materialized) listener_->onViewDestroyed(g->view);
}

void RoomClient::removeBufferedMessages(std::int32_t viewId) {
    if (inRoom()) send(makeFrame(FrameKind::RemoveBuffered, {Value(viewId)}));
}

void RoomClient::removePlayerBufferedMessages(std::int32_t actor) {
    if (inRoom()) send(makeFrame(FrameKind::RemovePlayerBuffered, {Value(actor)}));
}

void RoomClient::sendMessage(std::int32_t viewId, const std::string& name, Target target, Value::List args,
                             std::int32_t targetActor) {
    auto it = views_.find(viewId);
    if (!inRoom() || it == views_.end()) return;
    const RoomView& v = it->second->view;
    // A message goes to the sender, to the service, or to both. Target::Master sent by the master
    // itself gives toSelf only and no frame; sent by anybody else it gives one frame and no local
    // call. Target::All gives both.
    bool toSelf = target == Target::All || target == Target::AllBuffered ||
                  (target == Target::Master && isMaster()) || (target == Target::Owner && v.isMine) ||
                  (target == Target::Player && targetActor == localActor_);
    bool toOthers = !(target == Target::Player && targetActor == localActor_) &&
                    !(target == Target::Master && isMaster()) && !(target == Target::Owner && v.isMine);
    if (toOthers)
        send(makeFrame(FrameKind::Message, {Value(viewId), Value(name), Value(std::uint8_t(target)),
                                            Value(targetActor), Value(args)}));
    // The sender's own copy runs now, inside the call, after the others' copies were queued.
    if (toSelf && listener_) {
        // A copy, because the callback may destroy the view it is called for.
        RoomView copy = v;
        listener_->onMessage(
            copy, name, args,
            MessageInfo{
                .sender = localActor_, .time = roomTime(), .viewId = viewId, .senderWasMaster = isMaster()});
    }
}

const RoomView* RoomClient::view(std::int32_t viewId) const {
    auto it = views_.find(viewId);
    return it == views_.end() ? nullptr : &it->second->view;
}

// A copy of the ids, so the caller can destroy views while walking it.
std::vector<std::int32_t> RoomClient::viewIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& [id, v] : views_) ids.push_back(id);
    return ids;
}

// --- frame --------------------------------------------------------------------------------------

void RoomClient::send(const Frame& frame) {
    if (offline_) {
        local_->handle(frame, clock_());
        for (const auto& answer : local_->takeAnswers()) receive(answer);
        // Checked after the answers are applied, so what the logic said before it gave up still
        // counts.
        if (local_->dropped()) {
            local_.reset();
            offline_ = false;
            clearRoom();
            state_ = RoomClientState::Disconnected;
            queue(Event{Event::Kind::Disconnected, 0, "offline room refused a request"});
        }
        return;
    }
    if (!transport_) return;
    auto bytes = rooms::encodeFrame(frame);
    // The server refuses messages over its frame limit, so a busy frame leaves in several.
    if (!outgoing_.empty() && outgoing_.back().size() + bytes.size() > kMaxMessageBytes)
        outgoing_.emplace_back();
    if (outgoing_.empty()) outgoing_.emplace_back();
    outgoing_.back().insert(outgoing_.back().end(), bytes.begin(), bytes.end());
}

void RoomClient::sendOutgoing() {
    for (auto& message : outgoing_) transport_->send(std::move(message));
    outgoing_.clear();
}

void RoomClient::update() {
    pumpTransport();
    // A callback may call update() again. That inner call still reads the transport, but leaves
    // delivery to the outer loop, so events keep their order and don't nest.
    if (dispatching_) return;
    dispatching_ = true;
    // The pause is tested before each event, so a callback that pauses the queue stops delivery
    // right after itself.
    while (!paused_ && !events_.empty()) {
        Event event = std::move(events_.front());
        // Removed before delivery, so an event whose callback throws is not delivered again.
        events_.pop_front();
        try {
            deliver(event);
        } catch (const std::exception& e) {
            log::error("room callback failed: {}", e.what());
        }
    }
    dispatching_ = false;
}

// Sends what has gathered since the last call. The ping and the observed states are added first,
// so they leave in the same round.
void RoomClient::flush() {
    if (!transport_ || offline_) return;
    double now = clock_();
    if (isConnected() && now - lastPing_ >= kPingInterval) {
        lastPing_ = now;
        send(makeFrame(FrameKind::Ping, {Value(now)}));
    }
    if (inRoom() && now - lastObserved_ >= kObservedInterval) {
        // Counted from now rather than from the due time, so a long stall is followed by one state
        // and not by a burst.
        lastObserved_ = now;
        writeObserved();
    }
    sendOutgoing();
}

// The listener must not remove views from inside its writeObserved, as this loop is walking
// views_.
void RoomClient::writeObserved() {
    for (const auto& [id, state] : views_)
        if (state->view.isMine) writeObserved(*state);
}

void RoomClient::writeObserved(const ViewState& state) {
    if (!listener_ || !inRoom()) return;
    ObservedStream stream;
    try {
        listener_->writeObserved(state.view, stream);
    } catch (const std::exception& e) {
        log::error("observed state of view {} failed: {}", state.view.id, e.what());
        return;
    }
    // A listener that writes nothing causes no traffic.
    if (stream.values().empty()) return;
    send(makeFrame(FrameKind::Observe, {Value(state.view.id), Value(stream.values())}));
}

// While paused, frames are still received and applied, and only the listener's events wait. That
// lets a scene load finish before callbacks touch its objects.
void RoomClient::setQueuePaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    if (paused) return;
    // Copies that a scene load took away come back, ahead of what arrived meanwhile.
    std::vector<Event> remade;
    for (auto& [id, state] : views_) {
        // Skips what the game still holds, what already has a creation event waiting, and the
        // local player's own views, which are not remade.
        if (state->materialized || state->createPending || state->view.isMine) continue;
        state->createPending = true;
        Event e;
        e.kind = Event::Kind::ViewCreated;
        e.viewId = id;
        remade.push_back(std::move(e));
    }
    // Walked backwards because each goes to the front: for A and B, B is pushed first and then A,
    // so the queue reads A, B and then the older events.
    for (auto it = remade.rbegin(); it != remade.rend(); ++it) events_.push_front(std::move(*it));
}

// Tells the client that the game's object for a view is gone while the view itself lives on. The
// object is made again when a paused queue resumes.
void RoomClient::forgetCopy(std::int32_t viewId) {
    auto it = views_.find(viewId);
    if (it != views_.end() && !it->second->view.isMine) it->second->materialized = false;
}

void RoomClient::setTransportDelay(double seconds) {
    transportDelay_ = std::max(0.0, seconds);
    if (transport_) transport_->setDelay(transportDelay_);
}

void RoomClient::cutConnection() {
    if (transport_) transport_->cut();
}

void RoomClient::pumpTransport() {
    if (!transport_) return;
    std::vector<TransportEvent> incoming;
    transport_->poll(incoming);
    for (auto& e : incoming) {
        // Handling an earlier message in this batch may have dropped the transport; what came
        // after it then belongs to a dead link.
        if (!transport_) return;
        switch (e.kind) {
            case TransportEvent::Kind::Opened:
                everOpened_ = true;
                state_ = RoomClientState::Authenticating;
                send(makeFrame(FrameKind::Hello,
                               {Value(credentials_.version), Value(credentials_.id), Value(credentials_.uid),
                                Value(credentials_.token), Value(credentials_.v)}));
                // The Hello leaves at once instead of waiting for the next flush().
                sendOutgoing();
                break;
            case TransportEvent::Kind::Message:
                receive(e.data);
                break;
            case TransportEvent::Kind::Closed:
                lostConnection(e.reason, true);
                return;
        }
    }
}

void RoomClient::queue(Event event) { events_.push_back(std::move(event)); }

// An actor who isn't in the player list can't be matched to a user id and counts as not banned.
bool RoomClient::banned(std::int32_t actor) const {
    if (!isBanned_) return false;
    const auto* p = player(actor);
    return p && isBanned_(p->userId);
}

// Two levels of failure: a message that can't be decoded ends the connection, since nothing after
// the bad spot can be told apart. A single frame with wrong fields is logged and the remaining
// frames are still applied.
void RoomClient::receive(const std::vector<std::uint8_t>& message) {
    std::vector<Frame> frames;
    try {
        frames = rooms::decodeMessage(message, kIncomingLimits);
    } catch (const rooms::WireError& e) {
        log::error("room service sent a bad message: {}", e.what());
        if (transport_) transport_->close();
        lostConnection("bad message from the server", true);
        return;
    }
    for (const auto& frame : frames) {
        try {
            apply(frame);
        } catch (const std::exception& e) {
            log::error("room frame {} not understood: {}", rooms::frameName(frame.kind), e.what());
        }
    }
}

// --- incoming frames ----------------------------------------------------------------------------

void RoomClient::apply(const Frame& f) {
    using Kind = Event::Kind;
    switch (f.kind) {
        case FrameKind::Welcome:
            userId_ = f.at<std::string>(0);
            playersOnline_ = f.at<std::int32_t>(1);
            // The server's object limit, so that a creation past it returns none here instead of
            // costing the connection there.
            objectLimit_ = f.at<std::int32_t>(2);
            state_ = RoomClientState::InLobby;
            // The lobby notices are held back offline, so the game doesn't take the local service
            // for a real connection.
            if (!offline_) queue(Event{Kind::Connected});
            break;
        case FrameKind::AuthFailed:
            queue(Event{Kind::AuthFailed, 0, f.at<std::string>(0)});
            break;
        case FrameKind::RoomList:
            applyRoomList(f.at<Value::List>(0), true);
            if (!offline_) queue(Event{Kind::RoomList});
            break;
        case FrameKind::RoomListChanged:
            applyRoomList(f.at<Value::List>(0), false);
            if (!offline_) queue(Event{Kind::RoomListChanged});
            break;
        case FrameKind::Friends: {
            // The new list replaces the old one, and entries that aren't a pair of strings are
            // skipped.
            friends_.clear();
            for (const auto& entry : f.at<Value::List>(0)) {
                const auto* pair = entry.tryGet<Value::List>();
                if (!pair || pair->size() != 2 || !pair->at(0).is<std::string>() ||
                    !pair->at(1).is<std::string>())
                    continue;
                friends_.push_back(
                    FriendInfo{pair->at(0).get<std::string>(), pair->at(1).get<std::string>()});
            }
            friendsTime_ = clock_();
            friendsPending_ = false;
            queue(Event{Kind::Friends});
            break;
        }
        case FrameKind::Joined:
            applyJoined(f);
            break;
        case FrameKind::JoinFailed:
        case FrameKind::CreateFailed:
            state_ = RoomClientState::InLobby;
            queue(Event{f.kind == FrameKind::JoinFailed ? Kind::JoinFailed : Kind::CreateFailed,
                        f.at<std::int32_t>(0), f.at<std::string>(1)});
            break;
        case FrameKind::Left:
            // Emptied on arrival, so by the time onLeftRoom runs the players, views and properties
            // are already gone.
            clearRoom();
            state_ = RoomClientState::InLobby;
            queue(Event{Kind::Left});
            break;
        case FrameKind::PlayerJoined: {
            RoomPlayer p;
            p.actor = f.at<std::int32_t>(0);
            p.name = f.at<std::string>(1);
            p.userId = f.at<std::string>(2);
            p.properties = rooms::propertiesFromList(f.at<Value::List>(3));
            players_.push_back(p);
            Event e{Kind::PlayerJoined};
            e.player = std::move(p);
            queue(std::move(e));
            break;
        }
        case FrameKind::PlayerLeft: {
            std::int32_t actor = f.at<std::int32_t>(0);
            auto it = std::find_if(players_.begin(), players_.end(),
                                   [&](const auto& p) { return p.actor == actor; });
            if (it == players_.end()) break;
            Event e{Kind::PlayerLeft};
            // Copied before the erase, as the listener hears of it only later. An unknown actor
            // causes no event.
            e.player = *it;
            players_.erase(it);
            queue(std::move(e));
            break;
        }
        case FrameKind::MasterSwitched: {
            // Kept for the ownership events, which report who had the views before.
            std::int32_t previous = masterActor_;
            masterActor_ = f.at<std::int32_t>(0);
            for (auto& [id, state] : views_) {
                if (!state->view.roomObject) continue;
                // Room objects belong to whoever is master, so they all change hands here, while
                // views made by players keep their owner. Their Ownership events are queued ahead
                // of MasterSwitched.
                state->view.owner = masterActor_;
                state->view.isMine = masterActor_ == localActor_;
                Event e{Kind::Ownership};
                e.viewId = id;
                e.previousOwner = previous;
                queue(std::move(e));
            }
            Event e{Kind::MasterSwitched};
            if (const auto* p = player(masterActor_)) e.player = *p;
            queue(std::move(e));
            break;
        }
        case FrameKind::RoomPropsChanged: {
            // A banned player's change is ignored as a whole, including the flags and the player
            // limit sent with it.
            if (banned(f.at<std::int32_t>(0))) break;
            Properties changed = rooms::propertiesFromList(f.at<Value::List>(1));
            rooms::mergeProperties(roomProps_, changed);
            roomOpen_ = f.at<bool>(2);
            roomVisible_ = f.at<bool>(3);
            roomMax_ = f.at<std::uint8_t>(4);
            Event e{Kind::RoomProps};
            e.props = std::move(changed);
            queue(std::move(e));
            break;
        }
        case FrameKind::PlayerPropsChanged: {
            std::int32_t actor = f.at<std::int32_t>(0);
            if (banned(actor)) break;
            Properties changed = rooms::propertiesFromList(f.at<Value::List>(1));
            // No event is queued for this; the game sees the change when it next reads the
            // player's properties.
            for (auto& p : players_)
                if (p.actor == actor) rooms::mergeProperties(p.properties, changed);
            break;
        }
        case FrameKind::Instantiated: {
            std::int32_t sender = f.at<std::int32_t>(0);
            if (banned(sender)) break;
            auto state = std::make_unique<ViewState>();
            RoomView& v = state->view;
            v.id = f.at<std::int32_t>(1);
            v.roomObject = f.at<bool>(8);
            // A room object goes to the present master, not to its maker: made by actor 2 while
            // actor 3 is master, it belongs to 3. On the master's own client it is therefore
            // isMine.
            v.owner = v.roomObject ? masterActor_ : sender;
            v.isMine = v.owner == localActor_;
            v.templateName = f.at<std::string>(2);
            v.position = f.at<glm::vec3>(3);
            v.rotation = f.at<glm::quat>(4);
            v.group = f.at<std::uint8_t>(5);
            v.data = f.at<Value::List>(6);
            state->createPending = true;
            Event e{Kind::ViewCreated};
            e.viewId = v.id;
            views_[v.id] = std::move(state);
            queue(std::move(e));
            break;
        }
        case FrameKind::Destroyed: {
            // The view lives on until the queue reaches its removal, so that the messages its
            // owner sent just before (a grenade's burst, then the grenade's end) still find it.
            auto it = views_.find(f.at<std::int32_t>(0));
            // A second removal of the same view queues nothing, nor does one for a view this
            // client has already destroyed itself.
            if (it == views_.end() || it->second->dying) break;
            it->second->dying = true;
            Event e{Kind::ViewDestroyed};
            e.viewId = it->first;
            queue(std::move(e));
            break;
        }
        case FrameKind::MessageArrived: {
            std::int32_t sender = f.at<std::int32_t>(0);
            if (banned(sender)) break;
            Event e{Kind::Message};
            e.viewId = f.at<std::int32_t>(1);
            e.text = f.at<std::string>(2);
            e.args = f.at<Value::List>(3);
            e.info = MessageInfo{.sender = sender,
                                 .time = f.at<double>(4),
                                 .viewId = e.viewId,
                                 .senderWasMaster = sender == masterActor_};
            queue(std::move(e));
            break;
        }
        case FrameKind::ObservedArrived: {
            std::int32_t sender = f.at<std::int32_t>(0);
            if (banned(sender)) break;
            Event e{Kind::Observed};
            e.viewId = f.at<std::int32_t>(1);
            e.args = f.at<Value::List>(2);
            e.info = MessageInfo{.sender = sender,
                                 .time = f.at<double>(3),
                                 .viewId = e.viewId,
                                 .senderWasMaster = sender == masterActor_};
            queue(std::move(e));
            break;
        }
        case FrameKind::Pong: {
            double now = clock_();
            ping_ = now - f.at<double>(0);
            // Half the round trip stands for the way back. Sent at 10.0 and answered at 10.2 with
            // server time 500.0, ping_ is 0.2 and the offset 500.0 + 0.1 - 10.2 = 489.9, so
            // roomTime() now gives 500.1.
            clockOffset_ = f.at<double>(1) + ping_ / 2 - now;
            playersOnline_ = f.at<std::int32_t>(2);
            break;
        }
        default:
            log::warning("room service sent a client frame: {}", rooms::frameName(f.kind));
            break;
    }
}

void RoomClient::applyJoined(const Frame& f) {
    // Clears the old room first, so that none of its players or views mix with the new ones.
    clearRoom();
    roomName_ = f.at<std::string>(0);
    localActor_ = f.at<std::int32_t>(1);
    masterActor_ = f.at<std::int32_t>(2);
    for (const auto& entry : f.at<Value::List>(3)) {
        const auto& fields = entry.get<Value::List>();
        RoomPlayer p;
        p.actor = fields.at(0).get<std::int32_t>();
        p.name = fields.at(1).get<std::string>();
        p.userId = fields.at(2).get<std::string>();
        p.properties = rooms::propertiesFromList(fields.at(3).get<Value::List>());
        // Relies on localActor_ having been read above the loop.
        p.isLocal = p.actor == localActor_;
        players_.push_back(std::move(p));
    }
    roomProps_ = rooms::propertiesFromList(f.at<Value::List>(4));
    // A first estimate that leaves out the travel time; the next Pong refines it.
    clockOffset_ = f.at<double>(5) - clock_();
    roomOpen_ = f.at<bool>(6);
    roomVisible_ = f.at<bool>(7);
    roomMax_ = f.at<std::uint8_t>(8);
    // The numbering restarts with each room, since views_ is empty again.
    nextOwnView_ = 1;
    nextRoomView_ = rooms::kFirstRoomViewId;
    state_ = RoomClientState::InRoom;
    // Whoever created the room gets both events, Created first and then Joined.
    if (f.at<bool>(9)) queue(Event{Event::Kind::Created});
    queue(Event{Event::Kind::Joined});
}

// Takes a full list when replace is set and otherwise a list of changes to the one already held.
void RoomClient::applyRoomList(const Value::List& entries, bool replace) {
    if (replace) roomList_.clear();
    for (const auto& entry : entries) {
        // A stranger's odd room must not break the list: entries of the wrong shape are skipped.
        const auto* e = entry.tryGet<Value::List>();
        if (!e || e->size() != 6 || !e->at(0).is<std::string>() || !e->at(1).is<bool>() ||
            !e->at(2).is<std::int32_t>() || !e->at(3).is<std::uint8_t>() || !e->at(4).is<Value::List>() ||
            !e->at(5).is<bool>())
            continue;
        RoomInfo info;
        info.name = e->at(0).get<std::string>();
        info.open = e->at(1).get<bool>();
        info.players = e->at(2).get<std::int32_t>();
        info.maxPlayers = e->at(3).get<std::uint8_t>();
        try {
            info.properties = rooms::propertiesFromList(e->at(4).get<Value::List>());
        } catch (const rooms::WireError&) {
            continue;
        }
        auto it = std::find_if(roomList_.begin(), roomList_.end(),
                               [&](const RoomInfo& r) { return r.name == info.name; });
        bool removed = e->at(5).get<bool>();
        // A known room is erased or updated, an unknown one added, and the removal of an unknown
        // one ignored.
        if (it != roomList_.end() && removed)
            roomList_.erase(it);
        else if (it != roomList_.end())
            *it = std::move(info);
        else if (!removed)
            roomList_.push_back(std::move(info));
    }
}

// --- delivery -----------------------------------------------------------------------------------

void RoomClient::deliver(Event& e) {
    using Kind = Event::Kind;
    // Without a listener the event is lost, as update() has already taken it out of the queue.
    if (!listener_) return;
    auto liveView = [&]() -> ViewState* {
        auto it = views_.find(e.viewId);
        return it == views_.end() ? nullptr : it->second.get();
    };
    switch (e.kind) {
        case Kind::Connected:
            return listener_->onConnected();
        case Kind::AuthFailed:
            return listener_->onAuthenticationFailed(e.text);
        case Kind::ConnectionFailed:
            return listener_->onConnectionFailed(e.text);
        case Kind::Disconnected:
            return listener_->onDisconnected();
        case Kind::RoomList:
            return listener_->onRoomList();
        case Kind::RoomListChanged:
            return listener_->onRoomListChanged();
        case Kind::Friends:
            return listener_->onFriends();
        case Kind::Created:
            return listener_->onCreatedRoom();
        case Kind::Joined:
            return listener_->onJoinedRoom();
        case Kind::CreateFailed:
            return listener_->onCreateRoomFailed(e.code, e.text);
        case Kind::JoinFailed:
            return listener_->onJoinRoomFailed(e.code, e.text);
        case Kind::Left:
            return listener_->onLeftRoom();
        case Kind::PlayerJoined:
            return listener_->onPlayerJoined(e.player);
        case Kind::PlayerLeft:
            return listener_->onPlayerLeft(e.player);
        case Kind::MasterSwitched:
            return listener_->onMasterSwitched(e.player);
        case Kind::RoomProps:
            return listener_->onRoomPropertiesChanged(e.props);
        case Kind::Ownership:
            if (auto* v = liveView()) listener_->onOwnershipChanged(v->view, e.previousOwner);
            return;
        case Kind::ViewCreated: {
            auto* v = liveView();
            // A view whose removal has already arrived isn't shown at all: creation stops here,
            // and ViewDestroyed then finds it not materialized and stays silent too. A second
            // creation event for a view already shown does nothing.
            if (!v || v->materialized || v->dying) return;
            v->createPending = false;
            v->materialized = true;
            RoomView copy = v->view;
            return listener_->onViewCreated(copy);
        }
        case Kind::ViewDestroyed: {
            auto it = views_.find(e.viewId);
            // Ids can be used again in a later room. A new view under the same id isn't dying, so
            // a leftover event can't remove it.
            if (it == views_.end() || !it->second->dying) return;  // gone another way meanwhile
            const bool shown = it->second->materialized;
            RoomView gone = it->second->view;
            // Erased before the callback, so that a lookup from inside onViewDestroyed no longer
            // finds the view.
            views_.erase(it);
            if (shown) listener_->onViewDestroyed(gone);
            return;
        }
        case Kind::Message: {
            auto* v = liveView();
            if (!v) return;  // vanished or dying: dropped
            RoomView copy = v->view;
            return listener_->onMessage(copy, e.text, e.args, e.info);
        }
        case Kind::Observed: {
            auto* v = liveView();
            if (!v) return;
            RoomView copy = v->view;
            // The arguments are moved out, which is fine because the event is discarded after this
            // call.
            ObservedStream stream(std::move(e.args));
            return listener_->onObserved(copy, stream, e.info);
        }
    }
}

}  // namespace vexa
