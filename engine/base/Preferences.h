#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace vexa {

/// The device's persistent key-value store: whole numbers, floats and texts, each read with a default.
///
/// Changes stay in memory until save(), which replaces the file in one step (a crash never leaves half
/// a file) and makes it readable by its owner only. A damaged file is reported once in the log, set
/// aside under the same name with ".damaged" added, and the preferences start empty; nothing of a
/// damaged file is ever applied.
class Preferences {
public:
    /// Reads folder/fileName when it exists.
    Preferences(std::filesystem::path folder, std::string fileName);
    /// Saves what changed; a failure is logged.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// The stored value, or `fallback` when the key is missing or holds another kind of value.
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    /// Stores a value, replacing whatever the key held, of any kind.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    /// Writes the file when something changed since it was read or last saved. Returns false, with
    /// the error logged, when it cannot be written; the changes are kept for the next try.
    bool save();
    bool hasUnsavedChanges() const { return dirty_; }
    const std::filesystem::path& path() const { return path_; }
    /// Where a damaged file is moved to.
    std::filesystem::path damagedPath() const;

private:
    using Value = std::variant<int, float, std::string>;

    void load();
    std::string serialise() const;
    bool readInto(std::string_view text, std::map<std::string, Value, std::less<>>& out,
                  std::string& error) const;

    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
};

}  // namespace vexa
