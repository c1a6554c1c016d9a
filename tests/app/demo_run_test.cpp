// The scripted new player of --demo, run headless as the test run does: every step's line, the
// last line, and that what the last line says is what the game stored.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/sqlite_store.h"
#include "engine/store/temp_folder.h"
#include "game_run.h"

namespace skid {
namespace {

using test::TempFolder;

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
    SCOPED_TRACE(joined);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const std::vector<std::string> steps{"boot",  "loading", "reward",     "free ride", "garage",
                                         "buy",   "disc",    "paint",      "drive",     "menu",
                                         "level list", "level 0", "level 0 finish", "level 1 open"};
    ASSERT_EQ(lines.size(), steps.size() + 1);
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(lines[i], "demo: " + steps[i] + " ok");

    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines.back(), m,
                                 std::regex(R"(demo: done coins=(\d+) gems=(\d+) level=(\d+) cars=(\d+) painted=(\d+))")));
    const auto store = SqliteStore::open(data.string());
    EXPECT_EQ(store->getInt("coins"), std::stoi(m[1]));
    EXPECT_EQ(store->getInt("gems"), std::stoi(m[2]));
    EXPECT_EQ(static_cast<int>(store->getFloat("levelN")), std::stoi(m[3]));
    // The first car and the one bought.
    EXPECT_GE(std::stoi(m[4]), 2);
    const std::string painted = m[5];
    EXPECT_TRUE(store->hasKey("unlockcar" + painted)) << "the painted car is the one bought";
    EXPECT_TRUE(store->hasKey("car" + painted + "save"));
    EXPECT_FALSE(store->getString("car" + painted).empty()) << "its skin is stored";
    EXPECT_NE(store->getInt("playerCarDiscs" + painted), 0) << "a disc other than the first is fitted";
    EXPECT_TRUE(store->hasKey("REWARDTAKENTIME")) << "the reward was claimed";
    EXPECT_TRUE(store->hasKey("levelN1")) << "winning level 0 opened level 1";
}

TEST(DemoRun, TheDemoTakesNoStartingSceneOrAutopilot) {
    TempFolder folder;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--demo", "--scene", "3"},
                                                 std::vector<std::string>{"--demo", "--autoplay", "10"}}) {
        const RunResult run = runGame(folder, args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(has(run.err, "--demo starts at the boot scene")) << run.err;
    }
}

}  // namespace
}  // namespace skid
