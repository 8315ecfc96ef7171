#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace vexa {

/// The names of the locales the profile may load.
struct LocaleTypes {
    static constexpr std::string_view Unknown = "Unknown";
    static constexpr std::string_view EN = "en_US";
    static constexpr std::string_view RU = "ru_RU";
};

/// Every text the player sees: named texts, named tables of texts and a map for every other key,
/// filled from a locale file. A text or table that nothing has set yet is none.
class Localize {
public:
    Localize() = delete;

    using Text = std::optional<std::string>;
    using Table = std::optional<std::vector<std::string>>;

    /// The text for a key: the map, then a named text, then `def`, then the key itself; an
    /// indexed key "name[i]" reads an element of a table.
    static Text T(std::string_view key, const Text& def = std::nullopt);
    /// T, with none read as the empty text.
    static std::string text(std::string_view key) { return T(key).value_or(std::string()); }

    /// A named text or table by its name; nullptr for a name that is neither.
    static Text* field(std::string_view name);
    static Table* table(std::string_view name);
    /// An element of a table, or the empty text when the table or the element is missing.
    static std::string at(std::string_view table, std::int64_t index);

    static const std::map<std::string, std::string, std::less<>>& hash();

    /// Texts that lookups by name cannot reach.
    static const std::string& connection_error();
    static const std::string& download_gamedata_ok();

    /// Every named text and table, in declaration order.
    static std::span<const std::string_view> fieldNames();
    static std::span<const std::string_view> tableNames();

    /// Back to the built-in defaults with an empty map, for tests.
    static void reset();

private:
    friend struct LocalizeUtils;
    struct State;
    static State& state();
};

/// The locale-file loader.
struct LocalizeUtils {
    /// Loads a locale file into the texts. It does not announce the change.
    static void load(std::string_view csv);
    /// A field's quoting removed: the outer characters of a field that starts with a quote are
    /// dropped and doubled quotes become one.
    static std::string extractString(std::string_view str);
};

/// Puts the text of its key on the label or sprite of its object, again at each "OnLocalize".
class MoxLocalize : public Component {
public:
    static void describe(Type<MoxLocalize>& type);

    std::string key;
    bool mStarted = false;

    void OnLocalize();
    /// Puts a text on the widget; an empty text changes nothing.
    void setValue(const std::string& value);

protected:
    void onStart() override;
    void onEnable() override;

private:
    void apply();
};

/// Has no behaviour; screens carry it beside their root.
class LocHlp : public Component {
public:
    static void describe(Type<LocHlp>& type);
};

}  // namespace vexa
