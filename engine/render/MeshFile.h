#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexa {

class Mesh;

/// Thrown for mesh data that is damaged or does not describe a drawable mesh.
class MeshFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The packed form of a mesh: every array, its sub-meshes, bone weights and bind poses, in
/// little-endian fixed-width numbers.
std::vector<std::uint8_t> saveMesh(const Mesh& mesh);
/// Reads a packed mesh, checking every count and index; throws MeshFileError.
std::unique_ptr<Mesh> loadMesh(std::string name, std::span<const std::uint8_t> bytes);

}  // namespace vexa
