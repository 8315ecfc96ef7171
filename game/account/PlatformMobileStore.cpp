// The phone platform's in-app store: products for the bank rows, packs and VIP tariffs, their
// price texts, purchases for the screens, and the receipts that the game server turns into goods.

#include <cmath>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/device/DeviceServices.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "game/account/Catalogues.h"
#include "game/account/GameParamsScript.h"
#include "game/account/Inventar.h"
#include "game/account/InventoryScript.h"
#include "game/account/PlatformMobile.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"

namespace vexa {

namespace {

constexpr int kReceipt = 903;

// Registration in InitPayments, price lookups and purchases share these ids, so a change of format
// here reaches them together.
std::string packProduct(std::int32_t id) { return std::to_string(id) + ".pack"; }
std::string vipProduct(int index) { return std::to_string(index) + ".vip"; }

}  // namespace

std::string PlatformMobile::exchangeProduct(int k) {
    // Without Vexa::GPS the table is empty and at() throws for whatever k is given; MoneyValueStr
    // checks the range before it calls here.
    const auto& rows = Vexa::GPS ? Vexa::GPS->exchangeSpec : decltype(Vexa::GPS->exchangeSpec){};
    // Column 1 holds the coins; column 0 is the price that InitPayments lists.
    const float coins = rows.at(static_cast<std::size_t>(k))[1];
    const bool offer = OfferBox::bank.count(k) > 0;
    // A whole number of coins is written without a fractional part: 500 gives "500.gold.coins".
    const std::string number =
        coins == std::floor(coins) ? fmt::format("{:.0f}", coins) : fmt::format("{}", coins);
    // A row on offer is a product of its own: 500 coins become "500.gold.coins.offer".
    // InitPayments registers the id that holds at that moment.
    return number + std::string(COINSNAME) + (offer ? ".offer" : "");
}

const StoreProduct* PlatformMobile::product(const std::string& id) const {
    // Until OnInitialized sets storeReady_, lookups find nothing and the price texts below fall
    // back to their placeholders.
    const Store* store = storeReady_ ? runtime().service<Store>() : nullptr;
    return store ? store->find(id) : nullptr;
}

std::string PlatformMobile::MoneyValueStr(int index) {
    if (!Vexa::GPS || index < 0 || static_cast<std::size_t>(index) >= Vexa::GPS->exchangeSpec.size())
        return "?";
    const StoreProduct* p = product(exchangeProduct(index));
    return p ? p->priceText : "?";
}

std::string PlatformMobile::MoneyNameItem(const FastInventar& value) {
    const auto pack = PackBox::FindPackOfItem(value);
    // An item without a pack asks for "0.pack", which ends in "?" unless the store knows such a
    // product.
    const StoreProduct* p = product(packProduct(pack ? pack->id : 0));
    return p ? p->priceText : "?";
}

std::string PlatformMobile::MoneyNameFor(const std::string& v, int i) {
    const StoreProduct* p = v == "vip" ? product(vipProduct(i)) : nullptr;
    return p ? p->priceText : "0 USD";
}

// Unlike the other price texts, a missing product gives no value here, so the caller chooses what
// to show.
std::optional<std::string> PlatformMobile::MoneyNameForPack(const PackInfo& info) {
    const StoreProduct* p = product(packProduct(info.id));
    if (!p) return std::nullopt;
    return p->priceText;
}

// A store that is not ready makes this a silent no-op: no failure is reported to the screen.
void PlatformMobile::startPurchase(const std::string& productId) {
    Store* store = storeReady_ ? runtime().service<Store>() : nullptr;
    if (store) store->purchase(productId);
}

// The id is a position in the store's own product list, not a bank row. The receiver is stored
// before the checks, so it replaces the previous one even when no purchase starts.
void PlatformMobile::ShowPayment(int id, Ref<Object> go, std::string func) {
    _pgo = std::move(go);
    _onPaymentDone = std::move(func);
    Store* store = storeReady_ ? runtime().service<Store>() : nullptr;
    if (!store) return;
    const auto products = store->products();
    if (id < 0 || static_cast<std::size_t>(id) >= products.size()) return;
    store->purchase(products[static_cast<std::size_t>(id)].id);
}

void PlatformMobile::BuyPack(const PackInfo& info) {
    // The answer goes to the inventory script's own object, so no receiver has to be passed in.
    _pgo = Vexa::IS ? Ref<Object>(&Vexa::IS->object()) : Ref<Object>();
    _onPaymentDone = "PackAnswer";
    startPurchase(packProduct(info.id));
}

void PlatformMobile::BuyVIP(int index, Ref<Object> go, std::string v) {
    _pgo = std::move(go);
    _onPaymentDone = std::move(v);
    startPurchase(vipProduct(index));
}

// A single receiver and message name are kept for packs, VIP and ShowPayment alike, so the answer
// goes to whichever was set last. An empty receiver gets nothing.
void PlatformMobile::OnOrderSuccess() {
    if (_pgo) _pgo->sendMessage(_onPaymentDone);
}

void PlatformMobile::InitPayments() {
    Store* store = runtime().service<Store>();
    if (!store) {
        OnInitializeFailed(StoreFailure::PurchasingUnavailable);
        return;
    }
    std::vector<std::string> ids;
    // The bank rows carry their price in the platform's currency; the store is told of it, as a
    // publisher lists it, so that a store without a console of its own sells at it.
    std::map<std::string, double> listed;
    if (Vexa::GPS)
        for (std::size_t k = 0; k < Vexa::GPS->exchangeSpec.size(); ++k) {
            ids.push_back(exchangeProduct(static_cast<int>(k)));
            // The key is the full product id, offer suffix included, so it matches the id
            // registered just above.
            listed[ids.back()] = Vexa::GPS->exchangeSpec[k][0];
        }
    for (const auto& pack : PackBox::list(false))
        if (pack) ids.push_back(packProduct(pack->id));
    if (Vexa::GPS)
        for (std::size_t i = 0; i < Vexa::GPS->vipPrice.size(); ++i)
            ids.push_back(vipProduct(static_cast<int>(i)));
    // The store keeps these callbacks beyond this call. Ref does not own the platform, so they
    // test it before use and do nothing once it is gone.
    Ref<PlatformMobile> self(this);
    StoreListener listener;
    listener.ready = [self] {
        if (self) self->OnInitialized();
    };
    listener.failed = [self](StoreFailure f) {
        if (self) self->OnInitializeFailed(f);
    };
    // With the platform gone the purchase is answered as pending, which leaves it unfinished in
    // the store.
    listener.delivered = [self](const Purchase& p) {
        return self ? self->ProcessPurchase(p) : PurchaseAnswer::Pending;
    };
    listener.purchaseFailed = [self](const std::string& item, PurchaseFailure r) {
        if (self) self->OnPurchaseFailed(item, r);
    };
    // Prices go in before initialise, since the ready callback that follows from it already reads
    // the products and their price texts.
    store->setListedPrices(std::move(listed));
    store->initialise(std::move(ids), std::move(listener));
}

void PlatformMobile::OnInitialized() {
    // Opens product() and startPurchase, which treat the store as absent until now.
    storeReady_ = true;
    Store* store = runtime().service<Store>();
    // A purchase waiting for approval is only told here; once approved it arrives as any other.
    if (store)
        store->setDeferredListener([self = Ref<PlatformMobile>(this)](const std::string& item) {
            if (self) self->OnDeferred(item);
        });
    log::info("Available items:");
    if (store)
        for (const StoreProduct& p : store->products())
            if (p.available)
                log::info("{} - {} - {} - {} - {}", p.title, p.description, p.currency, p.price, p.priceText);
    // Set on failure too, so it tells that the wait for prices has ended, not that there are any;
    // storeReady_ tells the two apart.
    _isPriceReady = true;
}

void PlatformMobile::OnInitializeFailed(StoreFailure error) {
    log::info("Billing failed to initialize!");
    _isPriceReady = true;
    // The reasons differ in the log alone. Whatever the reason, storeReady_ is not set here, so
    // lookups keep giving placeholders.
    switch (error) {
        case StoreFailure::PurchasingUnavailable:
            log::info("Billing disabled!");
            break;
        case StoreFailure::NoProductsAvailable:
            log::info("No products available for purchase!");
            break;
        case StoreFailure::AppNotKnown:
            log::error("Is your App correctly uploaded on the relevant publisher console?");
            break;
    }
}

PurchaseAnswer PlatformMobile::ProcessPurchase(const Purchase& e) {
    log::info("Purchase OK: {}", e.productId);
    if (Vexa::GPS) Vexa::GPS->playerVoices += 1;
    // Without a server nobody can take the receipt, so the purchase is left pending and no goods
    // are announced.
    if (!Vexa::SS) return PurchaseAnswer::Pending;
    // The purchase stays pending until the game server has the receipt: a lost request leaves it
    // with the store, which delivers it again at its next start, and the server grants each
    // receipt once.
    Vexa::SS->Request(
        kReceipt,
        {{"object", e.receipt}, {"rp", ServerScript::runtimePlatformName(runtime())}, {"item", e.productId}},
        [self = Ref<PlatformMobile>(this), transaction = e.transactionId](const std::string& answer) {
            log::info("{}", answer);
            // Leaving here skips the confirmation as well, so the purchase stays with the store.
            if (!self) return;
            // The transaction id was copied into the callback because the purchase itself is just
            // a reference for the length of the call. Confirming comes before the screen is told
            // of the success.
            if (Store* store = self->runtime().service<Store>()) store->confirm(transaction);
            self->OnOrderSuccess();
        },
        true);
    // Returned at once, before the server has answered; the confirm call in the callback is what
    // finishes the purchase.
    return PurchaseAnswer::Pending;
}

void PlatformMobile::OnPurchaseFailed(const std::string& item, PurchaseFailure r) {
    // Names are picked by the enum's number, so their order must follow PurchaseFailure. The % 4
    // keeps a larger value inside the table: 5 would print entry 1.
    const char* reasons[] = {"Unavailable", "Cancelled", "PaymentDeclined", "Unknown"};
    log::info("Purchase failed: {} {}", item, reasons[static_cast<int>(r) % 4]);
}

void PlatformMobile::OnDeferred(const std::string& item) { log::info("Purchase deferred: {}", item); }

}  // namespace vexa
