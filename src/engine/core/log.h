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
    /// Also print each line to `stream` (null: keep quiet).
    void setEcho(std::FILE* stream) { echo_ = stream; }
    const std::deque<LogEntry>& entries() const { return entries_; }
    /// Some line contains `text`.
    bool contains(std::string_view text) const;
    /// Lines containing `text`.
    std::vector<std::string> matching(std::string_view text) const;
    void clear() { entries_.clear(); }

private:
    std::deque<LogEntry> entries_;
    std::FILE* echo_ = nullptr;
};

}  // namespace skid
