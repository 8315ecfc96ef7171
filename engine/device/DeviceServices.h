#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/Json.h"

namespace vexa {

/// Answers of outside services, kept until the frame's outside-events step delivers them, so
/// that no answer ever runs inside the call that asked for it.
class ServiceQueue {
public:
    void post(std::function<void()> answer) { pending_.push_back(std::move(answer)); }
    /// Runs what was posted before this call; answers posted meanwhile wait for the next one.
    void deliver();
    bool empty() const { return pending_.empty(); }

private:
    std::vector<std::function<void()>> pending_;
};

/// What the program runs on.
class Device {
public:
    virtual ~Device() = default;
    /// The system's language as a lower-case two-letter code ("ru", "en"); "en" when unknown.
    virtual std::string systemLanguage() const = 0;
    virtual std::string model() const = 0;
    /// "PC" on the desktop; the game hides its quit button elsewhere.
    virtual std::string platformName() const = 0;
    virtual bool hasTouchScreen() const = 0;
    /// Asks the program to end after this frame.
    virtual void quit() = 0;
    /// Opens a web address in the system's browser; false when it cannot.
    virtual bool openAddress(std::string_view address) = 0;
};

/// The outside sign-in services a player may use instead of being a guest.
enum class SignInService : std::uint8_t { PlayGames, VkApp };

struct SignInIdentity {
    std::string userId;
    std::string token;     ///< a credential: never logged
    double expiresIn = 0;  ///< seconds the token stays valid
    std::string displayName;
};

struct SignInResult {
    bool ok = false;
    SignInIdentity identity;
    std::string error;
};

struct ShareRequest {
    std::string text;
    std::vector<std::string> attachments;  ///< picture ids of the service
    std::string link;
};

/// An answer of the social service's web interface: text that holds JSON with "response", or
/// an error.
struct ServiceAnswer {
    bool ok = false;
    std::string text;
    std::string error;
};

/// Sign-in through outside services, their share dialog and their web interface.
class SignIn {
public:
    virtual ~SignIn() = default;
    /// The identity of a service that is already signed in, without asking the player.
    virtual std::optional<SignInIdentity> current(SignInService service) const = 0;
    virtual void signIn(SignInService service, std::function<void(const SignInResult&)> done) = 0;
    virtual void signOut(SignInService service) = 0;
    /// Opens the share dialog; done tells whether something was shared once it closes.
    virtual void share(const ShareRequest& request, std::function<void(bool shared)> done) = 0;
    /// Calls a method of the service's web interface for the signed-in player ("friends.get?...").
    virtual void call(std::string_view method, std::function<void(const ServiceAnswer&)> done) = 0;
};

struct StoreProduct {
    std::string id;
    bool available = true;
    std::string title;
    std::string description;
    std::string currency;  ///< ISO code
    double price = 0;
    std::string priceText;  ///< localised, with its currency
};

struct Purchase {
    std::string productId;
    std::string transactionId;
    std::string receipt;  ///< handed to the game server unchanged
};

enum class PurchaseAnswer : std::uint8_t { Pending, Complete };
enum class StoreFailure : std::uint8_t { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailure : std::uint8_t { Unavailable, Cancelled, PaymentDeclined, Unknown };

struct StoreListener {
    std::function<void()> ready;
    std::function<void(StoreFailure)> failed;
    /// A bought product arrives. Complete consumes it; pending keeps it until confirm, and a
    /// purchase never confirmed arrives again after the next initialisation.
    std::function<PurchaseAnswer(const Purchase&)> delivered;
    std::function<void(const std::string& productId, PurchaseFailure)> purchaseFailed;
};

/// Real-money goods, all consumable.
class Store {
public:
    virtual ~Store() = default;
    virtual void initialise(std::vector<std::string> productIds, StoreListener listener) = 0;
    /// The prices in US dollars that the publisher lists products at, told before initialise. A
    /// real store knows its prices from its own console and ignores this.
    virtual void setListedPrices(std::map<std::string, double> /*usdByProduct*/) {}
    /// In the order given to initialise; empty until the store is ready.
    virtual std::span<const StoreProduct> products() const = 0;
    virtual const StoreProduct* find(std::string_view id) const = 0;
    virtual void purchase(std::string_view productId) = 0;
    /// Completes a purchase that was answered pending.
    virtual void confirm(std::string_view transactionId) = 0;
    /// Hears of purchases that wait for someone's approval (a parent's, say) before they are
    /// paid; an approved one arrives later through the listener's delivered. A store without
    /// such purchases never calls it.
    virtual void setDeferredListener(std::function<void(const std::string& productId)> /*listener*/) {}
};

enum class AdvertResult : std::uint8_t { Finished, Skipped, Failed };

/// Video adverts in the placements "video" and "rewardedVideo". The answer may come after the
/// dialog that asked has closed.
class Adverts {
public:
    virtual ~Adverts() = default;
    virtual bool ready(std::string_view placement) const = 0;
    virtual void show(std::string_view placement, std::function<void(AdvertResult)> done) = 0;
};

/// Named events with parameters, for the game's own statistics.
class Analytics {
public:
    virtual ~Analytics() = default;
    /// parameters is a JSON object; its members keep their order.
    virtual void event(std::string_view name, const Json& parameters) = 0;
};

/// The web page that hosts the browser edition. The game calls the page's functions and runs
/// snippets in it; the page calls a method of a named object with one text argument or none.
class HostPage {
public:
    using Argument = std::variant<std::string, double>;
    using Receiver = std::function<void(std::string_view object, std::string_view method,
                                        std::optional<std::string> argument)>;

    virtual ~HostPage() = default;
    /// Calls the page's function of that name; there is no result. A name that is not a plain
    /// identifier path ("a.b_c") is refused and logged.
    virtual void call(std::string_view function, std::span<const Argument> arguments) = 0;
    virtual void evaluate(std::string_view snippet) = 0;
    void setReceiver(Receiver receiver) { receiver_ = std::move(receiver); }

protected:
    void receive(std::string_view object, std::string_view method, std::optional<std::string> argument) const;

private:
    Receiver receiver_;
};

/// Whether a function name is safe to call on the page: identifiers joined by dots.
bool isPageFunctionName(std::string_view name);
/// The script that calls a page function with these arguments; texts are quoted as JSON
/// strings and numbers that are not finite become null.
std::string pageCallScript(std::string_view function, std::span<const HostPage::Argument> arguments);

/// Every device service the game is given.
struct DeviceServices {
    std::unique_ptr<Device> device;
    std::unique_ptr<SignIn> signIn;
    std::unique_ptr<Store> store;
    std::unique_ptr<Adverts> adverts;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<HostPage> hostPage;
};

}  // namespace vexa
