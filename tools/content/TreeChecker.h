#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/Package.h"
#include "engine/base/Json.h"
#include "engine/scene/Type.h"

namespace vexa {

/// Collects problems with their file and place.
struct Problems {
    std::vector<std::string>& out;
    void add(const std::string& file, const std::string& place, const std::string& what);
};

/// Every asset name of every package by kind, for reference checks across packages.
using AssetNames = std::map<AssetKind, std::set<std::string>>;

/// Checks the fields of one tree against the registry, without making anything: classes, fields,
/// styles, and the objects and assets that references name.
class TreeChecker : public FieldContext {
public:
    TreeChecker(const TypeRegistry& types, const AssetLoaders& loaders, const AssetNames& assets,
                const Json& styles, Problems& problems, std::string file);

    Object* findObject(std::string_view) override { return nullptr; }
    Ref<Entity> findAsset(std::type_index, std::string_view) override { return {}; }
    void checkReference(std::string_view name, std::type_index kind, bool isObjectPath) override;

    /// Learns the paths of a tree, so that references into it can be checked.
    void collectPaths(const Json& o, const std::string& key);
    /// Checks an object and its children; styles are applied to its components in place. `path`
    /// is the object's own path, as references in this tree name it.
    void checkObject(Json& o, const std::string& place, const std::string& path = "");

private:
    Json applyStyle(const Json& component, const std::string& place, int depth = 0);
    void checkComponent(const Json& c, const std::string& place);
    void checkClickHandlers(const Json& c, const TypeInfo& type, const std::string& place,
                            const std::string& path);

    const TypeRegistry& types_;
    const AssetLoaders& loaders_;
    const AssetNames& assets_;
    const Json& styles_;
    Problems& problems_;
    std::string file_;
    std::string place_;
    std::set<std::string> paths_;
};

}  // namespace vexa
