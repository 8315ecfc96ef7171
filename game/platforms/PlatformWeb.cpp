#include "game/platforms/PlatformWeb.h"

#include <fmt/core.h>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Text.h"
#include "engine/device/DeviceServices.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/account/DataUtils.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/account/LoadParamsScript.h"
#include "game/core/GameUtils.h"
#include "game/core/Localize.h"
#include "game/core/ServerScript.h"
#include "game/core/SocialNetBase.h"
#include "game/core/Vexa.h"
#include "game/platforms/PlatformFB.h"
#include "game/platforms/PlatformMM.h"
#include "game/platforms/PlatformOK.h"
#include "game/platforms/PlatformVK.h"

namespace vexa {

namespace {

/// Game-server requests of the social missions and viral events.
constexpr int missionDoneRequest = 901;
constexpr int viralEventRequest = 906;

std::string scalarText(const Json& value) {
    if (value.isString()) return value.asString();
    if (value.isNull()) return {};
    return value.dump();
}

}  // namespace

PlatformWeb::PlatformWeb() = default;
PlatformWeb::~PlatformWeb() = default;

void PlatformWeb::describe(Type<PlatformWeb>& type) {
    type.field("moneyIcon", &PlatformWeb::moneyIcon, true)
        .field("mmApiServer", &PlatformWeb::mmApiServer, true)
        .field("mmCommunityPage", &PlatformWeb::mmCommunityPage, true)
        .field("mmPrivateKey", &PlatformWeb::mmPrivateKey, true)
        .field("vkApiServer", &PlatformWeb::vkApiServer, true)
        .field("vkProfilePage", &PlatformWeb::vkProfilePage, true)
        .field("vkAppId", &PlatformWeb::vkAppId, true)
        .field("vkAccessToken", &PlatformWeb::vkAccessToken, true)
        .field("okProfilePage", &PlatformWeb::okProfilePage, true)
        .field("okCommunityPage", &PlatformWeb::okCommunityPage, true)
        .field("okSecretKey", &PlatformWeb::okSecretKey, true)
        .field("fbApiServer", &PlatformWeb::fbApiServer, true)
        .field("fbCommunityPage", &PlatformWeb::fbCommunityPage, true)
        .field("fbProfilePage", &PlatformWeb::fbProfilePage, true)
        .field("promotedStorePage", &PlatformWeb::promotedStorePage, true)
        .message("LaunchVars", &PlatformWeb::LaunchVars)
        .message("OnUserInfo", &PlatformWeb::OnUserInfo)
        .message("OnOrderSuccess", &PlatformWeb::OnOrderSuccess)
        .message("OnOrderSuccess2", &PlatformWeb::OnOrderSuccess2)
        .message("APICallback", &PlatformWeb::APICallback)
        .message("OnMissionDone", &PlatformWeb::OnMissionDone)
        .message("InitDone", &PlatformWeb::InitDone);
}

void PlatformWeb::onCreate() {
    Vexa::SN = Ref<IPlatform>(this);
    runtime().keepAcrossScenes(object().root());
    if (HostPage* page = runtime().service<HostPage>()) {
        page->setReceiver([self = Ref<PlatformWeb>(this)](std::string_view target, std::string_view method,
                                                          std::optional<std::string> argument) {
            if (self) self->onPageCall(target, method, std::move(argument));
        });
    }
}

void PlatformWeb::onStart() { startRoutine(startUp()); }

Routine PlatformWeb::startUp() {
    // The parameter loader continues the login once the page has told who the player is.
    co_await nextFrame();
    Ref<LoadParamsScript> loader = runtime().findFirst<LoadParamsScript>();
    if (!loader) {
        log::error("the browser platform finds no parameter loader to continue the login");
        co_return;
    }
    Init(Ref<Object>(&loader->object()), "LoadDataFromNetwork");
}

void PlatformWeb::onDestroy() {
    if (Vexa::SN == this) Vexa::SN = nullptr;
    if (HostPage* page = runtime().service<HostPage>()) page->setReceiver(nullptr);
}

void PlatformWeb::onPageCall(std::string_view target, std::string_view method,
                             std::optional<std::string> argument) {
    // The page may address only this object, and only the methods it is meant to call.
    static constexpr std::string_view pageMethods[] = {"LaunchVars",      "OnUserInfo",  "OnOrderSuccess",
                                                       "OnOrderSuccess2", "APICallback", "OnMissionDone"};
    bool known = false;
    for (std::string_view m : pageMethods) known = known || m == method;
    if (target != object().name() || !known) {
        log::warning("host page: dropping the call {}.{}", target, method);
        return;
    }
    std::string arg = argument.value_or(std::string());
    if (method == "LaunchVars") LaunchVars(arg);
    if (method == "OnUserInfo") OnUserInfo(arg);
    if (method == "OnOrderSuccess") OnOrderSuccess();
    if (method == "OnOrderSuccess2") OnOrderSuccess2(arg);
    if (method == "APICallback") APICallback(arg);
    if (method == "OnMissionDone") OnMissionDone(arg);
}

void PlatformWeb::pageCall(std::string_view function,
                           std::vector<std::variant<std::string, double>> arguments) {
    if (HostPage* page = runtime().service<HostPage>()) page->call(function, arguments);
}

// ---- Start-up ------------------------------------------------------------------------------------

void PlatformWeb::Init(Ref<Object> go, std::string func) {
    goToMessage = std::move(go);
    messageFunc = std::move(func);
    pageCall("SendSettingsToPlayer");
}

std::optional<snType> PlatformWeb::networkNamed(const Json& value) {
    static constexpr std::pair<std::string_view, snType> names[] = {
        {"steam", snType::steam}, {"vk", snType::vk},   {"ok", snType::ok},         {"fb", snType::fb},
        {"mm", snType::mm},       {"gpg", snType::gpg}, {"mobile", snType::mobile}, {"ios", snType::ios}};
    std::string text = scalarText(value);
    for (const auto& [name, sn] : names)
        if (text == name || text == std::to_string(static_cast<int>(sn))) return sn;
    return std::nullopt;
}

std::optional<std::string> PlatformWeb::joinLaunchSettings(const Json& settings) {
    if (!settings.isObject()) return std::nullopt;
    std::string joined;
    for (const auto& [key, value] : settings.members()) joined += key + "=" + scalarText(value) + "&";
    return joined;
}

void PlatformWeb::LaunchVars(const std::string& ans) {
    Json settings;
    try {
        settings = Json::parse(ans);
    } catch (const std::exception& e) {
        log::warning("host page: the launch settings do not read: {}", e.what());
        return;
    }
    const Json* sn = settings.isObject() ? settings.find("sn") : nullptr;
    const std::optional<snType> network = sn ? networkNamed(*sn) : std::nullopt;
    if (!network) {
        log::warning("host page: the launch settings name no network");
        return;
    }
    _sn = *network;
    initPlatform();
    const std::string joined = joinLaunchSettings(settings).value_or(std::string());
    if (Vexa::SS) {
        ServerScript& ss = Vexa::SS.get();
        const Json* script = settings.find("mainPhpScript");
        ss.mainPhpScript = script ? scalarText(*script) : "mainScript.php";
        const Json* server = settings.find("server");
        ss.phpServer = server ? scalarText(*server) : std::string();
        const Json* assets = settings.find("assets");
        ss.assetPaths = {assets ? scalarText(*assets) : std::string()};
        ss.Configure();
    }
    if (const Json* ref = settings.find("ref")) _refSite = scalarText(*ref);
    if (po) po->GetWebData(joined);
}

void PlatformWeb::initPlatform() {
    std::unique_ptr<SocialNetBase> next;
    switch (_sn) {
        case snType::mm:
            next = std::make_unique<PlatformMM>(*this, MailRuSettings{.apiServer = mmApiServer,
                                                                      .communityPage = mmCommunityPage,
                                                                      .privateKey = mmPrivateKey});
            break;
        case snType::vk:
            next = std::make_unique<PlatformVK>(*this, VkSettings{.apiServer = vkApiServer,
                                                                  .profilePage = vkProfilePage,
                                                                  .appId = vkAppId,
                                                                  .accessToken = vkAccessToken});
            break;
        case snType::ok:
            next = std::make_unique<PlatformOK>(*this, OkSettings{.profilePage = okProfilePage,
                                                                  .communityPage = okCommunityPage,
                                                                  .secretKey = okSecretKey});
            break;
        case snType::fb:
            next = std::make_unique<PlatformFB>(*this, FbSettings{.apiServer = fbApiServer,
                                                                  .communityPage = fbCommunityPage,
                                                                  .profilePage = fbProfilePage});
            break;
        default:
            break;  // a network without a browser adapter keeps the current one
    }
    if (next) {
        // The old adapter's requests run on this object; they end with it.
        stopAllRoutines();
        po = std::move(next);
    }
    if (po) po->Init(goToMessage, messageFunc);
}

std::vector<std::pair<std::string, std::string>> PlatformWeb::launchPairs(std::string_view ans) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::string_view piece : text::split(ans, '&')) {
        const auto parts = text::split(piece, '=');
        if (parts.size() < 2) continue;
        pairs.emplace_back(std::string(parts[0]), std::string(parts[1]));
    }
    return pairs;
}

std::vector<std::uint8_t> PlatformWeb::screenPng() const {
    Window* window = runtime().service<Window>();
    if (!window) return {};
    try {
        return window->capture().encodePng();
    } catch (const std::exception& e) {
        log::warning("the screen could not be read: {}", e.what());
        return {};
    }
}

void PlatformWeb::InitDone() {
    initialized = true;
    if (Vexa::GPS) Vexa::GPS->SetLocale(_locale);
    if (po) _playerUID = po->playerUID;
    log::info("UID:{}", _playerUID);
    if (goToMessage) goToMessage->sendMessage(messageFunc);
}

void PlatformWeb::OnUserInfo(const std::string& data) {
    if (!po) return;
    try {
        po->OnUserInfo(Json::parse(data));
    } catch (const std::exception& e) {
        log::warning("host page: the profile does not read: {}", e.what());
    }
}

void PlatformWeb::APICallback(const std::string& data) {
    if (!po) return;
    try {
        po->APICallback(Json::parse(data));
    } catch (const std::exception& e) {
        log::warning("host page: the answer does not read: {}", e.what());
    }
}

// ---- Adapter fields ------------------------------------------------------------------------------

int PlatformWeb::sex() const { return po ? po->sex : 0; }
int PlatformWeb::age() const { return po ? po->age : 0; }
bool PlatformWeb::hasMoneyIcon() const { return po ? po->hasMoneyIcon : true; }
std::string PlatformWeb::moneyName() const { return po ? po->moneyName : "RUB"; }
float PlatformWeb::moneyValue() const { return po ? po->moneyValue : 1.0f; }

Ref<Texture> PlatformWeb::moneyIconTx() const {
    const auto index = static_cast<std::size_t>(_sn);
    return index < moneyIcon.size() ? moneyIcon[index] : Ref<Texture>();
}

// ---- Money ---------------------------------------------------------------------------------------

std::string PlatformWeb::MoneyValueStr(int index) {
    float price = 0;
    if (Vexa::GPS && index >= 0 && index < static_cast<int>(Vexa::GPS->exchangeSpec.size()))
        price = static_cast<float>(Vexa::GPS->exchangeSpec.at(static_cast<std::size_t>(index))[0]);
    return SocialNetBase::priceText(price * moneyValue());
}

std::optional<std::string> PlatformWeb::MoneyNameForPack(const PackInfo& pack) {
    if (!po) return std::nullopt;
    return po->moneyNameForPack(pack);
}

std::string PlatformWeb::MoneyNameFor(const std::string& /*kind*/, int /*index*/) {
    // The networks' pages price their VIP tariffs themselves; the game has no list of them.
    return {};
}

// ---- Payments ------------------------------------------------------------------------------------

void PlatformWeb::ShowPayment(int k, Ref<Object> go, std::string func) {
    _pgo = go;
    _onPaymentDone = func;
    if (!po || !Vexa::GPS || k < 0 || k >= static_cast<int>(Vexa::GPS->exchangeSpec.size())) return;
    const auto& row = Vexa::GPS->exchangeSpec.at(static_cast<std::size_t>(k));
    po->ShowPayment(static_cast<float>(row[0]), static_cast<float>(row[3]), std::move(go), std::move(func));
}

void PlatformWeb::BuyPack(const PackInfo& pack) {
    _onPaymentDone = "PackAnswer";
    _pgo = Vexa::IS ? Ref<Object>(&Vexa::IS->object()) : Ref<Object>();
    if (po) po->BuyPack(pack);
}

void PlatformWeb::BuyVIP(int index, Ref<Object> go, std::string v) {
    _pgo = std::move(go);
    _onPaymentDone = std::move(v);
    if (!po) return;
    try {
        po->BuyVIP(index);
    } catch (const std::logic_error& e) {
        log::info("{}", e.what());  // the network opens no payment box for VIP tariffs
    }
}

void PlatformWeb::OnOrderSuccess() {
    if (_pgo) _pgo->sendMessage(_onPaymentDone);
}

void PlatformWeb::OnOrderSuccess2(const std::string& /*payment_id*/) {
    if (_sn == snType::fb) return;
    OnOrderSuccess();
}

// ---- Social missions -----------------------------------------------------------------------------

std::vector<SnMissionDesc> PlatformWeb::getMissions() {
    pageCall("GetMissionStatus");
    return po ? po->getMissions() : std::vector<SnMissionDesc>();
}

bool PlatformWeb::isMissionDone(int i) {
    return i >= 0 && i < missionCount && _missions.at(static_cast<std::size_t>(i));
}

void PlatformWeb::gotoMission(int id) {
    if (po) po->gotoMission(id);
}

void PlatformWeb::missionsFromServer(const Json& data) {
    auto integer = [&data](std::string_view key) -> std::int64_t {
        const Json* v = data.isObject() ? data.find(key) : nullptr;
        if (!v) return 0;
        if (v->isNumber()) return v->asInt();
        return parseInt64Or(scalarText(*v), 0);
    };
    const auto m = static_cast<std::uint32_t>(integer("m"));
    for (int i = 0; i < missionCount; ++i)
        if (m & (1u << i)) _missions.at(static_cast<std::size_t>(i)) = true;
    _q = integer("c") == 1;
    auto textOf = [&data](std::string_view key) {
        const Json* v = data.isObject() ? data.find(key) : nullptr;
        return v ? scalarText(*v) : std::string();
    };
    _socialQuest.money = textOf("money");
    _socialQuest.gold = textOf("gold");
    _socialQuest.bonus = DataUtils::StringToKwp(textOf("bonus"));
}

void PlatformWeb::OnMissionDone(const std::string& data) {
    // Numbers come from the page: only missions that exist are marked.
    const std::optional<std::int32_t> n = tryParseInt32(data);
    if (!n || *n < 1 || *n > missionCount) {
        log::warning("host page: no mission \"{}\"", data);
        return;
    }
    _missions.at(static_cast<std::size_t>(*n - 1)) = true;
    if (Vexa::SS)
        Vexa::SS->Request(missionDoneRequest,
                          {{"id", std::to_string(Vexa::SS->serverId())}, {"mission", std::to_string(*n - 1)}},
                          {});
    Vexa::SendMonoMessage("OnViralMissionDone", Arg::List{Arg(*n)});
}

// ---- Viral events --------------------------------------------------------------------------------

std::shared_ptr<ViralEvent> PlatformWeb::getViralEvent(int i) {
    return i >= 0 && i < static_cast<int>(_viralEvent.size()) ? _viralEvent.at(static_cast<std::size_t>(i))
                                                              : nullptr;
}

void PlatformWeb::gotoViralTask(int i, int task) {
    auto event = getViralEvent(i);
    if (!event || task < 0 || task > 15) return;
    if (task != 2) openURL(promotedStorePage);
    event->state |= 1 << task;
    if (Vexa::SS)
        Vexa::SS->Request(viralEventRequest,
                          {{"vid", std::to_string(i)}, {"value", std::to_string(event->state)}}, {});
}

bool PlatformWeb::isViralTaskDone(int i, int task) {
    auto event = getViralEvent(i);
    return event && task >= 0 && task < 31 && (event->state & (1 << task)) != 0;
}

namespace {

/// The answer of a viral-event request: its "value", when it is a number.
std::optional<std::int32_t> viralValue(const std::string& answer) {
    try {
        const Json json = Json::parse(answer);
        const Json* value = json.isObject() ? json.find("value") : nullptr;
        if (!value) return std::nullopt;
        if (value->isNumber()) return static_cast<std::int32_t>(value->asInt());
        return tryParseInt32(scalarText(*value));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

void PlatformWeb::EventDone(int i, PlatformVoidCallback onTakeBonus) {
    auto event = getViralEvent(i);
    if (!event) return;
    event->state = ViralEvent::rewardTaken;
    if (!Vexa::SS) return;
    Vexa::SS->Request(viralEventRequest,
                      {{"vid", std::to_string(i)}, {"value", std::to_string(event->state)}},
                      [event, onTakeBonus](const std::string& answer) {
                          const auto value = viralValue(answer);
                          if (!value) return;
                          event->state = *value;
                          if (event->state > ViralEvent::doneAbove && onTakeBonus) onTakeBonus();
                      });
}

bool PlatformWeb::isViralEventDone(int i, IntCallback cb) {
    auto event = getViralEvent(i);
    if (!event) return false;
    if (!cb) return event->state > ViralEvent::doneAbove;
    if (event->state > ViralEvent::doneAbove) {
        cb(event->state);
        return true;
    }
    if (Vexa::SS)
        Vexa::SS->Request(viralEventRequest, {{"vid", std::to_string(i)}},
                          [event, cb](const std::string& answer) {
                              const auto value = viralValue(answer);
                              if (!value) return;
                              event->state = *value;
                              cb(event->state);
                          });
    return false;
}

// ---- Friends, pages and posts --------------------------------------------------------------------

void PlatformWeb::FillFriendsRating(Ref<Object> go, std::string method) {
    if (po) po->FillFriendsRating(std::move(go), std::move(method));
}

void PlatformWeb::gotoUserByUID(const std::string& uid) {
    if (po) po->gotoUserByUID(uid);
}

void PlatformWeb::openURL(const std::string& url) { pageCall("OpenUrl", {url}); }
void PlatformWeb::InviteFrends() { pageCall("InviteFrends"); }

void PlatformWeb::openRangTable() {
    if (po) po->openRangTable();
}

void PlatformWeb::TakeScreenshot(Ref<Object> go, std::string method) {
    if (po) po->TakeScreenshot(std::move(go), std::move(method));
}

void PlatformWeb::leaveFullScreen() {
    if (Window* window = runtime().service<Window>(); window && window->isFullscreen())
        window->setFullscreen(false);
}

void PlatformWeb::PostLevelUpOnWall(int levelNum) {
    if (po) po->PostLevelUpOnWall(levelNum);
}
void PlatformWeb::PostWeaponOnWall(int weaponNum) {
    if (po) po->PostWeaponOnWall(weaponNum);
}
void PlatformWeb::PostMapSlot(int playerNumMaps) {
    if (po) po->PostMapSlot(playerNumMaps);
}

void PlatformWeb::PostItemOnWall(int itemNum) {
    leaveFullScreen();
    VexaScreen::setLockCursor(false);
    if (po) po->PostItemOnWall(itemNum);
}

void PlatformWeb::PostMissionOnWall(int missionNum) {
    leaveFullScreen();
    VexaScreen::setLockCursor(false);
    if (po) po->PostMissionOnWall(missionNum);
}

void PlatformWeb::PostBonusOnWall() {
    leaveFullScreen();
    VexaScreen::setLockCursor(false);
    if (po) po->PostBonusOnWall();
}

}  // namespace vexa
