/*
 * Stretches one wall piece over each leg of a route and keeps handles to the pieces, so that they
 * can be resized or destroyed later. Separately, changeBySpeed attaches its object to the player
 * once.
 */
#include "game/race/zolto_wall_builder.h"

#include "game/race/waypoints.h"
#include "platform/debug.h"
#include "platform/resources.h"

namespace skid {

void ZoltoWallBuilder::BuildWalls() {
    if (!wayholder || wallMesh.empty()) return;
    const int n = wayholder->count();
    // Four waypoints give 3 legs, or 4 with loopWall, where the modulo below leads the last back
    // to the first.
    const int legs = loopWall ? n : n - 1;
    for (int i = 0; i < legs && n >= 2; ++i) {
        Waypoint* from = wayholder->at(i);
        Waypoint* to = wayholder->at((i + 1) % n);
        if (!from || !to) continue;
        const Vec3 a = from->transform().position(), b = to->transform().position();
        // The rotation is the first waypoint's, so the piece lies along the leg only if that
        // waypoint already faces the next.
        GameObject* wall = Resources::instantiate(wallMesh, (a + b) * 0.5f, from->transform().rotation());
        if (!wall) {
            Debug::logWarning("wall builder: no template '" + wallMesh + "'");
            return;
        }
        wall->transform().setParent(&from->transform(), true);
        wall->transform().setLocalScale({WeightWall, HeigthWall, Vec3::distance(a, b)});
        walls.emplace_back(wall);
    }
}

void ZoltoWallBuilder::ChangeSettings() {
    for (auto& wall : walls) {
        if (!wall) continue;
        const Vec3 s = wall->transform().localScale();
        // The length in z came from the leg at build time and must survive.
        wall->transform().setLocalScale({WeightWall, HeigthWall, s.z});
    }
}

void ZoltoWallBuilder::DeleteWalls() {
    for (auto& wall : walls)
        if (wall) GameObject::destroy(wall.get());
    walls.clear();
}

void changeBySpeed::update() {
    if (setedParent) return;
    // Searched again each frame until the player exists; setedParent then ends the search.
    GameObject* player = GameObject::find("Player");
    if (!player) return;
    transform().setParent(&player->transform(), false);
    transform().setLocalPosition(Vec3::zero());
    transform().setLocalRotation(Quat::identity());
    setedParent = true;
}

}  // namespace skid
