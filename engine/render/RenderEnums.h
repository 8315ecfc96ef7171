/*
 * Gives the drawing enumerations their content names through EnumNames, and lets a Range field be
 * read from and written to JSON through FieldCodec. Each list() hands out a span of name and value
 * pairs, and the strings are the spelling that content uses, independent of the C++ enumerator
 * names.
 */
#pragma once

// How content names the drawing module's enumerations. Included by the module's describe functions.

#include "engine/render/Environment.h"
#include "engine/render/Font.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Particles.h"
#include "engine/scene/Type.h"

namespace vexa {

template <>
struct EnumNames<LightKind> {
    static std::span<const std::pair<std::string_view, LightKind>> list() {
        // Static storage is needed because the returned span only points at the array, which must
        // outlive the call. The other lists here rely on the same thing.
        static constexpr std::pair<std::string_view, LightKind> names[] = {
            {"Directional", LightKind::Directional}, {"Point", LightKind::Point}};
        return names;
    }
};

template <>
struct EnumNames<ClearMode> {
    static std::span<const std::pair<std::string_view, ClearMode>> list() {
        // "Depth" stands for DepthOnly, so the text and the enumerator differ here; renaming one
        // must not change the other.
        static constexpr std::pair<std::string_view, ClearMode> names[] = {
            {"Skybox", ClearMode::Skybox},
            {"SolidColor", ClearMode::SolidColor},
            {"Depth", ClearMode::DepthOnly},
            {"Nothing", ClearMode::Nothing}};
        return names;
    }
};

template <>
struct EnumNames<EmitterShape> {
    static std::span<const std::pair<std::string_view, EmitterShape>> list() {
        // A new shape needs an entry here as well as a case in ParticleSimulation::spawn();
        // without that case its particles would start at the emitter's origin along +z.
        static constexpr std::pair<std::string_view, EmitterShape> names[] = {
            {"Cone", EmitterShape::Cone}, {"Sphere", EmitterShape::Sphere}, {"Box", EmitterShape::Box}};
        return names;
    }
};

template <>
struct EnumNames<TextAnchor> {
    static std::span<const std::pair<std::string_view, TextAnchor>> list() {
        static constexpr std::pair<std::string_view, TextAnchor> names[] = {
            {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
            {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
            {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
            {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
            {"LowerRight", TextAnchor::LowerRight}};
        return names;
    }
};

template <>
struct EnumNames<TextAlign> {
    static std::span<const std::pair<std::string_view, TextAlign>> list() {
        static constexpr std::pair<std::string_view, TextAlign> names[] = {
            {"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}};
        return names;
    }
};

/// A range is written as one number or as [min, max].
template <>
struct FieldCodec<Range> {
    // The number 5 gives both ends the value 5, and [1, 3] gives 1 and 3; an array of another
    // length throws FieldError. The order of the ends isn't checked: [3, 1] is kept as it is, and
    // pick() still interpolates between the two.
    static void read(const Json& j, Range& v, FieldContext&) {
        if (j.isArray()) {
            if (j.size() != 2) throw FieldError("expected [min, max]");
            v = Range(static_cast<float>(j.at(std::size_t{0}).asNumber()),
                      static_cast<float>(j.at(std::size_t{1}).asNumber()));
        } else {
            v = Range(static_cast<float>(j.asNumber()));
        }
    }
    static Json write(const Range& v) {
        // Equal ends collapse to one number, so a range read from [2, 2] is written as 2, which
        // reads back as the same range.
        if (v.min == v.max) return Json(static_cast<double>(v.min));
        Json out = Json::array();
        out.push(Json(static_cast<double>(v.min)));
        out.push(Json(static_cast<double>(v.max)));
        return out;
    }
};

}  // namespace vexa
