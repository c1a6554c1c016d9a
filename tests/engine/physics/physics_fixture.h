// Small physics scenes for the tests: boxes and spheres over a ground slab, stepped one physics
// step per frame, and a behaviour that writes down the contact callbacks it receives.
#pragma once

#include <string>
#include <vector>

#include "platform/physics.h"
#include "support/world_fixture.h"

namespace skid::testing {

/// Writes one line per callback ("collision enter ground", "trigger exit zone") and keeps a
/// copy of each collision.
class ContactLog : public Behaviour {
public:
    std::vector<std::string> lines;
    std::vector<Collision> collisions;

    void onCollisionEnter(const Collision& c) override { note("collision enter", c); }
    void onCollisionStay(const Collision& c) override { note("collision stay", c); }
    void onCollisionExit(const Collision& c) override { note("collision exit", c); }
    void onTriggerEnter(Collider& other) override { lines.push_back("trigger enter " + other.gameObject().name()); }
    void onTriggerStay(Collider& other) override { lines.push_back("trigger stay " + other.gameObject().name()); }
    void onTriggerExit(Collider& other) override { lines.push_back("trigger exit " + other.gameObject().name()); }

    int count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line ? 1 : 0;
        return n;
    }
    /// Lines other than stays, which repeat every step.
    std::vector<std::string> changes() const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.find(" stay ") == std::string::npos) out.push_back(l);
        return out;
    }

private:
    void note(const char* kind, const Collision& c) {
        lines.push_back(std::string(kind) + " " + c.gameObject->name());
        collisions.push_back(c);
    }
};

class PhysicsTest : public WorldTest {
protected:
    static constexpr float kStep = 0.02f;

    /// One physics step per call: frames as long as the fixed step.
    void steps(int n) { world().stepFrames(n, kStep); }

    /// A box; with a mass it gets a Rigidbody, without one it is static.
    GameObject* box(const std::string& name, Vec3 position, Vec3 size = Vec3::one(), float mass = 0.0f) {
        GameObject* go = GameObject::create(name);
        go->transform().setPosition(position);
        go->addComponent<BoxCollider>()->setSize(size);
        if (mass > 0.0f) go->addComponent<Rigidbody>()->setMass(mass);
        return go;
    }
    GameObject* sphere(const std::string& name, Vec3 position, float radius = 0.5f, float mass = 1.0f) {
        GameObject* go = GameObject::create(name);
        go->transform().setPosition(position);
        go->addComponent<SphereCollider>()->setRadius(radius);
        if (mass > 0.0f) go->addComponent<Rigidbody>()->setMass(mass);
        return go;
    }
    /// A 40 m static slab whose top is at y = 0.
    GameObject* ground() { return box("ground", {0, -0.5f, 0}, {40, 1, 40}); }
    static ContactLog* log(GameObject* go) { return go->addComponent<ContactLog>(); }
    static Rigidbody* body(GameObject* go) { return go->getComponent<Rigidbody>(); }

    /// Steps until `done` holds, at most `limit` steps; returns the steps taken or -1.
    template <class Done>
    int stepUntil(Done done, int limit = 500) {
        return stepsUntil([this] { steps(1); }, done, limit);
    }
};

}  // namespace skid::testing
