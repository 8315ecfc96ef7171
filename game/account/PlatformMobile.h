#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/IPlatform.h"

namespace vexa {

class Object;
template <class T>
class Type;

/// The phone edition's platform: picks a sign-in road from the remembered choice (VK, Google
/// Play Games or the device guest), names the game server and the content bases to the server
/// client, picks the graphics quality on first start and, once signed in, tells the parameter
/// loader to fetch the profile.
class PlatformMobile : public IPlatform {
public:
    enum class Network { none, vk, gpg, mobile, ios };

    static void describe(Type<PlatformMobile>& type);

    // Configuration of the scene object; the host's settings replace empty ones.
    std::string phpServer;
    std::vector<std::string> assetPath;
    std::string mainPhpScript;

    Network sn = Network::none;
    bool initialized = false;

    std::string playerUID() const override { return _playerUID; }
    std::string platformName() const override { return "mobile"; }
    std::string secret() const override { return _secret; }
    std::string locale() const { return _locale; }

    void InitAsVK(Ref<Object> go, std::string func);
    void InitAsPlatformSpecific(Ref<Object> go, std::string func);
    void InitAsGoogle(Ref<Object> go, std::string func);
    void InitAsGuest(Ref<Object> go, std::string func);
    void InitAsApple(Ref<Object> go, std::string func);
    void Init(Ref<Object> go, std::string func);
    /// Forgets the sign-in choice and starts the session over from "Entry"; the content holders
    /// stay.
    void Logout();

    /// The quality preset of a device model in the "fps" table, or -1 when the model is not
    /// listed or no preset digit follows it.
    static int qualityFor(std::string_view table, std::string_view model, int presets);

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    Routine startRoutine_();
    Routine logoutRoutine();
    void initPlatform();
    void DetectQuality();
    void LoginAsNative();
    void startWorkingWithVk();
    void OnAuth(bool success);
    void initDone();
    void signInFailed();

    std::string _secret;
    std::string _locale = "ru_RU";
    std::string _playerUID;
    Ref<Object> goToMessage;
    std::string messageFunc;
    bool vkSubscribed_ = false;
};

}  // namespace vexa
