/*
 * Sends debug messages to the log of the current world, which prints each to the stream set for
 * its level and stores it for searching. With no world nothing is stored and the line goes
 * straight to stdout or stderr.
 */
#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/world.h"

namespace skid {

std::string logLine(LogLevel level, const std::string& message) {
    switch (level) {
        case LogLevel::Error: return "error: " + message;
        case LogLevel::Warning: return "warning: " + message;
        case LogLevel::Info: break;
    }
    return message;
}

void Log::write(LogLevel level, std::string message) {
    // A null stream only silences the printing; the entry is stored either way.
    if (std::FILE* stream = level == LogLevel::Info ? echo_ : problems_) {
        std::fprintf(stream, "%s\n", logLine(level, message).c_str());
        std::fflush(stream);
    }
    // Dropped before the push, so the count never passes kMaxEntries.
    if (entries_.size() >= kMaxEntries) entries_.pop_front();
    entries_.push_back({level, std::move(message)});
}

bool Log::contains(std::string_view text) const {
    // Searches the bare message: the printed level prefix is not part of it, and an empty text
    // matches any entry.
    for (auto& e : entries_)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

std::vector<std::string> Log::matching(std::string_view text) const {
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.message.find(text) != std::string::npos) out.push_back(e.message);
    return out;
}

namespace {
void logTo(LogLevel level, const std::string& message) {
    if (World* w = World::current())
        w->log().write(level, message);
    else
        std::fprintf(level == LogLevel::Info ? stdout : stderr, "%s\n", logLine(level, message).c_str());
}
}  // namespace

void Debug::log(const std::string& message) { logTo(LogLevel::Info, message); }
void Debug::logWarning(const std::string& message) { logTo(LogLevel::Warning, message); }
void Debug::logError(const std::string& message) { logTo(LogLevel::Error, message); }

}  // namespace skid
