/*
 * Turns parsed JSON into skeletons, clips and controllers, and throws rather than return a partly
 * read object. Small readers for numbers, key lists, conditions and transitions do the shared
 * work, and the three public readers build on them. An optional field is looked up with find() and
 * falls back to a default, while a required one is fetched with at(). Clips and controllers end
 * with validate(), since a controller's references can be checked only once all of it is filled.
 * Clips are read before the controller that uses them, which receives them finished.
 */
#include "engine/animation/AnimationJson.h"

#include <algorithm>
#include <sstream>

namespace vexa {

namespace {

float number(const Json& json) { return float(json.asNumber()); }

glm::vec3 vec3(const Json& json) { return {number(json.at(0)), number(json.at(1)), number(json.at(2))}; }

// A missing key gives the fallback. A key that is present wins even when its value is 0.
float optional(const Json& json, std::string_view key, float fallback) {
    const Json* v = json.find(key);
    return v ? number(*v) : fallback;
}

std::string optionalText(const Json& json, std::string_view key) {
    const Json* v = json.find(key);
    return v ? v->asString() : std::string();
}

// Reads a flat list of time, x, y, z groups; make turns each triple into the key's value. The list
// 0, 0, 1, 0, 0.5, 0, 1.2, 0 gives two keys: (0, 1, 0) at time 0 and (0, 1.2, 0) at time 0.5. A
// null list, from a track without that part, gives no keys.
template <class T, class Make>
std::vector<Keyframe<T>> keys(const Json* flat, Make make) {
    std::vector<Keyframe<T>> out;
    if (!flat) return out;
    const Json::Array& items = flat->items();
    // Must come before the loop, which reads up to items[i + 3] without a further test.
    if (items.size() % 4 != 0) throw AnimationError("keys come in fours: time and three values");
    for (std::size_t i = 0; i < items.size(); i += 4)
        out.push_back({number(items[i]),
                       make(glm::vec3(number(items[i + 1]), number(items[i + 2]), number(items[i + 3])))});
    return out;
}

AnimatorParameterType parameterType(const std::string& name) {
    if (name == "float") return AnimatorParameterType::Float;
    if (name == "int") return AnimatorParameterType::Int;
    if (name == "bool") return AnimatorParameterType::Bool;
    if (name == "trigger") return AnimatorParameterType::Trigger;
    throw AnimationError("unknown parameter type \"" + name + "\"");
}

// Splits the text at white space, so an operator needs spaces around it. "Speed > 0.1" gives
// Speed, Greater and 0.1, but "Speed>0.1" is a single word and becomes an If test of a parameter
// with that whole name, which AnimatorController::validate() rejects unless one exists.
AnimatorCondition condition(const std::string& text) {
    std::istringstream in(text);
    std::string name, op, value;
    in >> name >> op >> value;
    AnimatorCondition c;
    if (op.empty()) {
        // A lone word tests a flag: "Hit" gives If on Hit, and "!Hit" gives IfNot on Hit.
        const bool negated = !name.empty() && name[0] == '!';
        c.parameter = negated ? name.substr(1) : name;
        c.mode = negated ? AnimatorConditionMode::IfNot : AnimatorConditionMode::If;
    } else {
        c.parameter = name;
        if (op == ">")
            c.mode = AnimatorConditionMode::Greater;
        else if (op == "<")
            c.mode = AnimatorConditionMode::Less;
        else if (op == "==")
            c.mode = AnimatorConditionMode::Equals;
        else if (op == "!=")
            c.mode = AnimatorConditionMode::NotEqual;
        else
            throw AnimationError("bad condition \"" + text + "\"");
        c.threshold = float(Json::parse(value).asNumber());
    }
    // Catches an empty text and a lone "!", which both leave no parameter name.
    if (c.parameter.empty()) throw AnimationError("bad condition \"" + text + "\"");
    return c;
}

// Keeps the order of the list, which matters because AnimatorCore::evaluate takes the first
// transition that is ready. Target names are stored unchecked until validate() runs.
std::vector<AnimatorTransition> transitions(const Json* list) {
    std::vector<AnimatorTransition> out;
    if (!list) return out;
    for (const Json& t : list->items()) {
        AnimatorTransition tr;
        tr.to = t.at("state").asString();
        if (const Json* when = t.find("when"))
            for (const Json& c : when->items()) tr.conditions.push_back(condition(c.asString()));
        tr.duration = optional(t, "blend", 0.25f);
        // The presence of the key turns the exit time on, so "exit": 0 differs from no exit at
        // all.
        if (const Json* exit = t.find("exit")) {
            tr.hasExitTime = true;
            tr.exitTime = number(*exit);
        }
        out.push_back(std::move(tr));
    }
    return out;
}

}  // namespace

// Quaternion products act from right to left, so z turns first, then x, then y. For (90, 90, 0)
// the x turn carries +y to +z and the y turn carries that on to +x.
glm::quat eulerDegrees(glm::vec3 a) {
    const glm::vec3 r = glm::radians(a);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// A parent must stand earlier in the list than its children, so each parent index is below the
// bone's own. An empty parent name makes a root; a later, misspelt or own name throws.
Skeleton skeletonFromJson(const Json& json) {
    std::vector<Bone> bones;
    for (const Json& b : json.at("bones").items()) {
        Bone bone;
        bone.name = b.at(0).asString();
        const std::string& parent = b.at(1).asString();
        if (!parent.empty()) {
            for (std::size_t i = 0; i < bones.size(); ++i)
                if (bones[i].name == parent) bone.parent = int(i);
            if (bone.parent < 0)
                throw AnimationError("bone \"" + bone.name + "\" has no parent \"" + parent + "\"");
        }
        // Position and rotation may be left off the end of the entry, and the bone then keeps its
        // default rest values.
        if (b.size() > 2) bone.rest.position = vec3(b.at(2));
        if (b.size() > 3) bone.rest.rotation = eulerDegrees(vec3(b.at(3)));
        bones.push_back(std::move(bone));
    }
    const Json* humanoid = json.find("humanoid");
    Skeleton skeleton(std::move(bones), humanoid && humanoid->asBool());
    if (const Json* human = json.find("human")) {
        static constexpr std::pair<std::string_view, HumanBone> names[] = {
            {"hips", HumanBone::Hips},          {"spine", HumanBone::Spine},
            {"chest", HumanBone::Chest},        {"neck", HumanBone::Neck},
            {"head", HumanBone::Head},          {"leftHand", HumanBone::LeftHand},
            {"rightHand", HumanBone::RightHand}};
        for (const auto& [key, value] : human->members()) {
            const auto* match = std::find_if(std::begin(names), std::end(names),
                                             [&key = key](const auto& n) { return n.first == key; });
            // An unknown key throws, so a misspelt role is not silently dropped.
            if (match == std::end(names)) throw AnimationError("unknown humanoid bone \"" + key + "\"");
            skeleton.setHumanBone(match->second, value.asString());
        }
    }
    return skeleton;
}

AnimationClip clipFromJson(const Json& json) {
    AnimationClip clip;
    clip.name = json.at("name").asString();
    clip.length = number(json.at("length"));
    if (const Json* loop = json.find("loop")) clip.loop = loop->asBool();
    if (const Json* tracks = json.find("tracks"))
        for (const auto& [bone, t] : tracks->members()) {
            BoneTrack track;
            track.bone = bone;
            track.positions = keys<glm::vec3>(t.find("p"), [](glm::vec3 v) { return v; });
            track.rotations = keys<glm::quat>(t.find("r"), eulerDegrees);
            track.scales = keys<glm::vec3>(t.find("s"), [](glm::vec3 v) { return v; });
            clip.tracks.push_back(std::move(track));
        }
    // The third element of an event is optional; without it the event carries a default Json
    // value.
    if (const Json* events = json.find("events"))
        for (const Json& e : events->items())
            clip.events.push_back({number(e.at(0)), e.at(1).asString(), e.size() > 2 ? e.at(2) : Json()});
    clip.validate();
    return clip;
}

AnimatorController controllerFromJson(const Json& json,
                                      std::vector<std::shared_ptr<const AnimationClip>> clips) {
    AnimatorController c;
    c.name = optionalText(json, "name");
    c.clips = std::move(clips);
    if (const Json* params = json.find("parameters"))
        for (const auto& [name, p] : params->members()) {
            AnimatorParameter param;
            param.name = name;
            // A parameter is either a bare type, "float", or a pair of type and default, ["int",
            // 2]. The bare form leaves the default at 0.
            if (p.isArray()) {
                param.type = parameterType(p.at(0).asString());
                const Json& value = p.at(1);
                // Defaults of every type share one float, so true becomes 1 and false 0.
                param.defaultValue = value.isBool() ? (value.asBool() ? 1.0f : 0.0f) : number(value);
            } else {
                param.type = parameterType(p.asString());
            }
            c.parameters.push_back(std::move(param));
        }
    for (const Json& l : json.at("layers").items()) {
        AnimatorLayer layer;
        layer.name = optionalText(l, "name");
        layer.weight = optional(l, "weight", 1);
        if (const Json* mask = l.find("mask"))
            for (const Json& bone : mask->items()) layer.mask.push_back(bone.asString());
        layer.defaultState = optionalText(l, "default");
        if (const Json* states = l.find("states"))
            for (const Json& s : states->items()) {
                AnimatorState state;
                state.name = s.at("name").asString();
                state.clip = optionalText(s, "clip");
                state.speed = optional(s, "speed", 1);
                state.transitions = transitions(s.find("to"));
                layer.states.push_back(std::move(state));
            }
        layer.anyState = transitions(l.find("any"));
        c.layers.push_back(std::move(layer));
    }
    // Needs the clips, parameters and layers in place, because it looks up every name the states
    // and transitions use.
    c.validate();
    return c;
}

}  // namespace vexa
