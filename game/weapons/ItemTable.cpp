/*
 * Turns content records into item descriptors and hands them to the inventory on the same object.
 * The codec makes each record a plain item or a case, and writes a case so that the next read
 * makes one again. On creation the component names the unnamed records and fills the inventory's
 * two tables with references, while the records themselves stay owned here.
 */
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
        .field("itemType", &ItemDescObj::itemType)
        .field("damn", &ItemDescObj::damn)
        .field("availInDM", &ItemDescObj::availInDM)
        .field("Hidden", &ItemDescObj::Hidden)
        .field("maxUseCnt", &ItemDescObj::maxUseCnt)
        .field("price", &ItemDescObj::price)
        .field("rentprice", &ItemDescObj::rentprice)
        .field("caseType", &ItemDescObj::caseType);
}

void FieldCodec<std::unique_ptr<ItemDescObj>>::read(const Json& j, std::unique_ptr<ItemDescObj>& v,
                                                    FieldContext& ctx) {
    v.reset();
    if (j.isNull()) return;
    const Json* needKey = j.isObject() ? j.find("needKey") : nullptr;
    // The presence of the key decides, not its value: a record with `needKey` false is still a
    // case.
    if (!needKey) {
        v = std::make_unique<ItemDescObj>();
        FieldCodec<ItemDescObj>::read(j, *v, ctx);
        return;
    }
    auto box = std::make_unique<CaseDescObj>(std::string());
    box->needKey = needKey->asBool();
    Json rest = Json::object();
    // `needKey` is not among the fields described for an item, so it is read by hand above and
    // kept out of what the item codec gets.
    for (const auto& [key, value] : j.members())
        if (key != "needKey") rest[key] = value;
    FieldCodec<ItemDescObj>::read(rest, *box, ctx);
    v = std::move(box);
}

Json FieldCodec<std::unique_ptr<ItemDescObj>>::write(const std::unique_ptr<ItemDescObj>& v) {
    if (!v) return Json();
    Json out = FieldCodec<ItemDescObj>::write(*v);
    if (const auto* box = dynamic_cast<const CaseDescObj*>(v.get())) out["needKey"] = box->needKey;
    return out;
}

void ItemTable::describe(Type<ItemTable>& type) {
    type.field("items", &ItemTable::items).field("specItems", &ItemTable::specItems);
}

namespace {

void fill(std::vector<Ref<ItemDescObj>>& table, std::vector<std::unique_ptr<ItemDescObj>>& records,
          const char* prefix) {
    table.clear();
    for (std::size_t i = 0; i < records.size(); ++i) {
        // A null record still takes its slot, so an index in the table stays the item number. An
        // unnamed record at index 3 of `items` becomes "Item3".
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
