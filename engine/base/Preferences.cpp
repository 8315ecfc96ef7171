/*
 * Keeps typed values in one in-memory map and mirrors them to a JSON file. Construction loads the
 * file into a scratch map, which becomes the live one if all of it parses. Setters and deletions
 * touch memory alone and raise dirty_. save() turns the map back into JSON and lowers the flag
 * once the write has succeeded, and the destructor makes a last attempt. There is no locking here,
 * so callers on several threads must synchronise themselves.
 */
#include "engine/base/Preferences.h"

#include <cmath>
#include <limits>
#include <system_error>

#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"

namespace vexa {
namespace {

// One section of the file per kind of value, so that a float that happens to be whole reads back
// as a float.
constexpr std::string_view intsSection = "ints";
// A key holds one value of one kind in memory, so on writing it lands in exactly one of these
// sections.
constexpr std::string_view floatsSection = "floats";
constexpr std::string_view textsSection = "texts";

}  // namespace

Preferences::Preferences(std::filesystem::path folder, std::string fileName) : path_(folder / fileName) {
    load();
}

Preferences::~Preferences() {
    // save() catches std::exception; this outer handler covers whatever else might be thrown, such
    // as an exception from the logging inside save()'s own handler.
    try {
        save();
    } catch (...) {
        // save() reports its own failures; nothing may escape a destructor
    }
}

std::filesystem::path Preferences::damagedPath() const {
    // += appends to the file name without a path separator, where / would have made ".damaged" a
    // child of it: "prefs.json" becomes "prefs.json.damaged".
    std::filesystem::path p = path_;
    p += ".damaged";
    return p;
}

void Preferences::load() {
    // A temporary file left by a write that never finished holds nothing we can trust.
    std::error_code ignored;
    std::filesystem::remove(files::temporaryPathFor(path_), ignored);

    std::optional<std::string> text = files::read(path_);
    if (!text) return;  // no file yet: nothing stored
    // Parsing goes into a scratch map because readInto() may fail after filling part of it;
    // values_ is replaced after complete success.
    std::map<std::string, Value, std::less<>> loaded;
    std::string error;
    if (readInto(*text, loaded, error)) {
        values_ = std::move(loaded);
        return;
    }
    std::error_code renameError;
    // rename replaces an earlier damaged copy, so at most the latest one is kept. dirty_ stays
    // false on this path, so no new file is written until a preference is set.
    std::filesystem::rename(path_, damagedPath(), renameError);
    if (renameError) {
        log::error("Preferences file {} is damaged ({}) and could not be set aside ({}); starting empty",
                   path_.string(), error, renameError.message());
    } else {
        log::error("Preferences file {} is damaged ({}); set aside as {}, starting empty", path_.string(),
                   error, damagedPath().string());
    }
}

bool Preferences::readInto(std::string_view text, std::map<std::string, Value, std::less<>>& out,
                           std::string& error) const {
    try {
        Json root = Json::parse(text);
        if (!root.isObject()) throw JsonError("the top level is not an object");
        if (const Json* ints = root.find(intsSection)) {
            for (const auto& [key, value] : ints->members()) {
                // Read as 64 bits first, so that a number such as 3000000000 is seen to be out of
                // range and rejects the file instead of wrapping in the cast to int.
                std::int64_t v = value.asInt();
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                    throw JsonError("integer \"" + key + "\" is out of range");
                }
                out[key] = static_cast<int>(v);
            }
        }
        if (const Json* floats = root.find(floatsSection)) {
            // The sections share one output map and are read in the order ints, floats, texts; a
            // key repeated in a hand-edited file ends up with the value of the last section that
            // has it.
            for (const auto& [key, value] : floats->members()) {
                // JSON has no NaN or infinity; those are written as their words.
                out[key] =
                    value.isString() ? parseFloat(value.asString()) : static_cast<float>(value.asNumber());
            }
        }
        if (const Json* texts = root.find(textsSection)) {
            for (const auto& [key, value] : texts->members()) out[key] = value.asString();
        }
        return true;
    } catch (const JsonError& e) {
        error = e.what();
    } catch (const ParseError& e) {
        error = e.what();
    }
    return false;
}

std::string Preferences::serialise() const {
    Json ints = Json::object(), floats = Json::object(), texts = Json::object();
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<int>(&value)) {
            ints[key] = *i;
        } else if (auto* f = std::get_if<float>(&value)) {
            // A non-finite float goes out as a string inside the floats section, which is why
            // readInto() accepts both strings and numbers there.
            floats[key] = std::isfinite(*f) ? Json(*f) : Json(toText(*f));
        } else {
            texts[key] = std::get<std::string>(value);
        }
    }
    Json root = Json::object();
    root[intsSection] = std::move(ints);
    root[floatsSection] = std::move(floats);
    root[textsSection] = std::move(texts);
    return root.dump(1) + "\n";
}

bool Preferences::save() {
    // Nothing changed counts as success and leaves the disk untouched, so calling save() often is
    // cheap.
    if (!dirty_) return true;
    try {
        // serialise() runs inside the try as well, so a failure to build the text is reported like
        // a failed write.
        files::writeAtomically(path_, serialise(), 0600);
    } catch (const std::exception& e) {
        log::error("Preferences not saved: {}", e.what());
        return false;
    }
    // Cleared after the write and not before, so a failed attempt leaves the flag up and the next
    // save() or the destructor tries again.
    dirty_ = false;
    return true;
}

int Preferences::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if gives null when the variant holds another kind. Nothing is converted: a key stored
    // with setFloat(3.0f) makes getInt() return the fallback, not 3.
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

void Preferences::setInt(std::string_view key, int value) {
    // Assigning a whole new variant lets a key change its kind. The flag goes up even when the new
    // value equals the old one.
    values_.insert_or_assign(std::string(key), Value(value));
    dirty_ = true;
}

void Preferences::setFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), Value(value));
    dirty_ = true;
}

void Preferences::setString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
    dirty_ = true;
}

bool Preferences::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting a missing key is no change, so it does not cause a write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Preferences::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

}  // namespace vexa
