// The development log: plain text lines that tests can read.
#pragma once

#include <string>

namespace skid {

enum class LogLevel { Info, Warning, Error };

class Debug {
public:
    static void log(const std::string& message);
    static void logWarning(const std::string& message);
    static void logError(const std::string& message);
};

}  // namespace skid
