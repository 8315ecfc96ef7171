/*
 * Checks the built packages against what the weapon code expects of them, so that a wrong or
 * absent asset fails here before a match needs it. The fixture loads the built-in and weapons
 * packages into a library over a live runtime. Tests read the weapon rows from the first scene's
 * JSON, and a row's index is the weapon id that also selects its bullet in the holder. From there
 * they inspect templates directly, or instantiate them and run frames where timing matters.
 * Separate tests cover item records, the sound holder and button click sounds.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>

#include "apps/shared/Registration.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Package.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/Texture.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/core/AssetHolders.h"
#include "game/core/CachedObject.h"
#include "game/core/Vexa.h"
#include "game/modes/BombMode.h"
#include "game/weapons/AutoDestroyScript.h"
#include "game/weapons/BulletScript.h"
#include "game/weapons/Effects.h"
#include "game/weapons/Explosions.h"
#include "game/weapons/Grenades.h"
#include "game/weapons/ItemTable.h"
#include "game/weapons/LauncherWeapons.h"
#include "game/weapons/MagicItem.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/Mines.h"
#include "game/weapons/Rockets.h"
#include "game/weapons/SpecialBullets.h"
#include "game/weapons/WeaponScript.h"
#include "tests/TestPaths.h"

namespace vexa {
namespace {

/// Reads one item record as content lists it in the item table.
std::unique_ptr<ItemDescObj> itemRecord(const char* json) {
    // The records here hold plain values, so a lookup of an object or asset may answer with
    // nothing.
    struct NoRefs : FieldContext {
        Object* findObject(std::string_view) override { return nullptr; }
        Ref<Entity> findAsset(std::type_index, std::string_view) override { return {}; }
    } ctx;
    // Starts empty because the codec picks the class to create: ItemDescObj or CaseDescObj,
    // depending on the fields present.
    std::unique_ptr<ItemDescObj> record;
    FieldCodec<std::unique_ptr<ItemDescObj>>::read(Json::parse(json), record, ctx);
    return record;
}

TEST(ItemRecords, ContentSetsTheirFieldsAndLeavesTheRestAtTheirDefaults) {
    registerAllTypes(types());
    const auto item = itemRecord(R"({"desc": "medkit", "damn": true, "availInDM": true, "values": [25]})");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->damn);
    EXPECT_TRUE(item->availInDM);
    EXPECT_EQ(item->values, std::vector<std::int32_t>{25});
    EXPECT_EQ(item->maxUseCnt, (std::vector<std::int32_t>{2, 6})) << "two uses a life unless content says";
    EXPECT_EQ(item->page + item->order + item->needLevel + item->price + static_cast<int>(item->itemType) +
                  static_cast<int>(item->caseType),
              0);
    // The first record has no needKey, so it must have been made as the plain base class.
    EXPECT_FALSE(dynamic_cast<const CaseDescObj*>(item.get()));

    const auto box = itemRecord(R"({"desc": "box", "needKey": true, "itemType": 3, "caseType": 8})");
    const auto* asCase = dynamic_cast<const CaseDescObj*>(box.get());
    ASSERT_TRUE(asCase) << "a record that names needKey is a prize box";
    EXPECT_TRUE(asCase->needKey);
    // Enums are stored as numbers in content: 3 must read as cases and 8 as weaponBox, so
    // renumbering either enum changes what stored records mean.
    EXPECT_EQ(asCase->itemType, ShopItemType::cases);
    EXPECT_EQ(asCase->caseType, CaseType::weaponBox);
    EXPECT_FALSE(asCase->damn);
}

/// The game's built packages, as a match finds them.
class WeaponContent : public ::testing::Test {
protected:
    WeaponContent() {
        registerAllTypes(types());
        addAllLoaders(loaders, runtime);
        Vexa::reset();
        Vexa::attach(runtime);
        library.setBuiltIn(load("builtin"));
        // The library takes ownership of the package; assets6 is a plain pointer into it and is
        // good for as long as the library is.
        assets6 = &library.add(load("Assets6"));
        runtime.setContent(&library);
    }
    ~WeaponContent() override {
        // The pool is cleared while the runtime still exists, since members are destroyed after
        // this body; pooled objects must not reach the next test's runtime.
        CachedObject::ClearCache();
        Vexa::reset();
    }

    static std::unique_ptr<Package> load(const std::string& name) {
        // Packages come from the build directory, so they have to be built before these tests run;
        // an unreadable one throws and fails the test.
        const auto bytes = files::read(testing::buildDir() + "/packages/" + name + ".vxp");
        if (!bytes) throw std::runtime_error("no package " + name);
        return Package::fromBytes(name, std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
    }
    /// The weapons package's holder of bullets and room objects, made in the scene; empty when the
    /// package has none.
    Ref<AssetsScript6> bulletHolder() {
        Ref<Asset> holderTemplate = assets6->load("Assets6", AssetKind::Template, loaders);
        // A package without the holder, or with something else under that name, gives an empty
        // Ref, which callers assert on before use.
        if (!holderTemplate.as<Template>()) return {};
        Object& holder =
            runtime.instantiate(*holderTemplate.as<Template>(), glm::vec3(0), glm::quat(1, 0, 0, 0));
        return holder.getComponent<AssetsScript6>();
    }
    Template& templateAt(const std::string& path) {
        Ref<Asset> t = assets6->loadPath(path, loaders);
        // Throws because the ASSERT macros need a void function, and a reference leaves no way to
        // return nothing.
        if (!t.as<Template>()) throw std::runtime_error("no template at " + path);
        return *t.as<Template>();
    }

    // Declaration order matters: the library is built from the runtime and the loaders, so both
    // must come before it, and it is destroyed before them.
    Runtime runtime{types()};
    AssetLoaders loaders;
    AssetLibrary library{runtime, loaders};
    Package* assets6 = nullptr;
};

/// The weapon rows of the first scene's weapon table, by id.
std::vector<const Json*> weaponRows(AssetLibrary& library) {
    // The returned pointers refer to JSON inside the built-in package, so they must not outlive
    // the library.
    const Json* entry = library.builtIn()->scene("Entry");
    std::vector<const Json*> rows;
    if (!entry) return rows;
    // Null rows are kept: they hold the place of an unused id, so that rows[id] stays in step with
    // weaponsBulletPrefab[id]. With rows {a, null, b}, b keeps id 2.
    for (const Json& o : entry->at("objects").items())
        if (const Json* comps = o.find("components"))
            for (const Json& c : comps->items())
                if (c.at("type").asString() == "WeaponTable")
                    for (const Json& r : c.at("weapons").items()) rows.push_back(&r);
    return rows;
}

TEST_F(WeaponContent, EveryWeaponOfTheTableHasAModelThatShootsFromItsMuzzle) {
    const std::vector<const Json*> rows = weaponRows(library);
    ASSERT_GE(rows.size(), 6u);
    int weapons = 0;
    for (std::size_t id = 0; id < rows.size(); ++id) {
        const Json& row = *rows[id];
        if (row.isNull()) continue;
        if (row.at("weaponGroup").asNumber() == 6) {
            // The bomb is laid, not shot: it carries no muzzle, flash or light of a gun.
            Object& model = runtime.instantiate(templateAt(row.at("go").at("path").asString()), glm::vec3(0),
                                                glm::quat(1, 0, 0, 0));
            auto bomb = model.getComponentInChildren<WeaponBomb>(true);
            ASSERT_TRUE(bomb) << id;
            EXPECT_FALSE(bomb->prefabName.empty()) << id;
            EXPECT_TRUE(bomb->empty) << id;
            continue;
        }
        ++weapons;
        for (const char* table : {"Damage", "AccuracyArray", "DeltaShotArray", "clipSize", "reloadTime"})
            EXPECT_GT(row.at(table).size(), 0u) << id << " " << table;
        const std::string path = row.at("go").at("path").asString();
        Object& model = runtime.instantiate(templateAt(path), glm::vec3(0), glm::quat(1, 0, 0, 0));
        auto weapon = model.getComponentInChildren<WeaponScript>(true);
        ASSERT_TRUE(weapon) << path;
        EXPECT_TRUE(weapon->shot && weapon->reload && weapon->empty) << path;
        // The order of the two views matters: the first-person model appears at the switch to
        // false, so the checks of the model's own shot point come first.
        weapon->SetView(true);
        ASSERT_TRUE(weapon->shotPointTr) << path;
        EXPECT_EQ(weapon->shotPointTr->name(), "ShootPoint") << path;
        const bool melee = dynamic_cast<MeleeWeapon*>(weapon.tryGet()) != nullptr;
        EXPECT_EQ(weapon->muzzleFlash.empty(), melee) << path << ": a gun flashes, a blade does not";
        weapon->SetView(false);
        ASSERT_TRUE(weapon->firstPersonGO) << path << ": the first-person model is made on the first switch";
        EXPECT_EQ(weapon->shotPointTr->name(), "ShootPoint") << path;
        // Both models name their shot point ShootPoint, so ancestry is what proves that the weapon
        // now aims from the first-person one.
        EXPECT_TRUE(weapon->shotPointTr->isChildOf(weapon->firstPersonGO.get())) << path;
        EXPECT_EQ(static_cast<bool>(weapon->lightObj), !melee) << path;
    }
    // An exact count: adding or removing a weapon row means changing this number too.
    EXPECT_EQ(weapons, 26);
}

/// A bullet that flies: it touches things with a body and a shape, bursts with an effect and is
/// removed after a while, by itself or by its owner. False for a shot that resolves at once.
bool projectileChecked(const AssetsScript6& holder, Object& root, std::size_t id) {
    const bool networked = static_cast<bool>(root.getComponent<NetView>());
    // What matters here is the rocket it names, which must be among the holder's room templates.
    // The body, burst and removal checks below are skipped for it.
    if (auto stub = root.getComponent<RocketPTURS>()) {
        bool published = false;
        for (const Ref<Template>& t : holder.netObjectTemplates)
            if (t && t->name() == stub->netRocketName) published = true;
        EXPECT_TRUE(published) << "weapon " << id << ": the launch makes a rocket the room knows";
        return true;
    }
    // Stays empty for a bolt, which is exempt from the burst check below. A root with none of
    // these four components returns false, and the caller goes on to try the other kinds of shot.
    Ref<Template> burst;
    if (auto r = root.getComponent<RocketScript>())
        burst = r->explosion;
    else if (auto n = root.getComponent<NetRocketScript>())
        burst = n->explosion;
    else if (auto g = root.getComponent<NetGrenadeScript>())
        burst = g->explosion;
    else if (!root.getComponent<BoltScript>())
        return false;
    EXPECT_TRUE(root.getComponent<Rigidbody>() && root.getComponent<Collider>()) << "weapon " << id;
    if (!root.getComponent<BoltScript>()) {
        EXPECT_TRUE(burst) << "weapon " << id << " bursts unseen";
    }
    if (!root.getComponent<NetGrenadeScript>()) {
        EXPECT_TRUE(root.getComponent<AutoDestroyScript>()) << "weapon " << id << " would fly for ever";
    }
    const bool launchedByName = root.getComponent<NetGrenadeScript>() || root.getComponent<NetRocketScript>();
    // Works both ways: a grenade or network rocket needs a NetView, and a local rocket or bolt
    // must not have one.
    EXPECT_EQ(networked, launchedByName) << "weapon " << id;
    return true;
}

TEST_F(WeaponContent, ThePlacedAndThrownExplosivesAreRoomObjects) {
    auto bullets = bulletHolder();
    ASSERT_TRUE(bullets);
    std::vector<std::string> names;
    for (const Ref<Template>& t : bullets->netObjectTemplates) {
        ASSERT_TRUE(t);
        names.push_back(t->name());
        Object& root = t->root();
        EXPECT_TRUE(root.getComponent<NetView>()) << t->name();
        EXPECT_TRUE(root.getComponent<NetGrenadeScript>() || root.getComponent<NetRocketScript>() ||
                    root.getComponent<MinaScript>() || root.getComponent<TNTScript>())
            << t->name();
    }
    for (const char* wanted : {"HandGrenade", "FlashGrenade", "Mine", "TNT"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    // Position counts as well as presence: entry 1 has to be the one with the flash script, so
    // reordering the list can fail here.
    EXPECT_TRUE(bullets->netObjectTemplates[1]->root().getComponent<NetFlashScript>());
}

TEST_F(WeaponContent, EachWeaponsBulletResolvesItsShotAndRemovesItself) {
    const std::vector<const Json*> rows = weaponRows(library);
    auto bullets = bulletHolder();
    ASSERT_TRUE(bullets);
    for (std::size_t id = 0; id < rows.size(); ++id) {
        if (rows[id]->isNull() || rows[id]->at("weaponGroup").asNumber() == 6) continue;
        // The id indexes the bullet list directly, so its range is checked first.
        ASSERT_LT(id, bullets->weaponsBulletPrefab.size());
        // Blades need an entry here too, because this check comes before they are skipped.
        ASSERT_TRUE(bullets->weaponsBulletPrefab[id]) << "weapon " << id;
        Object& root = bullets->weaponsBulletPrefab[id]->root();
        if (rows[id]->at("weaponGroup").asNumber() == 0) continue;  // a blade strikes without a bullet
        if (projectileChecked(*bullets, root, id)) continue;
        if (auto placer = root.getComponent<MagicNetworkInst>()) {
            // A charge sets a room object where it points, and then is gone.
            bool published = false;
            for (const Ref<Template>& t : bullets->netObjectTemplates)
                if (t && t->name() == placer->resourceName) published = true;
            EXPECT_TRUE(published) << "weapon " << id << " places an object the room does not know";
            continue;
        }
        // Every shot is drawn: the bullet carries a streak, or makes one for each shot, with
        // something to draw it with.
        Object* streak = nullptr;
        if (auto laser = root.getComponent<LaserBulletScript>()) {
            // A beam is drawn by its own strands, which fade before the bullet goes.
            ASSERT_FALSE(laser->lr.empty()) << "weapon " << id;
            for (const Ref<LineRenderer>& strand : laser->lr) {
                ASSERT_TRUE(strand) << "weapon " << id;
                EXPECT_TRUE(strand->sharedMaterial()) << "weapon " << id;
            }
            auto removal = root.getComponent<AutoDestroyScript>();
            ASSERT_TRUE(removal) << "weapon " << id;
            // The bullet must outlive both the 0.2 s push and the fade. A fadeSpeed of 2 fades in
            // 0.5 s, so removal must come later than that; a fadeSpeed of 10 needs 0.1 s, so the
            // 0.2 s floor decides.
            EXPECT_GT(removal->timeToDestroy, std::max(0.2f, 1 / laser->fadeSpeed)) << "weapon " << id;
            continue;
        }
        if (auto bullet = root.getComponent<BulletScript>()) {
            // The streak is an object the bullet already holds; the explosive and freeze bullets
            // below hold a template instead, whose root is inspected.
            streak = bullet->bulletTrace.tryGet();
        } else if (auto explosive = root.getComponent<BulletExplosiveScript>()) {
            ASSERT_TRUE(explosive->bulletTrace && explosive->sparkles) << "weapon " << id;
            streak = &explosive->bulletTrace->root();
            if (auto arc = streak->getComponent<LightningScript>()) {
                // An arc of lightning is made for each shot, flickers through its strands and goes.
                EXPECT_GE(arc->lightningTex.size(), 2u) << "weapon " << id;
                for (const Ref<Texture>& strand : arc->lightningTex) EXPECT_TRUE(strand) << "weapon " << id;
                auto line = streak->getComponent<LineRenderer>();
                ASSERT_TRUE(line && line->sharedMaterial()) << "weapon " << id;
                // The removal is looked for on the arc, not on the bullet, and the
                // BulletTraceScript check below is not applied to it.
                EXPECT_TRUE(streak->getComponent<AutoDestroyScript>()) << "weapon " << id;
                continue;
            }
        } else if (auto freeze = root.getComponent<FreezeBullet>()) {
            ASSERT_TRUE(freeze->bulletTrace && freeze->sparkles) << "weapon " << id;
            streak = &freeze->bulletTrace->root();
        } else {
            ADD_FAILURE() << "weapon " << id << " has no bullet";
            continue;
        }
        ASSERT_TRUE(streak) << "weapon " << id;
        EXPECT_TRUE(streak->getComponent<BulletTraceScript>()) << "weapon " << id;
        auto line = streak->getComponent<LineRenderer>();
        ASSERT_TRUE(line) << "weapon " << id;
        EXPECT_TRUE(line->sharedMaterial()) << "weapon " << id;
        auto removal = root.getComponent<AutoDestroyScript>();
        ASSERT_TRUE(removal) << "weapon " << id;
        EXPECT_GT(removal->timeToDestroy, 0.2f) << "it must outlast the push of loose bodies";
    }
}

/// The templates a weapon brings into a match: its held model, its bullet, and what that bullet
/// bursts into or leaves behind.
std::vector<Template*> arsenalTemplates(const AssetsScript6& holder, Package& assets6, AssetLoaders& loaders,
                                        const std::vector<const Json*>& rows) {
    std::vector<Template*> out;
    // Drops nulls and repeats, so a template shared by two weapons appears once and is counted and
    // instantiated once by the callers.
    auto add = [&](Template* t) {
        if (t && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    };
    for (const Json* row : rows)
        if (!row->isNull())
            add(assets6.loadPath(row->at("go").at("path").asString(), loaders).as<Template>().tryGet());
    for (const Ref<Template>& bullet : holder.weaponsBulletPrefab) {
        if (!bullet) continue;
        add(bullet.tryGet());
        // Follows links one step from the bullet: a burst's own links are not followed. An unset
        // explosion or trace needs no test here, since add ignores null.
        Object& root = bullet->root();
        if (auto r = root.getComponent<RocketScript>()) add(r->explosion.tryGet());
        if (auto g = root.getComponent<NetGrenadeScript>()) add(g->explosion.tryGet());
        if (auto e = root.getComponent<BulletExplosiveScript>()) {
            add(e->bulletTrace.tryGet());
            add(e->sparkles.tryGet());
        }
    }
    return out;
}

TEST_F(WeaponContent, TheFlameLightningAcidAndChargeWeaponsUseTheirOwnParts) {
    const std::vector<const Json*> rows = weaponRows(library);
    auto bullets = bulletHolder();
    ASSERT_TRUE(bullets);
    int flameModels = 0, fires = 0, hazards = 0, arcs = 0, spheres = 0, debris = 0, placers = 0;
    for (Template* t : arsenalTemplates(*bullets, *assets6, loaders, rows)) {
        Object& root = t->root();
        // The first four checks look through the whole tree, since these parts may sit on a child;
        // placers, fires and pools are looked for on the root alone. One template can raise
        // several counters.
        if (root.getComponentInChildren<FlameThrowerScript>(true)) ++flameModels;
        if (root.getComponentInChildren<LightningScript>(true)) ++arcs;
        if (root.getComponentInChildren<LightningSphereScript>(true)) ++spheres;
        if (root.getComponentInChildren<ExplosionTrailScript>(true)) ++debris;
        if (root.getComponent<MagicNetworkInst>()) ++placers;
        if (auto fire = root.getComponent<FireTempScript>()) {
            ++fires;
            // Other clients' copies of the fire keep the template's damage, so it must hurt no one.
            EXPECT_EQ(fire->damage, 0) << t->name();
            EXPECT_TRUE(fire->isDestroy) << t->name();
            auto zone = root.getComponent<Collider>();
            ASSERT_TRUE(zone) << t->name();
            EXPECT_TRUE(zone->isTrigger()) << t->name();
        }
        if (root.getComponent<DamageIfCollision>()) {
            ++hazards;
            auto zone = root.getComponent<Collider>();
            ASSERT_TRUE(zone) << t->name();
            EXPECT_TRUE(zone->isTrigger()) << t->name();
            EXPECT_TRUE(root.getComponent<AutoDestroyScript>()) << t->name() << " would stay for ever";
        }
    }
    // Lower bounds, not exact counts: they make sure that the checks inside the loop met at least
    // one fire and one pool, and leave room for more content.
    EXPECT_GE(flameModels, 1);
    EXPECT_GE(fires, 1) << "a shell that leaves a fire";
    EXPECT_GE(hazards, 1) << "a shell that leaves a pool";
    EXPECT_GE(arcs, 1) << "a shot drawn as lightning";
    EXPECT_GE(spheres, 1) << "a burst with a swelling sphere";
    EXPECT_GE(debris, 1) << "a burst that flings debris";
    EXPECT_GE(placers, 1) << "a shot that sets down a room object";
}

TEST_F(WeaponContent, AShellsFireOrPoolLastsItsOwnTimeThoughTheBlastAroundItEndsSooner) {
    const std::vector<const Json*> rows = weaponRows(library);
    auto bullets = bulletHolder();
    ASSERT_TRUE(bullets);
    int zones = 0;
    for (Template* t : arsenalTemplates(*bullets, *assets6, loaders, rows)) {
        Object& root = t->root();
        // A fire removes itself after ten seconds, a pool when its removal says.
        float life = 0;
        // A fire wins over a pool if a template has both parts. One with neither is skipped, and
        // so is a pool without a timed removal, which the test above reports.
        if (root.getComponent<FireTempScript>())
            life = 10;
        else if (root.getComponent<DamageIfCollision>() && root.getComponent<AutoDestroyScript>())
            life = root.getComponent<AutoDestroyScript>()->timeToDestroy;
        else
            continue;
        ++zones;
        // The first stop below is at 5.5 s, so a shorter life would end before the zone is looked
        // at.
        ASSERT_GT(life, 5.5f) << t->name() << " is meant to outlast its blast";
        Object& made = runtime.instantiate(*t, glm::vec3(0), glm::quat(1, 0, 0, 0));
        // The Ref turns empty once the object is gone, which the plain reference cannot show.
        // blasts() reads through that reference, so it may be called only while zone is still set;
        // hence the fatal check before its second use.
        Ref<Object> zone(&made);
        auto blasts = [&] { return made.getComponentsInChildren<ExplosionScript>(true).size(); };
        EXPECT_EQ(blasts(), 1u) << t->name();
        double elapsed = 0;
        // Takes a time since the zone was made, not a duration, and runs nothing if that time has
        // passed. For a life of 10 the stops are 5.5, 9.7 and 10.5; for 5.7 the second stop is
        // 5.4, so no frame is run.
        auto runTo = [&](double until) {
            for (; elapsed < until; elapsed += 0.1) runtime.frame(0.1);
        };
        runTo(5.5);
        ASSERT_TRUE(zone) << t->name() << " went with its blast";
        EXPECT_EQ(blasts(), 0u) << t->name() << ": the blast is over";
        // A step is 0.1 s and may overshoot by that much, so stopping 0.3 s early still leaves the
        // zone alive.
        runTo(life - 0.3);
        EXPECT_TRUE(zone) << t->name();
        runTo(life + 0.5);
        EXPECT_FALSE(zone) << t->name() << " stays past its time";
    }
    EXPECT_GE(zones, 2) << "a fire and a pool";
}

TEST_F(WeaponContent, EverySoundOfTheSoundHolderIsThereAndPlaysOnceAtAPoint) {
    Package& assets4 = library.add(load("Assets4"));
    Ref<Asset> holderTemplate = assets4.load("Assets4", AssetKind::Template, loaders);
    ASSERT_TRUE(holderTemplate.as<Template>());
    Object& holder = runtime.instantiate(*holderTemplate.as<Template>(), glm::vec3(0), glm::quat(1, 0, 0, 0));
    auto sounds = holder.getComponent<AssetBundle4>();
    ASSERT_TRUE(sounds);
    // The game plays the first two impacts (a body, a block), both pick-ups (health, ammunition),
    // the first pain, placing and blade sound, a random footstep and the hit mark.
    struct List {
        const char* name;
        const std::vector<Ref<AudioClip>>& clips;
        // The lowest count that the indices used by the game need: using entries 0 and 1 takes 2.
        std::size_t least;
    };
    const List lists[] = {{"bulletImpactSounds", sounds->bulletImpactSounds, 2},
                          {"pickupSounds", sounds->pickupSounds, 2},
                          {"painSounds", sounds->painSounds, 1},
                          {"mountSounds", sounds->mountSounds, 1},
                          {"kickSounds", sounds->kickSounds, 1},
                          {"footStep", sounds->footStep, 2}};
    for (const List& list : lists) {
        EXPECT_GE(list.clips.size(), list.least) << list.name;
        for (const Ref<AudioClip>& clip : list.clips) EXPECT_TRUE(clip && clip->length() > 0) << list.name;
    }
    EXPECT_TRUE(sounds->damageSound);
    ASSERT_TRUE(sounds->soundPrefab);
    ASSERT_TRUE(sounds->soundPrefab->root().getComponent<AudioSource>());

    // A played clip sounds at its point and goes back to the pool once the longest clip is over.
    Ref<AudioClip> reload = assets6->load("Reload", AssetKind::Audio, loaders).as<AudioClip>();
    ASSERT_TRUE(reload);
    Vexa::PlayClipAtPoint(reload, {3, 1, 2}, 1, 1.1f);
    Object* played = nullptr;
    // The object that plays is not handed back here, so it is found by the clip on its source.
    runtime.forEachObject(false, [&](Object& o) {
        if (auto source = o.getComponent<AudioSource>(); source && source->clip == reload) played = &o;
    });
    ASSERT_TRUE(played);
    EXPECT_EQ(played->transform().position(), glm::vec3(3, 1, 2));
    EXPECT_FLOAT_EQ(played->getComponent<AudioSource>()->pitch, 1.1f);
    // Sixty frames of 1/60 s make one second; the loop below allows two more and stops early once
    // the object is switched off.
    for (int i = 0; i < 60; ++i) runtime.frame(1.0 / 60);
    EXPECT_TRUE(played->activeSelf()) << "it is still playing after a second";
    for (int i = 0; i < 120 && played->activeSelf(); ++i) runtime.frame(1.0 / 60);
    // Going back to the pool deactivates the object rather than destroying it, which is why the
    // plain pointer can still be read.
    EXPECT_FALSE(played->activeSelf()) << "it went back to the pool";
    EXPECT_GT(2.0f, reload->length());
}

TEST_F(WeaponContent, TheClickOfEveryButtonStyleIsABuiltInSound) {
    const auto text = files::read(testing::sourceDir() + "/content/styles.json");
    ASSERT_TRUE(text);
    int styles = 0;
    // The styles file may contain comments, which the parser has to be told to accept.
    const Json theme = Json::parse(std::string(text->begin(), text->end()), {.comments = true});
    for (const auto& [name, style] : theme.members()) {
        const Json* sound = style.find("clickSound");
        if (!sound) continue;
        ++styles;
        // Looked up in the built-in package alone, so a sound that lives in a match package does
        // not satisfy it.
        Ref<AudioClip> clip =
            library.builtIn()->load(sound->asString(), AssetKind::Audio, loaders).as<AudioClip>();
        ASSERT_TRUE(clip) << name << " clicks with \"" << sound->asString() << "\", which is not built in";
        EXPECT_GT(clip->length(), 0.0f);
    }
    // Keeps the test from passing on a file in which no style names a sound.
    EXPECT_GE(styles, 1);
}

}  // namespace
}  // namespace vexa
