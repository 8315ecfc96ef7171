#pragma once

namespace vexa {

class TypeRegistry;

/// Adds the clan menus and the social dialogs.
void registerSocialTypes(TypeRegistry& types);

}  // namespace vexa
