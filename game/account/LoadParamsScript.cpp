/*
 * Signs the player in and turns the server's login answer into local state. Creation installs
 * hooks that tie the account code to the server client and the clocks; a later message sends the
 * request, and the answer returns to this component as another message. `apply` unpacks and
 * verifies that answer, then copies it into the shared profile, price tables, quick slots and
 * catalogues. Order matters inside it: the check precedes every write, and the quick slots are
 * filtered against the items, weapons and VIP time just stored. After a successful apply, the game
 * data is downloaded and the player goes to the main menu or into an offline training room.
 */
#include "game/account/LoadParamsScript.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

#include "common/Signing.h"
#include "common/rooms/Frames.h"
#include "engine/audio/AudioComponents.h"
#include "engine/base/Base64.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Preferences.h"
#include "engine/base/Text.h"
#include "engine/render/Window.h"
#include "engine/rooms/RoomClient.h"
#include "engine/rooms/RoomNet.h"
#include "engine/rooms/RoomRegions.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/account/AccountLink.h"
#include "game/account/Catalogues.h"
#include "game/account/DataUtils.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/Localize.h"
#include "game/core/MusicManagerScript.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/match/MatchTypes.h"

namespace vexa {

namespace {

/// An entry of a JSON array or object as text; null is a missing text.
std::optional<std::string> textOf(const Json* value) {
    // An absent key and an explicit JSON null give the same result, so callers handle one kind of
    // missing value.
    if (!value || value->isNull()) return std::nullopt;
    return value->asText();
}

std::optional<std::string> entry(const Json& array, std::size_t i) {
    // Reading past the end counts as a missing text and not as an error, so a short record still
    // loads wherever its fields are optional.
    if (i >= array.size()) return std::nullopt;
    return textOf(&array.at(i));
}

// The strict counterpart of the lenient readers: its exception ends the whole apply. The returned
// reference points into the optional passed in, so use it within the same expression when that
// optional is a temporary.
const std::string& required(const std::optional<std::string>& text, std::string_view what) {
    if (!text) throw std::runtime_error(fmt::format("{} is missing", what));
    return *text;
}

// Text that does not parse becomes 0, so one bad number in a list costs that entry alone and the
// rest still loads.
std::int32_t lenient(std::string_view text) { return tryParseInt32(text).value_or(0); }

float lenientFloat(std::string_view text) { return tryParseFloat(text).value_or(0.0f); }

// A missing text gives an empty list, so loops over the result do nothing and the profile keeps
// the values it already had.
std::vector<std::string> fields(const std::optional<std::string>& text) {
    return text ? text::split(*text, ';') : std::vector<std::string>{};
}

// Bounds-checked access for price fields that must exist; the exception travels up through
// `applyPrices` and stops `apply`.
const std::string& at(const std::vector<std::string>& parts, std::size_t i) {
    if (i >= parts.size()) throw std::out_of_range("price row field missing");
    return parts[i];
}

/// Ties the account code to this session's server client and clock.
void connectAccount(Runtime& runtime) {
    // The hooks that use the server client look it up when they are called, not here, so they can
    // be installed before it exists and do nothing, or return an empty or zero value, while it is
    // absent. The two clock hooks hold the runtime by reference, so it must outlive every use of
    // the link.
    AccountLink& link = AccountLink::get();
    link.secret = [] { return Vexa::SS ? Vexa::SS->phpSecret : std::string(); };
    link.gameTime = [&runtime] { return runtime.time(); };
    link.realTime = [&runtime] { return runtime.realtimeSinceStartup(); };
    link.setServerClock = [](double serverTime, double localTime) {
        if (!Vexa::SS) return;
        Vexa::SS->serverTime = serverTime;
        Vexa::SS->serverLocalTime = static_cast<float>(localTime);
    };
    link.serverTime = [] { return Vexa::SS ? static_cast<double>(Vexa::SS->GetUTC()) : 0.0; };
    link.setToken = [](const std::string& token) {
        if (Vexa::SS) Vexa::SS->secret_token = token;
    };
    // Replaces only the front address and keeps the others behind it as they are; an empty address
    // leaves the list untouched.
    link.setFirstContentAddress = [](const std::string& address) {
        if (!Vexa::SS || address.empty()) return;
        auto& paths = Vexa::SS->assetPaths;
        if (paths.empty())
            paths.push_back(address);
        else
            paths.front() = address;
    };
    link.setPayer = [](bool payer) {
        if (Vexa::SS) Vexa::SS->payer = payer;
    };
    link.setSendStat = [](bool sendStat) {
        if (Vexa::SS) Vexa::SS->sendStat = sendStat;
    };
    link.broadcast = [](std::string_view message) { Vexa::SendMonoMessage(message); };
}

}  // namespace

// The names are how other code reaches these methods. "ParamsLoaded" must match the text that
// `LoadDataFromNetwork` hands to the server client, or the login answer finds no handler.
void LoadParamsScript::describe(Type<LoadParamsScript>& type) {
    type.message("LoadDataFromNetwork", &LoadParamsScript::LoadDataFromNetwork)
        .message("ParamsLoaded", &LoadParamsScript::ParamsLoaded)
        .message("LoadFirstScene", &LoadParamsScript::LoadFirstScene);
}

std::int32_t LoadParamsScript::TryConvertToInt32(const std::optional<std::string>& val, std::int32_t def) {
    return TryConvert::ToInt32(val, def);
}

std::int64_t LoadParamsScript::TryConvertToLong(const std::optional<std::string>& val, std::int64_t def) {
    return TryConvert::ToInt64(val, def);
}

float LoadParamsScript::TryConvertToFloat(const std::optional<std::string>& val, float def) {
    // A missing text gives 0 even when the caller passes another default; `def` is used only for
    // text that is present but does not parse.
    if (!val) return 0;
    return tryParseFloat(*val).value_or(def);
}

double LoadParamsScript::TryConvertToDouble(const std::optional<std::string>& val) {
    if (!val) return 0;
    return tryParseDouble(*val).value_or(0.0);
}

// Anything but an array gives an empty list. An element that does not convert becomes 0 and is not
// skipped, so later elements keep their positions.
std::vector<std::int32_t> LoadParamsScript::decodeJsonIntArray(const Json& par1) {
    std::vector<std::int32_t> out;
    if (!par1.isArray()) return out;
    for (const Json& v : par1.items()) out.push_back(TryConvertToInt32(textOf(&v), 0));
    return out;
}

void LoadParamsScript::onCreate() {
    // The hooks must be in place before a login answer is applied: `apply` takes the secret, the
    // clocks and most of its setters from the link.
    connectAccount(runtime());
    // The loading screen is up from the first frame, until the sign-in ends or fails.
    if (Vexa::OH) Vexa::OH->BeginLoading("");
}

// Applies the stored settings, each with a default for when no preferences service exists: full
// volume, resolution number 1 and the chat shown.
void LoadParamsScript::onStart() {
    const Preferences* prefs = runtime().service<Preferences>();
    const float soundVol = prefs ? prefs->getFloat("soundVol", 1) : 1;
    AudioListener::setVolume(runtime(), soundVol);
    if (Vexa::MM) Vexa::MM->maxVolume = prefs ? prefs->getFloat("musicVol", 1) : 1;
    if (Vexa::OH) {
        // A choice of resolution only exists where the display offers more than one.
        const Window* window = runtime().service<Window>();
        const auto sizes = window ? window->resolutions() : std::vector<glm::ivec2>{};
        if (sizes.size() > 1) {
            // The stored choice is an index into the display's list and may come from a display
            // with more entries, so it is clamped. With three sizes, a stored 7 picks index 2 and
            // a stored -1 picks index 0.
            const int chosen = prefs ? prefs->getInt("screen", 1) : 1;
            const auto& size =
                sizes[static_cast<std::size_t>(std::clamp(chosen, 0, static_cast<int>(sizes.size()) - 1))];
            Vexa::OH->screenResolution = {size.x, size.y, 0};
        }
        Vexa::OH->hideChat = prefs && prefs->getInt("hideChat", 0) == 1;
    }
    const RoomServiceSettings* rooms = runtime().service<RoomServiceSettings>();
    log::info("ver. 0.63.276 O{} R{}", rooms ? rooms->version : RoomServiceSettings{}.version,
              Vexa::SS ? Vexa::SS->assetRevision : 0);
}

void LoadParamsScript::LoadDataFromNetwork() {
    Vexa::SendMonoMessage("ChangeMusic", {Arg(0)});
    if (Vexa::OH) Vexa::OH->BeginLoading(Localize::text("ui_loading_data"));
    if (!Vexa::SS) {
        log::error("The profile cannot be fetched without the server client");
        return;
    }
    // The request is asynchronous: the answer comes back as a "ParamsLoaded" message to the object
    // this component sits on.
    Vexa::SS->LoadPlayersParams(Ref<Object>(&object()), "ParamsLoaded");
}

// Brings both forms of the answer to one byte string, since `apply` works on raw bytes with a
// binary length in front. When `apply` returns false the sequence ends here, with no download and
// no scene change.
void LoadParamsScript::ParamsLoaded(const Arg& answer) {
    std::string bytes;
    if (answer.isText()) {
        bytes = answer.toText();
    } else {
        const Arg::Bytes& raw = answer.toBytes();
        bytes.assign(raw.begin(), raw.end());
    }
    if (!apply(bytes)) return;
    log::info("MainMenu");
    if (!Vexa::SS) return LoadFirstScene();
    // The download may finish after this component is gone, so the callback holds a `Ref` and
    // tests it before the call.
    Vexa::SS->DownloadGameData(true, [self = Ref<LoadParamsScript>(this)] {
        if (self) self->LoadFirstScene();
    });
}

void LoadParamsScript::LoadFirstScene() {
    const Preferences* prefs = runtime().service<Preferences>();
    // -2 stands for no stored value, and then experience decides: 0 leads to the training and 1 or
    // more to the menu. A stored 0 or above leads to the menu whatever the experience, and a
    // stored -1 leads to the training even for a player with experience.
    const int tutorial = prefs ? prefs->getInt("tutorial", -2) : -2;
    const int exp = Vexa::GPS ? Vexa::GPS->playerExp : 0;
    if (tutorial >= 0 || (tutorial == -2 && exp >= 1)) {
        runtime().loadScene("MainMenu");
        return;
    }
    StartTutorial();
}

void LoadParamsScript::StartTutorial() {
    // A new player trains alone: a one-player room of the service's offline mode, on the training
    // yard's map, as a mission whose only way out is the guide's own ending.
    if (Vexa::OH) Vexa::OH->BeginLoading("");
    RoomClient* client = runtime().service<RoomClient>();
    RoomNet* net = runtime().service<RoomNet>();
    if (!client || !Vexa::OH) {
        log::error("No room service for the tutorial; going to the main menu");
        runtime().loadScene("MainMenu");
        return;
    }
    // Offline mode has to be on before `createRoom`, or the room would be requested from the
    // online service.
    client->setOfflineMode(true);
    // The room callbacks go to the objects holder, which also receives the map description below.
    // Both are set before `createRoom`, so whatever reacts to the new room finds them ready.
    if (net) net->setCallbackTargets({Ref<Object>(&Vexa::OH->object())});
    auto temp = std::make_shared<ObjectsHolderScript::TempMap>();
    temp->mapName = "tutorial";
    temp->GameType = GameType::mission;
    temp->missionType = MissionType::reachTheExit;
    temp->missionConfig.assign(32, 0);
    Vexa::OH->tempMap = temp;
    RoomOptions options;
    options.maxPlayers = 1;
    options.lobbyKeys = {"m", "pw"};
    rooms::mergeProperties(options.properties, {{"m", Value(std::int64_t{0})}});
    client->createRoom("tutorial", options);
}

// Works in three steps: cut the frame, verify it, then write the profile in two groups. There is
// no rollback: an exception in either group is caught at the end, and the writes made up to that
// point remain.
bool LoadParamsScript::apply(std::string_view bytes) {
    GameParamsScript* gpsp = Vexa::GPS ? &Vexa::GPS.get() : nullptr;
    if (!gpsp) {
        log::error("The login answer came before the profile exists");
        return false;
    }
    GameParamsScript& gps = *gpsp;
    AccountLink& link = AccountLink::get();
    try {
        // The frame: length, JSON text, check value.
        if (bytes.size() < 4) throw std::runtime_error("login answer shorter than its length field");
        // The length is little-endian: bytes 2C 01 00 00 give 300. The cast to `unsigned char`
        // keeps a byte of 80 hex or above from being sign-extended and setting the higher bits.
        std::uint32_t n = 0;
        for (int i = 0; i < 4; ++i)
            n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
        // A length with its top bit set is refused first, so the sum cannot wrap even where
        // `size_t` has 32 bits. A text of 10 bytes needs an answer of at least 46; bytes after the
        // check value are ignored.
        if (static_cast<std::int32_t>(n) < 0 || bytes.size() < 4 + static_cast<std::size_t>(n) + 32)
            throw std::runtime_error("login answer shorter than its length field");
        const std::string_view jsonText = bytes.substr(4, n);
        const std::string_view check = bytes.substr(4 + n, 32);
        const Json json = Json::parse(jsonText);
        if (!json.isObject()) throw std::runtime_error("login answer is not an object");

        // The check comes first: an answer that is not the server's own changes nothing.
        const Json* r = json.find("r");
        // Having no secret counts as a failed check, so nothing is accepted before the server
        // client can supply one. The check covers the JSON text exactly as received, which is why
        // it uses the raw slice and not the parsed value.
        const std::string secret = link.secret ? link.secret() : std::string();
        if (secret.empty() || signing::loginCheck(jsonText, secret) != check || !r || !r->isArray() ||
            r->size() < 2) {
            log::warning("The login answer failed its check and was dropped");
            return false;
        }

        // First group.
        if (const Json* token = json.find("token"); token && !token->isNull() && link.setToken)
            link.setToken(token->asText());
        // The keys of this group are optional, and an absent one leaves its target as it was.
        if (const Json* offer = json.find("offer")) OfferBox::init(*offer);
        if (const Json* sq = json.find("sq"); sq && link.missionsFromServer) link.missionsFromServer(*sq);
        if (const Json* mss = json.find("mss")) MissionBox::parse(*mss);
        if (const Json* phr = json.find("phr")) {
            // This is strict, unlike its neighbours: a present "phr" that is null or not a number
            // throws, and the second group is then not reached.
            const std::int32_t regions = parseInt32(required(textOf(phr), "phr"));
            if (link.setEnabledRegions) link.setEnabledRegions(regions);
        }
        if (const Json* cdn = json.find("cdn"); cdn && cdn->isString() && link.setFirstContentAddress)
            link.setFirstContentAddress(cdn->asString());
        if (Vexa::attached()) {
            const Preferences* prefs = Vexa::runtime().service<Preferences>();
            // The default equals the compared text, so a player with no stored "phrv" keeps the
            // best region; only a different stored value clears it.
            if (prefs && prefs->getString("phrv", "0.63") != "0.63" && link.clearBestRegion)
                link.clearBestRegion();
        }
        if (const Json* tss = json.find("tss")) {
            // The selection draws on the tasks just parsed, so the two calls must stay in this
            // order.
            TaskBox::parse(*tss);
            if (Vexa::OH) Vexa::OH->tasks = TaskBox::selectTasks();
        }
        if (const Json* bp = json.find("bp"); bp && !bp->isNull()) gps.parts = decodeJsonIntArray(*bp);

        // Second group.
        gps.Init();
        gps.playerId = TryConvertToInt32(textOf(&json.at("id")), 0);
        log::info("id = {}", gps.playerId);
        // `t` is the server's time for this answer. It sets the server clock and is the base from
        // which the expiry times below are converted to the local game clock.
        const std::int32_t t = TryConvertToInt32(textOf(&json.at("t")), 0);
        if (link.setServerClock) link.setServerClock(static_cast<double>(static_cast<float>(t)), link.real());
        // Keeps the last digit of a non-negative day count: 23 becomes 3 and 30 becomes 0.
        gps.bonusDay = TryConvertToInt32(textOf(&json.at("d")), 0) % 10;

        const Json& record = json.at("r");
        const float now = link.now();
        const std::int64_t T = truncToInt(now);
        // Reads a numbered field of the record, giving 0 when it is missing or unreadable.
        auto L = [&](std::size_t i) { return TryConvertToInt32(entry(record, i), 0); };

        if (auto name = entry(record, 1)) gps.setPlayerName(*name);
        // The one strict field of the record: if entry 25 is missing or unreadable the exception
        // stops here, with the id, clock, bonus day and name already stored.
        gps.registerTime = DataUtils::UnixTimeStampToDateTime(
            static_cast<double>(parseInt64(required(entry(record, 25), "r[25]"))));
        {
            const auto list = fields(entry(record, 4));
            // Stops at the shorter of the two lists: surplus values are ignored, and profile
            // entries without a value keep their old one.
            for (std::size_t k = 0; k < list.size() && k < gps.inventarItems.size(); ++k)
                gps.inventarItems[k] = lenient(list[k]);
        }
        gps.playerMoney = L(5);
        {
            const auto list = fields(entry(record, 7));
            for (std::size_t k = 0; k < list.size() && k < gps.inventarWeapons.size(); ++k) {
                // Server expiry times become game-clock times by adding T - t. With T = 50 and t =
                // 1000, an expiry of 4600 becomes 3650, and 0 becomes -950, which the quick slots
                // treat as not owned. The value 1 is a marker and not a time: it is replaced by t
                // + 10,000,000 and so ends up at T + 10,000,000.
                std::int64_t v = tryParseInt64(list[k]).value_or(0);
                if (v == 1) v = static_cast<std::int64_t>(t) + 10'000'000;
                gps.inventarWeapons[k] = T + v - t;
            }
        }
        {
            const auto p = fields(entry(record, 8));
            auto part = [&](std::size_t i) { return i < p.size() ? lenient(p[i]) : 0; };
            gps.playerHealth = part(0);
            gps.playerArmor = part(1);
            gps.playerSpeed = part(2);
            gps.playerDefend = part(3);
        }
        gps.playerExp = L(10);
        gps.playerFrags = L(11);
        gps.playerLevel = L(12);
        {
            const auto list = fields(entry(record, 13));
            for (std::size_t k = 0; k < list.size() && k < gps.playerSkins.size(); ++k)
                gps.playerSkins[k] = lenient(list[k]);
        }
        gps.playerVoices = L(16);
        // Raises the payer flag only; a value below 1 leaves the flag as it was.
        if (gps.playerVoices >= 1 && link.setPayer) link.setPayer(true);
        {
            const std::int32_t v = L(17);
            // The difference is taken in 64-bit integers before it becomes a float, because a
            // float cannot hold present-day Unix seconds exactly. With now = 50 and v - t = 3600
            // the end is 3650. Here too 1 is a marker, and it puts the end 1e12 seconds ahead.
            gps.vipEnd = v == 1 ? now + 1e12f : now + static_cast<float>(static_cast<std::int64_t>(v) - t);
        }
        gps.playerSkin = L(18);
        {
            const auto list = fields(entry(record, 19));
            // The same shift as for weapons, but 1 has no special meaning here. The sum is done in
            // 64 bits and then narrowed to 32.
            for (std::size_t k = 0; k < list.size() && k < gps.inventarSpecItems.size(); ++k)
                gps.inventarSpecItems[k] = wrap32(T + lenient(list[k]) - t);
        }
        {
            const auto list = fields(entry(record, 23));
            for (std::size_t k = 0; k < list.size() && k < gps.playerIsClothes.size(); ++k)
                gps.playerIsClothes[k] = lenient(list[k]);
        }
        {
            const auto list = fields(entry(record, 24));
            // An empty field keeps the current value, while text that does not parse becomes -1
            // and not 0, so bad text is not taken for entry 0.
            for (std::size_t k = 0; k < list.size() && k < gps.playerClothes.size(); ++k)
                if (!list[k].empty()) gps.playerClothes[k] = tryParseInt32(list[k]).value_or(-1);
        }
        gps.playerDead = L(28);

        applyPrices(gps, json.at("price"));

        if (const Json* fi = json.find("fi"); fi && fi->isObject() && Vexa::IS) {
            // Must come after the items, weapons and VIP end are stored, since each saved slot is
            // tested against them.
            if (const Json* a = fi->find("a"); a && !a->isNull())
                applyFastSlots(gps, Vexa::IS.get(), a->asText(), now);
        }
        if (const Json* wpu = json.find("wpu")) {
            WeaponUpgrade::Parse(*wpu);
            WeaponSkins::Parse(*wpu);
        }
        if (const Json* clan = json.find("clan"); clan && !clan->isNull()) gps.clan = Clans::parseClan(*clan);
        if (const Json* unlock = json.find("unlock")) ItemUnlock::Parse(*unlock);
        if (const Json* pcs = json.find("pcs")) PackBox::parse(*pcs);
        if (const Json* mincopy = json.find("mincopy"))
            gps.minCopyright = TryConvertToInt32(textOf(mincopy), 0);
        // Comes last, so payments start only once the whole answer has been applied.
        if (link.initPayments) link.initPayments();
        return true;
    } catch (const std::exception& e) {
        log::error("The login answer stopped: {}", e.what());
        return false;
    }
}

void LoadParamsScript::applyFastSlots(GameParamsScript& gps, InventoryScript& inventory,
                                      std::string_view base64, float now) {
    const auto bytes = base64::decode(base64);
    if (!bytes) throw std::runtime_error("quick slots are not Base64");
    // Each slot takes two bytes, type information and number being decoded together. A shorter
    // save fills only the leading slots: 7 bytes set slots 0 to 2, the odd byte is ignored, and
    // the remaining slots keep their content.
    for (std::size_t j = 0; j < InventoryScript::kFastSlots && 2 * j + 1 < bytes->size(); ++j) {
        const FastInventar read = FastInventar::fromBytes((*bytes)[2 * j], (*bytes)[2 * j + 1]);
        // The conversion to an unsigned type turns a negative number into a huge one, so the
        // single upper-bound test below rejects it as well.
        const auto number = static_cast<std::size_t>(read.Num);
        FastInventar slot = read;
        // Items need a count of at least 1 and weapons a positive end time; a slot that fails is
        // emptied. Slots of other types are taken over as read.
        if (read.Type == static_cast<std::int32_t>(InventarType::items))
            slot = number < gps.inventarItems.size() && gps.inventarItems[number] >= 1 ? read
                                                                                       : FastInventar::NONE;
        else if (read.Type == static_cast<std::int32_t>(InventarType::weapons))
            slot = number < gps.inventarWeapons.size() && gps.inventarWeapons[number] > 0
                       ? read
                       : FastInventar::NONE;
        inventory.fastInventar[j] = slot;
    }
    // Runs after the loop, which would otherwise fill these two slots again. A VIP time that ends
    // exactly now already counts as over.
    if (!(gps.vipEnd > now)) {
        inventory.fastInventar[5] = FastInventar::NONE;
        inventory.fastInventar[7] = FastInventar::NONE;
    }
}

// Rows below 20 have fixed places; then come four blocks of variable length, four closing tables,
// and the counts in the very last row. With counts of 40, 60, 5 and 80 the blocks fill rows 20 to
// 204 and the closing tables are rows 205 to 208. One wrong count therefore shifts everything
// after its block.
void LoadParamsScript::applyPrices(GameParamsScript& gps, const Json& price) {
    if (!price.isArray() || price.size() == 0) throw std::runtime_error("price is not a list");
    const std::size_t N = price.size();
    // Separates two cases: a row number past the end throws, while a null row inside the list is
    // merely a missing text that the callers read as empty.
    auto row = [&](std::size_t i) {
        if (i >= N) throw std::out_of_range(fmt::format("price row {} missing", i));
        return entry(price, i);
    };
    const auto counts = fields(row(N - 1));
    // A missing, unreadable or negative count becomes 0, so that block is simply empty. Field 0 of
    // the counts row is not used.
    auto count = [&](std::size_t i) { return i < counts.size() ? std::max(0, lenient(counts[i])) : 0; };
    const int c1 = count(1), c2 = count(2), c3 = count(3), c4 = count(4);
    // Sized to the larger of the two counts, so the weapon loop below can index by k without a
    // bound test. The zeros also remain as the price of weapons whose row is too short.
    gps.weaponsPrice1.assign(static_cast<std::size_t>(std::max(c2, GameParamsScript::kWeapons)), 0);

    {
        const auto p = fields(row(2));
        for (std::size_t j = 0; j < p.size() && j < gps.unboxPrice.size(); ++j)
            gps.unboxPrice[j] = lenientFloat(p[j]);
    }
    gps.newLevelBonus = lenientFloat(row(3).value_or(""));
    for (std::size_t g = 0; g < 6; ++g) {
        const auto s = fields(row(6 + g));
        // Each of these rows needs at least three fields or the load stops. The fourth stored
        // value is the total: 100 with a bonus of 20 gives 120.
        const float s1 = lenientFloat(at(s, 1));
        // The coins given count only a whole bonus.
        gps.exchangeSpec[g] = {lenientFloat(at(s, 0)), s1, lenientFloat(at(s, 2)),
                               s1 + static_cast<float>(lenient(at(s, 2)))};
    }
    {
        // Replacing '*' with ':' flattens the table into one list: five groups of nine parts,
        // where the first part of each group is skipped and the other eight hold prices.
        const std::vector<std::string> parts =
            text::split(text::replace(row(13).value_or(""), "*", ":"), ':');
        // The highest index read is 9 * 4 + 1 + 7 = 44, hence 45 parts. Testing once here lets the
        // loops index directly.
        if (parts.size() < 45) throw std::out_of_range("character parameter prices need 45 parts");
        for (std::size_t k = 0; k < 5; ++k)
            for (std::size_t l = 0; l < 8; ++l) {
                const auto v = text::split(parts[9 * k + 1 + l], ';');
                for (std::size_t m = 0; m < 5; ++m)
                    gps.charParamsPrice[k][l][m] = m < v.size() ? lenientFloat(v[m]) : 0;
            }
    }
    if (const AccountLink& link = AccountLink::get(); link.setSendStat)
        link.setSendStat(lenient(row(15).value_or("")) == 1);
    {
        // The list is refilled by appending, so without the clear a second login answer would add
        // its entries behind the first ones.
        gps.bonusesPrice.clear();
        for (const std::string& f : fields(row(16))) {
            const auto ab = text::split(f, ':');
            gps.bonusesPrice.push_back({lenient(at(ab, 0)), lenient(at(ab, 1))});
        }
        const auto vip = fields(row(17));
        for (std::size_t k = 0; k < vip.size() && k < 3; ++k) {
            const auto ab = text::split(vip[k], ':');
            gps.vipPrice[k] = {lenient(at(ab, 0)), lenient(at(ab, 1))};
        }
        gps.vipBonus = lenient(row(18).value_or(""));
    }
    std::size_t next = 20;
    // `next` advances in the loop header, so a row skipped by `continue` is still counted and the
    // following blocks stay aligned. The same holds for the three loops after this one.
    for (int k = 0; k < c1; ++k, ++next) {
        const auto text = row(next).value_or("");
        if (text.empty() || static_cast<std::size_t>(k) >= gps.inventarItemPrice1.size()) continue;
        const auto f = text::split(text, ';');
        PriceValue p(lenient(at(f, 1)), false);
        // A third field other than "0" overrides the second and sets the flag: fields 150 and 0
        // give 150 with false, while 150 and 5 give 5 with true. The direct `f[2]` relies on the
        // checked access just before it.
        if (at(f, 2) != "0") p = PriceValue(lenient(f[2]), true);
        gps.inventarItemPrice1[static_cast<std::size_t>(k)] = p;
    }
    for (int k = 0; k < c2; ++k, ++next) {
        const auto f = fields(row(next));
        // A row with fewer than seven fields is ignored, and its weapon keeps the 0 assigned
        // above.
        if (f.size() > 6) gps.weaponsPrice1[static_cast<std::size_t>(k)] = lenient(f[1]);
    }
    for (int k = 0; k < c3; ++k, ++next) {
        const auto f = fields(row(next));
        if (f.size() > 3 && static_cast<std::size_t>(k) < gps.specItemsPrice1.size())
            gps.specItemsPrice1[static_cast<std::size_t>(k)] = {lenient(f[1]), lenient(f[2]), lenient(f[3])};
    }
    for (int k = 0; k < c4; ++k, ++next) {
        const auto text = row(next).value_or("");
        if (text.empty() || static_cast<std::size_t>(k) >= gps.clothesPrice.size()) continue;
        const auto f = text::split(text, ';');
        gps.clothesPrice[static_cast<std::size_t>(k)] = lenient(at(f, 1));
        // From the fifth field on, the entries are code=value pairs. The position of the code in
        // `BonusTypeCode` selects the column to write; entries without '=' and unknown codes are
        // passed over.
        for (std::size_t i = 4; i < f.size(); ++i) {
            const auto eq = f[i].find('=');
            if (eq == std::string::npos) continue;
            const std::string code = f[i].substr(0, eq);
            const float value = lenientFloat(std::string_view(f[i]).substr(eq + 1));
            for (std::size_t m = 0; m < gps.BonusTypeCode.size(); ++m)
                if (gps.BonusTypeCode[m] == code) gps.clothesBonus[static_cast<std::size_t>(k)][m] = value;
        }
    }
    // The first row after the variable blocks; the four closing tables are addressed from it.
    const std::size_t F = next;
    {
        const auto kinds = fields(row(F));
        for (std::size_t k = 0; k < kinds.size() && k < 12; ++k) {
            const auto parts = text::split(kinds[k], ':');
            // Part 0 is skipped, so parts 1 to 3 land in columns 0 to 2. A part "10=20" gives 10,
            // 20, 0, 0, 0, because missing values are written as 0.
            for (std::size_t j = 1; j < parts.size() && j <= 3; ++j) {
                const auto v = text::split(parts[j], '=');
                for (std::size_t m = 0; m < 5; ++m)
                    gps.bulletsPrice[k][j - 1][m] = m < v.size() ? lenient(v[m]) : 0;
            }
        }
    }
    {
        // All skins share one row: '*' separates the skins because ';' already separates the
        // fields within each.
        const auto rows = text::split(row(F + 1).value_or(""), '*');
        for (std::size_t k = 0; k < rows.size() && k < gps.skinPrice.size(); ++k) {
            const auto f = text::split(rows[k], ';');
            if (f.size() > 1) gps.skinPrice[k] = lenient(f[1]);
            for (std::size_t i = 4; i < f.size(); ++i) {
                const auto eq = f[i].find('=');
                if (eq == std::string::npos) continue;
                const std::string code = f[i].substr(0, eq);
                const float value = lenientFloat(std::string_view(f[i]).substr(eq + 1));
                // Unlike the clothes, which try every code, skins match only the first six.
                for (std::size_t m = 0; m < 6; ++m)
                    if (gps.BonusTypeCode[m] == code) gps.skinBonus[k][m] = value;
            }
        }
    }
    {
        const auto weapons = fields(row(F + 2));
        for (std::size_t k = 0; k < weapons.size() && k < gps.upgradePrice.size(); ++k) {
            // The pair "\r\n" must be replaced before the lone "\r"; in the other order each pair
            // would become two line breaks, and the blank lines would push the prices into the
            // wrong level index.
            std::string w = text::replace(weapons[k], "\r\n", "\n");
            w = text::replace(w, "\r", "\n");
            const auto lines = text::split(w, '\n');
            for (std::size_t l = 0; l < lines.size() && l < 6; ++l) {
                const auto parts = text::split(lines[l], ':');
                // The first part of a line is skipped, so part j goes to column j - 1, and at most
                // eight prices are taken from each of up to six lines.
                for (std::size_t j = 1; j < parts.size() && j <= 8; ++j)
                    gps.upgradePrice[k][l][j - 1] = PriceValue::Parse(text::trim(parts[j]));
            }
        }
    }
    {
        const auto p = fields(row(F + 3));
        // Strict parsing: one unreadable price throws. The tables above are filled by then, but
        // `apply` stops before the quick slots and everything after them.
        for (std::size_t k = 0; k < p.size() && k < gps.weaponsSkinPrice1.size(); ++k)
            gps.weaponsSkinPrice1[k] = parseInt32(p[k]);
    }
}

}  // namespace vexa
