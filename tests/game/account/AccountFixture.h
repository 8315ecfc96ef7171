/*
 * Runs account code against a game server fixture while recording what that code would send out.
 * SetUp builds the profile and inventory, then replaces the hooks of the shared AccountLink with
 * lambdas that write into the fixture's members, and tests read those members back. TearDown puts
 * the game's own link back before the server fixture is taken down.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/account/AccountLink.h"
#include "game/account/AccountTypes.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/CoreTypes.h"
#include "game/core/Vexa.h"
#include "tests/server/GameServerFixture.h"

namespace vexa::testing {

/// A real game server beside a profile and an inventory on one object, with the account code
/// linked to a recorded server clock and a list of sent requests and broadcasts.
class AccountFixture : public server::testing::GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        registerCoreTypes(types());
        registerAccountTypes(types());
        Vexa::reset();
        Vexa::attach(runtime);
        Object& holder = runtime.createObject("Session");
        gps = &holder.addComponent<GameParamsScript>();
        inventory = &holder.addComponent<InventoryScript>();
        gps->Init();

        AccountLink& link = AccountLink::get();
        // A fresh link drops hooks left by an earlier user; those not set below keep their
        // defaults.
        link = AccountLink{};
        link.secret = [this] { return secret(); };
        link.gameTime = [this] { return gameTime; };
        link.realTime = [] { return 3.5; };
        link.setServerClock = [this](double t, double local) {
            serverTime = t;
            serverLocal = local;
        };
        link.serverTime = [this] { return serverTime; };
        // Requests are stored and not sent, so a test that wants an answer handled must apply it
        // itself.
        link.request = [this](int code, AccountLink::Fields fields, std::string answer) {
            requests.push_back({code, std::move(fields), std::move(answer)});
        };
        link.broadcast = [this](std::string_view m) { broadcasts.emplace_back(m); };
        link.setToken = [this](const std::string& t) { token = t; };
    }

    void TearDown() override {
        // The hooks capture this fixture, so they must leave the shared link before it is
        // destroyed.
        AccountLink::get() = AccountLink::game();
        Vexa::reset();
        GameServerFixture::TearDown();
    }

    struct Sent {
        int code;
        AccountLink::Fields fields;
        std::string answer;
    };

    Runtime runtime{types()};
    // Both components belong to the "Session" object in runtime; these pointers do not own them.
    GameParamsScript* gps = nullptr;
    InventoryScript* inventory = nullptr;
    float gameTime = 0;
    // The -1 shows that no server clock has been set, which tests of refused answers rely on.
    double serverTime = -1;
    double serverLocal = -1;
    std::string token;
    std::vector<Sent> requests;
    std::vector<std::string> broadcasts;
};

}  // namespace vexa::testing
