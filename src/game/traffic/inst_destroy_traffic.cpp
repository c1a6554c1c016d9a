/*
 * Places a new traffic car on the ground and later removes it. SpawnLocate() runs once, guarded by
 * fullInst, and for a car of the spawner turns on canRepiat, which lets update() run
 * despawnCheck() at intervals. A car that has to go fades first if it has a shader, and remove()
 * then gives its place back to the spawner and tells wayDisabler.
 */
#include "game/traffic/inst_destroy_traffic.h"

#include <array>
#include <cmath>

#include "game/traffic/shader_alpha.h"
#include "game/traffic/way_diabler.h"
#include "game/traffic/zolto_fast_traffic.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace skid {

void InstDestroyTraffic::lookAtFirstTarget() {
    if (!SPLook) return;
    Transform& t = transform();
    t.lookAt(SPLook->position());
    t.setRotation(Quat::euler(0.0f, t.eulerAngles().y, 0.0f));
}

void InstDestroyTraffic::push() {
    if (!spawnAtSpeed) return;
    if (auto* body = getComponent<Rigidbody>()) body->addForce(transform().forward() * kSpawnPushNewtons);
}

void InstDestroyTraffic::spawnPos() {
    lookAtFirstTarget();
    push();
}

void InstDestroyTraffic::SpawnLocate() {
    if (!canSetPos || fullInst) return;
    Transform& t = transform();
    if (DebugMode) {
        lookAtFirstTarget();
    } else {
        // Moved and turned before the rays are built, because tg1 and tg2 ride on the car and must
        // be read where it will stand.
        if (SP) t.setPosition(SP->position() + Vec3::up() * kSpawnLiftM);
        if (SPLook) t.lookAt(SPLook->position());
        const Vec3 lift = Vec3::up() * kRayLiftM;
        const Vec3 a = tg1 ? tg1->position() : t.position();
        const Vec3 b = tg2 ? tg2->position() : t.position();
        const std::array<RayQuery, 3> rays{{{a + lift, Vec3::down(), kRayLengthM},
                                            {b + lift, Vec3::down(), kRayLengthM},
                                            {(a + b) * 0.5f + lift, Vec3::down(), kRayLengthM}}};
        std::array<RaycastHit, 3> hits;
        Physics::raycastEach(rays, hits, layerMaskSpawn);
        // A ray that misses keeps the ground point it had: the point under it.
        std::array<Vec3, 3> ground{a, b, (a + b) * 0.5f};
        for (std::size_t i = 0; i < 3; ++i)
            if (hits[i].collider) ground[i] = hits[i].point;
        const Vec3 slope = ground[1] - ground[0];
        // Two points in the same place give no direction to look along, so the slope counts as
        // level.
        angleSpawn = slope.sqrMagnitude() > 0.0f ? Quat::lookRotation(slope).eulerAngles().x : 0.0f;
        // Turns the pitch from tg1 to tg2 into the opposite one, 350 becoming 10; the remainder
        // brings level ground's 360 back to 0.
        angleSpawn = std::fmod(360.0f - angleSpawn, 360.0f);
        t.setRotation(Quat::euler(USEROT ? angleSpawn : 0.0f, t.eulerAngles().y, 0.0f));
        if (hits[2].collider && hits[2].collider->gameObject().name() == kLowTerrainName) addYspawn += 1.0f;
        const Vec3 p = t.position();
        t.setPosition({p.x, ground[2].y + addYspawn, p.z});
    }
    if (setByTrafficManager) canRepiat = true;
    fullInst = true;
    push();
}

void InstDestroyTraffic::update() {
    if (!canRepiat) return;
    waitRepiat -= Time::deltaTime();
    if (waitRepiat > 0.0f) return;
    // waitRepiat starts at 0 by default, so the first check comes with the first update and the
    // period applies from then on.
    waitRepiat = kCheckPeriodSeconds;
    despawnCheck();
}

void InstDestroyTraffic::despawnCheck() {
    // With the spawner switched off the car goes at its next check, whatever its distance and
    // without a fade.
    if (!ZoltoFastTraffic::desibleSpawn) {
        const bool far = playerCamera && Vec3::distance(transform().position(), playerCamera->position()) > hideDistance;
        if (far) goHide = true;
        if (!goHide) return;
        if (shader && !shader->hided) {
            // The first check starts the fade and later ones return here until hided is set;
            // goHide stays set, so coming near again does not save the car.
            if (!shader->canChange) shader->SetAlpha(true);
            return;
        }
    }
    remove();
}

void InstDestroyTraffic::remove() {
    // Cleared first, so that another update() cannot lower countCars twice for the same car.
    canRepiat = false;
    if (trafficManager) --trafficManager->countCars;
    if (wayDisabler) wayDisabler->EnablingWaypointsOnSpawn();
    GameObject::destroy(&gameObject());
}

}  // namespace skid
