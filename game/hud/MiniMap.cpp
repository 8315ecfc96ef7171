/*
 * Draws the radar by sliding the level's picture so that the local player's spot lands on the
 * origin, then turning the component with the player's view. At start setUp derives the offset,
 * scale origin and visible radius that all later position calculations share. Each update then
 * fits a pool of marker sprites to the current players, weapon boxes and monsters, in that order,
 * and walks it with one running index. Markers are children of the picture, so they are placed in
 * picture coordinates and follow its movement.
 */
#include "game/hud/MiniMap.h"

#include <cmath>

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widget.h"
#include "engine/ui/Widgets.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/WorldHolderScript.h"
#include "game/monsters/MonsterScript.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/WeaponWorld.h"

namespace vexa {

namespace {

glm::vec4 toVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Markers are sprites, so the textures serve here just as a source of sprite names; an unset
// texture gives an empty name.
std::string spriteOf(const Ref<Texture>& texture) { return texture ? texture->name() : std::string(); }

}  // namespace

void MiniMap::describe(Type<MiniMap>& type) {
    type.field("tx", &MiniMap::tx, true)
        .field("txCube", &MiniMap::txCube, true)
        .field("point", &MiniMap::point, true)
        .field("arrow", &MiniMap::arrow, true)
        .field("detector", &MiniMap::detector)
        .field("item", &MiniMap::item, true)
        .message("EnableKillCube", &MiniMap::EnableKillCube);
}

// onUpdate moves the zone picture while it is active and killCube is set, so both this call and
// the assignment are needed for an inactive picture to follow the zone.
void MiniMap::EnableKillCube() {
    if (txCube) txCube->object().setActive(true);
}

// World x and z become picture x and y, and height is ignored. The two offsets carry opposite
// signs: with _offset (10, 4), _ct at 50 on both axes and a scale of 2, the point x 60, z 55 maps
// to (10 + 20, 10 - 4) = (30, 6).
glm::vec3 MiniMap::mapPosition(glm::vec3 p) const {
    return {_offset.x + (p.x - _ct.x) * _mapscale.x, (p.z - _ct.z) * _mapscale.y - _offset.y, 0};
}

void MiniMap::setUp(const Ref<Texture>& picture, glm::vec2 center, glm::vec2 mapscale, glm::ivec3 levelSize,
                    float viewWidth) {
    // Integer division drops the half cube: a level 65 wide has its centre at 32.
    const glm::ivec3 centreCube = levelSize / 2;  // the centre is a whole cube
    _ct = glm::vec3(centreCube);
    _mapscale = mapscale;
    glm::vec2 size{0};
    if (picture) size = {static_cast<float>(picture->width()), static_cast<float>(picture->height())};
    if (tx) {
        tx->texture = picture;
        tx->setSize(glm::ivec2(size));
    }
    if (txCube) txCube->setSize(glm::ivec2(size));
    // Both components take half the picture's width: the pictures are square.
    _offset = center - glm::vec2(size.x / 2, size.x / 2);
    // The visible radius in world units, with a margin of 10 on the picture: a view of 200 at
    // scale 2 gives (100 - 10) / 2 = 45. A zero scale gives 0 instead of a division by zero.
    _maxdist = _mapscale.x != 0 ? (viewWidth / 2 - 10) / _mapscale.x : 0;
}

void MiniMap::onStart() {
    float viewWidth = 200;
    if (Ref<UIPanel> panel = object().getComponentInParent<UIPanel>(true)) {
        // A clipping panel above this component decides the visible width; otherwise 200 is
        // assumed.
        if (panel->clips()) viewWidth = panel->clipRegion.z;
    }
    if (Vexa::WHS) {
        const WorldHolderScript& w = *Vexa::WHS;
        setUp(w.minimap.tx, w.minimap.center, w.minimap.mapscale, glm::ivec3(w.sizeX, w.sizeY, w.sizeZ),
              viewWidth);
    }
    // The boxes are collected once, so one created later gets no marker.
    BoxWeapons = runtime().findAll<TestRespawnWeapons>();
}

// Shrinks from the back, so the markers that remain keep their index. Without a template or
// picture the pool cannot grow and may stay below n, which is why the loops in onUpdate also check
// its size.
void MiniMap::resize(std::size_t n) {
    while (_points.size() > n) {
        if (_points.back()) _points.back()->object().destroy();
        _points.pop_back();
    }
    while (_points.size() < n && item && tx) {
        Object& m = runtime().instantiate(*item, glm::vec3(0), glm::quat(1, 0, 0, 0), &tx->object());
        m.transform().setLocalPosition(glm::vec3(0));
        Ref<UISprite> s = m.getComponentInChildren<UISprite>(true);
        if (!s) s = Ref<UISprite>(&m.addComponent<UISprite>());
        // A new marker stays invisible until onUpdate gives it a colour.
        s->setAlpha(0);
        _points.push_back(s);
    }
}

void MiniMap::place(UISprite& marker, glm::vec3 avatar, glm::vec3 target) {
    glm::vec3 d = target - avatar;
    d.y = 0;
    float len = glm::length(d);
    glm::vec3 at = target;
    // Targets beyond the radius are pulled back along their direction and shown as arrows: at a
    // radius of 45, one 90 away lands at 45. A target on the avatar itself has length 0 and takes
    // the other branch as long as _maxdist is not negative, so the division does not meet zero.
    if (len > _maxdist) {
        at = avatar + d / len * _maxdist;
        marker.setSpriteName(spriteOf(arrow));
    } else {
        marker.setSpriteName(spriteOf(point));
    }
    marker.transform().setLocalPosition(mapPosition(at));
    // The angle is measured from the picture's x axis: a target straight along world z gives 90
    // degrees.
    marker.transform().setLocalEulerAngles(glm::vec3(0, 0, glm::degrees(std::atan2(d.z, d.x))));
}

void MiniMap::onUpdate() {
    if (!Vexa::BCS || !Vexa::BCS->ps) return;
    BattleControllerScript& bcs = *Vexa::BCS;
    PlayerScript& self = *bcs.ps;
    int T = bcs.gameMode == GameMode::shooter ? 0 : self.team;
    glm::vec3 A = self.transform().position();
    // The exact negative of mapPosition(A), so the two cancel out and the player's spot on the
    // picture comes to rest at the origin. A change to the signs in mapPosition has to be repeated
    // here.
    if (tx)
        tx->transform().setLocalPosition(
            glm::vec3(-_offset.x - (A.x - _ct.x) * _mapscale.x, _offset.y - (A.z - _ct.z) * _mapscale.y, 0));
    transform().setLocalEulerAngles(glm::vec3(0, 0, self.rotationX));

    std::size_t rows = bcs.playersInfo.size();
    // A negative count is raised to 0 before the cast, which would otherwise make it a huge pool
    // size.
    std::size_t monsters = static_cast<std::size_t>(std::max(0, bcs.currentNumMonsters));
    resize(rows + BoxWeapons.size() + monsters);
    float now = runtime().time();
    std::size_t i = 0;
    for (; i < rows && i < _points.size(); ++i) {
        UISprite& marker = *_points[i];
        const auto& row = bcs.playersInfo[i];
        PlayerScript* p = row.ps.tryGet();
        if (!p || p->type == 0) {
            marker.setAlpha(0);
            continue;
        }
        glm::vec3 Q = p->transform().position();
        glm::vec3 d = Q - A;
        d.y = 0;
        // A shot reveals a player for 3 s: one fired at 10 counts until the clock reaches 13.
        bool v = p->lastShotTime + 3 > now;
        if (!v && p->team != T && glm::length(d) <= detector) {
            marker.setAlpha(0);
            continue;
        }
        glm::vec4 colour{1};
        // Survival keeps the markers white. Elsewhere a team other than 0 or 1 borrows the colour
        // of team 0.
        if (bcs.gameType != GameType::survival) {
            int team = p->team == 0 || p->team == 1 ? p->team : 0;
            if (team < static_cast<int>(bcs.teamColor.size()))
                colour = toVec(bcs.teamColor[static_cast<std::size_t>(team)]);
        }
        place(marker, A, Q);
        if (p->dead) {
            marker.setColor(glm::vec4(0, 0, 0, 1));
        } else {
            // Team mates are visible at all times, others just while a recent shot gives them
            // away. The dead skip this test and are drawn in opaque black.
            colour.a = v || p->team == T ? 1.f : 0.f;
            marker.setColor(colour);
        }
    }
    for (std::size_t b = 0; b < BoxWeapons.size() && i < _points.size(); ++b, ++i) {
        UISprite& marker = *_points[i];
        // A box that no longer exists keeps its slot with a hidden marker, because the list is not
        // trimmed.
        const TestRespawnWeapons* box = BoxWeapons[b].tryGet();
        if (!box) {
            marker.setAlpha(0);
            continue;
        }
        place(marker, A, box->transform().position());
        marker.setColor(box->state == TestRespawnWeapons::State::Open ? glm::vec4(1, 0.92f, 0.016f, 1)
                                                                      : glm::vec4(0.5f, 0.5f, 0.5f, 1));
    }
    // Monsters show while they roared in the last 3 s.
    for (std::size_t m = 0; i < _points.size(); ++i, ++m) {
        if (!_points[i]) continue;
        UISprite& marker = *_points[i];
        // The list of monsters may be shorter than the count used for the pool size; surplus
        // markers are hidden.
        MonsterScript* monster = m < bcs.monstersScript.size() ? bcs.monstersScript[m].tryGet() : nullptr;
        if (!monster) {
            marker.setAlpha(0);
            continue;
        }
        place(marker, A, monster->transform().position());
        glm::vec4 colour = bcs.teamColor.empty() ? glm::vec4(1) : toVec(bcs.teamColor[0]);
        // Silent or dead monsters are still placed each frame, but fully transparent.
        colour.a = monster->lastRoarTime + 3 > now && !monster->dead ? 1.f : 0.f;
        marker.setColor(colour);
    }
    // The zone picture lies on the level's picture, where the zone stands.
    if (txCube && killCube && txCube->object().activeSelf())
        txCube->transform().setLocalPosition(mapPosition(killCube->transform().position()));
}

}  // namespace vexa
