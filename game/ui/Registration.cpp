/*
 * Enters the interface and menu component types in a TypeRegistry, pairing a C++ class with the
 * name string it is known by. Some entries also give a base class as second template argument.
 * Where that base is listed here too, it comes first: Mox2MenuBase, then Mox2Menu, then MainMenu,
 * and ToggleButton before ToggleTextButton. Keep that order when adding a derived type.
 */
#include "game/ui/Registration.h"

#include "engine/scene/Type.h"
#include "game/ui/Anchors.h"
#include "game/ui/HomeMenu.h"
#include "game/ui/LoginMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuRoom.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/Mox2UI.h"
#include "game/ui/PagePanel.h"
#include "game/ui/ToggleWidgets.h"
#include "game/ui/UIPopupListEx.h"

namespace vexa {

void registerUiGameTypes(TypeRegistry& types) {
    // Mox2UI stands for the whole set: once it is found, nothing below runs, so a second call on
    // the same registry adds nothing. Registering Mox2UI elsewhere beforehand would skip the other
    // types too.
    if (types.find<Mox2UI>()) return;
    types.add<Mox2UI>("Mox2UI");
    types.add<Mox2MenuBase>("Mox2MenuBase");
    types.add<Mox2Menu, Mox2MenuBase>("Mox2Menu");
    types.add<ModalPanel>("ModalPanel");
    types.add<ModalChild>("ModalChild");
    types.add<MessageBox>("MessageBox");
    types.add<FindDialog>("FindDialog");
    types.add<VexaAnchor>("VexaAnchor");
    types.add<HeightFit>("HeightFit");
    types.add<DownScale>("DownScale");
    types.add<UITextureBorder, UITexture>("UITextureBorder");
    types.add<PagePanel, UIWidgetContainer>("PagePanel");
    types.add<PageScrollList>("PageScrollList");
    types.add<UIPopupListEx, UIWidgetContainer>("UIPopupListEx");
    types.add<UIGroupScale>("UIGroupScale");
    types.add<UIToggleScale>("UIToggleScale");
    types.add<UIToggleTextColor>("UIToggleTextColor");
    types.add<UIToggleIcon>("UIToggleIcon");
    types.add<ToggleButton>("ToggleButton");
    types.add<ToggleTextButton, ToggleButton>("ToggleTextButton");
    types.add<ToggleState>("ToggleState");
    types.add<MainMenu, Mox2Menu>("MainMenu");
    types.add<HeadPanel>("HeadPanel");
    types.add<HeadTab>("HeadTab");
    types.add<ExitMenu>("ExitMenu");
    types.add<Rank>("Rank");
    types.add<HomeMenu>("HomeMenu");
    types.add<NameDialog>("NameDialog");
    types.add<LoginMenu>("LoginMenu");
    types.add<LoadingMenu>("LoadingMenu");
    types.add<MaxCam>("MaxCam");
    types.add<MenuPlayerFolow>("MenuPlayerFolow");
    types.add<MenuCharScript>("MenuCharScript");
}

}  // namespace vexa
