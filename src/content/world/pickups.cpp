/*
 * Fills the free-ride scene with its pickups and returns pointers to them. Label templates are
 * registered first, then come the information points with their camera rigs, the nitro canisters,
 * the message and counter read-outs, and last the coins, which need the message manager to exist
 * already. Each kind of pickup shares one mesh and one material. Places come from the layout and
 * sizes from the pickup values, so moving a ramp, bowl or lake in the layout moves its pickups
 * with it.
 */
#include "content/world/pickups.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/meshes/mesh_builder.h"
#include "game/driving/select_car.h"
#include "game/pickups/add_score.h"
#include "game/pickups/coin_pickup.h"
#include "game/pickups/coins_collected.h"
#include "game/pickups/fly_over_orbit.h"
#include "game/pickups/info_pickup.h"
#include "game/pickups/nitro_pick_up.h"
#include "game/pickups/pick_up_manager.h"
#include "game/state/sfx_play.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "content/scene_parts.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace skid::content {

namespace {

constexpr int kCoinSides = 8;
constexpr float kCoinThicknessM = 0.12f;


/// A label that rises and fades away.
addScore* floating(GameObject& go, Text& text, float risePerSecond, float fadePerSecond) {
    // The component refers to the text instead of owning it, so the two must live equally long;
    // the callers here pass a label made on the same root object.
    auto* score = go.addComponent<addScore>();
    score->cvs = go.addComponent<CanvasGroup>();
    score->tet = &text;
    score->speedMove = risePerSecond;
    score->speedAlpha = fadePerSecond;
    return score;
}

// Every object dressed from one look shares its mesh and material, so a change made to either
// through one object shows on the others. Shared ownership keeps them alive after the builder's
// local look is gone.
struct Look {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;

    void dress(GameObject& go) const {
        go.addComponent<MeshFilter>()->mesh = mesh;
        go.addComponent<MeshRenderer>()->materials.push_back(material);
    }
};

Look look(Mesh mesh, const char* materialName) {
    return {std::make_shared<Mesh>(std::move(mesh)), std::make_shared<Material>(materialName)};
}

/// A post with an "i" board on both faces, standing along local z.
Mesh infoMarkerMesh(float height, Color post, Color sign) {
    MeshBuilder b;
    // The post takes 65% of the height and the board the rest, with `board` as half the board's
    // height. At 3.2 m the post ends at 2.08 and the board runs from there to 3.2, since boxes are
    // given by centre and half extents.
    const float postTop = height * 0.65f;
    const float board = (height - postTop) * 0.5f;
    b.box({0, 0, postTop * 0.5f}, {0.12f, 0, 0}, {0, 0.12f, 0}, {0, 0, postTop * 0.5f}, post);
    b.box({0, 0, postTop + board}, {0.7f, 0, 0}, {0, 0.08f, 0}, {0, 0, board}, post);
    for (const float face : {-1.0f, 1.0f}) {
        // The letter's boxes are centred 0.1 out with a half depth of 0.02, so they start at the
        // board's face at 0.08 and stand 4 cm proud of it.
        const float y = face * 0.1f;
        b.box({0, y, postTop + board * 0.8f}, {0.09f, 0, 0}, {0, 0.02f, 0}, {0, 0, board * 0.5f}, sign);
        b.box({0, y, postTop + board * 1.65f}, {0.09f, 0, 0}, {0, 0.02f, 0}, {0, 0, 0.09f}, sign);
    }
    return b.build("info_point");
}

Mesh nitroCanisterMesh(Color body, Color cap) {
    MeshBuilder b;
    b.box({0, 0.75f, 0}, {0.35f, 0, 0}, {0, 0.55f, 0}, {0, 0, 0.35f}, body);
    b.box({0, 1.4f, 0}, {0.18f, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.18f}, cap);
    // The band is 2 cm wider than the body on each side, so its faces don't coincide with the
    // body's and flicker.
    b.box({0, 0.75f, 0}, {0.37f, 0, 0}, {0, 0.06f, 0}, {0, 0, 0.37f}, cap);
    return b.build("nitro_pickup");
}

/// An upright octagonal disc facing along z.
Mesh coinMesh(float radius, Color color) {
    MeshBuilder b;
    const float t = kCoinThicknessM * 0.5f;
    auto rim = [&](int i, float z) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kCoinSides;
        return Vec3{radius * std::cos(a), radius * std::sin(a), z};
    };
    for (int i = 0; i < kCoinSides; ++i) {
        // The wrap joins the last side back to corner 0, closing the rim.
        const int j = (i + 1) % kCoinSides;
        b.triangle({0, 0, -t}, rim(i, -t), rim(j, -t), Vec3::back(), color);
        b.triangle({0, 0, t}, rim(i, t), rim(j, t), Vec3::forward(), color);
        // The sum of two neighbouring corners points out through the middle of their side; it
        // gives a direction and is not of unit length.
        const Vec3 out = rim(i, 0) + rim(j, 0);
        b.quad(rim(i, -t), rim(j, -t), rim(j, t), rim(i, t), out, color);
    }
    return b.build("coin");
}

// The factories capture `v` by value because they can run after this call, when the caller's
// values, perhaps a default temporary, are gone. The HUD is captured as a handle for the same
// reason, so that its absence can be tested.
void registerTemplates(const PickupValues& v, Handle<GameObject> hud) {
    Resources::registerTemplate(kPickupMessageTemplate, [v] {
        GameObject* root = GameObject::create(kPickupMessageTemplate);
        floating(*root, *label(*root, v.messageFontSize), v.messageRisePerSecond, v.labelFadePerSecond);
        return root;
    });
    Resources::registerTemplate(kCoinLabelTemplate, [v] {
        GameObject* root = GameObject::create(kCoinLabelTemplate);
        floating(*root, *label(*root, v.coinLabelFontSize), v.coinLabelRisePerSecond, v.labelFadePerSecond)->colors =
            v.coinLabelColors;
        return root;
    });
    Resources::registerTemplate(kNitroTextTemplate, [v, hud] {
        GameObject* root = GameObject::create(kNitroTextTemplate);
        Text* text = label(*root, v.messageFontSize, v.nitroTextColor);
        text->text = "NITRO";
        // Parenting comes before the local position, so the spot is measured in the HUD's frame.
        // Without a HUD the text is still made, only unparented.
        if (hud) root->transform().setParent(&hud->transform(), false);
        root->transform().setLocalPosition(v.nitroTextSpot);
        floating(*root, *text, v.messageRisePerSecond, v.labelFadePerSecond);
        return root;
    });
}

/// The fly-over camera on an arm of a rig that circles `centre`; all of it off until a fly-over.
Camera* buildFlyOverRig(const std::string& name, Vec3 centre, const FlyOverView& view) {
    GameObject* rig = GameObject::create(name + "FlyOver");
    rig->transform().setPosition(centre);
    rig->addComponent<FlyOverOrbit>()->degreesPerSecond = view.degreesPerSecond;
    // The arm sits `orbitRadiusM` back and `orbitHeightM` up, and the eye looks along the reverse
    // of that offset, straight at the centre. The jump's 24 m and 9 m put the camera about 25.6 m
    // away in a straight line.
    GameObject* arm = child(name + "Arm", rig->transform(), {0.0f, view.orbitHeightM, -view.orbitRadiusM});
    GameObject* eye = child(name + "Camera", arm->transform());
    eye->transform().setLocalRotation(Quat::lookRotation({0.0f, -view.orbitHeightM, view.orbitRadiusM}));
    auto* camera = eye->addComponent<Camera>();
    // Camera, arm and rig are switched off separately, so a fly-over needs all three on again.
    camera->setEnabled(false);
    arm->setActive(false);
    rig->setActive(false);
    return camera;
}

// Holds references to the caller's objects, including a local look, so it must not outlive the
// build call. `skip` may be null.
struct InfoLinks {
    SelectCar& loader;
    GameObject& hud;
    SkipCutscene* skip;
    const Look& marker;
};

InfoPickup* buildInfoPoint(const std::string& name, Vec3 position, Vec3 centre, const FlyOverView& view,
                           const InfoLinks& links, const PickupValues& v) {
    GameObject* point = GameObject::create(name);
    point->transform().setPosition(position);
    auto* box = point->addComponent<BoxCollider>();
    box->setIsTrigger(true);
    box->setSize(Vec3::one() * v.infoTriggerEdgeM);
    // Raised by half its edge along local z, the marker's own long axis, so the trigger starts at
    // the marker's foot: 0 to 5 m with the default edge.
    box->setCenter({0.0f, 0.0f, v.infoTriggerEdgeM * 0.5f});
    links.marker.dress(*point);
    auto* info = point->addComponent<InfoPickup>();
    info->selectCar = &links.loader;
    info->all = &links.hud;
    info->skipcutscene = links.skip;
    // The rig is a separate object centred on the place of interest, not a child of the point, so
    // turning the point does not tilt the orbit.
    info->infoCam = buildFlyOverRig(name, centre, view);
    return info;
}

}  // namespace

FreeRidePickups buildFreeRidePickups(SelectCar& loader, sfxPlay* sfx, GameObject& hud, const FreeRideLayout& l,
                                     const PickupValues& v, SkipCutscene* skip) {
    // Registered before the pickups that refer to these templates by name.
    registerTemplates(v, &hud);
    FreeRidePickups built;

    const Look marker = look(infoMarkerMesh(v.infoMarkerHeightM, v.infoPost, v.infoSign), "InfoPoint");
    const InfoLinks links{loader, hud, skip, marker};
    const Vec3 jumpMiddle = l.rampFoot + Vec3(0.0f, l.rampHeightM * 0.5f, l.rampLengthM * 0.5f);
    built.infoPoints.push_back(buildInfoPoint(
        "InfoJump", l.rampFoot + Vec3(l.rampWidthM * 0.5f + v.jumpView.standOffM, 0.0f, l.rampLengthM * 0.5f),
        jumpMiddle, v.jumpView, links, v));
    built.infoPoints.push_back(buildInfoPoint("InfoBowl",
                                              l.bowlCentre + Vec3(l.bowlRimRadiusM + v.bowlView.standOffM, 0.0f, 0.0f),
                                              l.bowlCentre, v.bowlView, links, v));
    // Stands off the lake's -x, +z corner by the stand-off on both axes, so 10 m means about 14 m
    // from the corner itself.
    InfoPickup* lake = buildInfoPoint(
        "InfoLake", l.lakeCentre + Vec3(-(l.lakeHalfXM + v.lakeView.standOffM), 0.0f, l.lakeHalfZM + v.lakeView.standOffM),
        l.lakeCentre, v.lakeView, links, v);
    // Only the lake's point gets the unlock and the longer view; the jump and bowl points keep the
    // component's defaults.
    lake->unlockVehicle = true;
    lake->carN = v.unlockCarN;
    lake->changeViewDist = true;
    lake->viewDist = v.lakeViewDistM;
    built.infoPoints.push_back(lake);

    const Look canister = look(nitroCanisterMesh(v.nitroBody, v.nitroCap), "NitroPickup");
    auto sound = std::make_shared<AudioClip>();
    sound->name = "NitroPickup";
    sound->lengthSeconds = v.nitroSoundSeconds;
    for (std::size_t i = 0; i < v.nitroRoadShares.size(); ++i) {
        const Vec2 share = v.nitroRoadShares[i];
        GameObject* go = GameObject::create("NitroPickup" + std::to_string(i));
        // A share of 1 or -1 on one axis puts the pickup on that side of the loop's rectangle, and
        // the other share slides it along the side. With neither at full size it would land inside
        // the loop.
        go->transform().setPosition({share.x * l.loopHalfXM, 0.0f, share.y * l.loopHalfZM});
        auto* box = go->addComponent<BoxCollider>();
        box->setIsTrigger(true);
        box->setSize(v.nitroTriggerSizeM);
        box->setCenter({0.0f, v.nitroTriggerSizeM.y * 0.5f, 0.0f});
        canister.dress(*go);
        auto* pickup = go->addComponent<nitroPickUp>();
        pickup->selectCar = &loader;
        pickup->sfx = sfx;
        pickup->audi = sound;
        pickup->TextPickup = kNitroTextTemplate;
        built.nitroPickups.push_back(pickup);
    }

    GameObject* messageSpot = child("PickupMessageSpot", hud.transform(), v.messageSpot);
    Text* anchor = label(*messageSpot, v.messageFontSize);
    messageSpot->setActive(false);
    // Must exist before the coins are added, because each coin takes this pointer as it is built.
    built.messages = GameObject::create("PickUpManager")->addComponent<PickUpManager>();
    built.messages->textPick = anchor;
    built.messages->textPickTemplate = kPickupMessageTemplate;

    GameObject* counter = child("StarsCounter", hud.transform());
    built.counter = counter->addComponent<coinsCollected>();
    built.counter->texto = label(*child("Stars", counter->transform(), v.counterSpots[0]), v.counterFontSize);
    // One anchor for each digit count, 6 units further left per extra digit. `pos` needs at least
    // as many slots as `counterSpots` has entries.
    for (std::size_t i = 0; i < v.counterSpots.size(); ++i)
        built.counter->pos[i] = &child("StarsSpot" + std::to_string(i), counter->transform(), v.counterSpots[i])->transform();

    const Look coin = look(coinMesh(v.coinRadiusM, v.coinColor), "Coin");
    auto addCoin = [&](Vec3 position) {
        // Numbering follows the list's size, so it runs on from the jump's coins (0 to 4) into the
        // bowl's (5 to 14).
        GameObject* go = GameObject::create("Coin" + std::to_string(built.coins.size()));
        go->transform().setPosition(position);
        auto* ball = go->addComponent<SphereCollider>();
        ball->setIsTrigger(true);
        ball->setRadius(v.coinTriggerRadiusM);
        coin.dress(*go);
        auto* pickup = go->addComponent<CoinPickup>();
        pickup->stars = v.starsPerCoin;
        pickup->messages = built.messages;
        pickup->scoreLabel = kCoinLabelTemplate;
        // The wide trigger sits on a child so that the magnet and the coin each have a collider of
        // their own; it follows the coin as it flies.
        GameObject* reach = child(go->name() + "Magnet", go->transform());
        auto* field = reach->addComponent<SphereCollider>();
        field->setIsTrigger(true);
        field->setRadius(v.magnetRadiusM);
        auto* magnet = reach->addComponent<CoinMagnet>();
        magnet->coin = pickup;
        magnet->speedFly = v.coinFlyPerStepM;
        built.coins.push_back(pickup);
    };
    for (int i = 0; i < v.jumpCoins; ++i) {
        // Sampling at half steps keeps the arc symmetric: five coins fall at 0.1, 0.3, 0.5, 0.7
        // and 0.9. They hang about 1.8, 3.0, 3.5, 3.0 and 1.8 m above the lip, from 2.5 to 22.5 m
        // beyond it.
        const float along = (static_cast<float>(i) + 0.5f) / static_cast<float>(v.jumpCoins);
        addCoin(l.rampFoot + Vec3(0.0f, l.rampHeightM + v.jumpCoinClearanceM + v.jumpCoinArcM * std::sin(kPi * along),
                                  l.rampLengthM + v.jumpCoinSpacingM * (static_cast<float>(i) + 0.5f)));
    }
    const float ring = l.bowlFlatRadiusM * v.bowlRingShare;
    for (int i = 0; i < v.bowlCoins; ++i) {
        // Ten coins stand 36 degrees apart starting on +x; the count is the divisor, so none lands
        // on the first again.
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(v.bowlCoins);
        addCoin(l.bowlCentre + Vec3(ring * std::cos(a), v.bowlCoinHeightM, ring * std::sin(a)));
    }
    return built;
}

}  // namespace skid::content
