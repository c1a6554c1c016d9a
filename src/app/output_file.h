// Checks on files the run will write at its end, made before the run starts.
#pragma once

#include <string>

namespace skid::app {

/// Why `path` cannot be written (the system's reason); empty when it can. Leaves no file behind.
std::string unwritableReason(const std::string& path);

}  // namespace skid::app
