/*
 * Start-up settings for traffic: one behaviour registers the player and requests vehicles, the
 * other sets the spawner's static flags for a mission.
 */
#include "game/traffic/init_traffic.h"

#include "game/traffic/zolto_fast_traffic.h"

namespace skid {

void InitTraffic::start() {
    if (!traffic) return;
    if (player) traffic->addMonitored(*player);
    for (int i = 0; i < AiCount; ++i) traffic->spawnRandomVehicle();
}

void SetTrafic::awake() {
    ZoltoFastTraffic::desibleSpawn = disableTraffic;
    ZoltoFastTraffic::inMission = true;
}

}  // namespace skid
