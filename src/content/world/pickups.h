// The pickups of the free-ride world: information points with their fly-over cameras, nitro
// pickups on the ring road, homing coins over the jump and around the drift bowl, and the HUD
// read-outs they feed.
#pragma once

#include <array>
#include <vector>

#include "content/world/free_ride_world.h"
#include "platform/math.h"
#include "platform/object.h"

namespace skid {
class CoinPickup;
class InfoPickup;
class PickUpManager;
class SelectCar;
class SkipCutscene;
class coinsCollected;
class nitroPickUp;
class sfxPlay;
}  // namespace skid

namespace skid::content {

inline constexpr const char* kPickupMessageTemplate = "PickupMessage";
inline constexpr const char* kCoinLabelTemplate = "CoinScoreLabel";
inline constexpr const char* kNitroTextTemplate = "NitroPickupText";

/// How an information point's fly-over circles its place of interest.
struct FlyOverView {
    float standOffM;        ///< how far from the place's edge the point stands, m
    float orbitRadiusM;     ///< camera distance from the centre, m
    float orbitHeightM;     ///< camera height above the centre, m
    float degreesPerSecond; ///< how fast it circles
};

struct PickupValues {
    // Information points: the marker stands along its local z, which the point turns upright.
    float infoTriggerEdgeM = 5.0f;  ///< a cube, so turning it upright changes nothing
    float infoMarkerHeightM = 3.2f;
    Color infoPost = Color::fromBytes(40, 120, 230);
    Color infoSign = Color::fromBytes(245, 245, 250);
    FlyOverView jumpView{9.0f, 24.0f, 9.0f, 30.0f};
    FlyOverView bowlView{8.0f, 62.0f, 24.0f, 20.0f};
    /// The lake's point unlocks the buggy and sees further than the map's usual far plane.
    FlyOverView lakeView{10.0f, 48.0f, 18.0f, 25.0f};
    int unlockCarN = 6;
    float lakeViewDistM = 2500.0f;

    // Nitro pickups, at these shares of the ring road's half sizes (x, z).
    std::array<Vec2, 4> nitroRoadShares{{{-1.0f, 0.5f}, {1.0f, -0.5f}, {-0.4f, 1.0f}, {0.3f, -1.0f}}};
    Vec3 nitroTriggerSizeM{4.0f, 2.5f, 4.0f};
    Color nitroBody = Color::fromBytes(30, 200, 255);
    Color nitroCap = Color::fromBytes(240, 240, 240);
    float nitroSoundSeconds = 0.6f;

    // Coins.
    int starsPerCoin = 1;
    float coinRadiusM = 0.5f;
    float coinTriggerRadiusM = 1.0f;
    /// A car this close sends the coin flying to it, m.
    float magnetRadiusM = 8.0f;
    /// Metres a coin flies per physics step: 30 m/s, faster than a car turning away.
    float coinFlyPerStepM = 0.6f;
    Color coinColor = Color::fromBytes(255, 205, 40);
    // An arc of coins over the jump's landing, and a ring of them inside the bowl.
    int jumpCoins = 5;
    float jumpCoinSpacingM = 5.0f;
    float jumpCoinClearanceM = 1.0f;  ///< lowest coins above the ramp's lip, m
    float jumpCoinArcM = 2.5f;  ///< extra height at the top of the arc, m
    int bowlCoins = 10;
    float bowlRingShare = 0.6f;  ///< of the bowl's flat radius
    float bowlCoinHeightM = 1.0f;

    // Labels: the "+N" over a coin in metres, the rest in HUD units.
    float coinLabelRisePerSecond = 1.5f;
    float labelFadePerSecond = 1.0f;
    std::vector<Color> coinLabelColors{Color::fromBytes(255, 214, 60), Color::fromBytes(120, 230, 120),
                                       Color::fromBytes(120, 200, 255)};
    int coinLabelFontSize = 28;
    Vec3 messageSpot{0.0f, -120.0f, 0.0f};
    int messageFontSize = 30;
    float messageRisePerSecond = 30.0f;
    Vec3 nitroTextSpot{0.0f, -60.0f, 0.0f};
    Color nitroTextColor = Color::fromBytes(30, 200, 255);
    /// The star counter's number with one, two, three and four or more digits, from the counter's own spot.
    std::array<Vec3, 4> counterSpots{{{0, 0, 0}, {-6, 0, 0}, {-12, 0, 0}, {-18, 0, 0}}};
    int counterFontSize = 32;
};

struct FreeRidePickups {
    std::vector<InfoPickup*> infoPoints;
    std::vector<nitroPickUp*> nitroPickups;
    std::vector<CoinPickup*> coins;
    PickUpManager* messages = nullptr;
    coinsCollected* counter = nullptr;
};

/// Places every pickup of the free ride and registers their label templates. `hud` is hidden
/// during fly-overs and holds the read-outs; `skip` is the cut-scene skip button, when the scene
/// has one.
FreeRidePickups buildFreeRidePickups(SelectCar& loader, sfxPlay* sfx, GameObject& hud, const FreeRideLayout& layout,
                                     const PickupValues& values = {}, SkipCutscene* skip = nullptr);

}  // namespace skid::content
