#pragma once

#include <string>

namespace skid::app {

/// The folder of the saved progress: `requested` when given, else $SKIDORA_DATA_DIR, else
/// $XDG_DATA_HOME/skidora, else ~/.local/share/skidora (relative XDG paths are ignored, as the
/// XDG rules say).
std::string dataFolder(const std::string& requested);

}  // namespace skid::app
