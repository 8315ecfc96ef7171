/*
 * Connects the account code to the running game by filling an AccountLink with lambdas. They look
 * up the server client, the runtime and its services at each call and capture none of them, so the
 * link can be built before those exist. While one is absent, getters return an empty or zero value
 * and actions are skipped, though a locale fetch still reports back with no text. get() shares one
 * link among its callers, and game() builds a separate one.
 */
#include "game/account/AccountLink.h"

#include <algorithm>

#include "engine/base/Numbers.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"
#include "engine/rooms/RoomRegions.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "game/account/InventoryScript.h"
#include "game/core/IPlatform.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"

namespace vexa {

namespace {

ServerScript* server() { return Vexa::SS ? &Vexa::SS.get() : nullptr; }

/// The link of the running game: the registered server client, the engine's clocks and the
/// registry's broadcast.
AccountLink gameLink() {
    AccountLink link;
    link.secret = [] { return server() ? server()->phpSecret : std::string(); };
    link.gameTime = [] { return Vexa::attached() ? Vexa::runtime().time() : 0.0f; };
    link.realTime = [] { return Vexa::attached() ? Vexa::runtime().realtimeSinceStartup() : 0.0; };
    link.setServerClock = [](double t, double local) {
        if (ServerScript* s = server()) {
            s->serverTime = t;
            s->serverLocalTime = static_cast<float>(local);
        }
    };
    // Gives the stored value as it stands; time passed since it was set is not added here.
    link.serverTime = [] { return server() ? server()->serverTime : 0.0; };
    // Three codes have methods of their own on the server client; the rest are sent as a plain
    // form.
    link.request = [](int code, AccountLink::Fields fields, std::string answerMessage) {
        ServerScript* s = server();
        if (!s) return;
        // Only the first field's value is used, and it must parse as a 32-bit integer or nothing
        // is sent.
        if (code == 17 && !fields.empty()) {
            if (auto item = tryParseInt32(fields.front().second)) s->UseItem(*item);
            return;
        }
        // The list comes from the inventory script and the given fields are ignored. Without that
        // script the code goes out as a plain form.
        if (code == 668 && Vexa::IS) {
            s->SaveFastInventory(Vexa::IS->fastInventar, {});
            return;
        }
        // Without the objects holder this returns with nothing sent, and does not fall back to the
        // form.
        if (code == 8) {
            if (Vexa::OH) s->GetPlayerMoney(Ref<Object>(&Vexa::OH->object()), answerMessage);
            return;
        }
        ServerScript::Fields form;
        // When a key occurs twice, its last value wins.
        for (auto& [key, value] : fields) form[key] = std::move(value);
        // The message name is copied because the answer can come after this call has returned. The
        // inventory is looked up again at that point, and an empty name drops the answer.
        s->Request(code, std::move(form), [answerMessage](const std::string& answer) {
            if (!answerMessage.empty() && Vexa::IS) Vexa::IS->call(answerMessage, Arg(answer));
        });
    };
    link.setToken = [](const std::string& token) {
        if (ServerScript* s = server()) s->secret_token = token;
    };
    link.setFirstContentAddress = [](const std::string& address) {
        ServerScript* s = server();
        if (!s) return;
        // Only the first address is replaced; those after it stay.
        if (s->assetPaths.empty())
            s->assetPaths.push_back(address);
        else
            s->assetPaths[0] = address;
    };
    link.setPayer = [](bool payer) {
        if (ServerScript* s = server()) s->payer = payer;
    };
    link.setSendStat = [](bool sendStat) {
        if (ServerScript* s = server()) s->sendStat = sendStat;
    };
    link.missionsFromServer = [](const Json& sq) {
        if (Vexa::SN) Vexa::SN->missionsFromServer(sq);
    };
    link.initPayments = [] {
        if (Vexa::SN) Vexa::SN->InitPayments();
    };
    link.setEnabledRegions = [](std::int32_t regions) {
        if (!Vexa::attached()) return;
        RoomRegions* rooms = Vexa::runtime().service<RoomRegions>();
        if (!rooms) return;
        // Bit i enables the i-th region of the shipped list.
        std::vector<std::string> names;
        const auto& all = rooms->all();
        // A mask of 5 has bits 0 and 2 set and enables the first and third regions. The cast to
        // unsigned lets bit 31 count as a plain bit, and the limit of 32 keeps the shift within
        // the mask's width.
        for (std::size_t i = 0; i < all.size() && i < 32; ++i)
            if ((static_cast<std::uint32_t>(regions) >> i) & 1u) names.push_back(all[i].name);
        rooms->setEnabled(names);
        // A mask of 0 leaves no names, so any stored best region is cleared.
        if (auto best = rooms->best(); best && std::find(names.begin(), names.end(), *best) == names.end())
            rooms->clearBest();
    };
    link.clearBestRegion = [] {
        if (!Vexa::attached()) return;
        if (RoomRegions* rooms = Vexa::runtime().service<RoomRegions>()) rooms->clearBest();
    };
    // The locale file of the platform's locale at the content address, for locales the game does
    // not carry.
    link.fetchLocale = [](std::function<void(std::optional<std::string>)> done) {
        ServerScript* s = server();
        WebClient* web = Vexa::attached() ? Vexa::runtime().service<WebClient>() : nullptr;
        // The callback also runs when no request can be made, so the caller is not left waiting.
        if (!s || !web || !Vexa::SN) return done(std::nullopt);
        auto request = WebRequest::get(s->assetPath() + Vexa::SN->locale() + ".txt");
        // The handler is attached before the request starts and holds its own copy of the
        // callback, which must outlive this call.
        request->onDone([done](WebRequest& r) {
            if (r.ok()) return done(r.text());
            done(std::nullopt);
        });
        web->start(request);
    };
    link.broadcast = [](std::string_view message) { Vexa::SendMonoMessage(message); };
    return link;
}

}  // namespace

// Built on the first call and returned by reference, so a member replaced by one caller is
// replaced for all.
AccountLink& AccountLink::get() {
    static AccountLink link = gameLink();
    return link;
}

AccountLink AccountLink::game() { return gameLink(); }

}  // namespace vexa
