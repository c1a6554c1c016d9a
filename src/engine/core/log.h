// The engine's debug log: kept in memory (bounded) so tests can read it, echoed on request.
#pragma once

#include <cstddef>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/debug.h"

namespace skid {

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    /// Oldest lines are dropped past this many.
    static constexpr std::size_t kMaxEntries = 20000;

    void write(LogLevel level, std::string message);
    /// Also print each line: information to `stream`, warnings and errors to `problems` (null:
    /// keep quiet). Scripts read the development lines from stdout and the problems from stderr.
    void setEcho(std::FILE* stream, std::FILE* problems = stderr) {
        echo_ = stream;
        problems_ = stream ? problems : nullptr;
    }
    const std::deque<LogEntry>& entries() const { return entries_; }
    /// Some line contains `text`.
    bool contains(std::string_view text) const;
    /// Lines containing `text`.
    std::vector<std::string> matching(std::string_view text) const;
    void clear() { entries_.clear(); }

private:
    std::deque<LogEntry> entries_;
    std::FILE* echo_ = nullptr;
    std::FILE* problems_ = nullptr;
};

/// `message` as a printed line: warnings and errors carry their level in front.
std::string logLine(LogLevel level, const std::string& message);

}  // namespace skid
