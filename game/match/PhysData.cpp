/*
 * Stores and looks up cell kinds in areas of 16 by 16 by 16 cells, each made by the first write
 * that falls into it. Reads and writes both go through areaFor, which picks the area, and indexOf,
 * which picks the cell inside it. Since areaFor updates _last, even a read changes the object.
 */
#include "game/match/PhysData.h"

#include "engine/scene/Type.h"

namespace vexa {

/// A box as its centre and size.
template <>
struct FieldCodec<Bounds> {
    static void read(const Json& j, Bounds& v, FieldContext& ctx) {
        glm::vec3 center(0), size(0);
        FieldCodec<glm::vec3>::read(j.at("center"), center, ctx);
        FieldCodec<glm::vec3>::read(j.at("size"), size, ctx);
        v = Bounds(center, size);
    }
    static Json write(const Bounds& v) {
        Json out = Json::object();
        out["center"] = FieldCodec<glm::vec3>::write(v.center);
        out["size"] = FieldCodec<glm::vec3>::write(v.size());
        return out;
    }
};

void PhysArea::describe(Type<PhysArea>& type) {
    type.field("bounds", &PhysArea::bounds).field("data", &PhysArea::data);
}

void PhysData::describe(Type<PhysData>& type) { type.field("data", &PhysData::data); }

int PhysData::find(glm::vec3 point) const {
    for (std::size_t i = 0; i < data.size(); ++i)
        if (data[i].bounds.contains(point)) return static_cast<int>(i);
    return -1;
}

PhysArea* PhysData::areaFor(int x, int y, int z) {
    const glm::vec3 point(x, y, z);
    // The remembered index spares the scan while the point stays in the same area. The size check
    // covers a list that has shrunk since. An index, unlike a pointer, stays valid when push_back
    // in set reallocates the list.
    if (_last && *_last < data.size() && data[*_last].bounds.contains(point)) return &data[*_last];
    const int found = find(point);
    _last = found < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(found));
    return found < 0 ? nullptr : &data[static_cast<std::size_t>(found)];
}

CubePhys PhysData::operator()(int x, int y, int z) {
    const PhysArea* area = areaFor(x, y, z);
    if (!area || area->data.size() != PhysArea::cellCount) return CubePhys::air;
    return area->data[static_cast<std::size_t>(PhysArea::indexOf(x, y, z))];
}

void PhysData::set(int x, int y, int z, CubePhys kind) {
    PhysArea* area = areaFor(x, y, z);
    if (!area) {
        // The corner cell of the area: the low four bits cleared, negative coordinates included.
        const glm::vec3 corner(x & ~15, y & ~15, z & ~15);
        PhysArea fresh;
        // For set(17, 0, -1) the corner is (16, 0, -16), the box runs from 15.9 to 31.9 on x, and
        // the cell index is 0 * 256 + 15 * 16 + 1 = 241.
        fresh.bounds = Bounds(corner + glm::vec3(7.9f), glm::vec3(16));
        data.push_back(std::move(fresh));
        _last = data.size() - 1;
        area = &data.back();
    }
    // An area whose list has any other length reads as air, so it becomes a full block of air
    // before the write; what a wrongly sized list held is dropped.
    if (area->data.size() != PhysArea::cellCount) area->data.assign(PhysArea::cellCount, CubePhys::air);
    area->data[static_cast<std::size_t>(PhysArea::indexOf(x, y, z))] = kind;
}

}  // namespace vexa
