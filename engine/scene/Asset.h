#pragma once

#include <string>

#include "engine/scene/Ref.h"

namespace vexa {

/// Base of every asset a package or the built-in resources supply: meshes, textures, materials,
/// clips, templates. Content names it; `Ref<T>` fields find it by that name.
class Asset : public Entity {
public:
    explicit Asset(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

}  // namespace vexa
