#pragma once

// Helpers the mode controllers share; not used outside this folder.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Math.h"
#include "game/modes/WaveRules.h"

namespace vexa {

class Object;
class Random;
class Runtime;
class UIHUD;
class TeamControllerBase;
class BattleControllerScript;

namespace modes {

bool isMasterClient(const Runtime& runtime);
bool inRoom(const Runtime& runtime);
/// The local player's player property "t", when it holds a number.
bool localTeamProperty(const Runtime& runtime, std::int32_t& team);
void showTimer(UIHUD* hud, bool shown);
/// The match clock's seconds left, never below 0.
void updateTimer(UIHUD* hud, const Runtime& runtime);
/// The timer's label showing "---".
void timerDashes(UIHUD* hud);
/// The first cell of the game type's statistics panel: the score that wins a team game.
void showGoal(UIHUD* hud, std::int32_t score);
Object* randomTagged(const Runtime& runtime, std::string_view tag, Random& random);
/// Whether each team's spawn list of the controller holds a point.
std::array<bool, 4> spawnListsFilled(const TeamControllerBase& controller);
/// The team choice screen, whose start does nothing of its own.
void openTeamChoice();
/// After an entry whose clock has already run out: the overview camera, phase end, a paused
/// avatar without its camera.
void endLateEntry(BattleControllerScript& bcs, const Runtime& runtime);
/// The localized text of the key, or the built-in default.
std::string text(std::string_view key, std::string_view fallback);
void systemMessage(UIHUD* hud, const std::string& text, Color colour, float seconds);
/// The floating text of the match controller at a position, showing `text`. The colour and the
/// size travel with the text as the label's message has them, though the label draws neither.
void floatingText(Runtime& runtime, glm::vec3 position, Color colour, const std::string& text,
                  std::int32_t size = 40);
/// The master client's vehicle check of the team modes, every `delta` seconds of game time.
void transportCheck(Runtime& runtime, float& lastTime, float delta);
/// Whether the room can create a network object of that name.
bool netTemplateKnown(std::string_view name);
/// Adds the winner bonus on a win and ends the round; nothing without a local avatar.
void endByScores(TeamControllerBase& controller);

/// The monster table of the holder, as the wave rules read it.
std::vector<WaveKind> monsterKinds();
/// The monsters of the level owned by this client.
std::int32_t ownMonsterCount(const Runtime& runtime);
/// The position and rotation of a random monster spawn point of the level; false without one.
bool randomMonsterPoint(Random& random, glm::vec3& position, glm::quat& rotation);
/// Network-creates a monster of that template, owned by this client.
Object* createMonster(Runtime& runtime, const std::string& name, glm::vec3 position, glm::quat rotation);
/// Every loot point of the level, in scene order.
std::vector<Object*> lootPoints(const Runtime& runtime);
/// The master client's loot refresh: advances `box` round the points, re-rolls that one and sends
/// every state. Nothing without points.
void refreshNextBox(Runtime& runtime, std::int32_t& box);
/// Place bonuses by the local avatar's row (the last row when it has none).
void placeBonuses(BattleControllerScript& bcs);
/// The layer of the crystal hunt's crystals, which players' shots and the use ray do not look for.
constexpr int kCrystalLayer = 11;
/// Crystals pass through one another, so those that nobody takes spread on the floor where they
/// fall instead of stacking up; they still rest on the level and meet the avatars.
void keepCrystalsApart(Runtime& runtime);

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0.4f, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};

}  // namespace modes
}  // namespace vexa
