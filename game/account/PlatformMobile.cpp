/*
 * Signs the player in on the phone and provides the resulting identity to the game. On start the
 * remembered choice selects a road, which sets _sn; Init then stores the receiver, configures the
 * server client and looks for a session or requests one. Success ends in initDone, which messages
 * the receiver, and failure in signInFailed, which opens the LogIn screen. Sign-in callbacks check
 * that the platform still exists before they use it. Logout clears the choice and loads the Entry
 * scene again.
 */
#include "game/account/PlatformMobile.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Package.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "engine/device/DeviceServices.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/account/Catalogues.h"
#include "game/account/GameParamsScript.h"
#include "game/account/LoadParamsScript.h"
#include "game/account/MobileAdapters.h"
#include "game/core/AssetHolders.h"
#include "game/core/MusicManagerScript.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/UIRootLink.h"
#include "game/core/Vexa.h"

namespace vexa {

namespace {

bool slavicLanguage(std::string_view language) {
    const std::string_view code = language.substr(0, 2);
    return code == "ru" || code == "be" || code == "uk";
}

}  // namespace

PlatformMobile::PlatformMobile() { _viralEvent.push_back(std::make_shared<ViralEvent>()); }

// Defined here because the header merely forward-declares SocialNetBase, and unique_ptr needs the
// complete type to delete the adapter.
PlatformMobile::~PlatformMobile() = default;

MobileVK* PlatformMobile::vkAdapter() const { return dynamic_cast<MobileVK*>(_po.get()); }

void PlatformMobile::describe(Type<PlatformMobile>& type) {
    type.field("moneyIcon", &PlatformMobile::moneyIcon, true)
        .field("playStoreUrlAndroid", &PlatformMobile::playStoreUrlAndroid, true)
        .field("phpServer", &PlatformMobile::phpServer, true)
        .field("assetPath", &PlatformMobile::assetPath, true)
        .field("mainPhpScript", &PlatformMobile::mainPhpScript, true)
        .message("Logout", &PlatformMobile::Logout);
}

void PlatformMobile::onCreate() {
    Vexa::SN = Ref<IPlatform>(this);
    runtime().keepAcrossScenes(object().root());
    const Device* device = runtime().service<Device>();
    _locale = device && slavicLanguage(device->systemLanguage()) ? LocaleEnum::ru_RU : LocaleEnum::en_US;
    if (Vexa::GPS) Vexa::GPS->minCopyright = 7;
    // Packs without a store price leave the visible pack list.
    PackBox::hasPrice = [](const PackInfo& pack) {
        return !Vexa::SN || Vexa::SN->MoneyNameForPack(pack).has_value();
    };
}

void PlatformMobile::onDestroy() {
    // If another platform has already taken over Vexa::SN in its onCreate, clearing it here would
    // disconnect the new one.
    if (Vexa::SN == this) {
        Vexa::SN = nullptr;
        PackBox::hasPrice = nullptr;
    }
}

void PlatformMobile::onStart() { startRoutine(startRoutine_()); }

Routine PlatformMobile::startRoutine_() {
    if (Vexa::GPS) Vexa::GPS->SetLocale(locale());
    co_await nextFrame();
    Preferences* prefs = runtime().service<Preferences>();
    // "nop" means no choice was stored, while logout stores an empty string. So a first start in
    // English tries Play Games at once and one in Russian opens the menu, but an empty choice
    // reaches the last branch and opens the menu in either language.
    std::string choice = prefs ? prefs->getString("socialmenu.sn2", "nop") : "nop";
    if (choice == "nop") {
        const Device* device = runtime().service<Device>();
        if (device && slavicLanguage(device->systemLanguage())) {
            signInFailed();
            co_return;
        }
        choice = "gpg";
    }
    co_await nextFrame();
    Ref<LoadParamsScript> loader = runtime().findFirst<LoadParamsScript>();
    Ref<Object> go = loader ? Ref<Object>(&loader->object()) : Ref<Object>();
    if (choice == "vk") {
        InitAsVK(go, "LoadDataFromNetwork");
    } else if (choice == "gpg" || choice == "ios") {
        InitAsPlatformSpecific(go, "LoadDataFromNetwork");
    } else if (choice == "mob") {
        _sn = snType::mobile;
        Init(go, "LoadDataFromNetwork");
    } else {
        signInFailed();
    }
}

namespace {

/// The VK session ends when another road is taken.
void leaveVk(Runtime& runtime) {
    if (SignIn* signIn = runtime.service<SignIn>(); signIn && signIn->current(SignInService::VkApp))
        signIn->signOut(SignInService::VkApp);
}

}  // namespace

void PlatformMobile::InitAsVK(Ref<Object> go, std::string func) {
    _sn = snType::vk;
    _po = std::make_unique<MobileVK>(Ref<PlatformMobile>(this));
    Init(std::move(go), std::move(func));
}

void PlatformMobile::InitAsPlatformSpecific(Ref<Object> go, std::string func) {
    _po = std::make_unique<MobileBase>(Ref<IPlatform>(this));
    InitAsGoogle(std::move(go), std::move(func));
}

void PlatformMobile::InitAsGoogle(Ref<Object> go, std::string func) {
    _sn = snType::gpg;
    leaveVk(runtime());
    // The VK adapter of a failed attempt has lost its session with it.
    if (vkAdapter()) _po = std::make_unique<MobileBase>(Ref<IPlatform>(this));
    Init(std::move(go), std::move(func));
}

void PlatformMobile::InitAsGuest(Ref<Object> go, std::string func) {
    _sn = snType::mobile;
    leaveVk(runtime());
    Init(std::move(go), std::move(func));
}

void PlatformMobile::InitAsApple(Ref<Object> go, std::string func) {
    _sn = snType::ios;
    leaveVk(runtime());
    Init(std::move(go), std::move(func));
}

void PlatformMobile::Init(Ref<Object> go, std::string func) {
    goToMessage = std::move(go);
    messageFunc = std::move(func);
    _playerUID.clear();
    // The server client is set up before the sign-in, because a session that is still valid
    // reaches initDone, and with it the receiver, within this call.
    initPlatform();
    SignIn* signIn = runtime().service<SignIn>();
    if (_sn == snType::vk) {
        if (!signIn) return signInFailed();
        const auto current = signIn->current(SignInService::VkApp);
        // This limit is stricter than the 100 in startWorkingWithVk, so a session accepted here
        // still passes there a moment later. With expiresIn at 110 a new sign-in is requested
        // instead.
        if (current && current->expiresIn > 119) return startWorkingWithVk();
        // One sign-in answer per attempt: a second attempt after a failed one must not send the
        // login request twice.
        if (vkSubscribed_) return;
        // A second Init during a pending sign-in has already replaced the receiver, so the one
        // answer goes to the newest.
        vkSubscribed_ = true;
        signIn->signIn(SignInService::VkApp, [self = Ref<PlatformMobile>(this)](const SignInResult& r) {
            if (!self) return;
            // Cleared first, so that a failure leading back to the menu permits another attempt.
            // Success is then judged by the session startWorkingWithVk reads from the service, not
            // by r.
            self->vkSubscribed_ = false;
            self->startWorkingWithVk();
            // The adapter asks for the player's name and picture once the player is logged in.
            if (MobileVK* vk = self->vkAdapter(); vk && r.ok) vk->UserInitCallback();
        });
    } else if (_sn == snType::gpg) {
        if (!signIn) return OnAuth(false);
        if (signIn->current(SignInService::PlayGames)) return OnAuth(true);
        signIn->signIn(SignInService::PlayGames, [self = Ref<PlatformMobile>(this)](const SignInResult& r) {
            if (self) self->OnAuth(r.ok);
        });
    } else {
        // Guests and the Apple road both come here. LoginAsNative sets _sn to mobile and waits for
        // no outside answer, so initDone follows directly.
        LoginAsNative();
        initDone();
    }
}

void PlatformMobile::initPlatform() {
    if (!Vexa::SS) return;
    ServerScript& ss = Vexa::SS.get();
    // Empty settings leave the client's own values in place. The others are written before
    // Configure runs, and a path like "data/$platform" becomes "data/android".
    if (!phpServer.empty()) ss.phpServer = phpServer;
    if (!assetPath.empty()) {
        std::vector<std::string> paths;
        for (const std::string& p : assetPath) paths.push_back(text::replace(p, "$platform", "android"));
        ss.assetPaths = std::move(paths);
    }
    DetectQuality();
    ss.Configure();
}

int PlatformMobile::qualityFor(std::string_view table, std::string_view model, int presets) {
    if (model.empty()) return -1;
    const auto at = table.find(model);
    if (at == std::string_view::npos) return -1;
    // Skips one separator of whatever kind. For the table "ABC-1=2" and model "ABC-1", at is 0,
    // digit is 6 and the result is 2 with three presets, but -1 with two. The first occurrence of
    // the model decides.
    const std::size_t digit = at + model.size() + 1;
    if (digit >= table.size()) return -1;
    const int d = table[digit] - '0';
    return d >= 0 && d < presets && d <= 9 ? d : -1;
}

void PlatformMobile::DetectQuality() {
    Preferences* prefs = runtime().service<Preferences>();
    if (!prefs || prefs->getInt("s_fps", -1) != -1) return;
    RenderWorld* world = runtime().service<RenderWorld>();
    // The current level is the fallback. It is stored even when the table is missing or does not
    // list the model, so the search is not repeated.
    int level = world ? world->qualityLevel() : 0;
    const Device* device = runtime().service<Device>();
    AssetLibrary* library = runtime().service<AssetLibrary>();
    Package* builtIn = library ? library->builtIn() : nullptr;
    if (const PackageEntry* entry = builtIn ? builtIn->find("fps", AssetKind::Text) : nullptr;
        entry && device) {
        const auto bytes = builtIn->bytes(*entry);
        const std::string table(bytes.begin(), bytes.end());
        const int found = qualityFor(table, device->model(), world ? world->qualityLevelCount() : 3);
        if (found >= 0) {
            level = found;
            if (world) world->setQualityLevel(level);
        }
    }
    prefs->setInt("s_fps", level);
}

void PlatformMobile::LoginAsNative() {
    // An id and secret from an earlier run are reused, so the guest returns to the same account;
    // whichever is missing is created and stored.
    Preferences* prefs = runtime().service<Preferences>();
    _playerUID = prefs ? prefs->getString("mob.uid") : std::string();
    _secret = prefs ? prefs->getString("mob.secret") : std::string();
    _sn = snType::mobile;
    _po = std::make_unique<MobileBase>(Ref<IPlatform>(this));
    if (_playerUID.empty()) {
        _playerUID = "mob@" + secureRandomHex(16);
        if (prefs) prefs->setString("mob.uid", _playerUID);
    }
    // The guest's own credential: the game server keeps its hash from the first login on, so
    // knowing the id alone, which every room member sees, opens nobody's account.
    if (_secret.empty()) {
        _secret = secureRandomHex(16);
        if (prefs) prefs->setString("mob.secret", _secret);
    }
    if (prefs) {
        prefs->setString("socialmenu.sn2", "mob");
        prefs->save();
    }
}

void PlatformMobile::Logout() {
    // The VK adapter's Logout ends the session. Otherwise the next VK attempt could find it still
    // valid and sign the same player in without asking.
    if (_po) _po->Logout();
    startRoutine(logoutRoutine());
}

Routine PlatformMobile::logoutRoutine() {
    if (Preferences* prefs = runtime().service<Preferences>()) {
        // Empty rather than "nop", so the restart shows the menu instead of picking a road by
        // language.
        prefs->setString("socialmenu.sn2", "");
        prefs->save();
    }
    co_await nextFrame();
    // Everything kept across scenes goes back into the scene that is about to be replaced, except
    // the content holders, which outlive the session.
    std::vector<Object*> leaving;
    Scene& persistent = runtime().persistentScene();
    for (std::size_t i = 0; i < persistent.rootCount(); ++i) {
        Object& root = persistent.root(i);
        if (!root.activeInHierarchy() || root.name().rfind("Assets", 0) == 0) continue;
        if (root.getComponent<AssetBase>()) continue;
        // Collected first and moved afterwards, because moving a root during the loop would shift
        // the indexes it runs on.
        leaving.push_back(&root);
    }
    for (Object* o : leaving) runtime().moveToActiveScene(*o);
    co_await nextFrame();
    if (Vexa::OH) runtime().destroy(Vexa::OH->object());
    if (Vexa::MM) runtime().destroy(Vexa::MM->object());
    runtime().loadScene("Entry");
}

void PlatformMobile::startWorkingWithVk() {
    SignIn* signIn = runtime().service<SignIn>();
    const auto current = signIn ? signIn->current(SignInService::VkApp) : std::nullopt;
    Preferences* prefs = runtime().service<Preferences>();
    if (current && !current->userId.empty() && current->expiresIn > 100) {
        // VK ids go in bare, while guests get "mob@" and Play Games players "gpg@", so user 42 of
        // two networks cannot collide.
        _playerUID = current->userId;
        _secret = current->token;
        if (prefs) prefs->setString("socialmenu.sn2", "vk");
        initDone();
        return;
    }
    signInFailed();
}

void PlatformMobile::OnAuth(bool success) {
    SignIn* signIn = runtime().service<SignIn>();
    const auto current = success && signIn ? signIn->current(SignInService::PlayGames) : std::nullopt;
    Preferences* prefs = runtime().service<Preferences>();
    if (current) {
        _playerUID = "gpg@" + current->userId;
        _secret = current->token;
        if (prefs) prefs->setString("socialmenu.sn2", "gpg");
        initDone();
        return;
    }
    signInFailed();
}

void PlatformMobile::initDone() {
    initialized = true;
    log::info("UID:{}", _playerUID);
    // Sent last, when the id, the secret and initialized are set, because the receiver may read
    // them at once.
    if (goToMessage) goToMessage->sendMessage(messageFunc);
}

void PlatformMobile::signInFailed() {
    // While _sn has its zero value the stored choice is left as it was. Otherwise it is emptied,
    // so that the next start opens the menu instead of repeating the failed road.
    if (Preferences* prefs = runtime().service<Preferences>(); prefs && _sn != snType{})
        prefs->setString("socialmenu.sn2", "");
    if (Vexa::OH) Vexa::OH->EndLoading();
    if (UIRootLink* ui = runtime().service<UIRootLink>()) ui->openScreen("LogIn");
}

}  // namespace vexa
