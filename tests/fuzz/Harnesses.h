#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Fuzz harnesses: each takes arbitrary bytes and must come back, whatever they hold, without a
/// crash, a hang or a fault that the sanitizers see. Inputs that the code refuses are fine.
namespace vexa::fuzz {

int roomFrames(const std::uint8_t* data, std::size_t size);
/// The game server's script requests: the first byte picks a raw request or one signed as a
/// signed-in player, so that the bytes reach the handlers behind the signature check.
int gameServerRequest(const std::uint8_t* data, std::size_t size);
/// The login answer's JSON text, framed and signed as the server does.
int loginAnswer(const std::uint8_t* data, std::size_t size);
/// A package file, its checksum made right so that its entries are read and loaded.
int package(const std::uint8_t* data, std::size_t size);
/// A voxel map file.
int mapFile(const std::uint8_t* data, std::size_t size);
/// A locale file.
int localeFile(const std::uint8_t* data, std::size_t size);

/// The input's bytes as text.
inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Well-formed inputs of a harness, to start from.
std::vector<std::vector<std::uint8_t>> seeds(const std::string& harness);

}  // namespace vexa::fuzz
