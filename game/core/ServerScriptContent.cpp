// The content half of the game-server client: the package table, the mirror probe, the local
// package cache, downloads, asset lookups, map packages, the precache and the bulk load.

#include <algorithm>
#include <chrono>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Package.h"
#include "engine/assets/PackageCache.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/device/DeviceServices.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/account/DataUtils.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/UIRootLink.h"
#include "game/core/Vexa.h"

namespace vexa {

namespace {

void analytics(const Runtime& runtime, std::string_view name, Json parameters) {
    if (auto* a = runtime.service<Analytics>()) a->event(name, parameters);
}

bool beginsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

// ---- One package request ----------------------------------------------------------------------

std::shared_ptr<BundleWWW> BundleWWW::LoadFromCacheOrDownload(std::string url, int rev) {
    auto www = std::shared_ptr<BundleWWW>(new BundleWWW());
    www->url_ = std::move(url);
    www->rev_ = rev;
    return www;
}

void BundleWWW::Send(WebClient* web, PackageCache* cache) {
    std::string revision = std::to_string(rev_);
    if (cache && cache->contains(url_, revision)) {
        if (auto bytes = cache->read(url_, revision)) {
            try {
                _assetBundle = Package::fromBytes(Package::bareName(url_), std::move(*bytes));
                done_ = true;
                return;
            } catch (const PackageError& e) {
                log::error("Cached package {} is damaged ({}); fetching it again", url_, e.what());
            }
        }
        cache->setAside(url_, revision);
    }
    uwr_ = WebRequest::get(url_);
    uwr_->onDone([this, cache, revision](WebRequest& request) {
        if (!request.error().empty()) {
            error_ = request.error();
        } else {
            try {
                const auto& bytes = request.bytes();
                _assetBundle = Package::fromBytes(Package::bareName(url_), bytes);
                if (cache) cache->write(url_, revision, bytes);
            } catch (const PackageError& e) {
                error_ = std::string("damaged package: ") + e.what();
            }
        }
        done_ = true;
    });
    if (!web) {
        error_ = "no network";
        done_ = true;
        return;
    }
    web->start(uwr_);
}

float BundleWWW::progress() const {
    if (done_) return 1;
    if (!uwr_) return 0;
    float p = uwr_->progress();
    return p < 0 ? 0 : p;
}

std::unique_ptr<Package> BundleWWW::takeAssetBundle() { return std::move(_assetBundle); }

void BundleWWW::Dispose() {
    if (uwr_) uwr_->onDone({});
    uwr_.reset();
}

// ---- Addresses --------------------------------------------------------------------------------

std::string ServerScript::assetPath() const {
    if (_assetPath < 0 || _assetPath >= static_cast<int>(assetPaths.size())) return {};
    return assetPaths[static_cast<std::size_t>(_assetPath)];
}

int ServerScript::effectiveRevision(const DownloadInfo& row) const {
    return std::max(row.assetRevision, assetRevision);
}

std::string ServerScript::packageAddress(const DownloadInfo& row) const {
    return assetPath() + "v" + std::to_string(effectiveRevision(row)) + "/" + row.path;
}

bool ServerScript::inEditorWithoutDownloads() const {
    return runtime().options().editor && !debugDownloadWWW;
}

bool ServerScript::inPending(const DownloadInfo* row) const {
    return std::find(_pending.begin(), _pending.end(), row) != _pending.end();
}

// ---- Mirror probe -----------------------------------------------------------------------------

Routine ServerScript::ProbeUrl(std::string url) {
    if (_isProbe) co_return;
    _isProbe = true;  // callers that arrive while it runs pass straight through
    if (_assetPath < static_cast<int>(assetPaths.size()) && !downloadInfo.empty()) {
        if (url.empty()) url = packageAddress(downloadInfo.front());
        auto head = WebRequest::head(url);
        head->setTimeout(60);
        if (WebClient* client = web()) {
            client->start(head);
            auto answered = [p = head.get()] { return p->done(); };
            co_await until(answered);
        }
        bool failed = !head->done() || !head->error().empty() || head->status() != 200;
        if (failed && _assetPath < static_cast<int>(assetPaths.size()) - 1) {
            log::error("Fallback url {0} {1}", head->status(), assetPath());
            Json parameters = Json::object();
            parameters["url"] = assetPath();
            analytics(runtime(), "fallback", parameters);
            ++_assetPath;
        }
    }
}

// ---- Requiring packages -----------------------------------------------------------------------

void ServerScript::require(std::string_view name, AsyncCallback cb) {
    for (auto& row : downloadInfo) {
        if (!beginsWith(row.name, name)) continue;
        if (row.ready) {
            if (cb) cb();
            return;
        }
        // A caller that arrives while the package is being fetched waits for it like the first.
        if (cb) row.cb.push_back(std::move(cb));
        if (inPending(&row)) return;
        _pending.push_back(&row);
        startRoutine(DownloadAsset(&row));
        return;
    }
}

void ServerScript::requireByTag(std::string_view tag) {
    for (auto& row : downloadInfo) {
        if (row.tag != tag) continue;
        if (inPending(&row)) return;
        _pending.push_back(&row);
        startRoutine(DownloadAsset(&row));
        return;
    }
}

void ServerScript::requireResource(std::string_view path, AsyncCallback onLoaded) {
    require(path.substr(0, path.find('/')), std::move(onLoaded));
}

Ref<Object> ServerScript::existingHolder(std::string_view name) const {
    Ref<Object> found;
    for (Scene* scene : runtime().scenes()) {
        for (std::size_t i = 0; i < scene->rootCount() && !found; ++i) {
            Object& o = scene->root(i);
            if (o.activeInHierarchy() && o.componentCount() > 0 && beginsWith(o.name(), name))
                found = Ref<Object>(o);
        }
    }
    return found;
}

void ServerScript::registerPackage(DownloadInfo& row, std::unique_ptr<Package> package) {
    if (!package) return;
    if (auto* library = runtime().service<AssetLibrary>()) {
        if (Package* old = library->find(row.name)) {
            row.ab = old;
            return;
        }
        row.ab = &library->add(std::move(package));
    }
}

Routine ServerScript::DownloadAsset(DownloadInfo* row) {
    bool keepHolder = false;
    if (Ref<Object> holder = existingHolder(row->name)) {
        // A holder kept from an earlier session (as after logout) is this row's own: the row
        // becomes usable again without a second holder. Anything else named like it is skipped.
        const std::string& n = holder->name();
        bool own =
            !row->isPackage && !holder->destroyRequested() && (n == row->name || n == row->name + "(Clone)");
        if (!own) {
            log::info("skip {}", row->name);
            std::erase(_pending, row);
            co_return;
        }
        keepHolder = true;
    }
    if (inEditorWithoutDownloads()) {
        RoutineHandle probe = startRoutine(ProbeUrl({}));
        co_await finished(probe);
        if (row->isPackage) log::info("package: {}", row->name);
        std::erase(_pending, row);
    } else {
        if (!row->ab) {
            if (auto* library = runtime().service<AssetLibrary>()) row->ab = library->find(row->name);
        }
        if (!row->ab) {
            std::string address = packageAddress(*row);
            int revision = effectiveRevision(*row);
            log::info("load {} from {}", row->name, address);
            if (PackageCache* cache = packageCache();
                cache && cache->contains(address, std::to_string(revision)))
                row->cached = true;
            row->www = BundleWWW::LoadFromCacheOrDownload(address, revision);
            auto www = row->www;
            www->Send(web(), packageCache());
            auto answered = [p = www.get()] { return p->isDone(); };
            co_await until(answered);
            if (!www->error().empty()) {
                serverError(www->error(), www->url());
                co_return;
            }
            co_await nextFrame();
            registerPackage(*row, www->takeAssetBundle());
            www->Dispose();
        }
        if (!row->isPackage && !keepHolder && row->ab) {
            auto* library = runtime().service<AssetLibrary>();
            Ref<Asset> asset =
                library ? row->ab->load(row->name, AssetKind::Template, library->loaders()) : Ref<Asset>();
            if (Ref<Template> tpl = asset.as<Template>()) {
                Object& copy = runtime().instantiate(*tpl, glm::vec3(0), glm::quat(1, 0, 0, 0));
                runtime().keepAcrossScenes(copy);
            } else {
                log::error("Package {} has no holder template {}", row->name, row->name);
            }
        }
        row->www.reset();
        std::erase(_pending, row);
        co_await nextFrame();
    }
    log::info("end load {} from {}", row->name, row->path);
    row->ready = true;
    auto callbacks = std::move(row->cb);
    row->cb.clear();
    for (auto& cb : callbacks) {
        try {
            if (cb) cb();
        } catch (const std::exception& e) {
            log::error("Package callback of {} failed: {}", row->name, e.what());
        }
    }
    co_await seconds(0.2);
    Vexa::SendMonoMessage("onAssetsLoaded", Arg::List{Arg(0)});
}

// ---- Lookups ----------------------------------------------------------------------------------

Ref<Entity> ServerScript::loadResource(const std::string& fullpath, std::type_index type) {
    auto slash = fullpath.find('/');
    std::string part = slash == std::string::npos ? fullpath : fullpath.substr(0, slash);
    std::string name = slash == std::string::npos ? fullpath : fullpath.substr(slash + 1);
    if (auto it = _cache.find(fullpath); it != _cache.end() && it->second) return it->second;
    if (inEditorWithoutDownloads()) return {};
    auto* library = runtime().service<AssetLibrary>();
    if (!library) return {};
    for (auto& row : downloadInfo) {
        if (row.name.find(part) == std::string::npos || !row.ready || !row.isPackage || !row.ab) continue;
        Ref<Entity> found;
        if (auto kind = library->loaders().kindOf(type)) {
            found = row.ab->load(Package::bareName(name), *kind, library->loaders());
        } else {
            for (const auto& entry : row.ab->entries()) {
                if (Package::bareName(entry.path) != Package::bareName(name)) continue;
                found = row.ab->loadPath(entry.path, library->loaders());
                break;
            }
        }
        if (found) _cache[fullpath] = found;
        return found;
    }
    return {};
}

Ref<Template> ServerScript::FindAsset(std::string_view prefix, int index) {
    std::string name = std::string(prefix) + std::to_string(index);
    if (inEditorWithoutDownloads()) return {};
    auto* library = runtime().service<AssetLibrary>();
    if (!library) return {};
    for (auto& row : downloadInfo) {
        if (!row.ready || !row.isPackage || !row.ab) continue;
        if (auto t = row.ab->load(name, AssetKind::Template, library->loaders()).as<Template>()) return t;
    }
    return {};
}

void ServerScript::CMD_clearcache(const std::vector<std::string>& argv) {
    (void)argv;
    if (auto* prefs = runtime().service<Preferences>()) prefs->deleteAll();
    if (auto* cache = packageCache()) cache->clear();
    log::info("Cache reset");
}

void ServerScript::Unload(std::string_view name) {
    for (auto& row : downloadInfo) {
        if (!beginsWith(row.name, name)) continue;
        if (!row.ready) return;
        std::erase(_pending, &row);
        row.ready = false;
        row.www.reset();
        return;
    }
}

ServerScript::DownloadInfo* ServerScript::findMapInfo(std::string_view sceneName) {
    for (auto& row : downloadInfo)
        if (row.name == sceneName) return &row;
    return nullptr;
}

void ServerScript::downloadMap(std::string name, ServerCallback cb) {
    if (_loadedMap) {
        Package* old = _loadedMap;
        _loadedMap = nullptr;
        // A row that held the unloaded package must fetch it again before it is played.
        for (auto& row : downloadInfo) {
            if (row.ab != old) continue;
            row.ab = nullptr;
            row.ready = false;
        }
        if (auto* library = runtime().service<AssetLibrary>()) library->remove(old->name());
    }
    loadingMap = true;
    if (inEditorWithoutDownloads()) {
        loadingMap = false;
        if (cb) cb("ok");
        return;
    }
    auto routine = [](ServerScript* self, std::string name, ServerCallback cb) -> Routine {
        DownloadInfo* row = self->findMapInfo(name);
        int revision = self->assetRevision;
        if (row) revision = std::max(revision, row->assetRevision);
        std::string address = self->assetPath() + "v" + std::to_string(revision) + "/" + name + ".vxp";
        if (row && row->ready && row->ab) {
            self->_loadedMap = row->ab;
        } else {
            if (row) address = self->packageAddress(*row);
            log::info("load map {} from {}", name, address);
            self->_mapWWW = BundleWWW::LoadFromCacheOrDownload(address, revision);
            auto www = self->_mapWWW;
            www->Send(self->web(), self->packageCache());
            auto answered = [p = www.get()] { return p->isDone(); };
            co_await until(answered);
            if (!www->error().empty()) {
                self->serverError(www->error(), www->url());
                co_return;
            }
            auto package = www->takeAssetBundle();
            if (auto* library = self->runtime().service<AssetLibrary>()) {
                library->remove(name);
                self->_loadedMap = &library->add(std::move(package));
            }
        }
        self->_mapWWW.reset();
        self->loadingMap = false;
        if (cb) cb("ok");
    };
    startRoutine(routine(this, std::move(name), std::move(cb)));
}

void ServerScript::downloadMapBytes(std::string name, ServerCallback cb) {
    loadingMap = true;
    DownloadInfo* row = findMapInfo(name);
    int revision = row ? row->assetRevision : assetRevision;
    std::string address = assetPath() + "/" + name + ".bytes";
    if (row) address += "?r=" + std::to_string(revision);
    log::info("load map {} from {}", name, address);
    _mapBytes = WebRequest::get(address);
    auto routine = [](ServerScript* self, std::shared_ptr<WebRequest> request, ServerCallback cb) -> Routine {
        if (WebClient* client = self->web()) {
            client->start(request);
            auto answered = [p = request.get()] { return p->done(); };
            co_await until(answered);
        }
        std::string error = request->done() ? request->error() : "no network";
        if (error.empty()) {
            self->loadingMap = false;
            if (cb) cb("ok");
        } else {
            self->serverError(error, request->url());
        }
    };
    startRoutine(routine(this, _mapBytes, std::move(cb)));
}

const std::vector<std::uint8_t>* ServerScript::mapBytes() const {
    return _mapBytes && _mapBytes->done() ? &_mapBytes->bytes() : nullptr;
}

void ServerScript::Configure() { log::info("PHP: {0}", phpServer); }

// ---- Precache and bulk load -------------------------------------------------------------------

void ServerScript::DownloadGameData(bool precache, VoidCallback cb) {
    log::info("[2]");
    if (_gameDataDownloaded) return;
    if (precache)
        startRoutine(Precache(std::move(cb)));
    else
        startRoutine(DownloadOH(false, std::move(cb)));
    log::info("[3]");
}

Routine ServerScript::Precache(VoidCallback cb) {
    Json start = Json::object();
    start["url"] = assetPath();
    analytics(runtime(), "PrecacheStart", start);
    invoke("DownloadFailedWathdog", fatalWathdogTime);
    auto began = std::chrono::steady_clock::now();
    log::info("[1]");
    PackageCache* cache = packageCache();
    if (cache && !inEditorWithoutDownloads()) {
        log::info("[1.1]");
        RoutineHandle probe = startRoutine(ProbeUrl({}));
        co_await finished(probe);
        log::info("[1.1+]");
        for (auto& row : downloadInfo) {
            std::string address = packageAddress(row);
            int revision = effectiveRevision(row);
            if (cache->contains(address, std::to_string(revision))) {
                row.cached = true;
                continue;
            }
            RoutineHandle again = startRoutine(ProbeUrl(address));
            co_await finished(again);
            row.www = BundleWWW::LoadFromCacheOrDownload(address, revision);
            _pending.push_back(&row);
        }
        auto pending = _pending;
        for (DownloadInfo* row : pending) {
            auto www = row->www;
            if (!www) continue;
            log::info("[1.2] {0}", www->url());
            www->Send(web(), cache);
            auto answered = [p = www.get()] { return p->isDone(); };
            co_await until(answered);
            log::info("[1.2+]");
            if (!www->error().empty())
                log::error("{}", www->error());
            else
                registerPackage(*row, www->takeAssetBundle());
            www->Dispose();
            row->www.reset();
        }
        log::info("[1.4]");
        _pending.clear();
    }
    log::info("[1.5]");
    if (cb) cb();
    Json end = Json::object();
    end["url"] = assetPath();
    end["t"] = static_cast<std::int64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began)
            .count() /
        1000);
    analytics(runtime(), "PrecacheEnd", end);
    cancelInvoke("DownloadFailedWathdog");
    log::info("[1.6]");
}

Routine ServerScript::WatchDogPrecache(DownloadInfo* di) {
    if (!di) co_return;
    if (!di->www) di->www = BundleWWW::LoadFromCacheOrDownload(packageAddress(*di), effectiveRevision(*di));
    auto www = di->www;
    www->Send(web(), packageCache());
    while (!www->isDone()) co_await seconds(1);
}

void ServerScript::SortAssets() {
    std::stable_sort(downloadInfo.begin(), downloadInfo.end(),
                     [](const DownloadInfo& a, const DownloadInfo& b) {
                         return DataUtils::IntParseFast(a.name) < DataUtils::IntParseFast(b.name);
                     });
}

void ServerScript::DownloadFailedWathdog() {
    analytics(runtime(), "PrecacheFailedWathdog", Json::object());
    if (UIRootLink* ui = runtime().service<UIRootLink>()) ui->showLoadingWarning();
    log::warning("Content download takes longer than {} s", fatalWathdogTime);
}

Routine ServerScript::DownloadOH(bool loadAll, VoidCallback cb) {
    for (auto& row : downloadInfo) {
        if (inPending(&row)) continue;
        if (loadAll || !row.isAsyncDownload) require(row.name, {});
    }
    while (isPending()) co_await seconds(2);
    OHReady();
    _gameDataDownloaded = true;
    if (cb) cb();
}

void ServerScript::OHReady() {
    isDownloadReady = true;
    _pending.clear();
}

bool ServerScript::isPending() const {
    for (const DownloadInfo* row : _pending)
        if (!row->ready) return true;
    return false;
}

int ServerScript::precacheSize() const {
    int total = 0;
    PackageCache* cache = packageCache();
    for (const auto& row : downloadInfo)
        if (!cache || !cache->contains(packageAddress(row), std::to_string(effectiveRevision(row))))
            total += row.bytesTotal / 1024;
    return total;
}

ServerScript::LoadingProgressInfo ServerScript::LoadingProgress() const {
    LoadingProgressInfo info;
    if (loadingMap) {
        info.pp = _mapWWW && !_mapWWW->isDone() ? _mapWWW->progress() : 0;
        return info;
    }
    double progress = 0;
    std::int64_t now = 0, total = 0;
    for (const DownloadInfo* row : _pending) {
        if (!row->cached) total += row->bytesTotal;
        if (row->ready || !row->www) {
            now += row->bytesTotal;
            progress += 1;
        } else {
            float p = row->www->progress();
            progress += p;
            if (!row->cached)
                now += static_cast<std::int64_t>(std::lround(p * static_cast<float>(row->bytesTotal)));
        }
    }
    info.pp =
        downloadInfo.empty() ? 0 : static_cast<float>(progress / static_cast<double>(downloadInfo.size()));
    info.bytesNow = static_cast<int>(now / 1024);
    info.bytesTotal = static_cast<int>(total / 1024);
    return info;
}

}  // namespace vexa
