// Every car's numbers. Road cars get faster and heavier-hitting with their id.
#include "content/cars/car_profile.h"

namespace skid::content {

namespace {
// Shorthand for the look lines of the table: channels go in as whole bytes in the order red,
// green, blue, so rgb(255, 120, 20) is a strong orange. It has to stay constexpr because kCars is
// a constexpr array, and a colour worked out at run time would stop the table compiling. Each row
// calls it three times, for body, accent and disc colour in that order; all three have the same
// type, so swapping two of them still compiles and only shows on the painted car.
constexpr Color rgb(int r, int g, int b) { return Color::fromBytes(r, g, b); }

using enum BodyStyle;
using enum DriveWheels;
using enum Livery;

// body: length, width, height, wheelbase, ground clearance (m)
// wheels: radius, width, front track, rear track (m), mass (kg), travel (m), spring (N/m), damper (N s/m)
// handling: mass (kg), top speed (km/h), torque (N m), brake (N m), steer (deg), drive,
//           sideways grip, nitro torque (N m), centre of mass height (m)
// look: body, accent, disc colour, disc design (regular cars start on the garage's design 0),
//       livery, race number
constexpr CarProfile kCars[kCarCount] = {
    {"Pebble", Hatchback, {3.85f, 1.72f, 1.45f, 2.45f, 0.16f},
     {0.30f, 0.19f, 1.48f, 1.46f, 18, 0.18f, 30000, 3000},
     {1100, 172, 220, 1500, 36, Front, 1.10f, 150, 0.50f},
     {rgb(226, 62, 48), rgb(245, 245, 240), rgb(190, 190, 195), 0, CentreStripes, 7}},
    {"Courier", Sedan, {4.55f, 1.80f, 1.44f, 2.70f, 0.15f},
     {0.32f, 0.21f, 1.54f, 1.53f, 20, 0.18f, 32000, 3200},
     {1280, 180, 260, 1600, 35, Front, 1.05f, 170, 0.52f},
     {rgb(40, 90, 200), rgb(250, 250, 250), rgb(200, 200, 205), 0, SideBand, 12}},
    {"Kestrel", Coupe, {4.35f, 1.82f, 1.30f, 2.60f, 0.13f},
     {0.32f, 0.23f, 1.56f, 1.55f, 20, 0.15f, 36000, 3400},
     {1240, 195, 300, 1700, 34, Rear, 0.95f, 200, 0.46f},
     {rgb(250, 200, 30), rgb(20, 20, 20), rgb(40, 40, 40), 0, Checker, 21}},
    {"Bruiser", Muscle, {4.80f, 1.90f, 1.36f, 2.80f, 0.15f},
     {0.34f, 0.26f, 1.60f, 1.60f, 22, 0.17f, 38000, 3600},
     {1550, 205, 420, 1800, 33, Rear, 0.85f, 260, 0.55f},
     {rgb(30, 30, 35), rgb(230, 30, 30), rgb(210, 210, 210), 0, CentreStripes, 3}},
    {"Zephyr", Hatchback, {3.95f, 1.76f, 1.42f, 2.50f, 0.14f},
     {0.31f, 0.21f, 1.52f, 1.50f, 18, 0.16f, 33000, 3100},
     {1150, 200, 280, 1600, 36, Front, 1.05f, 190, 0.48f},
     {rgb(120, 200, 60), rgb(20, 60, 20), rgb(230, 230, 230), 0, Slashes, 44}},
    {"Marlin", Sedan, {4.70f, 1.84f, 1.42f, 2.78f, 0.15f},
     {0.33f, 0.22f, 1.56f, 1.56f, 21, 0.17f, 35000, 3300},
     {1420, 210, 350, 1750, 34, All, 1.00f, 220, 0.52f},
     {rgb(150, 20, 40), rgb(230, 200, 120), rgb(60, 60, 65), 0, TwoTone, 15}},
    {"Stiletto", Supercar, {4.45f, 1.95f, 1.15f, 2.65f, 0.11f},
     {0.33f, 0.26f, 1.64f, 1.62f, 20, 0.12f, 42000, 3800},
     {1350, 240, 460, 2000, 32, Rear, 0.92f, 280, 0.40f},
     {rgb(240, 240, 245), rgb(220, 40, 40), rgb(30, 30, 30), 0, Fade, 9}},
    {"Ronin", Coupe, {4.40f, 1.84f, 1.28f, 2.62f, 0.12f},
     {0.33f, 0.24f, 1.58f, 1.56f, 20, 0.14f, 38000, 3500},
     {1300, 215, 360, 1800, 34, Rear, 0.88f, 240, 0.45f},
     {rgb(255, 120, 20), rgb(30, 30, 30), rgb(20, 20, 20), 0, SideBand, 27}},
    {"Thunder", Muscle, {4.90f, 1.92f, 1.34f, 2.85f, 0.14f},
     {0.35f, 0.27f, 1.62f, 1.62f, 23, 0.16f, 40000, 3700},
     {1600, 220, 480, 1900, 32, Rear, 0.82f, 300, 0.54f},
     {rgb(20, 40, 110), rgb(240, 240, 240), rgb(200, 200, 200), 0, CentreStripes, 88}},
    {"Sparrow", Hatchback, {3.80f, 1.74f, 1.40f, 2.44f, 0.13f},
     {0.31f, 0.22f, 1.52f, 1.50f, 17, 0.15f, 35000, 3200},
     {1120, 215, 300, 1700, 37, All, 1.08f, 210, 0.46f},
     {rgb(90, 200, 230), rgb(250, 250, 250), rgb(250, 90, 160), 0, Checker, 5}},
    {"Regent", Sedan, {4.80f, 1.86f, 1.40f, 2.85f, 0.14f},
     {0.34f, 0.23f, 1.58f, 1.58f, 22, 0.16f, 37000, 3500},
     {1500, 225, 420, 1900, 33, All, 0.98f, 260, 0.50f},
     {rgb(60, 60, 65), rgb(200, 160, 60), rgb(200, 160, 60), 0, Fade, 31}},
    {"Nimbus", Coupe, {4.50f, 1.86f, 1.26f, 2.66f, 0.12f},
     {0.34f, 0.25f, 1.60f, 1.60f, 21, 0.13f, 40000, 3700},
     {1380, 232, 440, 1950, 33, Rear, 0.90f, 290, 0.44f},
     {rgb(130, 60, 200), rgb(90, 220, 220), rgb(230, 230, 230), 0, Slashes, 62}},
    {"Goliath", Muscle, {4.95f, 1.95f, 1.35f, 2.90f, 0.14f},
     {0.35f, 0.28f, 1.64f, 1.64f, 23, 0.15f, 42000, 3900},
     {1600, 238, 540, 2000, 32, Rear, 0.80f, 320, 0.52f},
     {rgb(200, 200, 20), rgb(20, 20, 20), rgb(20, 20, 20), 0, TwoTone, 1}},
    {"Tempest", Supercar, {4.40f, 1.96f, 1.14f, 2.62f, 0.10f},
     {0.34f, 0.27f, 1.66f, 1.64f, 20, 0.11f, 45000, 4000},
     {1320, 245, 500, 2100, 31, All, 0.95f, 330, 0.40f},
     {rgb(20, 160, 90), rgb(250, 250, 250), rgb(40, 40, 40), 0, SideBand, 77}},
    {"Spectre", Supercar, {4.55f, 2.00f, 1.12f, 2.70f, 0.10f},
     {0.35f, 0.28f, 1.68f, 1.66f, 21, 0.10f, 47000, 4200},
     {1400, 252, 560, 2200, 31, Rear, 0.90f, 350, 0.39f},
     {rgb(15, 15, 20), rgb(120, 230, 30), rgb(120, 230, 30), 0, Fade, 13}},
    {"Apex", Supercar, {4.60f, 2.02f, 1.10f, 2.72f, 0.09f},
     {0.36f, 0.30f, 1.70f, 1.68f, 22, 0.10f, 50000, 4400},
     {1450, 260, 620, 2300, 30, All, 0.93f, 380, 0.38f},
     {rgb(230, 20, 20), rgb(250, 210, 30), rgb(250, 210, 30), 0, Checker, 99}},
    {"Stomper", MonsterTruck, {4.80f, 2.40f, 2.90f, 3.00f, 1.30f},
     {0.85f, 0.60f, 2.60f, 2.60f, 90, 0.50f, 60000, 6000},
     {2600, 150, 1400, 4000, 35, All, 1.10f, 700, 1.60f},
     {rgb(60, 140, 230), rgb(250, 120, 20), rgb(200, 200, 200), 2, Slashes, 4}},
    {"Dune Rat", Buggy, {3.40f, 1.50f, 1.55f, 2.40f, 0.35f},
     {0.42f, 0.30f, 1.70f, 1.72f, 25, 0.35f, 28000, 3000},
     {850, 175, 380, 1500, 38, Rear, 1.00f, 250, 0.70f},
     {rgb(230, 190, 120), rgb(120, 70, 30), rgb(50, 50, 50), 1, TwoTone, 17}},
    {"Pocket Rocket", Kart, {2.00f, 1.00f, 0.60f, 1.20f, 0.05f},
     {0.16f, 0.16f, 1.10f, 1.16f, 4, 0.03f, 25000, 1500},
     {180, 140, 90, 400, 30, Rear, 1.20f, 60, 0.22f},
     {rgb(250, 60, 160), rgb(250, 250, 250), rgb(230, 230, 230), 0, CentreStripes, 8}},
};
}  // namespace

// The id is simply the row's position in kCars, so id 18 gives "Pocket Rocket", while -1 and 19
// both fall back to row 0, "Pebble". Callers therefore get a real profile for every int and need
// no null check, and the reference stays valid because the table has static storage. Inserting or
// reordering rows changes which car an existing id means. The road cars must stay in rows 0..15 to
// match kRegularCarCount. Raising kCarCount without adding a row also compiles: the extra entry is
// zero-filled, with a null name and zero spring rate, which equipCarPhysics divides by.
const CarProfile& carProfile(int id) { return kCars[(id >= 0 && id < kCarCount) ? id : 0]; }

}  // namespace skid::content
