#include "game/actors/ActionAreaScript.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/world/VexaStream.h"

namespace vexa {

void ActionAreaScript::describe(Type<ActionAreaScript>& type) {
    type.field("x1", &ActionAreaScript::x1)
        .field("y1", &ActionAreaScript::y1)
        .field("z1", &ActionAreaScript::z1)
        .field("x2", &ActionAreaScript::x2)
        .field("y2", &ActionAreaScript::y2)
        .field("z2", &ActionAreaScript::z2)
        .field("type", &ActionAreaScript::type)
        .field("materialType", &ActionAreaScript::materialType)
        .field("coordState", &ActionAreaScript::coordState)
        .field("status", &ActionAreaScript::status)
        .field("soundType", &ActionAreaScript::soundType)
        .field("id", &ActionAreaScript::id)
        .field("prop1", &ActionAreaScript::prop1)
        .field("prop2", &ActionAreaScript::prop2)
        .field("prop3", &ActionAreaScript::prop3)
        .field("AAsimplePrefab", &ActionAreaScript::AAsimplePrefab, true)
        .field("maxHeight", &ActionAreaScript::maxHeight);
}

void ActionAreaScript::SetParameters(int _x1, int _y1, int _z1, int _x2, int _y2, int _z2, int _type,
                                     int _materialType, int _status, int _coordState, int _soundType,
                                     int _prop1, int _prop2, int _prop3, int _id) {
    // TODO(action-areas): corners beyond the voxel world's length along x or z become 0, and the
    // lift emitters, the force field's block and the door slabs follow the new status.
    bool changed = false;
    auto store = [&changed](std::int32_t& field, int value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    store(x1, _x1);
    store(y1, _y1);
    store(z1, _z1);
    store(x2, _x2);
    store(y2, _y2);
    store(z2, _z2);
    if (static_cast<AAType>(_type) == AAType::doorVertical) maxHeight = static_cast<float>(_y2 - _y1);
    type = static_cast<AAType>(_type);
    store(materialType, _materialType);
    status = _status;
    coordState = static_cast<float>(_coordState) / 255.0f;
    soundType = _soundType;
    prop1 = _prop1;
    if (type == AAType::doorHorizontal && _prop2 != prop2) {
        prop2 = _prop2;
        changed = true;
    }
    prop3 = _prop3;
    id = _id;
    // TODO(action-areas): rebuild the samples when `changed`.
    geometryChanged_ = changed;
}

void ActionAreaScript::SaveMap(VexaStream& bw) {
    for (int v : {x1, y1, z1, x2, y2, z2, static_cast<int>(type), materialType, status, soundType, prop1,
                  prop2, prop3, id})
        bw.WriteByte(static_cast<std::uint8_t>(v & 0xFF));
}

void ActionAreaScript::LoadMap(VexaStream& br) {
    int b[14];
    for (int& v : b) v = br.ReadByte();
    prop1 = b[10];
    prop2 = b[11];
    prop3 = b[12];
    id = b[13];
    SetParameters(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], static_cast<int>(coordState * 255),
                  b[9], b[10], b[11], b[12], b[13]);
}

}  // namespace vexa
