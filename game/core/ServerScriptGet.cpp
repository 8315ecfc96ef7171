// The signed GET requests, the end-of-match report and the statistics requests.

#include <algorithm>

#include <fmt/format.h>

#include "common/Signing.h"
#include "engine/base/Log.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "game/account/GameParamsScript.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/ServerScriptInternal.h"
#include "game/core/Vexa.h"

namespace vexa {

namespace {

using Items = std::vector<std::pair<std::string, std::string>>;

/// The address of a GET and its signature: "id", "requestCode", the fields in order, then "sig".
/// `hidden` names an item that is signed and sent but left out of the address that may be logged.
std::string buildGet(const std::string& base, const Items& items, std::string_view signedOnly,
                     const std::string& secret, std::string& logged, std::string_view hidden = {}) {
    std::string url = base + "?";
    logged = url;
    bool first = true, firstLogged = true;
    for (const auto& [key, value] : items) {
        std::string item = key;
        item.append("=").append(value);
        if (!first) url += '&';
        url += item;
        first = false;
        if (key != hidden) {
            logged += (firstLogged ? "" : "&") + item;
            firstLogged = false;
        }
    }
    std::string sig = signing::signGet(items, signedOnly, secret);
    url += "&sig=" + sig;
    logged += "&sig=" + sig;
    return url;
}

}  // namespace

std::shared_ptr<ServerScript::Outgoing> ServerScript::makeGet(int code, Items fields, bool spinner) {
    auto request = std::make_shared<Outgoing>();
    request->code = code;
    request->get = true;
    request->spinner = spinner;
    request->address = [this, code, fields = std::move(fields)](std::string& logged) {
        Items items = {{"id", std::to_string(serverId())}, {"requestCode", std::to_string(code)}};
        items.insert(items.end(), fields.begin(), fields.end());
        return buildGet(phpServer + mainPhpScript, items, {}, phpSecret, logged);
    };
    return request;
}

void ServerScript::sendGet(std::shared_ptr<Outgoing> request, bool queued) {
    enqueue(std::move(request), !queued);
}

Routine ServerScript::getRoutine(std::shared_ptr<Outgoing> request) {
    if (request->code == 5) Init();
    if (request->spinner) waitingForAnswer = true;
    std::string logged;
    std::string url = request->address(logged);
    auto web = WebRequest::get(url);
    if (WebClient* client = this->web()) {
        client->start(web);
        auto answered = [p = web.get()] { return p->done(); };
        co_await until(answered);
    }
    std::string error = web->done() ? web->error() : "no network";
    if (!error.empty()) {
        serverError(error, logged);
        co_return;
    }
    const std::string answer = web->text();
    try {
        if (request->text) request->text(answer);
    } catch (const std::exception& e) {
        log::error("Answer of request {} failed: {}", request->code, e.what());
    }
    if (request->spinner || request->code == 8) waitingForAnswer = false;
}

void ServerScript::deliver(Ref<Object> go, const std::string& method, const std::string& answer) {
    if (go) go->sendMessage(method, Arg(answer));
}

namespace {
std::string n(int v) { return std::to_string(v); }
}  // namespace

#define VEXA_GET(code, fields, spinner, queued)                                               \
    do {                                                                                      \
        auto request = makeGet(code, fields, spinner);                                        \
        request->text = [this, go, method](const std::string& a) { deliver(go, method, a); }; \
        sendGet(std::move(request), queued);                                                  \
    } while (false)

void ServerScript::BuyCubes(int cubesnum, int cubestime, Ref<Object> go, std::string method) {
    VEXA_GET(5, (Items{{"cubesnum", n(cubesnum)}, {"cubestime", n(cubestime)}}), true, false);
}
void ServerScript::BuyWeapon(int weaponnum, Ref<Object> go, std::string method) {
    VEXA_GET(7, (Items{{"weaponnum", n(weaponnum)}}), true, true);
}
void ServerScript::BuyWeapon(int weaponnum, int tarif, Ref<Object> go, std::string method) {
    VEXA_GET(27, (Items{{"weaponnum", n(weaponnum)}, {"tarif", n(tarif)}}), true, false);
}
void ServerScript::UpgradeParam(int paramnum, Ref<Object> go, std::string method) {
    VEXA_GET(9, (Items{{"paramnum", n(paramnum)}}), true, true);
}
void ServerScript::UpgradeParamUnlock(int paramnum, Ref<Object> go, std::string method) {
    VEXA_GET(34, (Items{{"paramnum", n(paramnum)}}), true, true);
}
void ServerScript::BuySkin(int skinnum, Ref<Object> go, std::string method) {
    VEXA_GET(10, (Items{{"skinnum", n(skinnum)}}), true, true);
}
void ServerScript::BuyBullets(int typebullets, int tarif, Ref<Object> go, std::string method) {
    VEXA_GET(14, (Items{{"typebullets", n(typebullets)}, {"tarif", n(tarif)}}), true, false);
}
void ServerScript::BuyVIP(int vipnum, Ref<Object> go, std::string method) {
    VEXA_GET(23, (Items{{"vipnum", n(vipnum)}}), true, false);
}
void ServerScript::BuySpecItem(int specitemnum, int tarif, Ref<Object> go, std::string method) {
    VEXA_GET(28, (Items{{"specitemnum", n(specitemnum)}, {"tarif", n(tarif)}}), true, true);
}
void ServerScript::BuyClothes(int clothesnum, Ref<Object> go, std::string method) {
    VEXA_GET(30, (Items{{"clothesnum", n(clothesnum)}}), true, false);
}

#undef VEXA_GET

void ServerScript::GetPlayerMoney(Ref<Object> go, std::string method) {
    log::info("ServerScript _GetPlayerMoney");
    auto request = makeGet(8, {}, false);
    request->text = [this, go, method](const std::string& a) {
        Vexa::SendMonoMessage("EventUpdatePlayerMoney");
        deliver(go, method, a);
    };
    sendGet(std::move(request), false);
}

void ServerScript::UseItem(int numitem) {
    auto request = makeGet(17, {{"numitem", n(numitem)}}, false);
    request->text = [](const std::string& a) {
        if (a == "cannotUseItem") log::error("Error: cannotUseItem");
    };
    sendGet(std::move(request), true);
}

void ServerScript::TakeItem(int numitem, int countNow, Ref<Object> go, std::string method) {
    // The current count is signed but not sent.
    auto request = std::make_shared<Outgoing>();
    request->code = 18;
    request->get = true;
    request->spinner = false;
    request->address = [this, numitem, countNow](std::string& logged) {
        Items items = {
            {"id", n(static_cast<int>(serverId()))}, {"requestCode", "18"}, {"numitem", n(numitem)}};
        items[0].second = std::to_string(serverId());
        return buildGet(phpServer + mainPhpScript, items, n(countNow), phpSecret, logged);
    };
    request->text = [this, go, method](const std::string& a) { deliver(go, method, a); };
    sendGet(std::move(request), false);
}

void ServerScript::SetSkin(int skinnum) {
    auto request = makeGet(26, {{"skinnum", n(skinnum)}}, true);
    request->text = [skinnum](const std::string&) {
        if (Vexa::GPS) Vexa::GPS->playerSkin = skinnum;
        Vexa::SendMonoMessage("UpdateChar");
    };
    sendGet(std::move(request), true);
}

void ServerScript::SetClothes(const std::vector<int>& clothes) {
    std::string list;
    for (std::size_t i = 0; i < clothes.size(); ++i) list += (i ? ";" : "") + n(clothes[i]);
    auto request = makeGet(31, {{"clothes", list}}, true);
    request->text = [clothes](const std::string& a) {
        log::info("{}", a);
        // The worn table keeps its length: entries beyond it are not the profile's.
        if (Vexa::GPS) {
            auto& worn = Vexa::GPS->playerClothes;
            std::copy_n(clothes.begin(), std::min(clothes.size(), worn.size()), worn.begin());
        }
        Vexa::SendMonoMessage("UpdateChar");
    };
    sendGet(std::move(request), true);
}

// ---- The end-of-match report --------------------------------------------------------------------

std::string ServerScript::mox2_crc(std::int32_t value) const { return signing::mox2Crc(value, mox2Addend_); }

void ServerScript::SendEndLevel(int gameType, EndLevelReport s, ServerCallback method) {
    auto request = std::make_shared<Outgoing>();
    request->code = 15;
    request->get = true;
    request->spinner = true;
    request->address = [this, gameType, s](std::string& logged) {
        log::info("SendEndLevel:{}", gameType);
        std::string bonuses;
        for (std::size_t i = 0; i < s.bonuses.size(); ++i) bonuses += (i ? ";" : "") + n(s.bonuses[i]);
        const int missionId = Vexa::OH && Vexa::OH->tempMap ? Vexa::OH->tempMap->missionId : 0;
        Items items = {{"id", std::to_string(serverId())},
                       {"requestCode", "15"},
                       {"oldexp", n(s.playerExp)},
                       {"deltaexp", n(s.deltaExp)},
                       {"oldfrags", n(s.playerFrags)},
                       {"deltafrags", n(s.deltaFrags)},
                       {"deltakills", n(s.deltaKills)},
                       {"game", n(gameType)},
                       {"mission", n(missionId)},
                       {"crc", mox2_crc(static_cast<std::int32_t>(static_cast<std::uint32_t>(s.deltaFrags) +
                                                                  static_cast<std::uint32_t>(s.deltaKills)))},
                       {"oldmoney", n(s.playerMoney1)},
                       {"deltamoney", n(s.deltaMoney)},
                       {"oldlevel", n(s.playerLevel)},
                       {"newlevel", n(s.newLevel)},
                       {"dead", n(s.deadTimes)},
                       {"win", n(s.win)},
                       {"bonuses", bonuses}};
        if (!secret_token.empty()) items.emplace_back("token", secret_token);
        items.emplace_back("timestamp", n(UnixTime()));
        return buildGet(phpServer + mainPhpScript, items, {}, phpSecret, logged, "token");
    };
    request->text = [method](const std::string& a) {
        log::info("SendEndLevel Ans: {}", a);
        if (method) method(a);
    };
    sendGet(std::move(request), true);
}

void ServerScript::SendStat(std::string statName) {
    if (!sendStat) return;
    sendGet(
        makeGet(21,
                {{"statname", statName}, {"payer", payer ? "1" : "0"}, {"justpaid", justPaid ? "1" : "0"}},
                false),
        false);
}

void ServerScript::SendStatCount(std::string statName, int count) {
    if (!sendStat) return;
    sendGet(makeGet(22,
                    {{"statname", statName},
                     {"statcount", n(count)},
                     {"payer", payer ? "1" : "0"},
                     {"justpaid", justPaid ? "1" : "0"}},
                    false),
            false);
}

}  // namespace vexa
