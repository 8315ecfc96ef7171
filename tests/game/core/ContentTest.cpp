/*
 * Runs ServerScript's package loading against a real loopback server, with packages written into
 * its content folder by SetUp. Each run is a Session made by start(), which fills the download
 * rows; a test then calls require, DownloadGameData or downloadMap and steps frames until the
 * callback or flag it waits for. The cache folder belongs to the test and not to the session, so a
 * second start() acts as a later run of the game that finds the earlier downloads. The tests also
 * cover damaged and missing packages, logout, and the lookups that find assets in loaded packages.
 */
#include <fstream>

#include <unistd.h>

#include "engine/assets/Package.h"
#include "game/account/InventoryScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/ObjectRef.h"
#include "tests/game/core/CoreFixture.h"

namespace vexa::testing {
namespace {

// Replaces whatever the file held, which the damaged-cache test relies on.
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ContentTest : public ::testing::Test {
protected:
    // Runtime is built on the shared type registry, so the types must be there before the first
    // session.
    static void SetUpTestSuite() { registerTestTypes(); }
    void SetUp() override {
        // Naming the folder after the running test keeps one test's cached packages out of
        // another's.
        dir = tempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        server = std::make_unique<LoopbackServer>(dir);
        // A holder package: its template carries a component that refers to Bolt by name. Loading
        // it makes an object in the scene, unlike the loose packages below, whose assets are
        // looked up by name.
        PackageWriter holder;
        holder.add("Bolt.tpl", AssetKind::Template, R"({"name": "Bolt"})");
        holder.add(
            "Assets3.tpl", AssetKind::Template,
            R"({"name": "Assets3", "components": [{"type": "AssetsScript3", "netObjectTemplates": ["Bolt"]}]})");
        writeFile(server->content / "Assets3.pkg", holder.finish());
        PackageWriter loose;
        loose.add("Preview.tpl", AssetKind::Template, R"({"name": "Preview"})");
        loose.add("WeaponGO7.tpl", AssetKind::Template, R"({"name": "WeaponGO7"})");
        loose.add("ItemGO3.tpl", AssetKind::Template, R"({"name": "ItemGO3"})");
        writeFile(server->content / "Missions.pkg", loose.finish());
        writeFile(server->content / "Assets2_MenuItems.pkg", loose.finish());
    }
    void TearDown() override {
        // The session goes first, so its web client is gone before the server stops, and the
        // folder is removed when neither uses it any more.
        session.reset();
        server.reset();
        std::filesystem::remove_all(dir);
    }

    // Starts a new run on the same cache folder with the given mirrors. The returned reference and
    // oh belong to this session, so those from an earlier call are dead afterwards.
    ServerScript& start(std::vector<std::string> mirrors) {
        // Assigning without this reset would build the new Session before destroying the old one,
        // whose destructor calls Vexa::reset() and would detach the new runtime.
        session.reset();  // the last run ends before the next begins
        session = std::make_unique<Session>(dir / "cache");
        oh = &session->runtime.createObject("Holder").addComponent<ObjectsHolderScript>();
        session->settings.assetPaths = std::move(mirrors);
        ServerScript& ss = session->makeServer(server->base());
        // Tests rely on this order: row 0 is the holder package and row 1 the loose one.
        ss.downloadInfo = {row("Assets3", "Assets3.pkg", false), row("Missions", "Missions.pkg", true)};
        session->frames(1);
        return ss;
    }
    static ServerScript::DownloadInfo row(std::string name, std::string path, bool loose) {
        ServerScript::DownloadInfo r;
        r.name = std::move(name);
        r.path = std::move(path);
        // The cache keeps the revision as text, so the damaged-package test reads its entry back
        // with "3".
        r.assetRevision = 3;
        r.isPackage = loose;
        // A nominal size, not measured from the file.
        r.bytesTotal = 4096;
        return r;
    }
    std::string assets() const { return server->base() + "assets/"; }
    // Compares the full name, so an instance made from a template must be asked for with its
    // "(Clone)" ending.
    int holders(const std::string& name) {
        int n = 0;
        session->runtime.forEachObject(false, [&](Object& o) { n += o.name() == name; });
        return n;
    }

    std::filesystem::path dir;
    std::unique_ptr<LoopbackServer> server;
    std::unique_ptr<Session> session;
    ObjectsHolderScript* oh = nullptr;
};

TEST_F(ContentTest, DeadFirstMirrorMovesOneForwardAndPackagesAreCachedForTheNextRun) {
    LogLines lines;
    // Nothing listens on the first two addresses. One pass moves the index from 0 to 1 and does
    // not go on to the live mirror at 2, yet its callback still runs.
    ServerScript& ss = start({"http://127.0.0.1:1/dead/", "http://127.0.0.1:2/dead/", assets()});
    bool precached = false;
    ss.DownloadGameData(true, [&] { precached = true; });
    ASSERT_TRUE(session->runUntil([&] { return precached; }));
    EXPECT_EQ(ss._assetPath, 1);  // one address forward, even though the second is dead too
    EXPECT_TRUE(lines.hasInfo("[1.6]"));
    ASSERT_FALSE(lines.errors.empty());
    EXPECT_EQ(lines.errors.front().rfind("Fallback url", 0), 0u) << lines.errors.front();
    EXPECT_EQ(session->cache.size(), 0u);  // nothing came from the dead mirror
    EXPECT_FALSE(oh->isError);             // the precache only logs

    // From the live mirror: fetched, checked and cached; the holder is made and kept.
    ServerScript& again = start({assets()});
    precached = false;
    again.DownloadGameData(true, [&] { precached = true; });
    ASSERT_TRUE(session->runUntil([&] { return precached; }));
    // Both rows are now cached, although no require has asked for them in this session.
    EXPECT_EQ(session->cache.size(), 2u);
    bool ready = false;
    again.require("Assets3", [&] { ready = true; });
    ASSERT_TRUE(session->runUntil([&] { return ready; }));
    EXPECT_TRUE(Vexa::ASS3);
    EXPECT_EQ(holders("Assets3(Clone)"), 1);

    // The next run finds both in the cache with the server gone.
    server->front->stop();
    // The rows are built anew, so the cached flag checked below can only have been set during this
    // run.
    ServerScript& offline = start({assets()});
    bool loaded = false;
    offline.require("Missions", [&] { loaded = true; });
    ASSERT_TRUE(session->runUntil([&] { return loaded; }));
    EXPECT_TRUE(offline.downloadInfo[1].cached);
    EXPECT_TRUE(offline.loadResource("Missions/Preview", std::type_index(typeid(Template))));
    EXPECT_FALSE(oh->isError);
}

TEST_F(ContentTest, TheWatchdogFetchesOneRowAndSortingOrdersRowsByTheirNumber) {
    ServerScript& ss = start({assets()});
    // The routine is started directly on one row, so the test waits for the routine itself to end
    // instead of a callback.
    RoutineHandle fetch = ss.startRoutine(ss.WatchDogPrecache(&ss.downloadInfo[1]));
    ASSERT_TRUE(session->runUntil([&] { return !fetch.running(); }));
    ASSERT_TRUE(ss.downloadInfo[1].www);
    EXPECT_TRUE(ss.downloadInfo[1].www->isDone());
    EXPECT_TRUE(ss.downloadInfo[1].www->error().empty()) << ss.downloadInfo[1].www->error();

    // Sorting as text would put "10" before "2"; the expected order shows that the numbers in the
    // names are compared.
    ss.downloadInfo = {row("10", "", false), row("2", "", false), row("x", "", false), row("1", "", false)};
    ss.SortAssets();
    std::vector<std::string> names;
    for (const auto& r : ss.downloadInfo) names.push_back(r.name);
    EXPECT_EQ(names, (std::vector<std::string>{"x", "1", "2", "10"}));  // a name without digits reads as 0
}

TEST_F(ContentTest, DamagedCachedPackageIsFetchedAgain) {
    ServerScript& ss = start({assets()});
    bool done = false;
    ss.require("Missions", [&] { done = true; });
    ASSERT_TRUE(session->runUntil([&] { return done; }));
    ASSERT_EQ(session->cache.size(), 1u);
    // Overwrites each file below the cache folder with four bytes that are no package, while the
    // cache still lists the entry.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir / "cache"))
        if (entry.is_regular_file()) writeFile(entry.path(), {1, 2, 3, 4});

    // Collecting starts after the damage is done, so lines from the first run cannot disturb the
    // count of one error.
    LogLines log;
    ServerScript& next = start({assets()});
    done = false;
    next.require("Missions", [&] { done = true; });
    ASSERT_TRUE(session->runUntil([&] { return done; }));
    // The damage is told clearly, once, and the package is fetched again.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("damaged"), std::string::npos) << log.errors[0];
    EXPECT_TRUE(next.loadResource("Missions/Preview", std::type_index(typeid(Template))));
    EXPECT_FALSE(oh->isError);
    // The fresh copy replaced the damaged one.
    auto bytes = session->cache.read(next.packageAddress(next.downloadInfo[1]), "3");
    // The entry is found by package address and revision together; parsing it then proves that the
    // stored bytes are whole.
    ASSERT_TRUE(bytes);
    EXPECT_NO_THROW(Package::fromBytes("Missions", *bytes));
}

TEST_F(ContentTest, PrefixMatchingAndCallbacksOfAPackageStillBeingFetched) {
    ServerScript& ss = start({assets()});
    // The order matters: "Assets2" is also a prefix of the first row's name, so that row is taken
    // although the second matches exactly. No Assets2.pkg is written, so choosing the second row
    // could not succeed.
    ss.downloadInfo = {row("Assets2_MenuItems", "Assets2_MenuItems.pkg", true),
                       row("Assets2", "Assets2.pkg", false)};
    std::vector<int> calls;
    ss.require("Assets2", [&] { calls.push_back(1); });
    EXPECT_TRUE(ss.inPending(&ss.downloadInfo[0]));  // the first row whose name begins with it
    EXPECT_FALSE(ss.inPending(&ss.downloadInfo[1]));
    // A second request for a package under way joins the waiting callbacks, which later run in the
    // order they were added.
    ss.require("Assets2", [&] { calls.push_back(2); });
    EXPECT_TRUE(calls.empty());  // not before the package is usable
    EXPECT_TRUE(ss.isPending());
    ASSERT_TRUE(session->runUntil([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    ss.require("Assets2", [&] { calls.push_back(3); });  // ready: at once
    EXPECT_EQ(calls.back(), 3);
    // No row begins with this name, and the callback is not run at once as it is for a ready
    // package.
    ss.require("Nothing", [&] { calls.push_back(4); });
    EXPECT_EQ(calls.back(), 3);
    // The prefix and number are joined into the asset name, here WeaponGO7, which the package
    // holds; WeaponGO8 it does not.
    EXPECT_TRUE(ss.FindAsset("WeaponGO", 7));
    EXPECT_FALSE(ss.FindAsset("WeaponGO", 8));
    // Without the gameplay holders the inventory's loaders find their objects in the packages.
    if (!types().find<InventoryScript>()) types().add<InventoryScript>("InventoryScript");
    auto& inventory = session->runtime.createObject("Inventory").addComponent<InventoryScript>();
    Ref<Template> model = inventory.charWeaponsGO[7];
    ASSERT_TRUE(model);
    EXPECT_EQ(model->name(), "WeaponGO7");
    // A second access gives the same object.
    EXPECT_EQ(inventory.charWeaponsGO[7], model);
    EXPECT_FALSE(inventory.charWeaponsGO[8]);
    // The two loaders search by different names: the packages hold weapon 7 and item 3, so item 7
    // stays empty.
    EXPECT_FALSE(inventory.gameItemsGO[7]);
    EXPECT_TRUE(inventory.gameItemsGO[3]);
    // An index past the end gives an empty reference and does not wrap round to item 3, which
    // exists.
    EXPECT_FALSE(inventory.gameItemsGO[InventoryScript::ObjectLoader::Length + 3]);
}

TEST_F(ContentTest, AMapPlayedFromARowIsFetchedAgainAfterTheNextMapUnloadsIt) {
    ServerScript& ss = start({assets()});
    PackageWriter other;
    other.add("Other.tpl", AssetKind::Template, R"({"name": "Other"})");
    // No Missions.vxp is written, so the map Missions has to come from its row's package, while
    // Other has no row and comes from this file.
    writeFile(server->content / "Other.vxp", other.finish());
    bool ready = false;
    ss.require("Missions", [&] { ready = true; });
    ASSERT_TRUE(session->runUntil([&] { return ready; }));
    ss.downloadMap("Missions", {});
    ASSERT_TRUE(session->runUntil([&] { return !ss.loadingMap; }));
    // The next map unloads the row's package: the row must not stay ready without it.
    ss.downloadMap("Other", {});
    // Checked before any frame runs: the row is reset inside the downloadMap call. A row left
    // ready would answer the later require at once, with no package behind it.
    EXPECT_FALSE(ss.downloadInfo[1].ready);
    EXPECT_EQ(ss.downloadInfo[1].ab, nullptr);
    ASSERT_TRUE(session->runUntil([&] { return !ss.loadingMap; }));
    ready = false;
    ss.require("Missions", [&] { ready = true; });
    ASSERT_TRUE(session->runUntil([&] { return ready; }));
    EXPECT_TRUE(ss.FindAsset("WeaponGO", 7));
}

TEST_F(ContentTest, AfterLogoutTheKeptHolderServesTheNewSessionOnce) {
    ServerScript& ss = start({assets()});
    bool ready = false;
    ss.require("Assets3", [&] { ready = true; });
    ASSERT_TRUE(session->runUntil([&] { return ready; }));
    // Gives the new holder frames to start and add its templates to the session's list.
    session->frames(2);
    ASSERT_EQ(oh->netObjectTemplates.size(), 1u);
    EXPECT_EQ(oh->netObjectTemplates[0]->name(), "Bolt");

    // Logout: the session holder and the server client go, the package holder stays.
    session->runtime.destroy(oh->object());
    session->runtime.destroy(ss.object());
    session->frames(1);
    auto& newHolder = session->runtime.createObject("Holder2").addComponent<ObjectsHolderScript>();
    ServerScript& fresh = session->runtime.createObject("Server2").addComponent<ServerScript>();
    fresh.downloadInfo = {row("Assets3", "Assets3.pkg", false)};
    session->frames(3);
    // The kept holder has filled the new list although the new client has not required anything
    // yet.
    EXPECT_EQ(newHolder.netObjectTemplates.size(), 1u);  // appended once to the new list
    bool again = false;
    fresh.require("Assets3", [&] { again = true; });
    ASSERT_TRUE(session->runUntil([&] { return again; }));
    EXPECT_TRUE(fresh.downloadInfo[0].ready);
    // The row becomes ready through the holder that already exists; a second instance would append
    // Bolt twice.
    EXPECT_EQ(holders("Assets3(Clone)"), 1);
    session->frames(3);
    EXPECT_EQ(newHolder.netObjectTemplates.size(), 1u);
    // The network table answers by exact name while the holder lives.
    EXPECT_TRUE(Vexa::Load<Template>("Bolt"));
}

TEST_F(ContentTest, LooseAssetsResolveOnlyOnceTheirPackageIsReady) {
    ServerScript& ss = start({assets()});
    EXPECT_FALSE(ss.loadResource("Missions/Preview", std::type_index(typeid(Template))));
    bool ready = false;
    ss.require("Missions", [&] { ready = true; });
    ASSERT_TRUE(session->runUntil([&] { return ready; }));
    Ref<Entity> first = ss.loadResource("Missions/Preview", std::type_index(typeid(Template)));
    ASSERT_TRUE(first);
    // Repeated lookups return the same object, not a new copy.
    EXPECT_EQ(ss.loadResource("Missions/Preview", std::type_index(typeid(Template))), first);
    EXPECT_TRUE(ss.loadResource("ions/Preview", std::type_index(typeid(Template))));  // any part of the name

    // Lazy references go through the registry's lookup, which knows built-in resources by name.
    PackageWriter builtIn;
    builtIn.add("Crate.tpl", AssetKind::Template, R"({"name": "Crate"})");
    session->library.setBuiltIn(Package::fromBytes("builtin", builtIn.finish()));
    GORef crate;
    // With neither path nor guid set, the reference resolves to nothing.
    EXPECT_FALSE(crate.get());
    crate.path = "Assets/Props/Crate.tpl";
    crate.guid = "c1";
    // The name is taken from the path by dropping folders and extension: "Assets/Props/Crate.tpl"
    // gives "Crate".
    EXPECT_EQ(crate.name(), "Crate");
    ASSERT_TRUE(crate.get());
    EXPECT_EQ(crate.get()->name(), "Crate");
    MaterialRef wrongKind;
    wrongKind.path = "Crate";
    // A resource named Crate exists, but it is a template, so a material reference must not find
    // it.
    EXPECT_FALSE(wrongKind.get());
    GORef other;
    other.guid = "c1";
    other.path = "Elsewhere/Other";
    // Equality goes by guid, so differing paths do not matter.
    EXPECT_TRUE(ObjectRef::equal(&crate, &other));
    // Two null references do not count as equal.
    EXPECT_FALSE(ObjectRef::equal(nullptr, nullptr));
    EXPECT_TRUE(ObjectRef::notEqual(&crate, nullptr));

    int asked = 0;
    // The first call finds nothing and the second succeeds. A miss is not remembered, so the
    // loader asks again; a hit is, so the third access leaves the count at 2.
    PrefabLoader<Entity> loader([&](int index) -> Ref<Entity> {
        ++asked;
        return asked >= 2 && index == 5 ? first : Ref<Entity>();
    });
    EXPECT_FALSE(loader[5]);
    EXPECT_TRUE(loader[5]);
    EXPECT_TRUE(loader[5]);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(loader.Length(), 300);
}

TEST_F(ContentTest, FailedPackageShowsTheErrorScreenAndItsCallbacksWait) {
    ServerScript& ss = start({assets()});
    ss.downloadInfo = {row("Assets5", "Missing.pkg", false)};
    bool called = false;
    ss.require("Assets5", [&] { called = true; });
    ASSERT_TRUE(session->runUntil([&] { return oh->isError; }));
    // Extra frames would expose a callback released late. The request stays pending after the
    // failure, so code waiting for the package never runs without it.
    session->frames(5);
    EXPECT_FALSE(called);
    EXPECT_TRUE(ss.isPending());
}

}  // namespace
}  // namespace vexa::testing
