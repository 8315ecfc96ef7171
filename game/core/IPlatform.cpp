/*
 * Gives names to platform and locale values, reads settings records from JSON in the built-in
 * package, and downloads pictures into textures that the platform object owns. Both load functions
 * share one template that finds the text, parses it and falls back to defaults. A picture starts
 * as a 1x1 texture whose image is replaced in place once the download succeeds, so references
 * handed out earlier show the new one.
 */
#include "game/core/IPlatform.h"

#include <optional>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Package.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "game/core/Localize.h"
#include "game/core/Vexa.h"

namespace vexa {

std::string_view platformTypeName(platformType type) {
    switch (type) {
        case platformType::editor:
            return "editor";
        case platformType::steam:
            return "steam";
        case platformType::mobile:
            return "mobile";
        case platformType::web:
            return "web";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "editor";
}

std::string_view localeName(LocaleEnum locale) {
    switch (locale) {
        case LocaleEnum::BAD:
            return "BAD";
        case LocaleEnum::en_US:
            return "en_US";
        case LocaleEnum::ru_RU:
            return "ru_RU";
        case LocaleEnum::de_DE:
            return "de_DE";
        case LocaleEnum::es_ES:
            return "es_ES";
        case LocaleEnum::Italian:
            return "Italian";
        case LocaleEnum::fr_FR:
            return "fr_FR";
        case LocaleEnum::Polish:
            return "Polish";
        case LocaleEnum::pt_PT:
            return "pt_PT";
    }
    return "BAD";
}

std::string IPlatform::GetLocale(const std::string& p) { return Localize::text(p); }

namespace {

std::vector<std::string> textList(const Json& object, std::string_view key) {
    std::vector<std::string> out;
    // A missing key or a value that is not an array gives an empty list, not an error.
    if (const Json* list = object.find(key); list && list->isArray())
        for (const Json& item : list->items()) out.push_back(item.asText());
    return out;
}

void readText(const Json& object, std::string_view key, std::string& into) {
    // A missing or null value leaves the target untouched, so the record's default survives.
    if (const Json* value = object.find(key); value && !value->isNull()) into = value->asText();
}

}  // namespace

SNViral SNViral::fromJson(std::string_view text) {
    SNViral v;
    const Json data = Json::parse(text, {.comments = true, .source = "SNViral"});
    v.rank = textList(data, "rank");
    v.weapon = textList(data, "weapon");
    v.item = textList(data, "item");
    v.spec = textList(data, "spec");
    v.skin = textList(data, "skin");
    v.hat = textList(data, "hat");
    readText(data, "mission_passed", v.mission_passed);
    readText(data, "group_url", v.group_url);
    readText(data, "inviteImage", v.inviteImage);
    readText(data, "rankTable", v.rankTable);
    return v;
}

namespace {

/// The text of a JSON resource of the built-in package, or none.
std::optional<std::string> builtInText(std::string_view path) {
    if (!Vexa::attached()) return std::nullopt;
    AssetLibrary* library = Vexa::runtime().service<AssetLibrary>();
    Package* builtIn = library ? library->builtIn() : nullptr;
    // The path is passed without its extension: "a/b" looks up "a/b.json".
    const PackageEntry* entry = builtIn ? builtIn->findPath(std::string(path) + ".json") : nullptr;
    if (!entry) return std::nullopt;
    const auto bytes = builtIn->bytes(*entry);
    return std::string(bytes.begin(), bytes.end());
}

/// A settings record read from the built-in resource at `path`; defaults when absent or unreadable.
template <typename Settings>
Settings loadSettings(std::string_view path) {
    const auto text = builtInText(path);
    // An absent resource gives defaults silently, while one that fails to parse is also logged
    // below.
    if (!text) return {};
    try {
        return Settings::fromJson(*text);
    } catch (const std::exception& e) {
        log::error("{}: {}", path, e.what());
        return {};
    }
}

}  // namespace

SNCfg SNCfg::fromJson(std::string_view text) {
    SNCfg c;
    const Json data = Json::parse(text, {.comments = true, .source = "SNCfg"});
    readText(data, "androidGameId", c.androidGameId);
    return c;
}

SNCfg SNCfg::load(std::string_view path) { return loadSettings<SNCfg>(path); }

SNViral SNViral::load(std::string_view path) { return loadSettings<SNViral>(path); }

IPlatform::IPlatform() = default;
IPlatform::~IPlatform() = default;

// ---- Pictures -----------------------------------------------------------------------------------

Ref<Texture> IPlatform::newPicture() {
    // The vector holds pointers, so its growth moves no texture and the references stay good.
    // Nothing here removes an entry; the textures live as long as this object.
    pictures_.push_back(std::make_unique<Texture>(1, 1));
    return Ref<Texture>(pictures_.back().get());
}

bool IPlatform::tryLoadTexture(Texture& texture, const std::vector<std::uint8_t>& bytes,
                               const std::string& url) {
    try {
        // Decoding comes first: if it throws, the texture keeps the image it had.
        texture.setImage(Texture::decode(bytes)->image());
        return true;
    } catch (const std::exception&) {
        log::warning("Bad texture domain {}", url);
        return false;
    }
}

Routine IPlatform::_loadTexture(std::string url, Ref<Texture> texture) {
    WebClient* web = runtime().service<WebClient>();
    if (!web || url.empty()) co_return;
    auto request = WebRequest::get(url);
    web->start(request);
    // The lambda holds a bare pointer; `request`, a local of this routine, keeps the object alive
    // through the wait.
    auto answered = [r = request.get()] { return r->done(); };
    co_await until(answered);
    // The texture may have gone during the download, so it is tested again here. A failed request
    // leaves the picture as it was.
    if (request->ok() && texture) tryLoadTexture(texture.get(), request->bytes(), url);
}

// The parameters are taken by value because the routine runs on after its caller has returned.
Routine IPlatform::_loadTextures(FriendList fr, Ref<Object> go, std::string method) {
    for (const auto& record : fr) {
        if (!record) continue;
        RoutineHandle picture = startRoutine(_loadTexture(record->avatarUrl, record->tx));
        // Waiting here loads the pictures one after another; a failed one does not stop the rest.
        co_await finished(picture);
    }
    // Sent once, after the last picture, whether or not the downloads worked. The list is this
    // routine's own copy and travels by reference, so a receiver must copy what it wants to keep.
    if (go) go->sendMessage(method, Arg::byReference(fr));
}

}  // namespace vexa
