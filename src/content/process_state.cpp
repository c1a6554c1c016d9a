/*
 * Writes start values straight into static members of the game's classes, so nothing an earlier
 * scene or test left there carries over. resetProcessState is the way in and runs four file-local
 * helpers, for the config, the progress, the state of a map run and the packages. The statics are
 * listed by hand, so one left out keeps its old value without any error.
 */
#include "content/process_state.h"

#include "game/driving/car_model_parts.h"
#include "game/driving/pause_menu.h"
#include "game/garage/select_color.h"
#include "game/paint/texture_painter.h"
#include "game/driving/rewind_manager.h"
#include "game/pickups/info_pickup.h"
#include "game/race/stoptime.h"
#include "game/state/config.h"
#include "game/state/game_manager.h"
#include "game/state/level_line.h"
#include "platform/ads.h"
#include "platform/vehicle.h"

namespace skid {

namespace {

// The start values are those of the declarations; keep the two alike.
void resetConfig() {
    Config::lowTier = false;
    Config::rewardShow = false;
    Config::discMesh.reset();
    Config::currentSpoiler.reset();
    Config::currentDiscColor = Color{0, 0, 0, 0};
    Config::wasPreview = false;
    Config::isSwipe = true;
    // volume and saveVolume start equal at 1.0, musicVolume and saveMusic at 0.5; change a pair
    // together.
    Config::volume = 1.0f;
    Config::musicVolume = 0.5f;
    Config::saveVolume = 1.0f;
    Config::saveMusic = 0.5f;
    Config::car = 0;
    Config::stars = 0;
    Config::w1count = Config::w2count = Config::w3count = 0;
    Config::isWeapons = false;
    Config::loadingIcon = 0;
    Config::isMan = false;
    Config::isGarage = false;
    Config::SelectedMap = 0;
    Config::mapMode = 0;
    Config::multiplayer = false;
    Config::mapNumber = 0;
    Config::freeRide = false;
    Config::rateLink = "https://skidora.example/store";
    Config::musicN = 0;
    Config::stopTime.reset();
    Config::isOld = false;
    Config::personSkip = false;
    Config::credits = 0;
    Config::dailyrewarded = false;
}

void resetProgress() {
    LevelLine::levelN = 1;
    // Goes back together with the level, so level 1 is not paired with a threshold from a higher
    // level.
    LevelLine::expTolvlUP = 2500;
    LevelLine::nowExp = 0;
    LevelLine::additionEXP = 0;
    LevelLine::emulator.reset();
    LevelLine::gainedExp = 0;
    GameManager::prim = GameManager::sec = GameManager::mel = 0;
    GameManager::randomEquip = false;
    SelectColor::cubio.reset();
    SelectColor::col = Color::white();
    TexturePainter::paintNow = false;
    TexturePainter::UIOverlay = false;
}

void resetMapRun() {
    pauseMenu::isPause = false;
    // Starts true, unlike the flags round it.
    stoptime::globalWork = true;
    stoptime::returnStop = false;
    RewindManager::rewindReturn = false;
    InfoPickup::resetStatics();
    spoilerCar::mesh.reset();
}

void resetPackages() {
    // Assigns a default-built object over the shared one, so a new settings field needs no line
    // here.
    VehicleSettings::instance() = VehicleSettings{};
    Ads::resetRequestCount();
}

}  // namespace

void resetProcessState() {
    resetConfig();
    resetProgress();
    resetMapRun();
    resetPackages();
}

}  // namespace skid
