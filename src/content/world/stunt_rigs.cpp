/*
 * Turns the car's rotation into zone crossings that trigger colliders can report, and connects
 * them to scoring. In each of two rigs a pivot is linked to the car through SelectCar and swings a
 * probe round five zones that stay still, with the counter sitting on the probe. buildStuntRigs
 * isolates the rig layer, registers the label templates, builds the rigs, then gives both counters
 * the same scorer. The scorer and the flight bonus share one DriftAmount and one sound player. The
 * objects passed in are linked by address, so they must outlive what is built here.
 */
#include "content/world/stunt_rigs.h"

#include "content/audio/sounds.h"

#include <cmath>
#include <memory>
#include <string>

#include "game/driving/pause_menu.h"
#include "game/driving/select_car.h"
#include "game/scoring/drift_amount.h"
#include "game/scoring/flight_bonus.h"
#include "game/scoring/floating_label.h"
#include "game/scoring/forward_spin_pos.h"
#include "game/scoring/spin_check.h"
#include "game/scoring/tricks.h"
#include "game/state/sfx_play.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "content/scene_parts.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace skid::content {

namespace {

constexpr int kLayerCount = 32;
// "CHECK" and the four numbered zones, evenly round the ring.
constexpr int kRingZones = 5;


SphereCollider* triggerBall(GameObject& go, float radius) {
    auto* ball = go.addComponent<SphereCollider>();
    ball->setRadius(radius);
    ball->setIsTrigger(true);
    return ball;
}

/// One rig: a pivot that copies one axis of the car's rotation, a probe on its arm, and the zone
/// ring round the pivot. `arm` is where the probe points at rest, `sweep` where it heads first
/// in a positive turn; "CHECK" sits at rest, "1" to "4" follow every fifth of a turn, so
/// 1, 2, 3, 4, CHECK is one whole turn one way and 4, 3, 2, 1, CHECK one the other way.
template <class Counter>
Counter* buildRig(const std::string& name, Vec3 position, bool forward, Vec3 arm, Vec3 sweep, SelectCar& loader,
                  const StuntValues& v) {
    // The holder keeps its rotation while the pivot below it turns; the ring hangs on the holder
    // for that reason.
    GameObject* holder = GameObject::create(name);
    holder->setLayer(v.rigLayer);
    holder->transform().setPosition(position);

    GameObject* pivot = child(name + "Pivot", holder->transform());
    pivot->setLayer(v.rigLayer);
    auto* follow = pivot->addComponent<ForwardSpinPos>();
    follow->select = &loader;
    follow->forward = forward;

    GameObject* probe = child("Probe", pivot->transform(), arm * v.armLengthM);
    probe->setLayer(v.rigLayer);
    triggerBall(*probe, v.probeRadiusM);
    // Kinematic and free of gravity, so the probe follows its arm instead of falling off it.
    auto* body = probe->addComponent<Rigidbody>();
    body->setIsKinematic(true);
    body->setUseGravity(false);
    auto* counter = probe->addComponent<Counter>();

    for (int i = 0; i < kRingZones; ++i) {
        // With the defaults, i = 1 gives 72°: the flip zone "1" lies 0.62 m forward and 1.90 m up.
        // i = 0 gives `arm` itself, where the probe rests. `arm` and `sweep` must be perpendicular
        // unit vectors, or the ring is no circle and the probe misses zones. Zones 72° apart, each
        // reaching 29° to either side, leave gaps of 14°, so the probe is in one zone at most.
        const float angle = 2.0f * kPi * static_cast<float>(i) / kRingZones;
        const Vec3 at = (arm * std::cos(angle) + sweep * std::sin(angle)) * v.armLengthM;
        GameObject* zone = child(i == 0 ? "CHECK" : std::to_string(i), holder->transform(), at);
        zone->setLayer(v.rigLayer);
        triggerBall(*zone, v.zoneRadiusM);
    }
    // The counter has no scorer yet; buildStuntRigs sets `trick` on it.
    return counter;
}

// The lambdas copy `v`, because they are kept after this call and the values may be a caller's
// temporary default.
void registerTemplates(const StuntValues& v) {
    Resources::registerTemplate(kStuntLabelTemplate, [v] {
        GameObject* root = GameObject::create(kStuntLabelTemplate);
        label(*root, v.stuntFontSize, v.stuntColor);
        // The points line sits 1.1 font sizes lower, 48.4 units at size 44, so it clears the
        // stunt's name.
        label(*child("Points", root->transform(), {0.0f, -v.stuntFontSize * 1.1f, 0.0f}), v.stuntPointsFontSize,
              v.stuntColor);
        auto* floating = root->addComponent<FloatingLabel>();
        floating->risePerSecond = v.labelRisePerSecond;
        floating->lifeSeconds = v.labelSeconds;
        return root;
    });
    Resources::registerTemplate(kLevelUpBannerTemplate, [v] {
        GameObject* root = GameObject::create(kLevelUpBannerTemplate);
        label(*root, v.levelUpFontSize, v.levelUpColor)->text = "<b>LEVEL UP!</b>";
        auto* floating = root->addComponent<FloatingLabel>();
        floating->risePerSecond = v.labelRisePerSecond;
        floating->lifeSeconds = v.bannerSeconds;
        return root;
    });
}

// The scorer gets its label and banner as template names, which must match those in
// registerTemplates, and the two spots under `hud` as their places. It lives on its own root
// object, not under `hud`.
tricks* buildScorer(SelectCar& loader, DriftAmount& drift, sfxPlay* sfx, Transform& hud, const StuntValues& v) {
    GameObject* spot = child("StuntLabelSpot", hud, v.stuntLabelSpot);
    label(*spot, v.stuntFontSize);
    label(*child("Points", spot->transform()), v.stuntPointsFontSize);
    GameObject* bannerSpot = child("LevelUpSpot", hud, v.levelUpSpot);

    auto* scorer = GameObject::create("Tricks")->addComponent<tricks>();
    scorer->selectcar = &loader;
    scorer->bigJumpTime = v.bigJumpSeconds;
    scorer->stuntText = &spot->transform();
    scorer->addTextStunt = kStuntLabelTemplate;
    scorer->levelUPpos = &bannerSpot->transform();
    scorer->levelUP = kLevelUpBannerTemplate;
    scorer->drift = &drift;
    scorer->sfx = sfx;
    scorer->upSfx = Resources::load<AudioClip>(kLevelUpClip);
    return scorer;
}

FlightBonus* buildFlightBonus(pauseMenu& pause, DriftAmount& drift, sfxPlay* sfx, Transform& hud,
                              const StuntValues& v) {
    auto* bonus = GameObject::create("FlightBonus")->addComponent<FlightBonus>();
    bonus->bonusText = label(*child("FlightBonusText", hud), v.flightBonusFontSize);
    bonus->pause = &pause;
    bonus->drift = &drift;
    bonus->sfx = sfx;
    bonus->addSfx = Resources::load<AudioClip>(kCoinClip);
    return bonus;
}

}  // namespace

StuntRigs buildStuntRigs(SelectCar& loader, pauseMenu& pause, DriftAmount& drift, sfxPlay* sfx, Transform& hud,
                         const StuntValues& values) {
    // Skipping the rig layer itself keeps probe and zones meeting each other. Without this loop,
    // anything else that reached the rigs could set off their triggers. The setting holds for the
    // whole layer, so other objects must not use it.
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (layer != values.rigLayer) Physics::ignoreLayerCollision(values.rigLayer, layer);
    registerTemplates(values);

    StuntRigs rigs;
    // Flips: the probe points forward and a back flip lifts it first.
    rigs.flips = buildRig<ForwardSpinCheck>("FlipRig", values.flipRigPosition, true, Vec3::forward(), Vec3::up(),
                                            loader, values);
    // Barrel rolls: the probe points up and a left roll takes it to the left first.
    rigs.spins = buildRig<sideSpinCheck>("SpinRig", values.spinRigPosition, false, Vec3::up(), Vec3::left(), loader,
                                         values);
    // buildRig returns the counter on the probe; one parent up is the pivot, which carries
    // ForwardSpinPos.
    rigs.flipRig = rigs.flips->transform().parent()->gameObject().getComponent<ForwardSpinPos>();
    rigs.spinRig = rigs.spins->transform().parent()->gameObject().getComponent<ForwardSpinPos>();
    rigs.scorer = buildScorer(loader, drift, sfx, hud, values);
    // Both counters report to one scorer, so flips and rolls of the same jump end up in the same
    // place.
    rigs.flips->trick = rigs.scorer;
    rigs.spins->trick = rigs.scorer;
    rigs.flightBonus = buildFlightBonus(pause, drift, sfx, hud, values);
    return rigs;
}

}  // namespace skid::content
