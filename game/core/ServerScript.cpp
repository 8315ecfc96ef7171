/*
 * Sets up the game-server client and keeps its secret, its clock, its request spinner and the
 * room-name code. onCreate publishes the object as Vexa::SS and applies the settings; onStart then
 * runs Init, which derives the signing secret, and starts the keep-alive and the request queue.
 * The clock rests on serverTime and serverLocalTime, which have to be set as a pair. Encoding and
 * decoding of room names share one alphabet, so a change to it changes both.
 */
#include "game/core/ServerScript.h"

#include <chrono>

#include "engine/assets/PackageCache.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/input/Input.h"
#include "engine/net/WebClient.h"
#include "engine/render/Gui.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/account/GameParamsScript.h"
#include "game/core/AuxFunc.h"
#include "game/core/ServerScriptInternal.h"
#include "game/core/Vexa.h"

namespace vexa {

ClientSettings ClientSettings::fromJson(std::string_view text) {
    ClientSettings s;
    Json j = Json::parse(text);
    if (const Json* v = j.find("phpServer")) s.phpServer = v->asString();
    if (const Json* v = j.find("passPhrase")) s.passPhrase = v->asString();
    if (const Json* v = j.find("mox2Addend")) s.mox2Addend = static_cast<std::int32_t>(v->asInt());
    if (const Json* v = j.find("assetRevision")) s.assetRevision = static_cast<int>(v->asInt());
    if (const Json* v = j.find("assetPaths"))
        for (const Json& p : v->items()) s.assetPaths.push_back(p.asString());
    return s;
}

// Only the descriptive columns are registered. The package pointer, the request, the callbacks and
// the ready and cached marks are run-time state and stay out.
void ServerScript::DownloadInfo::describe(Type<DownloadInfo>& type) {
    type.field("name", &DownloadInfo::name)
        .field("path", &DownloadInfo::path)
        .field("assetRevision", &DownloadInfo::assetRevision, true)
        .field("tag", &DownloadInfo::tag, true)
        .field("isPackage", &DownloadInfo::isPackage, true)
        .field("isAsyncDownload", &DownloadInfo::isAsyncDownload, true)
        .field("bytesTotal", &DownloadInfo::bytesTotal, true);
}

// The message names are looked up as text: onStart schedules "ImHere" by this name, so renaming
// one side alone would break the keep-alive.
void ServerScript::describe(Type<ServerScript>& type) {
    type.field("debugDownloadWWW", &ServerScript::debugDownloadWWW, true)
        .field("assetRevision", &ServerScript::assetRevision, true)
        .field("downloadInfo", &ServerScript::downloadInfo, true)
        .field("mainPhpScript", &ServerScript::mainPhpScript, true)
        .field("waitingTex", &ServerScript::waitingTex, true)
        .message("ImHere", &ServerScript::ImHere)
        .message("DownloadFailedWathdog", &ServerScript::DownloadFailedWathdog)
        .message("CMD_clearcache", &ServerScript::CMD_clearcache);
}

ServerScript::ServerScript() = default;
ServerScript::~ServerScript() = default;

void ServerScript::applySettings(const ClientSettings& settings) {
    // An empty address or mirror list keeps the present one, and the revision can only rise: with
    // 12 in place, 9 is ignored and 15 is taken. The pass phrase and the addend are replaced
    // unconditionally.
    if (!settings.phpServer.empty()) phpServer = settings.phpServer;
    if (!settings.assetPaths.empty()) assetPaths = settings.assetPaths;
    if (settings.assetRevision > assetRevision) assetRevision = settings.assetRevision;
    passPhrase_ = settings.passPhrase;
    mox2Addend_ = settings.mox2Addend;
    // Before Init the secret is left alone, as Init derives it from the stored phrase. Afterwards
    // it has to be derived again here, or requests would still be signed with the old one.
    if (initialized) phpSecret = AuxFunc::GetMD5(passPhrase_);
}

void ServerScript::onCreate() {
    Vexa::SS = Ref<ServerScript>(this);
    // Done at creation so that the phrase is in place when onStart calls Init.
    if (auto* settings = runtime().service<ClientSettings>()) applySettings(*settings);
}

void ServerScript::onStart() {
    Init();
    // The keep-alive: first after 10 s, then every 300 s, for the whole session.
    invokeRepeating("ImHere", 10, 300);
    // The whole tree from the root up is kept, so the keep-alive and the queue routine survive
    // scene changes.
    runtime().keepAcrossScenes(object().root());
    startRoutine(ExecuteSheduled());
}

void ServerScript::onGui() {
    // The check for an empty list also protects the remainder below from a division by zero.
    if (!waitingForAnswer || waitingTex.empty()) return;
    const Input* input = runtime().service<Input>();
    if (!input) return;
    // Ten frames a second, repeating: at 3.47 s with 8 textures, 34 % 8 picks frame 2.
    const auto frame =
        static_cast<std::size_t>(static_cast<std::int64_t>(runtime().time() * 10)) % waitingTex.size();
    const Ref<Texture>& texture = waitingTex[frame];
    if (!texture) return;
    // The spinner stands above the other immediate drawing, in screen pixels.
    gui::setMatrix(glm::mat3(1));
    gui::setDepth(-10);
    gui::drawTexture({static_cast<float>(input->screenSize().x) - 64, 0, 64, 64}, texture.tryGet());
    // The depth is put back so that later drawing is not raised along with the spinner.
    gui::setDepth(0);
}

void ServerScript::onDestroy() {
    // Cleared only if it still points here, so destroying an old instance does not unregister a
    // newer one.
    if (Vexa::SS == this) Vexa::SS = nullptr;
}

// Runs once; a repeated call returns before it touches the secret or Vexa::SS.
void ServerScript::Init() {
    if (initialized) return;
    phpSecret = AuxFunc::GetMD5(passPhrase_);
    initialized = true;
    Vexa::SS = Ref<ServerScript>(this);
}

// Gives 0 while no profile exists.
std::int64_t ServerScript::serverId() const { return Vexa::GPS ? Vexa::GPS->playerId : 0; }

// Reads the device's own clock, unlike GetUTC, which counts on from the game server's time.
int ServerScript::UnixTime() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
}

DateTime ServerScript::UtcNow() const { return utcDateFromUnix(GetUTC()); }

int ServerScript::GetUTC() const {
    // Adds the time run since the server's time was noted: with serverTime 1000000 noted at 12.5
    // s, a call at 20 s gives 1000007. Changing the device's clock does not move it.
    float elapsed = static_cast<float>(runtime().realtimeSinceStartup()) - serverLocalTime;
    return static_cast<int>(serverTime + static_cast<double>(elapsed));
}

std::string ServerScript::AuthRoomService() const {
    // The token is escaped because a character such as '&' in it would split the query; the id is
    // only a number and needs none.
    return "username=" + std::to_string(serverId()) + "&token=" + text::urlEscape(secret_token);
}

WebClient* ServerScript::web() const { return runtime().service<WebClient>(); }
PackageCache* ServerScript::packageCache() const { return runtime().service<PackageCache>(); }

// ---- Room-name code ---------------------------------------------------------------------------

std::string ServerScript::GetServerCode(int num, int needRazm) const {
    std::string out;
    std::int64_t value = num < 0 ? 0 : num;
    // Writes base 64 with the highest digit first: 75 is 1 * 64 + 11, which gives "1w", and
    // needRazm 4 pads it to "001w". The loop runs at least once, so 0 gives "0", and a negative
    // number is coded as 0. needRazm is a least length; longer codes are not cut.
    do {
        out.insert(out.begin(), serverCodes[static_cast<std::size_t>(value % 64)]);
        value /= 64;
    } while (value > 0);
    while (static_cast<int>(out.size()) < needRazm) out.insert(out.begin(), serverCodes[0]);
    return out;
}

int ServerScript::DecodeServerCode(std::string_view code) const {
    std::uint32_t value = 0;  // wraps like 32-bit arithmetic
    for (char c : code) {
        auto at = serverCodes.find(c);
        // The padding adds nothing, so "001w" reads as 75 again. A character outside the alphabet
        // counts as -1, which makes "1?" 64 - 1 = 63, and an empty code gives 0.
        std::int32_t digit = at == std::string::npos ? -1 : static_cast<std::int32_t>(at);
        value = value * 64u + static_cast<std::uint32_t>(digit);
    }
    return static_cast<int>(value);
}

}  // namespace vexa
