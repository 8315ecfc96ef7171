/*
 * Shows the passing notices of a match and takes each down when its time is over. Kill rows come
 * from a fixed pool and return to it, while bonus pop-ups are instantiated and destroyed. System
 * messages appear one at a time from a list of waiting entries. HUDMessages holds no entries of
 * its own: it composes its text afresh from Vexa::GPS at each update and touches the label only
 * when the text differs.
 */
#include "game/hud/HUDNotices.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/Localize.h"
#include "game/core/ResourceManager.h"
#include "game/core/Vexa.h"
#include "game/shop/PriceButtons.h"
#include "game/weapons/WeaponParamsObj.h"

namespace vexa {

namespace {

// A grid takes precedence over a table; with neither, the children stay where they are.
void relayGrid(Object& object) {
    if (Ref<UIGrid> grid = object.getComponent<UIGrid>())
        grid->reposition();
    else if (Ref<UITable> table = object.getComponent<UITable>())
        table->reposition();
}

}  // namespace

// ---- Kill feed ------------------------------------------------------------------------------

void KilledItem::describe(Type<KilledItem>& type) {
    type.field("label", &KilledItem::label, true)
        .field("label1", &KilledItem::label1, true)
        .field("icon", &KilledItem::icon, true);
}

void HUDKills::describe(Type<HUDKills>& type) {
    type.field("item", &HUDKills::item, true)
        .field("panel", &HUDKills::panel, true)
        .field("bonusShowTime", &HUDKills::bonusShowTime)
        .field("grenade_sprite", &HUDKills::grenade_sprite)
        .field("landmine_sprite", &HUDKills::landmine_sprite)
        .field("turel_sprite", &HUDKills::turel_sprite)
        .field("default_sprite", &HUDKills::default_sprite);
}

void HUDKills::onStart() {
    if (item) {
        // All rows are made here, inactive, and Add only takes from this pool. Without an item the
        // pool stays empty and Add shows nothing.
        for (int i = 0; i < kRows; ++i) {
            Object& row = runtime().instantiate(*item, glm::vec3(0), glm::quat(1, 0, 0, 0), &object());
            row.transform().setLocalPosition(glm::vec3(0));
            row.setActive(false);
            _itemPool.emplace_back(&row);
        }
    }
    if (!panel) panel = object().getComponent<UIPanel>();
}

// Negative ids select fixed sprites, and the rest index the weapon table. With 40 records, 39 is
// looked up, while 40 and an unlisted negative such as -4 both give default_sprite.
std::string HUDKills::iconName(int weaponId) const {
    switch (weaponId) {
        case -6:
            return turel_sprite;
        case -5:
            return landmine_sprite;
        case -3:
            return grenade_sprite;
        default:
            break;
    }
    // Must come before the cast to size_t below, which would turn a negative id into a huge index.
    if (weaponId < 0) return default_sprite;
    // An id from the network may lie beyond the weapon table.
    if (!Vexa::IS || weaponId >= static_cast<int>(Vexa::IS->weaponParams.size())) return default_sprite;
    const Ref<WeaponParamsObj>& record = Vexa::IS->weaponParams[static_cast<std::size_t>(weaponId)];
    if (!record) return default_sprite;
    return record->hudicon.name();
}

void HUDKills::Add(const std::string& killer, const std::string& victim, int weaponId, glm::vec4 c1,
                   glm::vec4 c2) {
    // With every row on screen the new kill is dropped; no older row is pushed out for it. Rows
    // come back to the pool through onUpdate.
    if (_itemPool.empty()) return;
    Ref<Object> rowObject = _itemPool.front();
    _itemPool.erase(_itemPool.begin());
    if (!rowObject) return;
    rowObject->setActive(true);
    Ref<KilledItem> row = rowObject->getComponent<KilledItem>();
    if (!row) return;
    if (row->label) {
        row->label->setText(killer);
        row->label->setColor(c1);
    }
    if (row->label1) {
        row->label1->setText(victim);
        row->label1->setColor(c2);
    }
    if (row->icon) {
        std::string name = iconName(weaponId);
        SpriteAtlas* atlas = row->icon->activeAtlas();
        // The name is checked against the atlas before it is used. Both outcomes set the sprite
        // name, because the row is reused and would otherwise keep the icon of an earlier kill.
        const SpriteData* sprite = name.empty() || !atlas ? nullptr : atlas->find(name);
        if (sprite) {
            row->icon->setSpriteName(name);
            // Takes the size from the sprite's own rect, so that a reused row does not stretch the
            // icon to the previous one's shape.
            row->icon->setSize({sprite->rect.z, sprite->rect.w});
        } else {
            row->icon->setSpriteName("");
        }
    }
    // Restarts the row's time on screen, which onUpdate measures from here.
    row->beginShowTime = runtime().time();
    showBonuses.push_back(row);
    relayout();
}

void HUDKills::relayout() { relayGrid(object()); }

// Retires at most one row per call, since the erase shifts the elements the loop is walking over.
// A row shown at 10 with a bonusShowTime of 5 goes at the first update after 15.
void HUDKills::onUpdate() {
    float now = runtime().time();
    for (std::size_t i = 0; i < showBonuses.size(); ++i) {
        Ref<KilledItem>& row = showBonuses[i];
        // A row whose object no longer exists is only forgotten, as there is nothing to give back
        // to the pool.
        if (!row) {
            showBonuses.erase(showBonuses.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
        if (row->beginShowTime + bonusShowTime < now) {
            row->object().setActive(false);
            // row refers into showBonuses, so its object has to be handed back before the erase
            // below.
            _itemPool.emplace_back(&row->object());
            showBonuses.erase(showBonuses.begin() + static_cast<std::ptrdiff_t>(i));
            relayout();
            return;
        }
    }
}

// ---- Bonus pop-ups --------------------------------------------------------------------------

void HUDBonus::describe(Type<HUDBonus>& type) {
    type.field("item", &HUDBonus::item, true)
        .field("panel", &HUDBonus::panel, true)
        .field("bonusShowTime", &HUDBonus::bonusShowTime)
        .message("ShowBonus", &HUDBonus::ShowBonus);
}

void HUDBonus::onStart() {
    if (!panel) panel = object().getComponent<UIPanel>();
    // ShowBonus may have run before the start, so the alpha follows the list and is not simply set
    // to 0.
    if (panel) panel->setAlpha(showBonuses.empty() ? 0.f : 1.f);
}

void HUDBonus::ShowBonus(int id) {
    if (!item) return;
    Object& o = runtime().instantiate(*item, glm::vec3(0), glm::quat(1, 0, 0, 0), &object());
    o.transform().setLocalPosition(glm::vec3(0));
    Ref<BonusItem> bi = o.getComponentInChildren<BonusItem>(true);
    // The entry needs a BonusItem even if the template has none, because onUpdate finds the pop-up
    // to destroy through it.
    if (!bi) bi = Ref<BonusItem>(&o.addComponent<BonusItem>());
    {
        const auto& tex = Vexa::RM().bonusTex;
        // An id outside the table leaves the template's own texture in place.
        if (bi->tx && id >= 0 && id < static_cast<int>(tex.size()))
            bi->tx->texture = tex[static_cast<std::size_t>(id)];
        if (bi->label) bi->label->setText(Localize::at("bonusName", id));
    }
    showBonuses.push_back({runtime().time(), id, bi});
    relayout();
    if (panel) panel->setAlpha(1);
}

void HUDBonus::relayout() { relayGrid(object()); }

void HUDBonus::onUpdate() {
    float now = runtime().time();
    for (std::size_t i = 0; i < showBonuses.size(); ++i) {
        if (showBonuses[i].beginShowTime + bonusShowTime < now) {
            if (showBonuses[i].item) {
                // The pop-up is the child of this widget that holds the item.
                Object* o = &showBonuses[i].item->object();
                while (o->parent() && o->parent() != &object()) o = o->parent();
                o->setActive(false);
                o->destroy();
            }
            // The entry goes even if its item is already gone, so the list cannot hold the panel
            // visible for good.
            showBonuses.erase(showBonuses.begin() + static_cast<std::ptrdiff_t>(i));
            relayout();
            // Leaves the loop but not the method, so the alpha below drops to 0 in the same update
            // that removes the last pop-up.
            break;
        }
    }
    if (panel) panel->setAlpha(showBonuses.empty() ? 0.f : 1.f);
}

// ---- System messages ------------------------------------------------------------------------

void SystemMessages::describe(Type<SystemMessages>& type) {
    type.field("panel", &SystemMessages::panel, true).field("label", &SystemMessages::label, true);
}

void SystemMessages::onStart() {
    if (!panel) panel = object().getComponent<UIPanel>();
    if (panel) panel->setAlpha(0);
}

// Replaces everything: waiting entries are discarded, and a _nextPop of 0 lets the next update
// take this one even while another message is showing.
void SystemMessages::ShowMessage(const std::string& text, glm::vec4 color, float time) {
    _list.clear();
    _list.push_back({time, text, color});
    _nextPop = 0;
}

// Leaves _nextPop alone, so the message on screen keeps its full time before this one can appear.
void SystemMessages::PushMessage(const std::string& text, glm::vec4 color, float time) {
    _list.push_back({time, text, color});
}

void SystemMessages::onUpdate() {
    float now = runtime().time();
    if (_nextPop > now) {
        // In the last second the alpha falls by 0.1 per update, not per unit of time, so fading
        // from 1 to 0 takes about ten updates at any frame rate.
        if (_nextPop - now < 1 && panel) panel->setAlpha(panel->alpha() - 0.1f);
        return;
    }
    if (_list.empty()) {
        if (panel) panel->setAlpha(0);
        return;
    }
    // Taken from the back, so the latest comes first: A and then B pushed together show as B, then
    // A. The copy is needed because pop_back destroys the element.
    EntryDelay entry = _list.back();
    _list.pop_back();
    if (label) {
        label->setText(entry.text);
        label->setColor(entry.color);
    }
    if (panel) panel->setAlpha(1);
    _nextPop = now + entry.time;
}

// ---- The profile's message lines ------------------------------------------------------------

void HUDMessages::describe(Type<HUDMessages>& type) {
    type.field("label", &HUDMessages::label, true)
        .field("back", &HUDMessages::back, true)
        .field("maxLines", &HUDMessages::maxLines);
}

namespace {
// Clamping keeps each channel at two digits, so six digits and the terminator fit in buf. The
// colour (0.5, 1, 0) gives "80ff00", as 127.5 rounds to 128.
std::string hexColour(const Color& c) {
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
    return buf;
}
}  // namespace

// Selects the messages younger than messageTime and wraps each in its own colour tag, so that one
// label can show lines of different colours.
std::string HUDMessages::compose(float now, int maxLines) {
    if (!Vexa::GPS) return {};
    const GameParamsScript& gps = *Vexa::GPS;
    std::vector<std::string> lines;
    for (const auto& m : gps.MessagesStrs)
        if (m.time + gps.messageTime > now)
            lines.push_back("[" + hexColour(m.color) + "]" + m.message + "[-]");
    // Drops lines from the front: 6 lines with maxLines 4 lose the first 2. A negative maxLines
    // sets no limit.
    if (maxLines >= 0 && static_cast<int>(lines.size()) > maxLines)
        lines.erase(lines.begin(), lines.end() - maxLines);
    std::string out;
    for (const std::string& l : lines) {
        if (!out.empty()) out += '\n';
        out += l;
    }
    return out;
}

void HUDMessages::onUpdate() {
    if (!label) return;
    std::string text = compose(runtime().time(), maxLines);
    // Most of the work is avoided here: the label is set and the plate measured only after a
    // change.
    if (text == label->text()) return;
    label->setText(text);
    fitBack();
}

void HUDMessages::fitBack() {
    if (!back) return;
    // The lines read over any part of the world on a plate a little larger than they are.
    constexpr int kMargin = 8;  ///< units around the text
    const bool any = !label->text().empty();
    back->object().setActive(any);
    if (!any) return;
    // Measured after onUpdate has set the new text, since the plate must fit what the label now
    // prints.
    const glm::vec2 size = label->printedSize();
    // Fractions are rounded up so the plate is never smaller than the text: 100.2 by 40 becomes
    // 117 by 48, with twice as much added across as down.
    back->setSize(
        {static_cast<int>(std::ceil(size.x)) + 2 * kMargin, static_cast<int>(std::ceil(size.y)) + kMargin});
}

}  // namespace vexa
