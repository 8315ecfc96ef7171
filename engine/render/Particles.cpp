/*
 * Simulates a particle system on the CPU and turns the live particles into camera-facing quads. A
 * frame is cut into short steps, and each step emits while playing, then ages and moves the
 * particles and erases those past their lifetime. Timed emission and direct bursts both go through
 * spawn(), so the particle cap and the quality budget hold for either. One generator state feeds
 * all random picks, so an extra draw in spawn() changes every later particle of the same seed.
 */
#include "engine/render/Particles.h"

#include <glm/gtc/constants.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/Environment.h"
#include "engine/render/Mesh.h"

namespace vexa {

namespace {
constexpr float standardGravity = 9.81f;  // m/s²
constexpr float maxStep = 0.1f;           // s; longer frames are simulated in pieces
}  // namespace

// Seed 0 is replaced by 1 because xorshift maps a zero state to zero, and random01() would then
// return 0 forever.
ParticleSimulation::ParticleSimulation(ParticleSettings s) : settings(s), state_(s.seed ? s.seed : 1) {
    if (settings.playOnAwake) playing_ = true;
}

float ParticleSimulation::random01() {
    // xorshift32: the same seed gives the same effect on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and can't round up to 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSimulation::play() {
    // Calling this while already playing leaves the cycle clock alone. A restart sets it to 0 but
    // keeps live particles and the generator state.
    if (!playing_) time_ = 0;
    playing_ = true;
}

void ParticleSimulation::stop() { playing_ = false; }

void ParticleSimulation::clear() { particles_.clear(); }

void ParticleSimulation::emit(int count) { emit(count, lastEmitter_); }

void ParticleSimulation::emit(int count, const glm::mat4& emitter) {
    lastEmitter_ = emitter;
    for (int i = 0; i < count; ++i) spawn(emitter);
}

void ParticleSimulation::spawn(const glm::mat4& emitter) {
    // At the cap the call returns before it touches the budget or the generator, so a refused
    // particle uses up neither.
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
    // Lower quality keeps a steady fraction of particles rather than dropping whole bursts.
    keepDebt_ += std::clamp(budget, 0.0f, 1.0f);
    // With a budget of 0.25 the debt runs 0.25, 0.5, 0.75, 1, so every fourth call makes a
    // particle; with 1 each call does.
    if (keepDebt_ < 1) return;
    keepDebt_ -= 1;

    glm::vec3 pos(0), dir(0, 0, 1);
    switch (settings.shape) {
        case EmitterShape::Cone: {
            // The square root spreads points evenly over the disc's area: a draw of 0.25 lands at
            // half the radius, inside which a quarter of the area lies.
            float a = random01() * glm::two_pi<float>(), r = settings.radius * std::sqrt(random01());
            pos = {std::cos(a) * r, std::sin(a) * r, 0};
            float spread = glm::radians(std::clamp(settings.angle, 0.0f, 90.0f)) * std::sqrt(random01());
            float b = random01() * glm::two_pi<float>();
            dir = {std::sin(spread) * std::cos(b), std::sin(spread) * std::sin(b), std::cos(spread)};
            break;
        }
        case EmitterShape::Sphere: {
            glm::vec3 v;
            // Draws again until the point falls inside the unit ball, which keeps directions even.
            // Points almost at the centre are refused too, since normalize() would divide by a
            // length near zero.
            do {
                v = glm::vec3(random01(), random01(), random01()) * 2.0f - 1.0f;
            } while (glm::dot(v, v) > 1 || glm::dot(v, v) < 1e-6f);
            dir = glm::normalize(v);
            pos = v * settings.radius;
            break;
        }
        case EmitterShape::Box:
            pos = (glm::vec3(random01(), random01(), random01()) - 0.5f) * settings.boxSize;
            break;
    }
    Particle p;
    p.velocity = dir * pick(settings.speed);
    p.position = pos;
    // The position takes the whole matrix, the velocity only its 3x3 part, so the emitter's
    // translation doesn't leak into the speed. Local particles stay in emitter coordinates until
    // buildMesh().
    if (settings.worldSpace) {
        p.position = glm::vec3(emitter * glm::vec4(pos, 1));
        p.velocity = glm::mat3(emitter) * p.velocity;
    }
    p.startColor = glm::mix(toVec4(settings.startColor), toVec4(settings.startColor2), random01());
    p.color = p.startColor;
    p.startSize = p.size = pick(settings.size);
    p.rotation = pick(settings.rotation);
    p.angularSpeed = pick(settings.angularSpeed);
    // The floor keeps update() from dividing the age by zero.
    p.lifetime = std::max(pick(settings.lifetime), 1e-3f);
    particles_.push_back(p);
}

void ParticleSimulation::update(float dt, const glm::mat4& emitter) {
    lastEmitter_ = emitter;
    while (dt > 0) {
        // A frame of 0.25 s runs as steps of about 0.1, 0.1 and 0.05. A dt of zero or less runs
        // none and only records the emitter.
        float step = std::min(dt, maxStep);
        dt -= step;
        if (playing_) {
            time_ += step;
            if (emissionEnabled) {
                // Fractions carry over between steps: at rate 10 and steps of 0.016 s each adds
                // 0.16, so the seventh step emits the first particle and leaves 0.12.
                emitDebt_ += settings.rate * step;
                while (emitDebt_ >= 1) {
                    emitDebt_ -= 1;
                    spawn(emitter);
                }
            }
            // Looping keeps the overshoot, so with a duration of 5 a clock at 5.03 wraps to 0.03.
            if (time_ >= settings.duration) {
                if (settings.looping)
                    time_ = std::fmod(time_, std::max(settings.duration, 1e-3f));
                else
                    playing_ = false;
            }
        }
        glm::vec3 gravity(0, -standardGravity * settings.gravity, 0);
        // Drag 2 over a 0.1 s step keeps 0.8 of the velocity. The floor at 0 stops strong drag
        // from reversing it.
        float keep = std::max(0.0f, 1 - settings.drag * step);
        for (auto& p : particles_) {
            p.age += step;
            p.velocity = (p.velocity + gravity * step) * keep;
            p.position += p.velocity * step;
            p.rotation += p.angularSpeed * step;
            float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            p.color = glm::mix(p.startColor, p.startColor * toVec4(settings.endColor), t);
            p.size = p.startSize * glm::mix(1.0f, settings.endSize, t);
        }
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    }
}

void ParticleSimulation::buildMesh(Mesh& mesh, const CameraView& camera, const glm::mat4& emitter) const {
    glm::vec3 right = camera.rotation * glm::vec3(1, 0, 0), up = camera.rotation * glm::vec3(0, 1, 0);
    glm::vec3 forward = camera.forward();
    struct Placed {
        glm::vec3 pos;
        float depth;
        const Particle* p;
    };
    std::vector<Placed> placed;
    placed.reserve(particles_.size());
    for (auto& p : particles_) {
        glm::vec3 pos = settings.worldSpace ? p.position : glm::vec3(emitter * glm::vec4(p.position, 1));
        // Depth is measured along the view direction, not as straight distance to the camera. The
        // stored pointers hold because particles_ doesn't change during this const call.
        placed.push_back({pos, glm::dot(pos - camera.position, forward), &p});
    }
    // Triangles are drawn in index order, so sorting here is what lets near quads blend over far
    // ones.
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.depth > b.depth; });

    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uv;
    std::vector<glm::u8vec4> colors;
    std::vector<std::uint32_t> tris;
    vertices.reserve(placed.size() * 4);
    for (auto& q : placed) {
        float half = q.p->size * 0.5f, a = glm::radians(q.p->rotation);
        glm::vec3 r = (right * std::cos(a) + up * std::sin(a)) * half;
        glm::vec3 u = (up * std::cos(a) - right * std::sin(a)) * half;
        // Taken before the four corners are added, so it is the index of this quad's first vertex.
        auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {q.pos - r - u, q.pos - r + u, q.pos + r + u, q.pos + r - u});
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        glm::u8vec4 c(glm::round(glm::clamp(q.p->color, 0.0f, 1.0f) * 255.0f));
        colors.insert(colors.end(), {c, c, c, c});
        normals.insert(normals.end(), 4, -forward);
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.clear();
    mesh.markDynamic();
    mesh.setVertices(std::move(vertices));
    mesh.setNormals(std::move(normals));
    mesh.setUV(std::move(uv));
    mesh.setColors(std::move(colors));
    mesh.setTriangles(std::move(tris));
}

}  // namespace vexa
