/*
 * Reports a finished mission and its score to the game server, then applies the answer before
 * passing it to the caller's callback.
 */
#include <string>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "game/account/Catalogues.h"
#include "game/account/GameParamsScript.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"

namespace vexa {

void MissionBox::End(std::int32_t missionId, std::int32_t score, std::function<void(const Json&)> cb) {
    if (!Vexa::SS) return;
    ServerScript::Fields fields;
    fields["id"] = std::to_string(Vexa::GPS ? Vexa::GPS->playerId : 0);
    fields["score"] = std::to_string(score);
    fields["mission"] = std::to_string(missionId);
    Vexa::SS->Request(667, std::move(fields), [cb](const std::string& text) {
        // An exception from parsing, applying or cb itself ends in the log, and cb is not called
        // for an unreadable answer.
        try {
            Json answer = Json::parse(text);
            applyEndAnswer(answer);
            if (cb) cb(answer);
        } catch (const std::exception& e) {
            log::error("mission end answer: {}", e.what());
        }
    });
}

}  // namespace vexa
