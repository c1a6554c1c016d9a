// The scripted new player of --demo, run headless as the test run does: every step's line, the
// last line, and that what the last line says is what the game stored.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/sqlite_store.h"
#include "engine/store/temp_folder.h"
#include "game_run.h"

namespace skid {
namespace {

using test::TempFolder;

// Keeps the lines that begin with "demo: ", in the order they were printed. rfind with position 0
// can match only at the start, so a log line that merely contains the text is left out.
std::vector<std::string> demoLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("demo: ", 0) == 0) lines.push_back(line);
    return lines;
}

TEST(DemoRun, ANewPlayerPlaysEveryStepAndTheLastLineIsWhatWasStored) {
    TempFolder folder;
    const auto data = folder.path() / "data";
    const RunResult run = runGame(folder, {"--headless", "--demo", "--data-dir", data.string()});
    const std::vector<std::string> lines = demoLines(run.out);
    std::string joined;
    for (const std::string& line : lines) joined += line + "\n";
    // Every failure below then prints all the demo lines, which shows the step the run reached.
    SCOPED_TRACE(joined);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const std::vector<std::string> steps{"boot",  "loading", "reward",     "free ride", "garage",
                                         "buy",   "disc",    "paint",      "drive",     "menu",
                                         "level list", "level 0", "level 0 finish", "level 1 open"};
    // The extra line is the closing "demo: done" one: 14 steps make 15 lines. This has to be an
    // ASSERT, because the loop indexes lines and the code after it calls back(), neither of which
    // is valid on a list that is too short.
    ASSERT_EQ(lines.size(), steps.size() + 1);
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(lines[i], "demo: " + steps[i] + " ok");

    // Five numbers and nothing after them (a sixth field would fill `rest`).
    int coins = 0, gems = 0, level = 0, cars = 0, paintedCar = 0;
    char rest = 0;
    // sscanf returns how many values it filled. A line that ends in "painted=2" gives 5, while
    // "painted=2 x" gives 6, because %c accepts even a space. A missing or renamed field stops the
    // scan early and gives less than 5.
    ASSERT_EQ(std::sscanf(lines.back().c_str(), "demo: done coins=%d gems=%d level=%d cars=%d painted=%d%c", &coins, &gems,
                          &level, &cars, &paintedCar, &rest),
              5);
    const auto store = SqliteStore::open(data.string());
    EXPECT_EQ(store->getInt("coins"), coins);
    EXPECT_EQ(store->getInt("gems"), gems);
    // The level is stored as a float, so it is read as one and cast before it is compared with the
    // printed whole number.
    EXPECT_EQ(static_cast<int>(store->getFloat("levelN")), level);
    // The first car and the one bought.
    EXPECT_GE(cars, 2);
    // The car number is part of each key. With painted=2 the checks read unlockcar2, car2save,
    // car2 and playerCarDiscs2, so purchase, paint and disc must all belong to the same car.
    const std::string painted = std::to_string(paintedCar);
    EXPECT_TRUE(store->hasKey("unlockcar" + painted)) << "the painted car is the one bought";
    EXPECT_TRUE(store->hasKey("car" + painted + "save"));
    EXPECT_FALSE(store->getString("car" + painted).empty()) << "its skin is stored";
    EXPECT_NE(store->getInt("playerCarDiscs" + painted), 0) << "a disc other than the first is fitted";
    EXPECT_TRUE(store->hasKey("REWARDTAKENTIME")) << "the reward was claimed";
    EXPECT_TRUE(store->hasKey("levelN1")) << "winning level 0 opened level 1";
}

TEST(DemoRun, TheDemoTakesNoStartingSceneOrAutopilot) {
    TempFolder folder;
    // Each flag is paired with --demo on its own, so both conflicts are shown to be refused with
    // the same message.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--demo", "--scene", "3"},
                                                 std::vector<std::string>{"--demo", "--autoplay", "10"}}) {
        const RunResult run = runGame(folder, args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(has(run.err, "--demo starts at the boot scene")) << run.err;
    }
}

}  // namespace
}  // namespace skid
