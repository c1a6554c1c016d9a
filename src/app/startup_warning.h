// A warning the player must see from the first frame on, such as progress kept in memory only.
#pragma once

#include <string>

namespace skid::app {

/// Name of the object that shows the warning; it survives scene loads.
inline constexpr const char* kStartupWarningName = "StartupWarning";

/// Shows `text` across the bottom of the screen, above every other canvas, for the whole session.
void showStartupWarning(const std::string& text);

}  // namespace skid::app
