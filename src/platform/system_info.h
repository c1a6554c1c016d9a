// What the device is: graphics tier and memory, read at start-up for the quality profile.
#pragma once

namespace skid {

/// Tier 0 is a low-end device, 2 a high-end one.
class SystemInfo {
public:
    static int graphicsTier();
    static int systemMemoryMB();
};

}  // namespace skid
