#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace vexa {

class Offer;
class PackInfo;

/// What the home page hands to the offer tiles and offer dialogs it fills; the shop screens
/// implement it, as they live above the menus.
class OfferReceiver {
public:
    virtual ~OfferReceiver() = default;
    virtual void receiveOffer(std::shared_ptr<Offer> offer) = 0;
};

/// What the home page hands to the pack tiles and pack dialogs; tiles also check again whether
/// their pack still makes sense.
class PackReceiver {
public:
    virtual ~PackReceiver() = default;
    virtual void receivePack(std::shared_ptr<PackInfo> pack) = 0;
    virtual void Validate() {}
};

/// The first component of an object that implements `T`, or none.
template <class T>
T* receiverOn(const Object& o) {
    for (std::size_t i = 0; i < o.componentCount(); ++i)
        if (auto* r = dynamic_cast<T*>(&o.componentAt(i))) return r;
    return nullptr;
}

}  // namespace vexa
