#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Template;
template <class T>
class Type;

// TODO(shell): the session holder; only what the game-server client and the package holders
// use of it is here until the session holder lands.
class ObjectsHolderScript : public Component {
public:
    static void describe(Type<ObjectsHolderScript>& type);

    /// Network-object templates that the room service creates by name; package holders add theirs.
    std::vector<Ref<Template>> netObjectTemplates;
    bool isError = false;
    /// The text the error screen shows.
    std::string errorText;

    /// A failed request or package: logged every time; the first one of the session opens the
    /// error screen.
    void ServerError(const std::string& error, const std::string& url);
    void UpdateApp();
    void Banned();

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void showError(std::string text);
};

}  // namespace vexa
