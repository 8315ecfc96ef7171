#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "game/account/Descriptors.h"
#include "game/weapons/WeaponTable.h"

namespace vexa {

/// An item record that names `needKey` is a case, read as a case record.
template <>
struct FieldCodec<std::unique_ptr<ItemDescObj>> {
    static void read(const Json& j, std::unique_ptr<ItemDescObj>& v, FieldContext& ctx);
    static Json write(const std::unique_ptr<ItemDescObj>& v);
};

/// The game's usable and special items as content lists them, by item number. It sits beside the
/// inventory on the session's long-lived object, owns the records and fills the inventory's item
/// tables with them.
class ItemTable : public Component {
public:
    static void describe(Type<ItemTable>& type);

    std::vector<std::unique_ptr<ItemDescObj>> items;
    std::vector<std::unique_ptr<ItemDescObj>> specItems;

protected:
    void onCreate() override;
};

}  // namespace vexa
