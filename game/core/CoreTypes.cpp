/*
 * Registers the core records and component classes with a type registry, each under a string name.
 * Records come first, and each base class is added ahead of the classes that name it as their
 * base.
 */
#include "game/core/CoreTypes.h"

#include "engine/scene/Type.h"
#include "game/core/AssetHolders.h"
#include "game/core/CachedObject.h"
#include "game/core/GUIConsole.h"
#include "game/core/IPlatform.h"
#include "game/core/Localize.h"
#include "game/core/MusicManagerScript.h"
#include "game/core/ObjectRef.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/SmallComponents.h"

namespace vexa {

void registerCoreTypes(TypeRegistry& types) {
    // The record tested is the first one added below, so finding it means an earlier call has
    // filled this registry, and a second call changes nothing. Whatever is tested here must be a
    // type that this function itself adds.
    if (types.find<ServerScript::DownloadInfo>()) return;
    // The name is a literal of its own: renaming the C++ type leaves the registered name as it
    // was.
    types.addRecord<ServerScript::DownloadInfo>("DownloadInfo");
    types.addRecord<ObjectRef>("ObjectRef");
    types.addRecord<GORef>("GORef");
    types.addRecord<MaterialRef>("MaterialRef");
    types.addRecord<TexureRef>("TexureRef");
    types.addRecord<AudioClipRef>("AudioClipRef");
    types.addRecord<ObjectsHolderScript::BuiltInMap>("BuiltInMap");
    types.add<ServerScript>("ServerScript");
    types.add<ObjectsHolderScript>("ObjectsHolderScript");
    types.add<Empty>("Empty");
    types.add<AssetBase>("AssetBase");
    types.add<AssetsScript2, AssetBase>("AssetsScript2");
    types.add<TemplateHolder, AssetBase>("TemplateHolder");
    // The chain runs AssetBase, TemplateHolder, AssetsScript3; a new class in it belongs below its
    // base.
    types.add<AssetsScript3, TemplateHolder>("AssetsScript3");
    types.add<AssetBundle4>("AssetBundle4");
    types.add<AssetBundle5, TemplateHolder>("AssetBundle5");
    types.add<AssetsScript6, TemplateHolder>("AssetsScript6");
    types.add<AssetsScript7, TemplateHolder>("AssetsScript7");
    types.add<AssetPack, AssetBase>("AssetPack");
    types.add<IPlatform>("IPlatform");
    types.add<GUIConsole>("GUIConsole");
    types.add<MoxLocalize>("MoxLocalize");
    types.add<LocHlp>("LocHlp");
    types.add<CachedObjectBehaviour>("CachedObjectBehaviour");
    types.add<CachedMasterBehaviour>("CachedMasterBehaviour");
    types.add<MusicManagerScript>("MusicManagerScript");
    types.add<DontDestroy>("DontDestroy");
    types.add<TestDontDestroyOnLoad>("TestDontDestroyOnLoad");
    types.add<DontDestroyScript>("DontDestroyScript");
    types.add<QuitOnEscapeOrBack>("QuitOnEscapeOrBack");
    types.add<EmptyScript>("EmptyScript");
    types.add<NewBehaviourScript>("NewBehaviourScript");
}

}  // namespace vexa
