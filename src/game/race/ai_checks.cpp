/*
 * Gathers a waypoint's transform tree once at creation and picks goal positions from it, at random
 * or by distance to the previous goal.
 */
#include "game/race/ai_checks.h"

#include "platform/random.h"

namespace skid {

namespace {
void collect(Transform& t, std::vector<Handle<Transform>>& out) {
    out.emplace_back(&t);
    for (Transform* child : t.children()) collect(*child, out);
}
}  // namespace

void AIChecks::awake() {
    allPos.clear();
    collect(transform(), allPos);
}

Vec3 AIChecks::getGoal(int mode, Vec3 lastGoal) const {
    if (allPos.size() < 2) return allPos.empty() || !allPos[0] ? Vec3{} : allPos[0]->position();
    if (mode == 2) mode = Random::range(0, 2);
    const int last = static_cast<int>(allPos.size());
    if (mode == 0 || !nextId) {
        const Handle<Transform>& goal = allPos[Random::range(1, last)];
        return goal ? goal->position() : transform().position();
    }
    Vec3 best = transform().position();
    float bestDistance = kInfinity;
    for (int i = 1; i < last; ++i) {
        if (!allPos[i]) continue;
        const Vec3 p = allPos[i]->position();
        // Height is dropped from both points: from (0, 0, 0), a goal at (3, 10, 4) counts as 5 m
        // away and beats one at (6, 0, 0). On a tie the earlier entry stays.
        const float d = Vec3::distance(Vec3(p.x, 0.0f, p.z), Vec3(lastGoal.x, 0.0f, lastGoal.z));
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

}  // namespace skid
