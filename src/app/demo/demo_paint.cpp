// The demo in the painter: a brush stroke dragged across the car and a decal stamped on it, with
// the pointer where the car is drawn, then the skin saved.
#include <algorithm>
#include <memory>

#include "app/demo/demo_hands.h"
#include "app/demo/demo_steps.h"
#include "game/paint/texture_painter.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace skid::app::demo {

namespace {

constexpr const char* kPainter = "AllPaint/TexturePainter";
constexpr const char* kModeLabel = "PaintUI/ModeBar/Mode";
// The pointer looks for the car in the middle of the screen, clear of the side panels.
constexpr float kSearchFrom = 0.3f, kSearchTo = 0.7f;
constexpr int kSearchSteps = 24;
// A stroke crosses the car through points this far apart, at least this many of them.
constexpr float kStrokeSpacingPx = 6.0f;
constexpr int kStrokeLeastPoints = 12, kStrokeMostPoints = 60;
constexpr float kStrokeStepSeconds = 0.02f;

/// The pointer at viewport point `v` would land on the paintable body, as the painter tests it.
bool onBody(const Camera& eye, Vec2 v) {
    Vec3 origin, direction;
    eye.viewportPointToRay(v, origin, direction);
    RaycastHit hit;
    if (!Physics::raycast(origin, direction, hit, TexturePainter::kRayLengthM, ~(1 << layers::kIgnoreRaycast), true))
        return false;
    return hit.collider && hit.collider->kind() == Collider::Kind::Mesh && hit.triangleIndex >= 0 &&
           !hit.collider->compareTag("Car") && !hit.collider->compareTag("garage");
}

/// Close-set screen points along the car on the row nearest the middle that crosses enough of
/// it, for a stroke that shows; empty when the car is nowhere in the middle.
std::vector<Vec2> strokeAcrossCar() {
    GameObject* eyeObject = shownObject("AllPaint/PaintCamera");
    const Camera* eye = eyeObject ? eyeObject->getComponent<Camera>() : nullptr;
    if (!eye || !eye->isActiveAndEnabled()) return {};
    const Vec2 screen = Canvas::screenSize();
    const float step = (kSearchTo - kSearchFrom) / kSearchSteps;
    const float fine = kStrokeSpacingPx / std::max(screen.x, 1.0f);
    for (int r = 0; r <= kSearchSteps; ++r) {
        // Rows from the middle outward: 0, +1, -1, +2, ...
        const float y = 0.5f + step * static_cast<float>((r + 1) / 2) * (r % 2 ? 1.0f : -1.0f);
        std::vector<Vec2> run;
        for (float x = kSearchFrom; x <= kSearchTo && static_cast<int>(run.size()) < kStrokeMostPoints; x += fine) {
            if (onBody(*eye, {x, y}))
                run.push_back({x * screen.x, y * screen.y});
            else if (static_cast<int>(run.size()) >= kStrokeLeastPoints)
                break;
            else
                run.clear();
        }
        if (static_cast<int>(run.size()) >= kStrokeLeastPoints) return run;
    }
    return {};
}

bool painterDid(const std::string& action) {
    GameObject* object = shownObject(kPainter);
    const auto* painter = object ? object->getComponent<TexturePainter>() : nullptr;
    return painter && std::find(painter->actions.begin(), painter->actions.end(), action) != painter->actions.end();
}

bool modeIs(const std::string& mode) { return shownText(kModeLabel).find(">" + mode + "<") != std::string::npos; }

/// Holds the pointer down at the first point, moves it through the rest and lets go.
Beat stroke(std::shared_ptr<std::vector<Vec2>> points) {
    return {"the car under the paint camera", [points](Cue& cue) {
                *points = strokeAcrossCar();
                if (points->empty()) return Progress::Waiting;
                for (std::size_t i = 0; i < points->size(); ++i) {
                    const Vec2 at = (*points)[i];
                    cue.next = sequence({cue.next, act("the brush moves", [at] { pointer(at, true); }),
                                         dwell(kStrokeStepSeconds)});
                }
                const Vec2 last = points->back();
                cue.next = sequence({cue.next, act("the brush lifts", [last] { pointer(last, false); })});
                return Progress::Done;
            }};
}

/// A press and release in the middle of the stroke's points.
std::vector<Beat> stamp(std::shared_ptr<std::vector<Vec2>> points) {
    auto at = [points] { return points->empty() ? Vec2{} : (*points)[points->size() / 2]; };
    return sequence({act("the decal pressed on", [at] { pointer(at(), true); }), dwell(0.2f),
                     act("the decal let go", [at] { pointer(at(), false); })});
}

}  // namespace

Step paintStep(Notes& notes) {
    auto points = std::make_shared<std::vector<Vec2>>();
    return {"paint", sequence({
                         waitShown("CustomiseUI"),
                         press(Key::P),
                         waitShown("PaintUI"),
                         act("the painted car noted", [&notes] { notes.paintedCar = Config::car; }),
                         // Paint mode opens on decals; the next mode is the brush.
                         click("PaintUI/ModeBar/NextMode"),
                         waitFor("the brush mode", [] { return modeIs("PAINT"); }, 5.0f),
                         {stroke(points)},
                         waitFor("a brush stroke on the car", [] { return painterDid("paint"); }, 5.0f),
                         dwell(0.5f),
                         click("PaintUI/ModeBar/PrevMode"),
                         waitFor("the decal mode", [] { return modeIs("DECAL"); }, 5.0f),
                         stamp(points),
                         waitFor("a decal on the car", [] { return painterDid("decal"); }, 5.0f),
                         dwell(0.8f),
                         click("PaintUI/Done"),
                         waitShown("CustomiseUI"),
                         waitFor("the painted skin to be saved", [&notes] {
                             return keys::carSkinSaved(notes.paintedCar).isSet();
                         }, 5.0f),
                         // Back to the hall, where the car is driven off.
                         press(Key::Escape),
                         waitShown("GaragePanel"),
                     })};
}

}  // namespace skid::app::demo
