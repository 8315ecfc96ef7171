/*
 * Joins the room client to the running scene. Two runtime hooks drive the client, which calls back
 * through the listener methods of RoomNet. When a view is created, make builds its object from a
 * template, binds a NetView to it and records it in objects_ under the view's id. Messages and
 * observed state for a view then find their object through that map, and components send the other
 * way through their NetView. Events about the room itself go to the objects in targets_ instead.
 */
#include "engine/rooms/RoomNet.h"

#include <exception>
#include <memory>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace vexa {

namespace {

// Receivers get these three values as a plain list, so their order is part of the contract.
Arg playerArg(const RoomPlayer& p) { return Arg(Arg::List{Arg(p.actor), Arg(p.name), Arg(p.userId)}); }

}  // namespace

// --- NetView ----------------------------------------------------------------------------------

void NetView::describe(Type<NetView>&) {}

// Outside make, binding_ is null and the view stays unbound: net_ is null and id_ is 0.
void NetView::onCreate() {
    // An object made from a template that carries its own view binds while it is being made,
    // so that its components know their view from their first callback on.
    if (auto* net = runtime().service<RoomNet>(); net && net->binding_) {
        net_ = net;
        id_ = net->binding_->id;
    }
}

// The view is looked up by id on every call and its pointer is not kept, so the accessors follow
// changes of owner. Each of them must cope with null.
const RoomView* NetView::info() const { return net_ ? net_->client().view(id_) : nullptr; }

std::int32_t NetView::owner() const {
    const auto* v = info();
    return v ? v->owner : 0;
}

bool NetView::isMine() const {
    const auto* v = info();
    return v && v->isMine;
}

bool NetView::isRoomObject() const {
    const auto* v = info();
    return v && v->roomObject;
}

// The shared empty list gives the returned reference something lasting to refer to when there is
// no view.
const Value::List& NetView::data() const {
    static const Value::List none;
    const auto* v = info();
    return v ? v->data : none;
}

// --- NetComponent -------------------------------------------------------------------------------

Ref<NetView> NetComponent::view() const { return object().getComponent<NetView>(); }

bool NetComponent::isMine() const {
    auto v = view();
    return v && v->isMine();
}

// An object without a NetView, or with one that was never bound, sends nothing and reports no
// error.
void NetComponent::sendRoomMessage(std::string_view name, Target target, Value::List args,
                                   std::int32_t targetActor) {
    auto v = view();
    if (!v || !v->net_) return;
    v->net_->client().sendMessage(v->id(), std::string(name), target, std::move(args), targetActor);
}

// --- RoomNet ------------------------------------------------------------------------------------

RoomNet::RoomNet(Runtime& runtime, RoomClient& client,
                 std::function<Template*(std::string_view)> findTemplate)
    : runtime_(runtime), client_(client), findTemplate_(std::move(findTemplate)) {
    runtime_.provide(*this);
    client_.setListener(this);
    // The hooks capture this, so their ids are kept for the destructor to remove.
    hooks_.push_back(runtime_.addHook(
        Stage::outside, [this] { client_.update(); }, 100));
    hooks_.push_back(runtime_.addHook(Stage::roomOutput, [this] { client_.flush(); }));
    // A scene load takes copies away without telling the room; the client remakes the live ones
    // when its queue runs again.
    auto alive = std::make_shared<bool>(true);
    // The scene callback below is not among the hooks that the destructor removes. It shares this
    // flag, which outlives the service, and checks it before touching any member.
    alive_ = alive;
    runtime_.onSceneLoaded([this, alive](Scene&) {
        if (!*alive) return;
        // Entries whose object survived the load stay. For the others the client must forget the
        // copy as well, or it would still count the view as having one.
        for (auto it = objects_.begin(); it != objects_.end();) {
            if (it->second) {
                ++it;
                continue;
            }
            client_.forgetCopy(it->first);
            it = objects_.erase(it);
        }
    });
}

// The flag falls first, then every path by which the runtime or the client could call into this
// object is cut.
RoomNet::~RoomNet() {
    *alive_ = false;
    for (int h : hooks_) runtime_.removeHook(h);
    client_.setListener(nullptr);
    runtime_.withdraw(*this);
}

// An entry can outlast its object, so a Ref that has gone null counts as no object.
Object* RoomNet::objectOf(std::int32_t viewId) const {
    auto it = objects_.find(viewId);
    return it == objects_.end() || !it->second ? nullptr : &*it->second;
}

// The client makes the view and the object comes from onViewCreated, so the map is read only
// afterwards. Null also comes back when the view exists but make could not build its object.
Object* RoomNet::instantiate(const std::string& templateName, glm::vec3 position, glm::quat rotation,
                             std::uint8_t group, Value::List data, bool roomObject) {
    if (!findTemplate_(templateName)) {
        log::error("no network template named \"{}\"", templateName);
        return nullptr;
    }
    const RoomView* v =
        client_.instantiate(templateName, position, rotation, group, std::move(data), roomObject);
    return v ? objectOf(v->id) : nullptr;
}

// Objects without a view, or bound to another service, are left alone.
void RoomNet::destroy(Object& object) {
    auto v = object.getComponent<NetView>();
    if (v && v->net_ == this) client_.destroy(v->id());
}

Object* RoomNet::make(const RoomView& view) {
    Template* t = findTemplate_(view.templateName);
    if (!t) {
        // The package that brings it may still be on its way (a peer can enter the map while we
        // are still in the room's lobby): the copy is made when the queue runs again.
        log::warning("no network template named \"{}\" yet; its copy waits", view.templateName);
        client_.forgetCopy(view.id);
        return nullptr;
    }
    // Set only while the template is being instantiated, so that onCreate of a NetView can pick it
    // up.
    binding_ = &view;
    Object* made = nullptr;
    try {
        made = &runtime_.instantiate(*t, view.position, view.rotation);
    } catch (const std::exception& e) {
        log::error("network object \"{}\" could not be made: {}", view.templateName, e.what());
    }
    // Reached after a failure too, since the handler above does not leave the function. Otherwise
    // a NetView created later would bind to this view.
    binding_ = nullptr;
    if (!made) return nullptr;
    auto v = made->getComponent<NetView>();
    // A template without its own NetView gets one here. Its components have no view during their
    // creation callbacks, so isMine is false there.
    if (!v) v = Ref<NetView>(&made->addComponent<NetView>());
    // binding_ is already null when a view is added late, so onCreate could not fill these two
    // fields.
    v->net_ = this;
    v->id_ = view.id;
    objects_[view.id] = Ref<Object>(made);
    return made;
}

void RoomNet::onViewCreated(const RoomView& view) { make(view); }

// The entry goes before the message is sent, so objectOf no longer answers for this id while
// components react. The local Ref keeps track of the object, and is tested again because a
// receiver may have destroyed it.
void RoomNet::onViewDestroyed(const RoomView& view) {
    auto it = objects_.find(view.id);
    if (it == objects_.end()) return;
    Ref<Object> gone = it->second;
    objects_.erase(it);
    if (!gone) return;
    // A copy's components hear of the removal while it still stands where its owner's ended.
    if (!view.isMine) gone->sendMessage("OnRemovedByRoom");
    if (gone) runtime_.destroy(*gone);
}

void RoomNet::onMessage(const RoomView& view, const std::string& name, const Value::List& args,
                        const MessageInfo& info) {
    Object* object = objectOf(view.id);
    if (!object) return;  // vanished or dying: dropped
    bool handled = false;
    // Every component that declares this name with this number of arguments is tried, not just the
    // first.
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
        Component& c = object->componentAt(i);
        auto [owner, entry] = c.type().findRoomMessage(name, args.size());
        if (!entry) continue;
        // Set before the sender check, so a refused message is not also reported as having no
        // receiver.
        handled = true;
        // Who may send it is declared with the receiver and checked here, never by the receiver.
        bool allowed = entry->from == From::anyone ||
                       (entry->from == From::owner && info.sender == view.owner) ||
                       (entry->from == From::master && info.senderWasMaster);
        // With a view owned by player 3, a message from player 5 to a From::owner receiver is
        // refused; From::anyone would let it through. The other components still get their turn.
        if (!allowed) {
            log::warning("room message {} from player {} refused: not its sender to send", name, info.sender);
            continue;
        }
        // Failures are caught per component, so one bad receiver does not keep the message from
        // the next.
        try {
            entry->call(owner->fromComponent(&c), args, info);
        } catch (const BadArgumentError& e) {
            log::warning("room message {} dropped: {}", name, e.what());
        } catch (const std::exception& e) {
            log::error("room message {} failed: {}", name, e.what());
        }
    }
    if (!handled) log::warning("room message {} with {} arguments has no receiver", name, args.size());
}

void RoomNet::onObserved(const RoomView& view, ObservedStream& stream, const MessageInfo& info) {
    Object* object = objectOf(view.id);
    if (!object) return;
    // The components read one shared stream in turn, so each must read just what its counterpart
    // wrote. After an exception the position is unreliable, and the remaining components are
    // skipped.
    try {
        for (auto& c : object->getComponents<NetComponent>()) c->onObserve(stream, info);
    } catch (const std::exception& e) {
        log::warning("observed state of view {} dropped: {}", view.id, e.what());
    }
}

void RoomNet::writeObserved(const RoomView& view, ObservedStream& stream) {
    Object* object = objectOf(view.id);
    if (!object) return;
    // The writing side has no incoming message to describe, so the info names the local player and
    // the current room time.
    MessageInfo info{.sender = client_.localActor(), .time = client_.roomTime(), .viewId = view.id};
    for (auto& c : object->getComponents<NetComponent>()) c->onObserve(stream, info);
}

void RoomNet::broadcast(std::string_view message, const Arg& arg) {
    // The set may change while it hears the callback; it is walked as it was.
    auto targets = targets_;
    for (const auto& target : targets) {
        if (!target) continue;
        for (std::size_t i = 0; i < target->componentCount(); ++i) {
            Component& c = target->componentAt(i);
            try {
                c.call(message, arg);
            } catch (const std::exception& e) {
                log::error("{} failed on {}: {}", message, target->name(), e.what());
            }
            // A callback may destroy its own object; the Ref is tested before the next component
            // is touched.
            if (!target) break;
        }
    }
}

void RoomNet::onCreateRoomFailed(int code, const std::string& m) {
    broadcast("OnCreateRoomFailed", Arg(Arg::List{Arg(code), Arg(m)}));
}
void RoomNet::onJoinRoomFailed(int code, const std::string& m) {
    broadcast("OnJoinRoomFailed", Arg(Arg::List{Arg(code), Arg(m)}));
}
void RoomNet::onPlayerJoined(const RoomPlayer& p) { broadcast("OnPlayerJoined", playerArg(p)); }
void RoomNet::onPlayerLeft(const RoomPlayer& p) { broadcast("OnPlayerLeft", playerArg(p)); }
void RoomNet::onMasterSwitched(const RoomPlayer& p) { broadcast("OnMasterSwitched", playerArg(p)); }

// The changes travel as one flat list: two changed properties arrive as four elements, key before
// value.
void RoomNet::onRoomPropertiesChanged(const Properties& changed) {
    broadcast("OnRoomPropertiesChanged", Arg(Value(rooms::propertiesToList(changed))));
}

void RoomNet::onOwnershipChanged(const RoomView& view, std::int32_t previousOwner) {
    broadcast("OnOwnershipChanged", Arg(Arg::List{Arg(view.id), Arg(previousOwner)}));
}

void registerRoomTypes(TypeRegistry& types) {
    types.add<NetView>("NetView");
    types.add<NetComponent>("NetComponent");
}

}  // namespace vexa
