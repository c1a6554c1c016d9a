// Runs the skidora executable as a player's script would, with its output kept.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/temp_folder.h"

// POSIX leaves it to the program to declare this; it is passed on so the child gets the same
// environment as the test.
extern char** environ;

namespace skid {

struct RunResult {
    // Stays -1 when the program could not be started or was ended by a signal, so it never matches
    // a normal exit status.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Starts the program, waits for it to end, then reads back both files. Each run truncates them, so
// a folder keeps only the latest run's output.
inline RunResult runGame(const test::TempFolder& folder, std::vector<std::string> args) {
    args.insert(args.begin(), SKIDORA_EXE);
    std::vector<char*> argv;
    // Pointers are taken after the insert above, which may move the strings; args must then stay
    // unchanged until the spawn.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::filesystem::path out = folder.path() / "stdout.txt";
    const std::filesystem::path err = folder.path() / "stderr.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Descriptors 1 and 2 are the child's standard output and error. Files cannot fill up and
    // block the child as an unread pipe could.
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    RunResult result;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    EXPECT_EQ(spawned, 0) << argv[0];
    int status = 0;
    if (spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = test::readFile(out);
    result.err = test::readFile(err);
    return result;
}

inline bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Trailing newlines are skipped first: for "a\nb\n\n" end is 2 and start is 1, giving "b". Text
// that is empty or only newlines gives "".
inline std::string lastLine(const std::string& text) {
    const std::size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos) return "";
    const std::size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

}  // namespace skid
