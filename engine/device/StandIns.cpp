#include "engine/device/StandIns.h"

#include <fstream>
#include <random>
#include <sstream>

#include <fmt/core.h>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"

namespace vexa {
namespace {

constexpr double kTokenLifetime = 24 * 60 * 60;  // seconds
constexpr double kUnlistedPrice = 0.99;          // US dollars, for a product nobody listed
constexpr const char* kIdentitiesFile = "sign-in.json";
constexpr const char* kPurchasesFile = "purchases.json";
constexpr const char* kNotSandbox = "the game server is not in sandbox mode";
constexpr const char* kToldToFail = "told to fail";

std::function<std::uint64_t()> randomOr(std::function<std::uint64_t()> random) {
    if (random) return random;
    auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
    return [engine] { return (*engine)(); };
}

std::string hex(std::uint64_t value) { return fmt::format("{:016x}", value); }

const char* serviceKey(SignInService service) {
    return service == SignInService::PlayGames ? "playGames" : "vkApp";
}

Json readJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Json::object();
    std::stringstream text;
    text << in.rdbuf();
    try {
        Json json = Json::parse(text.str());
        if (json.isObject()) return json;
    } catch (const JsonError& e) {
        log::warning("{}: {}; starting afresh", path.string(), e.what());
    }
    return Json::object();
}

// Written beside and renamed over, so that a crash leaves the old file or the new one whole.
void writeJson(const std::filesystem::path& path, const Json& json) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << json.dump(2);
        if (!out) {
            log::error("{}: could not be written", temp.string());
            return;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) log::error("{}: {}", path.string(), ec.message());
}

// Runs next when the server is a sandbox, else tells why not; both through the queue.
void whenSandbox(const StandInSettings& settings, std::function<void()> next,
                 std::function<void(const std::string&)> refused) {
    ServiceQueue* queue = settings.queue;
    if (!settings.sandbox) {
        queue->post([refused] { refused(kNotSandbox); });
        return;
    }
    settings.sandbox([queue, next, refused](bool sandbox) {
        if (sandbox) {
            queue->post(next);
        } else {
            queue->post([refused] { refused(kNotSandbox); });
        }
    });
}

}  // namespace

DeviceServices makeStandInServices(const StandInSettings& settings) {
    DeviceServices services;
    services.device = std::make_unique<StandInDevice>();
    services.signIn = std::make_unique<StandInSignIn>(settings);
    services.store = std::make_unique<StandInStore>(settings);
    services.adverts = std::make_unique<StandInAdverts>(settings);
    services.analytics = std::make_unique<StandInAnalytics>();
    services.hostPage = std::make_unique<NoHostPage>();
    return services;
}

bool StandInDevice::openAddress(std::string_view address) {
    if (failing) return false;
    opened.emplace_back(address);
    return true;
}

StandInSignIn::StandInSignIn(StandInSettings settings) : settings_(std::move(settings)) {
    settings_.random = randomOr(settings_.random);
}

std::optional<SignInIdentity> StandInSignIn::current(SignInService service) const {
    auto it = signedIn_.find(service);
    if (it == signedIn_.end()) return std::nullopt;
    return it->second;
}

// The user id is made once per profile and kept; the token is new at every sign-in and is
// never written down.
SignInIdentity StandInSignIn::identityFor(SignInService service) {
    const std::filesystem::path file = settings_.profileDir / kIdentitiesFile;
    Json ids = readJson(file);
    const char* key = serviceKey(service);
    if (!ids.contains(key) || !ids.at(key).isString()) {
        std::uint64_t r = settings_.random();
        ids[key] = service == SignInService::VkApp ? std::to_string(100000000 + r % 900000000) : hex(r);
        writeJson(file, ids);
    }
    SignInIdentity identity;
    identity.userId = ids.at(key).asString();
    identity.token = hex(settings_.random()) + hex(settings_.random());
    identity.expiresIn = kTokenLifetime;
    identity.displayName = "Player " + identity.userId.substr(identity.userId.size() - 4);
    return identity;
}

void StandInSignIn::signIn(SignInService service, std::function<void(const SignInResult&)> done) {
    auto fail = [done](const std::string& why) { done(SignInResult{false, {}, why}); };
    if (failing_) {
        settings_.queue->post([fail] { fail(kToldToFail); });
        return;
    }
    whenSandbox(settings_, guarded([this, service, done] {
                    SignInIdentity identity = identityFor(service);
                    signedIn_[service] = identity;
                    done(SignInResult{true, identity, {}});
                }),
                fail);
}

void StandInSignIn::signOut(SignInService service) { signedIn_.erase(service); }

void StandInSignIn::share(const ShareRequest&, std::function<void(bool shared)> done) {
    bool shared = !failing_;
    settings_.queue->post([done, shared] { done(shared); });
}

void StandInSignIn::call(std::string_view method, std::function<void(const ServiceAnswer&)> done) {
    ServiceAnswer answer;
    if (failing_) {
        answer.error = kToldToFail;
    } else {
        std::string_view name = method.substr(0, method.find('?'));
        auto it = answers_.find(name);
        answer.ok = true;
        answer.text = it != answers_.end() ? it->second : R"({"response":[]})";
        // Asked about nobody in particular, the network describes the player signed in to it.
        auto vk = signedIn_.find(SignInService::VkApp);
        if (it == answers_.end() && name == "users.get" && vk != signedIn_.end()) {
            const std::string& shown = vk->second.displayName;
            const std::size_t blank = shown.find(' ');
            Json user = Json::object();
            const auto id = tryParseInt64(vk->second.userId);
            user["id"] = id ? Json(*id) : Json(vk->second.userId);
            user["first_name"] = shown.substr(0, blank);
            user["last_name"] = blank == std::string::npos ? std::string() : shown.substr(blank + 1);
            user["photo_50"] = "";
            Json users = Json::array();
            users.push(std::move(user));
            Json response = Json::object();
            response["response"] = std::move(users);
            answer.text = response.dump();
        }
    }
    settings_.queue->post([done, answer] { done(answer); });
}

StandInStore::StandInStore(StandInSettings settings) : settings_(std::move(settings)) {
    settings_.random = randomOr(settings_.random);
}

void StandInStore::initialise(std::vector<std::string> productIds, StoreListener listener) {
    listener_ = std::move(listener);
    ready_ = false;
    products_.clear();
    auto failed = [this](StoreFailure why) {
        if (listener_.failed) listener_.failed(why);
    };
    if (failing_) {
        settings_.queue->post(guarded([failed] { failed(StoreFailure::PurchasingUnavailable); }));
        return;
    }
    whenSandbox(settings_, guarded([this, ids = std::move(productIds), failed] {
                    if (ids.empty()) {
                        failed(StoreFailure::NoProductsAvailable);
                        return;
                    }
                    for (const std::string& id : ids) {
                        auto listed = listed_.find(id);
                        const double usd = listed != listed_.end() ? listed->second : kUnlistedPrice;
                        products_.push_back({id, true, id, "", "USD", usd, fmt::format("{:.2f} USD", usd)});
                    }
                    ready_ = true;
                    if (listener_.ready) listener_.ready();
                    load();
                    std::vector<Purchase> again = unconfirmed_;
                    for (const Purchase& p : again) deliver(p);
                }),
                guarded([failed](const std::string&) { failed(StoreFailure::PurchasingUnavailable); }));
}

const StoreProduct* StandInStore::find(std::string_view id) const {
    for (const StoreProduct& p : products_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

void StandInStore::purchase(std::string_view productId) {
    std::string id(productId);
    auto failed = [this, id](PurchaseFailure why) {
        if (listener_.purchaseFailed) listener_.purchaseFailed(id, why);
    };
    if (!ready_ || !find(id)) {
        settings_.queue->post(guarded([failed] { failed(PurchaseFailure::Unavailable); }));
        return;
    }
    if (failing_) {
        settings_.queue->post(guarded([failed] { failed(PurchaseFailure::PaymentDeclined); }));
        return;
    }
    if (askToBuy) {
        waiting_.push_back(id);
        settings_.queue->post(guarded([this, id] {
            if (deferredListener_) deferredListener_(id);
        }));
        return;
    }
    pay(id);
}

void StandInStore::approveWaiting() {
    std::vector<std::string> approved = std::move(waiting_);
    waiting_.clear();
    for (const std::string& id : approved) pay(id);
}

void StandInStore::pay(const std::string& id) {
    auto failed = [this, id](PurchaseFailure why) {
        if (listener_.purchaseFailed) listener_.purchaseFailed(id, why);
    };
    whenSandbox(settings_, guarded([this, id] {
                    Purchase p;
                    p.productId = id;
                    p.transactionId = hex(settings_.random());
                    Json receipt = Json::object();
                    receipt["store"] = "stand-in";
                    receipt["product"] = id;
                    receipt["transaction"] = p.transactionId;
                    p.receipt = receipt.dump();
                    // Kept before the game hears of it, so that a crash in between loses nothing.
                    unconfirmed_.push_back(p);
                    save();
                    deliver(p);
                }),
                guarded([failed](const std::string&) { failed(PurchaseFailure::Unavailable); }));
}

void StandInStore::deliver(const Purchase& purchase) {
    PurchaseAnswer answer = listener_.delivered ? listener_.delivered(purchase) : PurchaseAnswer::Pending;
    if (answer == PurchaseAnswer::Complete) confirm(purchase.transactionId);
}

void StandInStore::confirm(std::string_view transactionId) {
    auto it = std::find_if(unconfirmed_.begin(), unconfirmed_.end(),
                           [&](const Purchase& p) { return p.transactionId == transactionId; });
    if (it == unconfirmed_.end()) return;
    unconfirmed_.erase(it);
    save();
}

void StandInStore::load() {
    unconfirmed_.clear();
    Json file = readJson(settings_.profileDir / kPurchasesFile);
    const Json* list = file.find("unconfirmed");
    if (!list || !list->isArray()) return;
    for (const Json& entry : list->items()) {
        try {
            unconfirmed_.push_back({entry.at("product").asString(), entry.at("transaction").asString(),
                                    entry.at("receipt").asString()});
        } catch (const JsonError& e) {
            log::warning("stand-in store: skipping a damaged purchase: {}", e.what());
        }
    }
}

void StandInStore::save() const {
    Json list = Json::array();
    for (const Purchase& p : unconfirmed_) {
        Json entry = Json::object();
        entry["product"] = p.productId;
        entry["transaction"] = p.transactionId;
        entry["receipt"] = p.receipt;
        list.push(std::move(entry));
    }
    Json file = Json::object();
    file["unconfirmed"] = std::move(list);
    writeJson(settings_.profileDir / kPurchasesFile, file);
}

StandInAdverts::StandInAdverts(StandInSettings settings) : settings_(std::move(settings)) {}

bool StandInAdverts::ready(std::string_view placement) const {
    return !failing_ && (placement == "video" || placement == "rewardedVideo");
}

void StandInAdverts::answerAfter(int frames, std::function<void()> answer) {
    if (frames <= 1) {
        settings_.queue->post(std::move(answer));
        return;
    }
    settings_.queue->post(guarded([this, frames, answer] { answerAfter(frames - 1, answer); }));
}

void StandInAdverts::show(std::string_view placement, std::function<void(AdvertResult)> done) {
    if (!ready(placement)) {
        answerAfter(1, [done] { done(AdvertResult::Failed); });
        return;
    }
    AdvertResult result = outcome;
    int frames = std::max(answerFrames, 1);
    // The sandbox answer itself takes a delivery, so the rest of the wait follows it.
    whenSandbox(settings_, guarded([this, done, result, frames] {
                    if (frames <= 1) {
                        done(result);
                    } else {
                        answerAfter(frames - 1, [done, result] { done(result); });
                    }
                }),
                [done](const std::string&) { done(AdvertResult::Failed); });
}

void StandInAnalytics::event(std::string_view name, const Json& parameters) {
    if (failing_) {
        log::warning("analytics: event {} dropped", name);
        return;
    }
    events_.push_back({std::string(name), parameters});
}

void FakeHostPage::call(std::string_view function, std::span<const Argument> arguments) {
    if (!isPageFunctionName(function)) {
        log::error("host page: refusing to call \"{}\"", function);
        return;
    }
    scripts.push_back(pageCallScript(function, arguments));
}

}  // namespace vexa
