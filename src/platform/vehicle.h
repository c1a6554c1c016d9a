// The vehicle package as the game sees it: a controller on a rigid body with four raycast
// wheels, its follow camera, its on-screen control panel, skid marks and handling settings.
// Drivers (player input, autopilot, rivals, network) all fill the same input fields.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/math.h"
#include "platform/mesh.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace skid {

class VehicleController;
class VehicleCamera;
class Rigidbody;
struct WheelPhysics;
struct ControllerState;

/// Grip of a tyre against slip: it rises to a peak and falls off to a slide. A gripping tyre
/// shares its friction between driving and cornering; a sliding one pushes against its slip, so
/// a spinning or locked wheel has little sideways grip left.
struct TyreTuning {
    /// Friction coefficient at the grip peak; 1.0 road tyre, 1.3 sport tyre.
    float peakFriction = 1.25f;
    /// Share of the peak left when the tyre slides fully; 0.7.
    float slideFraction = 0.7f;
    /// Slip angle of the sideways peak, degrees; 7.
    float peakSlipAngleDegrees = 7.0f;
    /// Slip ratio of the forward peak; 0.12.
    float peakSlipRatio = 0.12f;
    /// Width of the fall from peak to slide, in multiples of the peak slip; 1.5.
    float falloff = 1.5f;
};

/// Engine curve and automatic gearbox. Gear ratios follow from maxspeed at run time, so raising
/// the top speed (an upgrade) re-gears the car.
struct PowertrainTuning {
    float idleRPM = 900.0f;         ///< engine speed at rest, rpm; 900
    float peakTorqueRPM = 4500.0f;  ///< engine speed of the torque peak, rpm; 4500
    float maxRPM = 7000.0f;         ///< rev limiter, rpm; 7000
    int gearCount = 6;              ///< forward gears; 5..6
    float gearSpread = 3.2f;        ///< first gear ratio over top gear ratio, at most; 3..4
    /// First gear is kept short enough that the peak torque pushes the car at no more than this
    /// many g, so strong engines get taller gears instead of only spinning wheels; 0.75.
    float launchAccelerationG = 0.75f;
    float shiftUpShare = 0.9f;      ///< share of maxRPM that shifts up; 0.9
    float shiftDownShare = 0.45f;   ///< share of maxRPM that shifts down; 0.45
    float shiftSeconds = 0.15f;     ///< torque gap while shifting, s; 0.15
    /// Share of the top-gear drive force that air drag takes at maxspeed; the rest is the margin
    /// that lets the car reach its top speed; 0.8.
    float dragShareAtTopSpeed = 0.8f;
    float reverseSpeedKmh = 30.0f;  ///< reverse top speed, km/h; 30
    bool operator==(const PowertrainTuning&) const = default;
};

/// Thresholds and strengths of the driver aids.
struct DriverAidTuning {
    /// ABS releases a brake as a locking wheel's forward slip passes this (multiples of the
    /// peak slip, gone at twice it); 1.
    float absSlip = 1.0f;
    /// TCS cuts the torque of a spinning wheel the same way; a little under the peak keeps the
    /// tyre gripping sideways too; 0.9.
    float tcsSlip = 0.9f;
    float espYawMarginDegrees = 6.0f; ///< yaw rate over the driver's intent ESP lets pass, deg/s; 6
    float espStrength = 4.0f;         ///< share of the excess yaw rate ESP removes per second; 4
    float steeringHelperRate = 1.0f;  ///< rate the helper turns the velocity onto the heading, 1/s; 1
};

/// One wheel, on a child of the car's "Wheel Colliders" object; that child is the top of the
/// suspension. The controller steps it each physics step: a ray down, spring and damper, tyre.
class VehicleWheel : public Behaviour {
public:
    // --- settings (scene values) ---
    float radiusMeters = 0.34f;              ///< wheel radius, m; 0.3..0.45
    float suspensionDistanceMeters = 0.2f;   ///< travel from full extension to full compression, m; 0.2
    float springNewtonsPerMeter = 35000.0f;  ///< N/m; 35000
    float damperNewtonSecondsPerMeter = 3500.0f;  ///< N·s/m; 3500
    float massKg = 20.0f;                    ///< spinning mass of wheel and its drivetrain, kg; 20
    bool steers = false;      ///< turned by the steering (front wheels)
    bool powered = false;     ///< driven by the engine
    bool handbraked = false;  ///< held by the hand brake (rear wheels)
    /// Slip (as a multiple of the tyre's peak slip) above which the wheel lays skid marks:
    /// sideways above this, forward above twice this; 1.
    float startSlipValue = 1.0f;
    /// The visible wheel, turned and spun to match (child 0 carries the disc).
    Handle<GameObject> wheelModel;
    /// Tyre smoke, kept at the contact patch and emitting while the wheel skids (from the
    /// wheel's start on: one set later is first told when the wheel next slides).
    Handle<ParticleEmitter> smoke;
    /// Cheap modes for cars nobody watches closely (rivals). noRays: on every other physics step
    /// the wheel skips its ground ray and meets the plane of its last contact instead; a wheel in
    /// the air, off that plane's reach or on a moving body always casts. noSlip: no skid marks,
    /// skid sound or smoke from this wheel (its tyre forces are unchanged). noSmoke: no smoke.
    bool noRays = false, noSlip = false, noSmoke = false;

    // --- state, updated every physics step ---
    bool isGrounded() const { return grounded_; }
    /// Sideways and forward slip of the last contact as multiples of the peak slip (1 = at the
    /// grip limit); 0 in the air.
    float sidewaysSlip = 0.0f;
    float forwardSlip = 0.0f;
    /// Skid flag: set while the wheel lays a skid mark. Only written when a SkidMarkManager is in
    /// the scene.
    bool drift = false;
    /// Position among the car's wheels (sibling index), set at start.
    int number = 0;
    Vec3 contactPoint() const { return contactPoint_; }
    Vec3 contactNormal() const { return contactNormal_; }
    /// Collider under the wheel, or null in the air.
    Collider* groundCollider() const { return ground_.get(); }
    /// Suspension compression, m (0 fully extended).
    float compressionMeters() const { return compression_; }
    /// Signed longitudinal slip ratio (positive spinning, -1 locked).
    float slipRatio() const { return slipRatio_; }
    /// Suspension force pressing the tyre on the road, N (0 in the air).
    float loadNewtons() const { return load_; }
    /// Wheel revolutions, rpm (negative rolling backwards).
    float rpm() const { return angularVelocity_ * 60.0f / (2.0f * kPi); }

    void start() override;
    void lateUpdate() override;

private:
    friend struct WheelPhysics;
    bool grounded_ = false;
    Vec3 contactPoint_, contactNormal_;
    Handle<Collider> ground_;
    float compression_ = 0.0f;
    float slipRatio_ = 0.0f;
    float load_ = 0.0f;
    float angularVelocity_ = 0.0f;  // rad/s, positive rolling forward
    float steerDegrees_ = 0.0f;
    float spinDegrees_ = 0.0f;
    int lastSkidMark_ = -1;
    bool rayReused_ = false;  // noRays: the last step met the remembered plane, so cast now
    bool smoking_ = false;    // what the smoke was last told, so a quiet wheel leaves it alone
};

/// Handling profile of the whole game.
enum class HandlingProfile { Drift, Racing };

/// Package-wide settings.
struct VehicleSettings {
    HandlingProfile profile = HandlingProfile::Drift;
    /// Put a car back on its wheels when it lies on its side or roof, slow, for more than 3 s.
    bool autoReset = true;

    static VehicleSettings& instance();
};

/// Grip factors a profile applies to every car.
struct ProfileGrip {
    float front = 1.0f;      ///< front tyre friction factor
    float rear = 1.0f;       ///< rear tyre friction factor
    float slide = 1.0f;      ///< factor on the share of grip kept while sliding
    float handbrake = 0.5f;  ///< rear grip factor while the hand brake is pulled
};
ProfileGrip profileGrip(HandlingProfile profile);

/// Points the game adds to the package. The package calls them at the moments named; the game
/// installs one implementation at start-up. Every call has a default that does nothing.
class VehicleHooks {
public:
    virtual ~VehicleHooks() = default;
    /// When a controller is created (awake), before its first physics step: upgrade levels,
    /// wheel discs, per-vehicle adjustments, the network flag.
    virtual void onControllerCreated(VehicleController&) {}
    /// At the controller's start.
    virtual void onControllerStart(VehicleController&) {}
    /// A collision with at least one contact whose relative speed reached
    /// minimumCollisionForce (after the crash sound).
    virtual void onHardCollision(VehicleController&, const Collision&) {}
    /// Every collision the controller receives (before the threshold test).
    virtual void onCollision(VehicleController&, const Collision&) {}
    /// The automatic reset wants to reset the car; return true when the game did it instead.
    virtual bool onAutoReset(VehicleController&) { return false; }
    /// At a wheel's start.
    virtual void onWheelStart(VehicleWheel&) {}
    /// When a follow camera is created (awake).
    virtual void onCameraCreated(VehicleCamera&) {}
    /// The game's effect volume, 0..1, read each frame for the car sounds.
    virtual float effectVolume() { return 1.0f; }
    /// Each frame, before the package sets the engine voice; return true when the game set it.
    virtual bool onEngineSound(const VehicleController&, AudioSource& /*engine*/) { return false; }
};
/// Installs the game's hooks (null restores the defaults). Not owned.
void setVehicleHooks(VehicleHooks* hooks);
VehicleHooks& vehicleHooks();

/// The car: engine, gearbox, brakes, steering, anti-roll bars, driver aids, damage, sounds and
/// automatic reset on top of a Rigidbody and four VehicleWheels (front left, front right,
/// rear left, rear right) under its "Wheel Colliders" child.
class VehicleController : public Behaviour {
public:
    VehicleController();
    ~VehicleController() override;

    // --- intent, written by whatever drives the car ---
    float gasInput = 0.0f;        ///< 0..1
    float brakeInput = 0.0f;      ///< 0..1; reverses once the car stands
    float steerInput = 0.0f;      ///< -1 (left) .. 1 (right)
    float handbrakeInput = 0.0f;  ///< 0..1
    bool boostInput = false;      ///< nitro torque while held

    // --- read-outs ---
    float speed = 0.0f;      ///< speed over ground, km/h (not signed)
    float engineRPM = 0.0f;  ///< engine revolutions, rpm
    int currentGear = 1;     ///< -1 reverse, 1..gearCount forward
    /// True when the car is airborne: no wheel touches the ground and the body touches nothing
    /// (a car lying on its side or roof is not flying).
    bool groundedAll = false;
    float steerAngleDegrees() const;
    /// How hard the engine works, 0 (coasting, shifting) .. 1 (full throttle or boost).
    float engineLoad = 0.0f;
    /// The latest hard landing or crash: its speed into the ground or the obstacle, m/s, and a
    /// count that grows with each, so a reader can tell a new one from one it has seen.
    float lastImpactSpeed = 0.0f;
    unsigned impacts = 0;

    // --- tuning (scene or resource values) ---
    float maxspeed = 220.0f;                   ///< top speed, km/h; 150..320
    float engineTorqueNewtonMeters = 300.0f;   ///< peak engine torque before the gears, N·m; 200..600
    float boostTorqueNewtonMeters = 200.0f;    ///< extra engine torque while boosting, N·m; 150..400
    float boostTopSpeedShare = 1.15f;          ///< top speed while boosting, share of maxspeed
    float brakeTorqueNewtonMeters = 1500.0f;   ///< per wheel at full brake, N·m
    float handbrakeTorqueNewtonMeters = 3000.0f;  ///< per hand-braked wheel, N·m
    float maxSteerAngleDegrees = 40.0f;        ///< front wheel lock at rest, degrees
    float highSpeedSteerAngleDegrees = 12.0f;  ///< front wheel lock at top speed, degrees
    float steerSpeedDegreesPerSecond = 200.0f; ///< how fast the wheels follow the input, deg/s
    float antiRollFrontHorizontal = 8000.0f;   ///< front bar, N per m of compression difference
    float antiRollRearHorizontal = 5000.0f;    ///< rear bar, N per m of compression difference
    float sidewaysGrip = 1.0f;                 ///< sideways tyre friction factor, lower slides sooner; 1
    /// Share of the tyres' real roll and pitch moment the body feels; lower keeps tall cars on
    /// their wheels; 0.35.
    float rollShare = 0.35f;
    TyreTuning tyres;
    PowertrainTuning powertrain;
    DriverAidTuning aids;
    bool ABS = true, TCS = true, ESP = false, steeringHelper = true;
    /// Relative speed (m/s) from which a collision counts as a crash; 5.
    float minimumCollisionForce = 5.0f;
    /// Speed into the ground (m/s) from which the end of a flight counts as a hard landing; 3.
    float minimumLandingSpeed = 3.0f;
    /// Crash impulse (N·s) that wrecks a new car in one hit; damage adds up linearly; 60000.
    float wreckImpulseNewtonSeconds = 60000.0f;
    /// Crashes add damage; off, the car never wears (crash sounds and hooks still run).
    bool useDamage = true;
    bool canControl = true;  ///< false: inputs are ignored and the car brakes
    /// Engine voice: volume follows the throttle, pitch the revolutions, within these limits.
    float minEngineSoundVolume = 0.35f, maxEngineSoundVolume = 1.0f;
    float minEngineSoundPitch = 0.6f, maxEngineSoundPitch = 2.0f;

    // --- game fields ---
    bool AIController = false;      ///< the car ignores the player's controls
    Handle<Behaviour> AiCar;        ///< the computer driver of a rival
    bool isNetwork = false;         ///< a car of the networked game
    bool isDrifting = false;        ///< drift scoring is on for this car
    Handle<Behaviour> nitrous;      ///< the nitro tank of the player's car
    /// Upgrade levels per statistic (index 0..4 at least), 1 = not upgraded.
    std::vector<int> stats = std::vector<int>(5, 1);

    // --- damage ---
    /// 0 (new) .. 1 (wrecked), grows with crash impulses; costs engine torque.
    float damage = 0.0f;
    void repair();

    // --- sounds: made by the package unless the game sets them before awake ---
    std::shared_ptr<AudioClip> engineClip, skidClip, crashClip, landingClip;
    /// The car's sources (null before awake): looped engine and skid, one-shot crashes and landings.
    AudioSource* engineSound() const;
    AudioSource* skidSound() const;
    AudioSource* crashSound() const;

    /// Puts the car on its wheels 1.1 m above where it is, heading kept, at rest.
    void putUpright();
    /// Seconds the car has been lying over, slow (the automatic reset acts after 3).
    float overturnedSeconds() const;

    Rigidbody* body() const;
    const std::array<Handle<VehicleWheel>, 4>& wheels() const { return wheels_; }

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;
    void onCollisionStay(const Collision& collision) override;

private:
    friend struct ControllerState;
    std::array<Handle<VehicleWheel>, 4> wheels_;
    std::unique_ptr<ControllerState> state_;
};

/// How the follow camera sells speed and impacts. Everything eases in game time, so slow motion
/// slows it with the clock and a pause stops it.
struct CameraFeelTuning {
    float fieldOfView = 60.0f;       ///< vertical field of view at rest, degrees; 60
    float speedFieldOfView = 14.0f;  ///< added at fullSpeedKmh, degrees; 10..20
    float nitroFieldOfView = 8.0f;   ///< added while the car boosts, degrees; 5..10
    float fullSpeedKmh = 180.0f;     ///< speed of the full widening and pull-back, km/h; 180
    /// Third person: the camera drops back this much further at fullSpeedKmh, m; 1.5
    float speedDistance = 1.5f;
    float easeRate = 2.5f;           ///< how fast the view follows the speed and the boost, 1/s; 2.5
    /// Impacts (landings and crashes) slower than this into the ground or obstacle do not shake, m/s; 6
    float shakeFromImpact = 6.0f;
    float shakePerImpact = 0.02f;    ///< shake per m/s of impact above that, m; 0.02
    float maxShake = 0.3f;           ///< m; 0.3
    float shakeDecay = 5.0f;         ///< rate the shake dies away, 1/s; 5
    float shakeHz = 14.0f;           ///< how fast it shakes; 14
};

/// Follows a car: third person behind it, top down, or from the hood. Moves only its own
/// transform (and the near plane and field of view of a render Camera on the same object).
class VehicleCamera : public Behaviour {
public:
    enum class Mode { ThirdPerson, TopDown, Hood };
    Handle<GameObject> target;
    float height = 2.2f;           ///< third person: above the car, m; 2.2
    float distance = 6.0f;         ///< third person: behind the car, m; 6
    float heightDamping = 8.0f;    ///< third person: height follow rate, 1/s; 8
    float rotationDamping = 3.0f;  ///< third person: heading follow rate, 1/s; 3
    /// Third person: the camera keeps at least this far above what lies under it, m; 1
    float groundClearance = 1.0f;
    float topDownHeight = 25.0f;   ///< top down: above the car, m; 25
    Vec3 hoodOffset{0.0f, 1.2f, 0.4f};  ///< hood: eye point in the car's frame, m
    float nearClip = 0.3f;         ///< near plane outside the hood view, m; 0.3
    float hoodNearClip = 0.05f;    ///< near plane in the hood view, m; 0.05
    Mode mode = Mode::ThirdPerson;
    CameraFeelTuning feel;
    /// While set (a rewind) the view keeps its widening and distance and does not shake, so
    /// playing the motion back does not replay its feel.
    bool holdFeel = false;

    /// Follows `car` from now on, snapping into place on the next frame.
    void setTarget(GameObject* car);
    /// Cycles third person, top down, hood.
    void nextMode();
    /// Near plane of the current mode, m.
    float activeNearClip() const;

    /// Field of view the camera has now, degrees.
    float currentFieldOfView() const;
    /// Size of the shake now, m; 0 when still.
    float shake() const { return shake_; }

    void awake() override;
    void lateUpdate() override;

private:
    void easeFeel(const GameObject& car, float dt);
    Vec3 shakeOffset() const;

    bool snap_ = true;
    float yawDegrees_ = 0.0f;
    float speedShare_ = 0.0f;  // eased 0..1 share of fullSpeedKmh
    float boostShare_ = 0.0f;  // eased 0..1 while boosting
    float shake_ = 0.0f;
    float shakeClock_ = 0.0f;
    unsigned seenImpacts_ = 0;
};

/// One on-screen pedal or button of the control panel: held from pointer down to pointer up
/// (wherever the pointer goes meanwhile), it presses the panel's virtual button `input`.
class PanelButton : public Behaviour, public PointerHandler {
public:
    /// "Gas", "Brake", "Left", "Right", "Handbrake" or "Boost".
    std::string input;
    bool held() const { return held_; }

    void onPointerDown(const PointerEvent&) override { held_ = true; }
    void onPointerUp(const PointerEvent&) override { held_ = false; }
    /// A hidden layout lets go of its buttons.
    void onDisable() override { held_ = false; }

private:
    bool held_ = false;
};

/// Maps the keyboard, gamepad and on-screen controls onto a controller's inputs (unless it is
/// driven by the computer). The on-screen controls set these virtual inputs:
/// buttons "Gas", "Brake", "Left", "Right", "Handbrake", "Boost" (also pressed by the panel's
/// own PanelButtons, anywhere below it); axis "Tilt" (-1..1, device tilt) and axis
/// "SteeringWheel" (-1..1, the on-screen wheel). The keyboard and gamepad feed the axes
/// "Horizontal" and "Vertical", arrows/WASD, Space (hand brake) and LeftShift (boost).
class VehicleControlPanel : public Behaviour {
public:
    enum class Layout { Buttons = 0, Tilt = 1, SteeringWheel = 2 };
    static constexpr const char* kSettingsKey = "Controls";
    Handle<VehicleController> vehicle;
    float tiltSensitivity = 1.5f;  ///< steer per unit of tilt; 1.5
    /// Loaded from "Controls" at start; selecting a layout stores it there. Children named
    /// "Buttons", "Tilt" and "SteeringWheel" are shown only for their layout, and only once
    /// on-screen controls are wanted: from the start on a touch screen, else from the first
    /// touch or showPanels().
    Layout layout() const { return layout_; }
    void selectLayout(Layout layout);
    /// Shows the on-screen layout without a touch screen (the player asked for it).
    void showPanels();
    bool panelsShown() const { return panelsShown_; }

    void start() override;
    void update() override;

private:
    void showLayoutPanels();
    Layout layout_ = Layout::Buttons;
    bool panelsShown_ = false;
};

/// Lays skid-mark strips where sliding wheels touch the ground and draws them through a
/// MeshFilter and MeshRenderer on its object. The newest marks replace the oldest once maxMarks
/// are down. One per scene; wheels find the enabled one by themselves.
class SkidMarkManager : public Behaviour {
public:
    float widthMeters = 0.25f;       ///< strip width, m; 0.25
    int maxMarks = 2048;             ///< mark points kept, oldest recycled; 2048
    float minSpacingMeters = 0.15f;  ///< distance between mark points of a strip, m; 0.15
    Color color{0.05f, 0.05f, 0.05f, 0.8f};  ///< darkest mark colour; alpha scales with intensity

    struct Mark {
        Vec3 point;
        Vec3 normal;
        float intensity = 0.0f;  // 0..1, mark darkness
        int previous = -1;       // mark this one continues, -1 starts a strip
        long long serial = 0;    // order of laying, to tell a recycled predecessor
    };
    /// Adds a mark point; returns its index, to pass as `lastIndex` next step (-1 starts a strip).
    /// A point closer than minSpacingMeters to `lastIndex` is not added and `lastIndex` returned.
    int addSkidMark(Vec3 point, Vec3 normal, float intensity, int lastIndex);
    const std::vector<Mark>& marks() const { return marks_; }
    /// Quads joining each mark to the one it continues, kept up to date as marks are laid; a
    /// change moves the mesh's revision on here (or at lateUpdate), so the renderer uploads it again.
    const Mesh& mesh();

    /// The enabled manager of the running scene, or null.
    static SkidMarkManager* active();
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    /// Breaks the strip at a slot about to be reused.
    void forget(int slot);
    void writeQuad(int slot);
    void removeQuad(int slot);

    // Per slot: its quad in the mesh and the marks that continue it (a list through nextSibling).
    struct Links {
        int quad = -1;
        int firstSuccessor = -1;
        int nextSibling = -1;
    };
    std::vector<Mark> marks_;
    std::vector<Links> links_;
    std::vector<int> quadMarks_;  // the slot each quad of the mesh joins to its predecessor
    int next_ = 0;
    long long serial_ = 0;
    bool dirty_ = false;
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
};

}  // namespace skid
