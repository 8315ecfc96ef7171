#pragma once

#include "engine/scene/Component.h"

namespace vexa {

class VexaStream;

/// A map item with settings of its own, saved with the map as one record of at most 255 bytes.
/// The base saves and loads nothing.
class GameMapItem : public Component {
public:
    static void describe(Type<GameMapItem>&) {}

    /// Appends the record at the stream's position and nothing else.
    virtual void SaveMap(VexaStream& bw) { (void)bw; }
    /// Reads the record from a stream that holds exactly it and applies it.
    virtual void LoadMap(VexaStream& br) { (void)br; }
};

}  // namespace vexa
