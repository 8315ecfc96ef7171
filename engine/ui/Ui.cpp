/*
 * Connects the UI kit to the engine in two places: one function enters its records and components
 * in a TypeRegistry, the other hands AssetLoaders a function that builds a SpriteAtlas from the
 * bytes of a sheet. While a sheet is read, that function turns back to the runtime's content for
 * the pictures the sheet names, so loading an atlas can involve textures too.
 */
#include "engine/ui/Ui.h"

#include <typeindex>

#include "engine/assets/Package.h"
#include "engine/base/Json.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Tweens.h"

namespace vexa {

void registerUiTypes(TypeRegistry& types) {
    types.addRecord<EventHandler>("EventHandler");
    types.addRecord<AnchorEdge>("AnchorEdge");
    types.add<UIRoot>("UIRoot");
    types.add<UICamera>("UICamera");
    types.add<UIPanel>("UIPanel");
    types.add<UIWidget>("UIWidget");
    // The second template argument names the base class. Bases stand above the types that name
    // them, as UIWidget does here and UITweener does for the tweens.
    types.add<UISprite, UIWidget>("UISprite");
    types.add<UILabel, UIWidget>("UILabel");
    types.add<UITexture, UIWidget>("UITexture");
    types.add<UIWidgetContainer>("UIWidgetContainer");
    types.add<UICollider>("UICollider");
    types.add<UIEventListener>("UIEventListener");
    types.add<UIButton>("UIButton");
    types.add<UIToggle>("UIToggle");
    types.add<UIProgressBar>("UIProgressBar");
    types.add<UISlider, UIProgressBar>("UISlider");
    types.add<UIScrollBar, UIProgressBar>("UIScrollBar");
    types.add<UIInput>("UIInput");
    types.add<UIGrid, UIWidgetContainer>("UIGrid");
    types.add<UIEmptyHint>("UIEmptyHint");
    types.add<UITable, UIWidgetContainer>("UITable");
    types.add<UIScrollView, UIWidgetContainer>("UIScrollView");
    types.add<UIDragScrollView>("UIDragScrollView");
    types.add<UIDragObject>("UIDragObject");
    types.add<UIAnchor>("UIAnchor");
    types.add<UIPopupList, UIWidgetContainer>("UIPopupList");
    types.add<UITooltip>("UITooltip");
    types.add<UITweener>("UITweener");
    types.add<TweenScale, UITweener>("TweenScale");
    types.add<TweenPosition, UITweener>("TweenPosition");
    types.add<TweenAlpha, UITweener>("TweenAlpha");
    types.add<SpringPanel>("SpringPanel");
    types.add<UIFlipbook>("UIFlipbook");
}

void addUiLoaders(AssetLoaders& loaders, Runtime& runtime) {
    // The loader keeps this bare pointer, so the runtime has to outlive every use of the loader.
    Runtime* rt = &runtime;
    loaders.add(AssetKind::Sprites, std::type_index(typeid(SpriteAtlas)),
                [rt](const std::string& name, std::span<const std::uint8_t> bytes) -> std::unique_ptr<Asset> {
                    // The parser gets a view over the loader's bytes rather than a copy. Passing
                    // the asset name as source ties the parse to that sheet.
                    Json sheet = Json::parse(
                        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        {.comments = true, .source = name});
                    // Pictures a sheet copies are textures of the loaded content. Without content
                    // (the content compiler trying the sheet) only the sheet's form is checked, and
                    // each picture stands in as one clear pixel.
                    static const Image stand(1, 1);
                    auto pictures = [rt](std::string_view picture) -> const Image* {
                        // Content is asked for at each picture, not when the loader is added, so
                        // content set on the runtime in between is found.
                        ContentSource* content = rt->content();
                        if (!content) return &stand;
                        auto tex =
                            content->findAsset(std::type_index(typeid(Texture)), picture).as<Texture>();
                        return tex ? &tex->image() : nullptr;
                    };
                    return SpriteAtlas::fromSheet(name, sheet, pictures);
                });
}

}  // namespace vexa
