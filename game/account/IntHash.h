#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace vexa {

/// A set of integers kept as a map to flags: a key never set reads false.
class IntHash {
public:
    IntHash() = default;
    explicit IntHash(std::size_t capacity) { (void)capacity; }

    bool operator[](std::int32_t key) const {
        auto it = map_.find(key);
        return it != map_.end() && it->second;
    }
    void set(std::int32_t key, bool value) { map_[key] = value; }
    bool ContainsKey(std::int32_t key) const { return map_.count(key) != 0; }
    std::size_t size() const { return map_.size(); }
    void clear() { map_.clear(); }
    const std::map<std::int32_t, bool>& entries() const { return map_; }
    /// Every entry as "(Int32)key=(Int32)value", joined by ", ", for the console.
    std::string ToString() const;

private:
    std::map<std::int32_t, bool> map_;
};

/// A map from integers to integers: a key never set reads 0.
class IntDict {
public:
    IntDict() = default;
    explicit IntDict(std::size_t capacity) { (void)capacity; }

    std::int32_t operator[](std::int32_t key) const {
        auto it = map_.find(key);
        return it == map_.end() ? 0 : it->second;
    }
    void set(std::int32_t key, std::int32_t value) { map_[key] = value; }
    bool ContainsKey(std::int32_t key) const { return map_.count(key) != 0; }
    std::size_t size() const { return map_.size(); }
    void clear() { map_.clear(); }
    const std::map<std::int32_t, std::int32_t>& entries() const { return map_; }
    std::string ToString() const;

private:
    std::map<std::int32_t, std::int32_t> map_;
};

}  // namespace vexa
