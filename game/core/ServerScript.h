#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Object;
class Package;
class PackageCache;
class WebClient;
class WebRequest;
class Template;
class Texture;
class Json;
struct FastInventar;
template <class T>
class Type;

/// Answer of a game-server request as text.
using ServerCallback = std::function<void(const std::string&)>;
/// Answer of a game-server request as raw bytes (the login answer).
using ServerCallbackBytes = std::function<void(const std::vector<std::uint8_t>&)>;
/// Callback without arguments, run after downloads and some requests.
using VoidCallback = std::function<void()>;
/// Answer of a game-server request read as JSON.
using JSONServerCallback = std::function<void(const Json&)>;
/// Called when a required content package is usable.
using AsyncCallback = std::function<void()>;

/// The client's settings that the game server shares: its address, the pass phrase that yields
/// the signing secret, the report's integrity addend and the content mirrors. They come from the
/// settings file shipped beside the game; the pass phrase is never written to a log.
struct ClientSettings {
    std::string phpServer;
    std::string passPhrase;
    std::int32_t mox2Addend = 0;
    std::vector<std::string> assetPaths;
    int assetRevision = 0;

    /// Reads the settings file's JSON text; keys that are missing keep their defaults.
    static ClientSettings fromJson(std::string_view text);
};

/// One content package request: from the local package cache when it holds the address at that
/// revision, from the network otherwise. A cached file that fails its check is set aside and
/// fetched again; a downloaded package is checked before it is cached.
class BundleWWW {
public:
    static std::shared_ptr<BundleWWW> LoadFromCacheOrDownload(std::string url, int rev);
    /// Starts the request; the answer arrives through the web client, or at once from the cache.
    void Send(WebClient* web, PackageCache* cache);

    float progress() const;
    bool isDone() const { return done_; }
    bool isError() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }
    /// The checked package, taken once by its row; none on error.
    std::unique_ptr<Package> takeAssetBundle();
    void Dispose();

private:
    void finish(std::vector<std::uint8_t> bytes, bool fromCache, PackageCache* cache);

    std::string url_;
    int rev_ = 0;
    std::shared_ptr<WebRequest> uwr_;
    std::unique_ptr<Package> _assetBundle;
    bool done_ = false;
    std::string error_;
};

/// The game's one client of the game server and of the content server. Requests are signed with
/// the shared secret; queued requests go out one at a time in order, others at once beside them.
/// Its content half keeps the package table, the mirror probe, the local package cache and the
/// downloads that turn packages into holder objects or sources of loose assets.
class ServerScript : public Component {
public:
    /// One row of the package table.
    struct DownloadInfo {
        std::string name;
        std::string path;
        int assetRevision = 0;
        std::string tag;
        bool isPackage = false;
        bool isAsyncDownload = false;
        int bytesTotal = 0;

        Package* ab = nullptr;  ///< owned by the asset library once loaded
        std::shared_ptr<BundleWWW> www;
        bool ready = false;
        std::vector<AsyncCallback> cb;
        bool cached = false;

        static void describe(Type<DownloadInfo>& type);
    };

    struct LoadingProgressInfo {
        float pp = 0;
        int bytesNow = 0;    ///< KiB
        int bytesTotal = 0;  ///< KiB
    };

    ServerScript();
    ~ServerScript() override;
    static void describe(Type<ServerScript>& type);

    // ---- Protocol fields ----------------------------------------------------------------------
    std::string secret_token;
    std::string phpServer;
    std::string phpSecret;
    bool waitingForAnswer = false;
    /// Frames of the request spinner, shown ten a second while `waitingForAnswer` is set.
    std::vector<Ref<Texture>> waitingTex;
    double serverTime = 0;
    float serverLocalTime = 0;
    bool sendStat = false;
    bool payer = false;
    bool justPaid = false;
    std::string mainPhpScript = "mainScript.php";
    bool initialized = false;
    std::string serverCodes = "0123456789qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM-_";

    // ---- Content fields -----------------------------------------------------------------------
    bool debugDownloadWWW = false;
    std::vector<std::string> assetPaths;
    int _assetPath = 0;
    bool loadingMap = false;
    int assetRevision = 0;
    std::vector<DownloadInfo> downloadInfo;
    float fatalWathdogTime = 300;
    bool isDownloadReady = false;

    /// Replaces the settings read at start (tests, and the platform before sign-in).
    void applySettings(const ClientSettings& settings);

    // ---- Protocol ------------------------------------------------------------------------------
    void Init();
    /// A signed POST: queued when `isAsync` is false, else at once beside the queue. A field whose
    /// value is nullopt is neither signed nor sent.
    using Fields = std::map<std::string, std::optional<std::string>>;
    void Request(int q, Fields paramData, ServerCallback cb, bool isAsync = false);
    void RequestBytes(int q, Fields paramData, ServerCallbackBytes cb, bool isAsync);
    /// As Request, with the one field "object" holding `param`'s text.
    void RequestObject(int q, std::string param, ServerCallback cb, bool isAsync = false);
    /// Reads a JSON login answer and logs its refusal.
    static void onLogin(const std::string& response);
    /// The login request, at once; the answer bytes go to `go` as the named message `funcName`.
    void LoadPlayersParams(Ref<Object> go, std::string funcName);
    void ImHere();
    std::int64_t serverId() const;
    static int UnixTime();
    /// The engine's name of the system the game runs on ("LinuxPlayer", "WebGLPlayer"), which
    /// the login and the store's receipts tell the game server.
    static std::string runtimePlatformName(const Runtime& runtime);
    int GetUTC() const;
    /// The game server's date and time in UTC as the client keeps it: GetUTC() as a date.
    DateTime UtcNow() const;
    std::string AuthRoomService() const;
    std::size_t queued() const { return _sheduled.size(); }

    // ---- GET requests --------------------------------------------------------------------------
    void BuyCubes(int cubesnum, int cubestime, Ref<Object> go, std::string method);
    void BuyWeapon(int weaponnum, Ref<Object> go, std::string method);
    void BuyWeapon(int weaponnum, int tarif, Ref<Object> go, std::string method);
    void GetPlayerMoney(Ref<Object> go, std::string method);
    void UpgradeParam(int paramnum, Ref<Object> go, std::string method);
    void UpgradeParamUnlock(int paramnum, Ref<Object> go, std::string method);
    void BuySkin(int skinnum, Ref<Object> go, std::string method);
    void BuyBullets(int typebullets, int tarif, Ref<Object> go, std::string method);
    void UseItem(int numitem);
    void TakeItem(int numitem, int countNow, Ref<Object> go, std::string method);
    void BuyVIP(int vipnum, Ref<Object> go, std::string method);
    void SetSkin(int skinnum);
    void BuySpecItem(int specitemnum, int tarif, Ref<Object> go, std::string method);
    void BuyClothes(int clothesnum, Ref<Object> go, std::string method);
    void SetClothes(const std::vector<int>& clothes);

    // ---- Requests whose answers the client applies itself -------------------------------------
    void BuyItem(int numItem, int itemsCount, Ref<Object> go, std::string method);
    void giveItem(FastInventar fi, int cnt, VoidCallback cb);
    void giveGold(int gold);
    void GoldToMoney(int numGold, Ref<Object> go, std::string method);
    /// `id` is not sent: the request carries the player's own id.
    void SaveNewName(int id, std::string newName);
    void SaveFastInventory(std::span<const FastInventar> inventory, ServerCallback cb);
    /// The quick slots' save form: two bytes a slot, kind then number, in Base64.
    static std::string fastInventoryData(std::span<const FastInventar> inventory);
    void UpgradeWeapon(int bt, int q, JSONServerCallback upgradeWeaponDone);
    void BuyWeaponSkin(int weaponId, int index, Ref<Object> gameObject, std::string p);
    void UseWeaponSkin(int weaponId, int index, Ref<Object> gameObject, std::string p);
    /// The four-argument form does nothing.
    void BuySkin(int /*weaponId*/, int /*index*/, Ref<Object> /*gameObject*/, std::string /*p*/) {}

    // ---- Match report and statistics ----------------------------------------------------------
    struct EndLevelReport {
        int playerExp = 0, deltaExp = 0, playerFrags = 0, deltaFrags = 0, deltaKills = 0;
        int playerMoney1 = 0, deltaMoney = 0, playerLevel = 0, newLevel = 0;
        std::vector<int> bonuses;
        int win = 0, deadTimes = 0;
    };
    void SendEndLevel(int gameType, EndLevelReport stats, ServerCallback method);
    std::string mox2_crc(std::int32_t value) const;
    void SendStat(std::string statName);
    void SendStatCount(std::string statName, int count);

    // ---- Room-name code ------------------------------------------------------------------------
    std::string GetServerCode(int num, int needRazm) const;
    int DecodeServerCode(std::string_view code) const;

    // ---- Content -------------------------------------------------------------------------------
    std::string assetPath() const;
    std::string packageAddress(const DownloadInfo& row) const;
    int effectiveRevision(const DownloadInfo& row) const;
    void require(std::string_view name, AsyncCallback cb = {});
    void requireByTag(std::string_view tag);
    void requireResource(std::string_view path, AsyncCallback onLoaded);
    Routine DownloadAsset(DownloadInfo* row);
    Routine ProbeUrl(std::string url);
    Ref<Entity> loadResource(const std::string& fullpath, std::type_index type);
    Ref<Template> FindAsset(std::string_view prefix, int index);
    Ref<Template> FindItemAsset(int index) { return FindAsset("ItemGO", index); }
    void ClearCache() { _cache.clear(); }
    void CMD_clearcache(const std::vector<std::string>& argv);
    void Unload(std::string_view name);
    DownloadInfo* findMapInfo(std::string_view sceneName);
    void downloadMap(std::string name, ServerCallback cb);
    void downloadMapBytes(std::string name, ServerCallback cb);
    const std::vector<std::uint8_t>* mapBytes() const;
    void Configure();
    /// Assets belong to their packages and go with them; there is nothing else to release.
    void ReleaseAssets() {}
    /// Packages are looked up one asset at a time; a bulk load by folder answers nothing.
    template <typename T>
    std::vector<Ref<T>> LoadAll(std::string_view /*path*/) {
        return {};
    }
    /// Orders the package table by the number that each name reads as, for editing it by hand.
    void SortAssets();

    void DownloadGameData(bool precache, VoidCallback cb);
    Routine Precache(VoidCallback cb);
    Routine DownloadOH(bool loadAll, VoidCallback cb);
    void OHReady();
    bool isPending() const;
    bool isDownloading() const { return isPending(); }
    bool downloadReady() const { return !isPending(); }
    int precacheSize() const;
    LoadingProgressInfo LoadingProgress() const;
    void DownloadFailedWathdog();
    /// Starts one row's request and looks once a second until it has finished.
    Routine WatchDogPrecache(DownloadInfo* di);
    bool inPending(const DownloadInfo* row) const;
    bool probed() const { return _isProbe; }

protected:
    void onCreate() override;
    void onStart() override;
    void onGui() override;
    void onDestroy() override;

private:
    struct Outgoing;
    Routine postRoutine(std::shared_ptr<Outgoing> request);
    Routine getRoutine(std::shared_ptr<Outgoing> request);
    Routine ExecuteSheduled();
    void enqueue(std::shared_ptr<Outgoing> request, bool isAsync);
    std::shared_ptr<Outgoing> makeGet(int code, std::vector<std::pair<std::string, std::string>> fields,
                                      bool spinner);
    void sendGet(std::shared_ptr<Outgoing> request, bool queued);
    void deliver(Ref<Object> go, const std::string& method, const std::string& answer);
    void serverError(const std::string& error, const std::string& url);
    WebClient* web() const;
    PackageCache* packageCache() const;
    bool inEditorWithoutDownloads() const;
    Ref<Object> existingHolder(std::string_view name) const;
    void registerPackage(DownloadInfo& row, std::unique_ptr<Package> package);

    std::string passPhrase_;
    std::int32_t mox2Addend_ = 0;
    std::vector<std::shared_ptr<Outgoing>> _sheduled;
    std::vector<DownloadInfo*> _pending;
    std::map<std::string, Ref<Entity>> _cache;
    bool _isProbe = false;
    Package* _loadedMap = nullptr;
    std::shared_ptr<BundleWWW> _mapWWW;
    std::shared_ptr<WebRequest> _mapBytes;
    bool _gameDataDownloaded = false;
    bool watchdogArmed_ = false;
    std::vector<Ref<Object>> holders_;  // holder objects made by this client, by row
    std::vector<std::string> holderRows_;
};

}  // namespace vexa
