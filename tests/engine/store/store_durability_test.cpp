// A set that has returned survives the process being killed at any moment.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "engine/store/sqlite_store.h"
#include "temp_folder.h"

namespace skid {
namespace {

// A few hundred kills at random moments: open, mid-commit, between commits.
constexpr int kRounds = 400;
// More keys than a round is expected to reach before the kill. A writer that did finish would exit
// normally, which the parent counts as a failure. The largest int value, 399 * 1,000,003 + 999,999
// = 400,001,196, still fits.
constexpr std::int32_t kMaxKeysPerRound = 1'000'000;
constexpr int kFirstAckTimeoutMs = 5000;

std::string keyFor(std::int32_t index) {
    return "k" + std::to_string(index);
}

// Values change every round, so a key left over from an earlier round cannot pass for this one.
void setValue(SettingsStore& store, int round, std::int32_t index) {
    const std::string key = keyFor(index);
    // The index picks the type, so ints, floats and texts take turns within a round.
    switch (index % 3) {
        case 0:
            store.setInt(key, round * 1'000'003 + index);
            break;
        case 1:
            store.setFloat(key, static_cast<float>(round) + static_cast<float>(index) / 7.0f);
            break;
        default:
            store.setString(key, "round " + std::to_string(round) + " key " + std::to_string(index));
            break;
    }
}

// Repeats the formulas of setValue, so the two must be changed together. The float is compared
// exactly and therefore has to be computed in the same way. No value written is negative, so the
// default of -1 marks a missing key.
void expectValue(const SettingsStore& store, int round, std::int32_t index) {
    const std::string key = keyFor(index);
    switch (index % 3) {
        case 0:
            EXPECT_EQ(store.getInt(key, -1), round * 1'000'003 + index) << key;
            break;
        case 1:
            EXPECT_EQ(store.getFloat(key, -1.0f),
                      static_cast<float>(round) + static_cast<float>(index) / 7.0f)
                << key;
            break;
        default:
            EXPECT_EQ(store.getString(key),
                      "round " + std::to_string(round) + " key " + std::to_string(index))
                << key;
            break;
    }
}

// The child: only the store, write(2) and _exit, nothing of the test framework.
[[noreturn]] void writeUntilKilled(const std::string& folder, int round, int ackFd) {
    std::string report;
    auto store = SqliteStore::open(folder, &report);
    // Any report means that the last kill left a database the store did not accept. _exit skips
    // the exit handlers and buffered output inherited from the parent.
    if (!report.empty()) _exit(2);
    for (std::int32_t index = 0; index < kMaxKeysPerRound; ++index) {
        setValue(*store, round, index);
        // Sent only after the set has returned; the other way round, an index could arrive for a
        // value that was never stored. Writes this small go into a pipe whole.
        if (write(ackFd, &index, sizeof index) != static_cast<ssize_t>(sizeof index)) _exit(3);
    }
    _exit(0);
}

/// Acknowledged indexes from `fd` until the writer's end closes.
void readAcks(int fd, std::vector<std::int32_t>& acks, std::string& partial) {
    char buffer[4096];
    ssize_t got = 0;
    // Bytes already in the pipe outlive the killed writer. The loop ends when no write end is open
    // any more.
    while ((got = read(fd, buffer, sizeof buffer)) > 0) {
        partial.append(buffer, static_cast<std::size_t>(got));
    }
    std::size_t used = 0;
    // Takes whole indexes only: 10 bytes give two, and the last 2 stay in partial.
    for (; used + sizeof(std::int32_t) <= partial.size(); used += sizeof(std::int32_t)) {
        std::int32_t index = 0;
        std::memcpy(&index, partial.data() + used, sizeof index);
        acks.push_back(index);
    }
    partial.erase(0, used);
}

TEST(SqliteStoreDurability, EveryAcknowledgedSetSurvivesSigkill) {
    test::TempFolder folder;
    const unsigned seed = std::random_device{}();
    // Printed on failure, so the same delays can be drawn again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 8000);
    int roundsWithAcks = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            // Does not return, so the child never runs the parent's half of the loop.
            writeUntilKilled(folder.str(), round, fds[1]);
        }
        // The parent's own copy would keep the pipe open and readAcks would wait forever.
        close(fds[1]);
        // Most rounds kill mid-stream; every fourth may hit the child while it opens the database.
        if (round % 4 != 0) {
            pollfd waitForAck{fds[0], POLLIN, 0};
            ASSERT_EQ(poll(&waitForAck, 1, kFirstAckTimeoutMs), 1) << "writer sent nothing";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that ended by itself, with exit code 0, 2 or 3, fails here, so each round really
        // tests a kill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended with status " << status;

        std::vector<std::int32_t> acks;
        std::string partial;
        readAcks(fds[0], acks, partial);
        close(fds[0]);
        if (!acks.empty()) ++roundsWithAcks;

        std::string report;
        // The folder is shared by all rounds, so each open faces what earlier kills left. This
        // store is destroyed before the next fork, as an SQLite connection must not be carried
        // into a child.
        auto store = SqliteStore::open(folder.str(), &report);
        ASSERT_EQ(report, "");
        for (std::size_t i = 0; i < acks.size(); ++i) {
            // Acknowledgements must run 0, 1, 2 without a gap. The set in progress at the kill may
            // be stored or not, and is not checked.
            ASSERT_EQ(acks[i], static_cast<std::int32_t>(i));
            expectValue(*store, round, acks[i]);
        }
        // expectValue records failures without stopping, so the test ends here after the first bad
        // round.
        if (HasFailure()) return;
    }
    // Guards against passing with nothing checked. The 300 rounds that wait for an acknowledgement
    // should alone exceed the 200 required.
    EXPECT_GE(roundsWithAcks, kRounds / 2);
}

}  // namespace
}  // namespace skid
