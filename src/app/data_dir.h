#pragma once

#include <optional>
#include <string>

namespace skid::app {

/// The folder of the saved progress: `requested` when given, else $SKIDORA_DATA_DIR, else
/// $XDG_DATA_HOME/skidora, else ~/.local/share/skidora with the home from $HOME or, when that is
/// unset, from the password database (relative XDG paths are ignored, as the XDG rules say).
/// Nullopt when there is no home to be found: the working folder is never used unasked.
std::optional<std::string> dataFolder(const std::string& requested);

/// What to tell the player when `dataFolder` finds no folder.
std::string noDataFolderMessage();

}  // namespace skid::app
