// Arbitrary bytes as a content package. The checksum is made right first, so that the bytes get
// past it to the entry table, the scenes and every kind's loader, as a package from a damaged or
// hostile content server would.

#include <zlib.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/animation/AnimationComponents.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Package.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/navigation/NavComponents.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Ui.h"
#include "tests/fuzz/HarnessKit.h"
#include "tests/fuzz/Harnesses.h"

namespace vexa::fuzz {
int package(const std::uint8_t* data, std::size_t size) {
    quietLog();
    std::vector<std::uint8_t> bytes(data, data + size);
    // The footer: crc32 of everything before it, then the magic.
    if (bytes.size() >= 8) {
        std::size_t body = bytes.size() - 8;
        auto crc =
            static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(body)));
        for (int i = 0; i < 4; ++i)
            bytes[body + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
    Runtime runtime(registeredTypes<registerRenderTypes, registerPhysicsTypes, registerAudioTypes,
                                    registerAnimationTypes, registerNavigationTypes, registerUiTypes>());
    AssetLoaders loaders;
    addSceneLoaders(loaders, runtime);
    addRenderLoaders(loaders);
    addModelLoaders(loaders, runtime);
    addAudioLoaders(loaders);
    addAnimationLoaders(loaders);
    addNavigationLoaders(loaders);
    addUiLoaders(loaders, runtime);
    std::unique_ptr<Package> package;
    try {
        package = Package::fromBytes("fuzz", std::move(bytes));
    } catch (const PackageError&) {
        return 0;
    }
    for (const auto& name : package->sceneNames()) {
        try {
            (void)package->scene(name);
        } catch (const std::exception&) {
        }
    }
    for (const auto& entry : package->entries()) {
        try {
            (void)package->loadPath(entry.path, loaders);
        } catch (const std::exception&) {
        }
    }
    package->unloadAssets();
    return 0;
}

}  // namespace vexa::fuzz
