#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Type.h"
#include "game/weapons/WeaponParamsObj.h"

namespace vexa {

/// Content writes a weapon table as a list of records; each becomes a record asset of its own.
template <class R>
requires std::is_base_of_v<Asset, R> && requires(Type<R>& t) { R::describe(t); }
struct FieldCodec<std::unique_ptr<R>> {
    static void read(const Json& j, std::unique_ptr<R>& v, FieldContext& ctx) {
        v.reset();
        if (j.isNull()) return;  // an id that no weapon of this game uses
        v = std::make_unique<R>();
        FieldCodec<R>::read(j, *v, ctx);
    }
    static Json write(const std::unique_ptr<R>& v) { return v ? FieldCodec<R>::write(*v) : Json(); }
};

/// The game's weapons as content lists them, in weapon-id order (null for an unused id). It sits beside the
/// inventory on the session's long-lived object, owns the records and fills the inventory's weapon table with
/// them before the inventory numbers its entries.
class WeaponTable : public Component {
public:
    static void describe(Type<WeaponTable>& type);

    std::vector<std::unique_ptr<WeaponParamsObj>> weapons;

protected:
    void onCreate() override;
};

}  // namespace vexa
