#include "game/core/ObjectsHolderScript.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/UIRootLink.h"
#include "game/core/Vexa.h"

namespace vexa {

void ObjectsHolderScript::BuiltInMap::describe(Type<BuiltInMap>& type) {
    type.field("Id", &BuiltInMap::Id, true)
        .field("name", &BuiltInMap::name)
        .field("sceneName", &BuiltInMap::sceneName)
        .field("mapPicture", &BuiltInMap::mapPicture, true)
        .field("playersMax", &BuiltInMap::playersMax, true)
        .field("playersTotalMax", &BuiltInMap::playersTotalMax, true)
        .field("gameTypesFlags", &BuiltInMap::gameTypesFlags, true)
        .field("editor", &BuiltInMap::editor, true);
}

void ObjectsHolderScript::describe(Type<ObjectsHolderScript>& type) {
    type.field("netObjectTemplates", &ObjectsHolderScript::netObjectTemplates, true)
        .field("lang", &ObjectsHolderScript::lang, true)
        .field("pointsToMoney", &ObjectsHolderScript::pointsToMoney, true)
        .field("pointsFroMission", &ObjectsHolderScript::pointsFroMission, true)
        .field("ForChild", &ObjectsHolderScript::ForChild, true)
        .field("builtInMaps", &ObjectsHolderScript::builtInMaps, true);
}

void ObjectsHolderScript::onCreate() { Vexa::OH = Ref<ObjectsHolderScript>(this); }

void ObjectsHolderScript::onStart() {
    Init();
    runtime().keepAcrossScenes(object().root());
    // TODO(shell): the play-time statistics, the friends list and the room service's send rates.
}

void ObjectsHolderScript::Init() {
    if (initialized) return;
    initialized = true;
    availMaps.clear();
    for (std::size_t i = 0; i < builtInMaps.size(); ++i) {
        builtInMaps[i].Id = static_cast<int>(i);
        if (!builtInMaps[i].editor) availMaps.push_back(builtInMaps[i]);
    }
}

void ObjectsHolderScript::BeginLoading(const std::string& text) {
    _isLoading = true;
    if (UIRootLink* ui = runtime().service<UIRootLink>()) ui->beginLoading(text);
}

void ObjectsHolderScript::EndLoading() {
    _isLoading = false;
    if (UIRootLink* ui = runtime().service<UIRootLink>()) ui->endLoading();
}

void ObjectsHolderScript::onDestroy() {
    if (Vexa::OH == this) Vexa::OH = nullptr;
}

void ObjectsHolderScript::ServerError(const std::string& error, const std::string& url) {
    log::error("Server Error: {} {}", error, url);
    if (isError) return;
    isError = true;
    // TODO(shell): the text comes from the locale table's connection_error.
    showError(fmt::format("Connection error: {0}", error));
}

void ObjectsHolderScript::UpdateApp() { showError("Please update app!"); }

void ObjectsHolderScript::Banned() {
    // TODO(shell): the locale table's ban_cheater text.
    showError("ban_cheater");
}

void ObjectsHolderScript::showError(std::string text) {
    errorText = std::move(text);
    // TODO(shell): the "Empty" scene's Empty component shows errorText.
    runtime().loadScene("Empty");
}

}  // namespace vexa
