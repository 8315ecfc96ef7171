/*
 * Saves and restores the places of on-screen controls as a Base64 string in the preferences, under
 * a key built from the screen size. Write turns the controls into records of name, x and y, which
 * encode packs into bytes; Read unpacks them with Reader and moves the controls. The records carry
 * no count and are matched by position, so Read needs the controls in the order they were written,
 * with the same names. Reader and the put functions must agree on the byte layout.
 */
#include "game/player/ControlsConfig.h"

#include <fmt/core.h>

#include <stdexcept>

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "game/core/Vexa.h"

namespace vexa {

namespace {

constexpr std::size_t kMinimumBuffer = 256;

struct Reader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t pos = 0;

    std::uint8_t byte() {
        if (pos >= bytes.size()) throw std::out_of_range("controls record cut short");
        return bytes[pos++];
    }
    // Takes seven bits per byte, lowest group first, until a byte without the top bit: 0xAC 0x02
    // gives 44 + (2 << 7) = 300. After five bytes without an end it throws.
    std::size_t length() {
        std::size_t value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const std::uint8_t b = byte();
            value |= static_cast<std::size_t>(b & 0x7f) << shift;
            if ((b & 0x80) == 0) return value;
        }
        throw std::out_of_range("controls record with a bad length");
    }
    std::string text() {
        const std::size_t n = length();
        // Compared by subtraction because pos + n could overflow with a huge length; pos never
        // exceeds the size, so the difference cannot wrap.
        if (n > bytes.size() - pos) throw std::out_of_range("controls name cut short");
        std::string s(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                      bytes.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
        return s;
    }
    std::int16_t int16() {
        // Two statements fix the order, low byte first; within one expression the two calls could
        // run in either order.
        const std::uint8_t lo = byte();
        const std::uint8_t hi = byte();
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    }
};

void putLength(std::vector<std::uint8_t>& out, std::size_t n) {
    while (n >= 0x80) {
        out.push_back(static_cast<std::uint8_t>((n & 0x7f) | 0x80));
        n >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(n));
}

void putInt16(std::vector<std::uint8_t>& out, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    out.push_back(static_cast<std::uint8_t>(u & 0xff));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
}

/// A position truncated toward zero and kept to its low 16 bits.
std::int16_t stored(float coordinate) {
    // 70000.9 becomes 70000 and is kept as 4464; -3.7 becomes -3 and comes back unchanged.
    const auto whole = static_cast<std::int64_t>(coordinate);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(whole) & 0xffff));
}

// Without a runtime or an Input service the size stays 0 by 0, which gives the key controls_00.
std::string currentKey() {
    glm::ivec2 size{0, 0};
    if (Vexa::attached())
        if (const Input* input = Vexa::runtime().service<Input>()) size = input->screenSize();
    return ControlsConfig::key(size.x, size.y);
}

Preferences* prefs() { return Vexa::attached() ? Vexa::runtime().service<Preferences>() : nullptr; }

}  // namespace

std::string ControlsConfig::key(int width, int height) { return fmt::format("controls_{}{}", width, height); }

std::vector<std::uint8_t> ControlsConfig::encode(std::span<const Record> records) {
    std::vector<std::uint8_t> out;
    for (const auto& r : records) {
        putLength(out, r.name.size());
        out.insert(out.end(), r.name.begin(), r.name.end());
        putInt16(out, r.x);
        putInt16(out, r.y);
    }
    // The writer's buffer starts at 256 bytes and doubles; what it does not fill stays zero.
    std::size_t capacity = kMinimumBuffer;
    while (capacity < out.size()) capacity *= 2;
    // The padding reads back as empty names, so in Read a control past the last record fails the
    // name check unless its own name is empty.
    out.resize(capacity, 0);
    return out;
}

void ControlsConfig::Write(std::span<const Ref<Object>> controls) {
    Preferences* p = prefs();
    if (!p) return;
    std::vector<Record> records;
    for (const auto& c : controls) {
        if (!c) continue;
        const glm::vec3 pos = c->transform().localPosition();
        records.push_back({c->name(), stored(pos.x), stored(pos.y)});
    }
    p->setString(currentKey(), base64::encode(encode(records)));
}

void ControlsConfig::Read(std::span<const Ref<Object>> controls) {
    const Preferences* p = prefs();
    if (!p) return;
    const std::string text = p->getString(currentKey());
    if (text.empty()) return;
    try {
        const auto bytes = base64::decode(text);
        if (!bytes) throw std::invalid_argument("controls layout is not Base64");
        Reader reader{*bytes};
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const std::string name = reader.text();
            if (!controls[i] || name != controls[i]->name()) {
                log::error("bad name in config [{0}]{1}", i, name);
                return;
            }
            const float x = reader.int16();
            const float y = reader.int16();
            Transform& t = controls[i]->transform();
            // Only x and y are stored; z stays as the scene has it. Controls moved before a later
            // mismatch or error keep their new places.
            t.setLocalPosition({x, y, t.localPosition().z});
        }
    } catch (const std::exception&) {
        log::error("Bad read controls");
    }
}

}  // namespace vexa
