/*
 * Builds a template's object tree from its stored JSON on the first root() call, names it after
 * the asset and reuses it.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Runtime.h"

namespace vexa {

Template::Template(Runtime& runtime, std::string name, Json data)
    : Asset(std::move(name)), runtime_(runtime), data_(std::make_unique<Json>(std::move(data))) {}

Template::~Template() = default;

Object& Template::root() {
    if (!root_) {
        root_ = runtime_.buildTemplate(*data_);
        root_->setName(name());
    }
    return *root_;
}

}  // namespace vexa
