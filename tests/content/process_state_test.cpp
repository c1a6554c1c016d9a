// After a map run, the one reset gives back the state a freshly started process has.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "content/content.h"
#include "content/process_state.h"
#include "game/driving/pause_menu.h"
#include "game/driving/rewind_manager.h"
#include "game/race/stoptime.h"
#include "game/state/config.h"
#include "game/state/game_manager.h"
#include "game/state/keys.h"
#include "game/state/level_line.h"
#include "game/state/state_fixture.h"
#include "platform/ads.h"
#include "platform/vehicle.h"

namespace skid {
namespace {

// The process-wide values, written out so two moments can be compared.
std::string processState() {
    // The comparison sees only what is written here: a new process-wide value has to be added to
    // this text, or a reset that forgets it will still pass.
    std::ostringstream out;
    const Color disc = Config::currentDiscColor;
    // Values cast to bool record only whether something is set, not which object it is. That is
    // enough here, because the reset is compared with the starting state.
    out << Config::lowTier << Config::rewardShow << bool(Config::discMesh) << bool(Config::currentSpoiler) << ' '
        << disc.r << ',' << disc.g << ',' << disc.b << ',' << disc.a << ' ' << Config::wasPreview << Config::isSwipe
        << ' ' << Config::volume << ' ' << Config::musicVolume << ' ' << Config::saveVolume << ' ' << Config::saveMusic
        << ' ' << Config::car << ' ' << Config::stars << ' ' << Config::w1count << Config::w2count << Config::w3count
        << Config::isWeapons << ' ' << Config::loadingIcon << Config::isMan << Config::isGarage << ' '
        << Config::SelectedMap << ' ' << Config::mapMode << Config::multiplayer << ' ' << Config::mapNumber
        << Config::freeRide << ' ' << Config::rateLink << ' ' << Config::musicN << bool(Config::stopTime)
        << Config::isOld << Config::personSkip << ' ' << Config::credits << Config::dailyrewarded << " level "
        << LevelLine::levelN << ' ' << LevelLine::expTolvlUP << ' ' << LevelLine::nowExp << ' '
        << LevelLine::additionEXP << ' ' << bool(LevelLine::emulator) << ' ' << LevelLine::gainedExp << " items "
        << GameManager::prim << GameManager::sec << GameManager::mel << GameManager::randomEquip << " run "
        << pauseMenu::isPause << stoptime::globalWork << stoptime::returnStop << RewindManager::rewindReturn
        << " packages " << int(VehicleSettings::instance().profile) << VehicleSettings::instance().autoReset << ' '
        << Ads::interstitialRequests();
    return out.str();
}

// Read before main runs, while every value is still the one the process started with.
const std::string kAtStart = processState();

class ProcessStateTest : public testing::StateTest {};

TEST_F(ProcessStateTest, AfterAPausedFreeRideTheResetGivesBackTheStartingProcess) {
    content::registerContent();
    // The run's choices are made before the scene loads, so the free ride starts with them in
    // place.
    Config::freeRide = true;
    Config::mapNumber = 3;
    Config::car = 2;
    keys::finishTutorial().set();
    world().loadSceneNow(content::kFreeRideScene);
    seconds(3.0f);
    // Pausing leaves the pause flag raised, and the test never resumes, so the reset itself has to
    // lower it.
    GameObject::find("PauseMenu")->getComponent<pauseMenu>()->pause();
    Ads::showInterstitial();
    // This and the next lines change values in different classes, so that a reset covering only
    // Config would be caught.
    LevelLine::addExp(4000.0f);
    GameManager::prim = 2;
    VehicleSettings::instance().profile = HandlingProfile::Racing;
    frames(2);
    // Guards the test itself: had the run changed nothing, the equality below would hold even if
    // the reset did nothing.
    ASSERT_NE(processState(), kAtStart);

    // Called with the paused scene still loaded, so the reset cannot count on an unload having
    // cleared anything first.
    resetProcessState();
    EXPECT_EQ(processState(), kAtStart);
}

}  // namespace
}  // namespace skid
