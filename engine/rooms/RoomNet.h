#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rooms/RoomClient.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Type.h"

namespace vexa {

class Object;
class Runtime;
class Template;
class TypeRegistry;
class RoomNet;

/// The tie between a networked object and its view in the room: its id, owner and creation data.
/// Every object that the room creates has one.
class NetView : public Component {
public:
    static void describe(Type<NetView>& type);

    std::int32_t id() const { return id_; }
    /// The owning player; the master client for an object of the room.
    std::int32_t owner() const;
    bool isMine() const;
    bool isRoomObject() const;
    const Value::List& data() const;

private:
    friend class RoomNet;
    friend class NetComponent;
    void onCreate() override;
    const RoomView* info() const;

    RoomNet* net_ = nullptr;
    std::int32_t id_ = 0;
};

/// A component of a networked object: it sends room messages on its object's view and writes or
/// reads the object's observed state.
class NetComponent : public Component {
public:
    Ref<NetView> view() const;
    bool isMine() const;
    /// Sends a room message by name on this object's view; outside a room nothing is sent.
    void sendRoomMessage(std::string_view name, Target target, Value::List args = {},
                         std::int32_t targetActor = 0);

protected:
    friend class RoomNet;
    /// Writes the observed state on the owner (stream.isWriting()) and reads it on every copy,
    /// four times a second while connected.
    virtual void onObserve(ObservedStream& stream, const MessageInfo& info) {
        (void)stream;
        (void)info;
    }
};

/// The room service inside a running game: it delivers the client's events in step 12 and sends
/// its output in step 14, creates the objects that the room asks for from their templates,
/// dispatches room messages to components with the sender checks their classes declare, and
/// tells a set of objects about the service's callbacks.
///
/// Callbacks reach every component of the target objects, even inactive ones, as named messages:
///
/// | Message | Argument |
/// |---|---|
/// | "OnConnected", "OnDisconnected", "OnRoomList", "OnRoomListChanged", "OnFriends" | none |
/// | "OnAuthenticationFailed", "OnConnectionFailed" | the reason |
/// | "OnCreatedRoom", "OnJoinedRoom", "OnLeftRoom" | none |
/// | "OnCreateRoomFailed", "OnJoinRoomFailed" | [code, message] |
/// | "OnPlayerJoined", "OnPlayerLeft", "OnMasterSwitched" | [actor, name, user id] |
/// | "OnRoomPropertiesChanged" | [key, value, ...] as written |
/// | "OnOwnershipChanged" | [view id, previous owner] |
///
/// The room's removal of a copy (its owner removed it or left) first reaches the copy's own active
/// components as the named message "OnRemovedByRoom" (no argument), after the owner's last state.
class RoomNet : private RoomListener {
public:
    /// `findTemplate` resolves a network template by name, or answers null.
    RoomNet(Runtime& runtime, RoomClient& client, std::function<Template*(std::string_view)> findTemplate);
    ~RoomNet() override;
    RoomNet(const RoomNet&) = delete;
    RoomNet& operator=(const RoomNet&) = delete;

    RoomClient& client() const { return client_; }

    /// Creates a networked object owned by this client (or by the room, on the master client) and
    /// returns it at once; none outside a room, at the object limit or for an unknown template.
    Object* instantiate(const std::string& templateName, glm::vec3 position, glm::quat rotation,
                        std::uint8_t group = 0, Value::List data = {}, bool roomObject = false);
    /// Destroys a networked object of this client, or any on the master client.
    void destroy(Object& object);

    /// The objects that hear the callbacks; the set may be replaced at any time.
    void setCallbackTargets(std::vector<Ref<Object>> targets) { targets_ = std::move(targets); }
    void addCallbackTarget(Ref<Object> target) { targets_.push_back(std::move(target)); }

    /// The object of a view, or null.
    Object* objectOf(std::int32_t viewId) const;

private:
    friend class NetView;

    void broadcast(std::string_view message, const Arg& arg = {});
    Object* make(const RoomView& view);

    void onConnected() override { broadcast("OnConnected"); }
    void onAuthenticationFailed(const std::string& m) override { broadcast("OnAuthenticationFailed", m); }
    void onConnectionFailed(const std::string& r) override { broadcast("OnConnectionFailed", r); }
    void onDisconnected() override {
        objects_.clear();
        broadcast("OnDisconnected");
    }
    void onRoomList() override { broadcast("OnRoomList"); }
    void onRoomListChanged() override { broadcast("OnRoomListChanged"); }
    void onFriends() override { broadcast("OnFriends"); }
    void onCreatedRoom() override { broadcast("OnCreatedRoom"); }
    void onJoinedRoom() override { broadcast("OnJoinedRoom"); }
    void onCreateRoomFailed(int code, const std::string& m) override;
    void onJoinRoomFailed(int code, const std::string& m) override;
    void onLeftRoom() override {
        // The room's objects stay in the scene until it changes, but no longer answer to its ids.
        objects_.clear();
        broadcast("OnLeftRoom");
    }
    void onPlayerJoined(const RoomPlayer& p) override;
    void onPlayerLeft(const RoomPlayer& p) override;
    void onMasterSwitched(const RoomPlayer& p) override;
    void onRoomPropertiesChanged(const Properties& changed) override;
    void onOwnershipChanged(const RoomView& view, std::int32_t previousOwner) override;
    void onViewCreated(const RoomView& view) override;
    void onViewDestroyed(const RoomView& view) override;
    void onMessage(const RoomView& view, const std::string& name, const Value::List& args,
                   const MessageInfo& info) override;
    void onObserved(const RoomView& view, ObservedStream& stream, const MessageInfo& info) override;
    void writeObserved(const RoomView& view, ObservedStream& stream) override;

    Runtime& runtime_;
    RoomClient& client_;
    std::function<Template*(std::string_view)> findTemplate_;
    std::vector<Ref<Object>> targets_;
    std::map<std::int32_t, Ref<Object>> objects_;
    const RoomView* binding_ = nullptr;  // the view whose object is being made
    std::vector<int> hooks_;
    std::shared_ptr<bool> alive_;
};

/// Adds the room service's component classes.
void registerRoomTypes(TypeRegistry& types);

}  // namespace vexa
