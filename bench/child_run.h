// Runs a measurement in a fresh child process, so what the game makes once per process (music,
// skins) is measured cold every time; the child sends its figures back through a pipe.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <optional>

namespace skid::bench {

/// `measure` runs in the child and returns its figures; none when the child failed.
template <std::size_t N, class Measure>
std::optional<std::array<double, N>> runInChild(Measure measure) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(fds[0]);
        const std::array<double, N> figures = measure();
        const bool sent = write(fds[1], figures.data(), sizeof figures) == static_cast<ssize_t>(sizeof figures);
        _exit(sent ? 0 : 1);
    }
    close(fds[1]);
    std::array<double, N> figures{};
    const bool read = ::read(fds[0], figures.data(), sizeof figures) == static_cast<ssize_t>(sizeof figures);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return figures;
}

}  // namespace skid::bench
