#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/account/Descriptors.h"
#include "game/account/Inventar.h"
#include "game/weapons/WeaponEnums.h"

namespace vexa {

class Object;
class Template;
class WeaponParamsObj;
enum class BonusVariableType : std::int32_t;

/// What can be owned and the player's quick slots: the descriptor tables, the rules for buying
/// before a level, the local grant of an entry, the use of an item and the handlers of purchase
/// answers. It must sit on an object that survives scene changes.
class InventoryScript : public Component {
public:
    static void describe(Type<InventoryScript>& type);
    InventoryScript();

    /// One match bonus, read by the match controller.
    struct BonusParams {
        static void describe(Type<BonusParams>& type);
        std::string name;
        std::int32_t experience = 0;
        std::int32_t bonusesCount = 0;
        BonusVariableType bonusVariable{};
        std::int32_t needForGetBonus = 0;
    };

    static constexpr int kFastSlots = 11;

    // The kinds that type a weapon's data.
    using BulletGroup = vexa::BulletGroup;
    using Zoom = vexa::Zoom;
    using WeaponGroup = vexa::WeaponGroup;

    // Descriptor tables; an entry's number is its index.
    std::vector<Ref<ItemDescObj>> itemDesc;
    std::vector<Ref<ItemDescObj>> specItemDesc;
    std::vector<Ref<SkinDescObj>> skins;
    std::vector<Ref<DressDescObj>> dressItems;
    std::vector<Ref<WSkinDescObj>> weaponSkins;
    std::vector<Ref<WeaponParamsObj>> weaponParams;  ///< by weapon id
    std::vector<BonusParams> bonusParams;

    /// The quick slots; 5 and 7 are for VIP players only.
    std::array<FastInventar, kFastSlots> fastInventar{};
    std::array<std::string, 10> clothesTransforms{
        "Bip001 Head",   "Bip001 R Hand", "Bip001 L Hand", "Bip001 R UpperArm", "Bip001 L UpperArm",
        "Bip001 R Foot", "Bip001 L Foot", "Bip001 Spine3", "Bip001 Spine3",     "Bip001 Head"};
    std::int32_t _needLevelPrice = 1000;

    /// A cache of object templates by number: the content holder's own entry while its package
    /// is in, else the one found before, else the one the loose packages give (then kept).
    class ObjectLoader {
    public:
        using Lookup = Ref<Template> (*)(int number);
        ObjectLoader(Lookup fromHolder, Lookup fromPackages)
            : fromHolder_(fromHolder), fromPackages_(fromPackages) {}
        static constexpr int Length = 200;
        Ref<Template> operator[](int number);

    private:
        Lookup fromHolder_;
        Lookup fromPackages_;
        std::map<int, Ref<Template>> hash_;
    };
    /// Usable items' objects (AssetsScript3 first) and the characters' weapon models (the
    /// resource manager's table while AssetsScript6 is in).
    ObjectLoader gameItemsGO;
    ObjectLoader charWeaponsGO;

    // Selection state of the inventory screens.
    std::int32_t inventoryPageType() const { return inventoryPageType_; }
    void setInventoryPageType(std::int32_t value);
    FastInventar selectedInventarItem{0, 0};
    FastInventar chosenInventarItem{0, 0};
    std::int32_t chosenSkin = 0;
    std::int32_t chosenClothesIndex = -1;
    std::int32_t clothesTypeNum = 0;
    bool showInventar = false;
    void ShowInventar(bool isShow) { showInventar = isShow; }
    bool isReady = false;
    std::vector<std::int32_t> tempClothes;
    std::string tempClothesStr() const;

    /// Empties every quick slot whose weapon is not owned or whose item count is below 1.
    void resetInventory();
    std::int32_t UseItem(std::int32_t itemNum);
    bool canBuy(FastInventar fi) const;
    std::int32_t needLevel(FastInventar fi) const;
    bool needUnlock(FastInventar fi) const;
    std::int32_t needLevelPrice(std::int32_t level) const { return level * _needLevelPrice; }
    /// The local grant after the server confirmed a gift.
    void GiveItem(FastInventar fi, std::int32_t cnt);
    /// Asks the server to grant an item (request 1002); its answer goes to BuyPackDone.
    void giveItem(std::int32_t i, std::int32_t cnt);
    std::int32_t putToFastInvetar(FastInventar item);
    bool checkDublicate(std::array<FastInventar, kFastSlots>& slots) const;
    /// The character model for the menus.
    Ref<Object> GetPlayerModel();
    void onAssetsLoaded(std::int32_t id);

    // Purchase answers; each is a named message with the answer text.
    void UpgradeParamDone(const std::string& answer);
    void BuySkinDone(const std::string& answer);
    void BuyVIPDone();
    void onBuyVIP(const std::string& answer);
    void BuyItemDone(const std::string& answer);
    void BuyClothesDone(const std::string& answer);
    void BuyWeaponDone(const std::string& answer);
    void BuySpecItemDone(const std::string& answer);
    void GoldToMoneyDone(const std::string& answer);
    void AddItemDone(const std::string& answer);
    void PaymentAnswer();
    void PackAnswer();
    void BuyPackDone(const std::string& response);
    void BuyWeaponSkinDone();
    void UseWeaponSkinDone();

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    std::int32_t inventoryPageType_ = 0;
    static bool initialized_;
};

}  // namespace vexa
