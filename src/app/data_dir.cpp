/*
 * Works out the folder progress is saved in by trying sources from the most explicit to the least,
 * the first usable one winning. It only builds a path and touches nothing on disk.
 */
#include "app/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace skid::app {

namespace {
std::string homeFromPasswordDatabase() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives a zero return and a null `found`, hence both tests. The
    // entry's strings lie in `buffer`, so the path must be copied out before it goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return "";
    return found->pw_dir && found->pw_dir[0] == '/' ? found->pw_dir : "";
}
}  // namespace

std::optional<std::string> dataFolder(const std::string& requested) {
    if (!requested.empty()) return requested;
    if (const char* dir = std::getenv("SKIDORA_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/skidora";
    std::string home;
    if (const char* env = std::getenv("HOME"); env && *env) home = env;
    if (home.empty()) home = homeFromPasswordDatabase();
    if (home.empty()) return std::nullopt;
    return home + "/.local/share/skidora";
}

std::string noDataFolderMessage() {
    return "no folder to save progress in: HOME is unset and this user has no home folder; set HOME, "
           "XDG_DATA_HOME or SKIDORA_DATA_DIR, or pass --data-dir DIR";
}

}  // namespace skid::app
