#include "game/weapons/ItemTable.h"

#include <fmt/core.h>

#include "engine/scene/Object.h"
#include "engine/scene/Type.h"
#include "game/account/InventoryScript.h"

namespace vexa {

void ItemDescObj::describe(Type<ItemDescObj>& type) {
    type.field("desc", &ItemDescObj::desc)
        .field("page", &ItemDescObj::page)
        .field("r", &ItemDescObj::r)
        .field("go", &ItemDescObj::go)
        .field("order", &ItemDescObj::order)
        .field("needLevel", &ItemDescObj::needLevel)
        .field("values", &ItemDescObj::values)
        .field("availInDM", &ItemDescObj::availInDM)
        .field("Hidden", &ItemDescObj::Hidden)
        .field("maxUseCnt", &ItemDescObj::maxUseCnt)
        .field("price", &ItemDescObj::price);
}

void ItemTable::describe(Type<ItemTable>& type) {
    type.field("items", &ItemTable::items).field("specItems", &ItemTable::specItems);
}

namespace {

void fill(std::vector<Ref<ItemDescObj>>& table, std::vector<std::unique_ptr<ItemDescObj>>& records,
          const char* prefix) {
    table.clear();
    for (std::size_t i = 0; i < records.size(); ++i) {
        ItemDescObj* d = records[i].get();
        if (d && d->name().empty()) d->setName(fmt::format("{}{}", prefix, i));
        table.emplace_back(d);
    }
}

}  // namespace

void ItemTable::onCreate() {
    Ref<InventoryScript> inventory = object().getComponent<InventoryScript>();
    if (!inventory) return;
    fill(inventory->itemDesc, items, "Item");
    fill(inventory->specItemDesc, specItems, "SpecItem");
}

}  // namespace vexa
