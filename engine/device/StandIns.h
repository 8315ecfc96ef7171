#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/device/DeviceServices.h"

namespace vexa {

/// Asks the game server whether it runs in sandbox mode (GET /sandbox) and answers true only
/// when it does. Given by whoever owns HTTP.
using SandboxCheck = std::function<void(std::function<void(bool sandbox)>)>;

/// What every stand-in needs. Stand-ins work offline and can be told to fail; those that stand
/// for money, rewards or identities first make sure the server is a sandbox.
struct StandInSettings {
    ServiceQueue* queue = nullptr;          ///< answers wait here; must outlive the stand-ins
    SandboxCheck sandbox;                   ///< none: never a sandbox, so those stand-ins fail
    std::filesystem::path profileDir;       ///< identities and unconfirmed purchases are kept here
    std::function<std::uint64_t()> random;  ///< none: seeded from the system
};

/// Base of the stand-ins that answer later: an answer still queued when its stand-in is gone
/// is dropped.
class StandInLifetime {
protected:
    template <class F>
    auto guarded(F f) const {
        return [life = std::weak_ptr<int>(life_), f](auto&&... args) {
            if (!life.expired()) f(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

/// The stand-in services of an offline profile, the host page doing nothing.
DeviceServices makeStandInServices(const StandInSettings& settings);

/// Says what the test or the command line tells it to.
class StandInDevice : public Device {
public:
    std::string language = "en";
    std::string modelName = "Stand-in";
    std::string platform = "PC";
    bool touchScreen = false;
    bool failing = false;  ///< addresses do not open
    int quits = 0;
    std::vector<std::string> opened;

    std::string systemLanguage() const override { return language; }
    std::string model() const override { return modelName; }
    std::string platformName() const override { return platform; }
    bool hasTouchScreen() const override { return touchScreen; }
    void quit() override { ++quits; }
    bool openAddress(std::string_view address) override;
};

/// Signs in at once with an identity made up for the profile, the same one every time.
class StandInSignIn : public SignIn, private StandInLifetime {
public:
    explicit StandInSignIn(StandInSettings settings);

    void setFailing(bool failing) { failing_ = failing; }
    /// The text a web-interface method answers; methods not set answer {"response":[]}, except
    /// "users.get", which describes the VK player signed in, as the network does.
    void setAnswer(std::string method, std::string text) { answers_[std::move(method)] = std::move(text); }

    std::optional<SignInIdentity> current(SignInService service) const override;
    void signIn(SignInService service, std::function<void(const SignInResult&)> done) override;
    void signOut(SignInService service) override;
    void share(const ShareRequest& request, std::function<void(bool shared)> done) override;
    void call(std::string_view method, std::function<void(const ServiceAnswer&)> done) override;

private:
    SignInIdentity identityFor(SignInService service);

    StandInSettings settings_;
    bool failing_ = false;
    std::map<SignInService, SignInIdentity> signedIn_;
    std::map<std::string, std::string, std::less<>> answers_;
};

/// Sells each product at its listed price, one it was not told of at a fixed price, and keeps
/// purchases the game has not confirmed, so that they arrive again after the next
/// initialisation, also after a restart.
class StandInStore : public Store, private StandInLifetime {
public:
    explicit StandInStore(StandInSettings settings);

    void setFailing(bool failing) { failing_ = failing; }

    void initialise(std::vector<std::string> productIds, StoreListener listener) override;
    void setListedPrices(std::map<std::string, double> usdByProduct) override {
        listed_ = std::move(usdByProduct);
    }
    std::span<const StoreProduct> products() const override { return products_; }
    const StoreProduct* find(std::string_view id) const override;
    void purchase(std::string_view productId) override;
    void confirm(std::string_view transactionId) override;
    void setDeferredListener(std::function<void(const std::string& productId)> listener) override {
        deferredListener_ = std::move(listener);
    }

    std::size_t unconfirmedCount() const { return unconfirmed_.size(); }

    /// Purchases wait for approval instead of being paid at once.
    bool askToBuy = false;
    /// Pays and delivers every purchase waiting for approval, in the order they were asked.
    void approveWaiting();
    std::size_t waitingCount() const { return waiting_.size(); }

private:
    void pay(const std::string& productId);
    void deliver(const Purchase& purchase);
    void load();
    void save() const;

    StandInSettings settings_;
    bool failing_ = false;
    bool ready_ = false;
    StoreListener listener_;
    std::vector<StoreProduct> products_;
    std::map<std::string, double> listed_;
    std::vector<Purchase> unconfirmed_;
    std::vector<std::string> waiting_;  ///< products asked for, not yet approved
    std::function<void(const std::string&)> deferredListener_;
};

/// Plays no video; answers after a few frames with the result it was told.
class StandInAdverts : public Adverts, private StandInLifetime {
public:
    explicit StandInAdverts(StandInSettings settings);

    void setFailing(bool failing) { failing_ = failing; }
    AdvertResult outcome = AdvertResult::Finished;
    int answerFrames = 1;  ///< deliveries until the answer; more than 1 lets the asker close first

    bool ready(std::string_view placement) const override;
    void show(std::string_view placement, std::function<void(AdvertResult)> done) override;

private:
    void answerAfter(int frames, std::function<void()> answer);

    StandInSettings settings_;
    bool failing_ = false;
};

/// Keeps every event it is given, in order; told to fail it drops them with a warning.
class StandInAnalytics : public Analytics {
public:
    struct Event {
        std::string name;
        Json parameters;
    };

    void setFailing(bool failing) { failing_ = failing; }
    const std::vector<Event>& events() const { return events_; }
    void event(std::string_view name, const Json& parameters) override;

private:
    bool failing_ = false;
    std::vector<Event> events_;
};

/// The desktop has no host page: calls do nothing and the page never calls.
class NoHostPage : public HostPage {
public:
    void call(std::string_view, std::span<const Argument>) override {}
    void evaluate(std::string_view) override {}
};

/// A page for tests: keeps the scripts the game would run and calls the game when told.
class FakeHostPage : public HostPage {
public:
    std::vector<std::string> scripts;  ///< each call as the script that runs it, then snippets

    void call(std::string_view function, std::span<const Argument> arguments) override;
    void evaluate(std::string_view snippet) override { scripts.emplace_back(snippet); }
    void pageCalls(std::string_view object, std::string_view method,
                   std::optional<std::string> argument) const {
        receive(object, method, std::move(argument));
    }
};

/// The desktop the program runs on.
class DesktopDevice : public Device {
public:
    struct Settings {
        std::function<void()> quit;         ///< ends the program after the frame
        std::function<bool()> touchScreen;  ///< from the input
        std::string language;               ///< a two-letter code that overrides the system's
    };
    explicit DesktopDevice(Settings settings);

    std::string systemLanguage() const override;
    std::string model() const override;
    std::string platformName() const override { return "PC"; }
    bool hasTouchScreen() const override { return settings_.touchScreen && settings_.touchScreen(); }
    void quit() override {
        if (settings_.quit) settings_.quit();
    }
    bool openAddress(std::string_view address) override;

private:
    Settings settings_;
    std::vector<int> browsers_;  ///< processes started by openAddress, not yet reaped
};

/// The language code of a locale name such as "ru_RU.UTF-8"; "en" for "C", "POSIX" or nothing.
std::string languageOfLocale(std::string_view locale);
/// Only web addresses open in a browser: http and https with a host.
bool isWebAddress(std::string_view address);

}  // namespace vexa
