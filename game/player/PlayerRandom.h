#pragma once

namespace vexa {

class Random;

/// The random source of the avatar's rules (blood kinds, spawn points, team mates to follow);
/// tests seed it.
Random& playerRandom();

}  // namespace vexa
