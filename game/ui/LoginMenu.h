#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Controls.h"

namespace vexa {

class Object;
class UILabel;
class UISprite;
class UITexture;
template <class T>
class Type;

/// The sign-in choice on the phone: the VK application, Google Play Games, a guest or an iOS
/// player. A choice shows the loading screen and starts the platform's sign-in.
class LoginMenu : public Component {
public:
    static void describe(Type<LoginMenu>& type);

    /// The prefix of the preference that remembers the choice.
    static constexpr const char* CONFIG = "socialmenu.";

    std::vector<Ref<UIButton>> logins;

    void onLoginVkClick();
    void onLoginGoogleClick();
    void onLoginGuestClick();
    void onLoginIosClick();

private:
    void onCreate() override;
    /// Shows the loading screen and hands the sign-in to the phone platform.
    template <class Start>
    void signIn(Start start);
};

/// The loading overlay: the state text, an advice line, and a progress bar while packages
/// download or a scrolling strip while nothing is known. It also offers a restart that empties
/// the package cache.
class LoadingMenu : public Component {
public:
    static void describe(Type<LoadingMenu>& type);

    Ref<UISprite> loadingProgress;
    Ref<UITexture> loadingAnim;
    Ref<UILabel> advice;
    Ref<UILabel> loadingLabel;
    /// Hidden until the content precache seems stuck; then it offers the restart.
    Ref<Object> warning;

    /// Empties the package cache and quits.
    void onRestartClick();

private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
};

}  // namespace vexa
