#include "game/core/ObjectsHolderScript.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/Vexa.h"

namespace vexa {

void ObjectsHolderScript::describe(Type<ObjectsHolderScript>& type) {
    type.field("netObjectTemplates", &ObjectsHolderScript::netObjectTemplates, true);
}

void ObjectsHolderScript::onCreate() { Vexa::OH = Ref<ObjectsHolderScript>(this); }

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
