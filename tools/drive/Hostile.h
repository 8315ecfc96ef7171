#pragma once

namespace vexa {

class Driver;
class GameHost;

/// Adds the command `hostile SECONDS [SEED]`: for that long this game is a hostile member of its
/// room, sending every registered room message, objects and observed states with random and
/// extreme values of their types. Its answer counts what was sent and says whether the room kept
/// this client.
void addHostileCommands(Driver& driver, GameHost& host);

}  // namespace vexa
