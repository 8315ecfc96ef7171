#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Math.h"

namespace vexa {

class Mesh;
struct CameraView;
template <class T>
class Type;

/// A value picked evenly between two ends each time it is used.
struct Range {
    float min = 0;
    float max = 0;
    Range() = default;
    Range(float v) : min(v), max(v) {}
    Range(float lo, float hi) : min(lo), max(hi) {}
};

enum class EmitterShape : std::uint8_t {
    Cone,    ///< out of a disc of `radius`, within `angle` of the emitter's +z
    Sphere,  ///< out of a ball of `radius`, in every direction
    Box,     ///< inside a box of size `boxSize`, along +z
};

/// How a particle system looks and moves; content sets it.
struct ParticleSettings {
    static void describe(Type<ParticleSettings>& type);

    float duration = 5;  ///< seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;
    Range lifetime{1};      ///< seconds
    Range speed{5};         ///< metres per second
    Range size{1};          ///< metres
    Range rotation{0};      ///< degrees about the view axis
    Range angularSpeed{0};  ///< degrees per second
    Color startColor = Color::white();
    Color startColor2 = Color::white();  ///< a colour between the two is picked for each particle
    Color endColor{1, 1, 1, 0};          ///< multiplies the start colour by the end of life, alpha included
    float endSize = 1;                   ///< size at the end of life as a multiple of the start size
    float gravity = 0;                   ///< multiple of 9.81 m/s² pulling down
    float drag = 0;                      ///< fraction of speed lost per second
    float rate = 10;                     ///< particles per second while emitting
    int maxParticles = 1000;
    EmitterShape shape = EmitterShape::Cone;
    float angle = 25;  ///< degrees, cone
    float radius = 1;  ///< metres
    glm::vec3 boxSize{1};
    bool worldSpace = true;  ///< particles stay where they were born when the emitter moves or is detached
    std::uint32_t seed = 1;
};

/// One live particle.
struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    glm::vec4 color{1};
    glm::vec4 startColor{1};
    float size = 1;
    float startSize = 1;
    float rotation = 0;
    float angularSpeed = 0;
    float age = 0;
    float lifetime = 1;
};

/// A particle system simulated on the CPU: emits at a rate while playing and emission is on, and
/// keeps simulating what it has emitted after it stops, until every particle has died.
class ParticleSimulation {
public:
    explicit ParticleSimulation(ParticleSettings settings = {});

    ParticleSettings settings;

    void play();
    /// Ends emission; particles already out live on.
    void stop();
    /// Removes every particle at once.
    void clear();
    /// Emits this many particles now, whether playing or not, at the emitter's last known place or at
    /// the one given.
    void emit(int count);
    void emit(int count, const glm::mat4& emitter);

    bool emissionEnabled = true;
    /// Fraction of emitted particles kept, for lower quality levels.
    float budget = 1;
    void setRate(float perSecond) { settings.rate = std::max(perSecond, 0.0f); }

    bool isPlaying() const { return playing_; }
    /// Playing, or particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }

    /// Advances by `dt` seconds with the emitter at `emitter` (its world matrix).
    void update(float dt, const glm::mat4& emitter);

    /// Fills `mesh` with one quad per particle facing the camera, far ones first. Particles of a
    /// local-space system are carried by `emitter`.
    void buildMesh(Mesh& mesh, const CameraView& camera, const glm::mat4& emitter) const;

private:
    float random01();
    float pick(const Range& r) { return r.min + (r.max - r.min) * random01(); }
    void spawn(const glm::mat4& emitter);

    std::vector<Particle> particles_;
    std::uint32_t state_;
    bool playing_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    float keepDebt_ = 0;
    glm::mat4 lastEmitter_{1};
};

}  // namespace vexa
