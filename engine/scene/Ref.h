#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace vexa {

/// Thrown when code uses a reference whose target is gone or was never set.
class NullRefError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Shared between an engine thing and every reference to it; cleared when the thing is destroyed.
struct LifeBlock {
    bool alive = true;
};

/// Anything a `Ref` can point at: scene objects, components and assets.
/// It is neither copied nor moved, so references to it stay meaningful.
class Entity {
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity();

    const std::shared_ptr<LifeBlock>& lifeBlock() const { return life_; }
    bool alive() const { return life_->alive; }

protected:
    /// Called by the owner at the moment of destruction; references read as none from then on.
    void markDestroyed() { life_->alive = false; }

private:
    std::shared_ptr<LifeBlock> life_ = std::make_shared<LifeBlock>();
};

/// A checked handle to an object, component or asset. It reads as none once its target is
/// destroyed, and using none throws `NullRefError`. Game code stores these, never raw pointers.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            life_ = target->lifeBlock();
            ptr_ = target;
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : life_(other.life_), ptr_(other.ptr_) {}

    /// True while the target exists.
    explicit operator bool() const { return ptr_ && life_->alive; }
    bool isNone() const { return !static_cast<bool>(*this); }

    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }
    T& get() const {
        if (!*this) throw NullRefError(ptr_ ? "reference to a destroyed thing" : "reference not set");
        return *ptr_;
    }
    /// The target or nullptr; for engine internals that test before use.
    T* tryGet() const { return *this ? ptr_ : nullptr; }

    /// The same target seen as another type, or none when it is not one.
    template <class U>
    Ref<U> as() const {
        if (!*this) return {};
        return Ref<U>(dynamic_cast<U*>(ptr_));
    }

    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    /// Identity: two references are equal when they name the same target. A dead reference
    /// equals none, as it reads as none.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return tryGet() == other.tryGet();
    }
    bool operator==(std::nullptr_t) const { return !*this; }
    bool operator==(const T* other) const { return tryGet() == other; }

    /// Identity for hashing: stable while the target lives.
    const void* identity() const { return ptr_; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<LifeBlock> life_;
    T* ptr_ = nullptr;
};

}  // namespace vexa

template <class T>
struct std::hash<vexa::Ref<T>> {
    std::size_t operator()(const vexa::Ref<T>& ref) const noexcept {
        return std::hash<const void*>()(ref.identity());
    }
};
