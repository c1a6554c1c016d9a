#include <sys/sysinfo.h>

#include <thread>

#include "engine/core/world.h"

namespace skid {

namespace {

class LinuxSystemInfo final : public SystemInfoSource {
public:
    LinuxSystemInfo() {
        struct sysinfo info {};
        if (sysinfo(&info) == 0)
            memoryMB_ = static_cast<int>(static_cast<unsigned long long>(info.totalram) * info.mem_unit / (1024ull * 1024ull));
        const unsigned cores = std::thread::hardware_concurrency();
        // Without a GPU query (headless, or before a context exists) the CPU and memory stand in
        // for the device class, the way phone tiers line up with them.
        if (cores <= 2 || memoryMB_ < 2048)
            tier_ = 0;
        else if (cores < 4 || memoryMB_ < 4096)
            tier_ = 1;
        else
            tier_ = 2;
    }
    int graphicsTier() const override { return tier_; }
    int systemMemoryMB() const override { return memoryMB_; }

private:
    int tier_ = 0;
    int memoryMB_ = 0;
};

class FixedSystemInfo final : public SystemInfoSource {
public:
    FixedSystemInfo(int tier, int memoryMB) : tier_(tier), memoryMB_(memoryMB) {}
    int graphicsTier() const override { return tier_; }
    int systemMemoryMB() const override { return memoryMB_; }

private:
    int tier_;
    int memoryMB_;
};

}  // namespace

std::unique_ptr<SystemInfoSource> makeLinuxSystemInfo() { return std::make_unique<LinuxSystemInfo>(); }
std::unique_ptr<SystemInfoSource> makeFixedSystemInfo(int graphicsTier, int systemMemoryMB) {
    return std::make_unique<FixedSystemInfo>(graphicsTier, systemMemoryMB);
}

}  // namespace skid
