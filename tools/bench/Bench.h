#pragma once

#include <string>
#include <vector>

namespace vexa::bench {

/// One measured figure: its name in the report and its value.
struct Figure {
    std::string name;
    double value = 0;
};

/// The voxel mesher on a hilly 128x64x128 world with shaped cubes, without light.
std::vector<Figure> meshBench(bool quick);

/// The room relay in a process of its own, fed by WebSocket clients on loopback; `relayThreads`
/// as the relay's setting (0: its default).
std::vector<Figure> relayBench(bool quick, int relayThreads = 0);

/// Store purchases from many signed-in clients against a running game server.
std::vector<Figure> purchaseBench(const std::string& serverUrl, const std::string& passPhrase, bool quick);

/// Where the busy match finds its programs and keeps its data, and whether it runs briefly.
struct MatchOptions {
    std::string programs;  ///< the folder of vexa-drive and vexa-server
    std::string work;      ///< an empty folder of this run's
    bool quick = false;
};

/// Twelve driven games in one survival round on the largest map, the first measured: its frame
/// without and with drawing, its draw calls, the bare level's frame, its level load and memory.
std::vector<Figure> matchBench(const MatchOptions& options);

}  // namespace vexa::bench
