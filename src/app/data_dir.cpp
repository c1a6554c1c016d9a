#include "app/data_dir.h"

#include <cstdlib>

namespace skid::app {

std::string dataFolder(const std::string& requested) {
    if (!requested.empty()) return requested;
    if (const char* dir = std::getenv("SKIDORA_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/skidora";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/skidora";
    return ".skidora";
}

}  // namespace skid::app
