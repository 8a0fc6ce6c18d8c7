/*
 * Fills a DeviceFacts record in one of two ways: from constants, or from what Linux reports about
 * the machine. The small file readers turn a missing file or key into an empty string, so Host can
 * try each source without error handling and fall back where it has something better to say. Both
 * ways end in the same software graphics values.
 */
#include "engine/device/DeviceFacts.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <thread>

#include <fmt/format.h>

#include "engine/device/BuildInfo.h"

namespace kiln {
namespace {

// Strips blanks and double quotes from both ends, since os-release may quote its values. For "ab"
// in quotes with a blank on each side, first is 2 and last is 3, so substr(2, 2) leaves ab.
std::string Trim(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n\"");
    if (first == std::string::npos) {
        return "";
    }
    const auto last = text.find_last_not_of(" \t\r\n\"");
    return text.substr(first, last - first + 1);
}

std::string FirstLine(const char* path) {
    // A file that cannot be opened leaves the line empty, and the caller gets an empty string.
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return Trim(line);
}

// The value after "key" and a separator on the first line that starts with it, in files such as
// /proc/cpuinfo ("model name\t: ...") and /etc/os-release ("PRETTY_NAME=...").
std::string Field(const char* path, std::string_view key, char separator) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind(key, 0) != 0) {
            continue;
        }
        // Cuts at the first separator, so later ones stay in the value.
        const auto at = line.find(separator);
        if (at != std::string::npos) {
            return Trim(line.substr(at + 1));
        }
    }
    return "";
}

// FNV-1a, 64 bits: the unique identifier must be stable for the machine without handing out the
// machine id itself.
std::uint64_t Hash(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (char c : text) {
        // Without the cast, a byte above 0x7F would be sign-extended where char is signed and
        // would disturb the upper bits too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

void SoftwareGraphics(DeviceFacts& facts) {
    facts.graphicsDeviceName = "kiln software rasteriser";
    facts.graphicsDeviceVendor = "kiln";
    facts.graphicsDeviceType = "Software";
    facts.graphicsDeviceVersion = fmt::format("kiln {}", BuildInfo::KilnVersion());
    facts.graphicsMemorySizeMB = 0;  // it draws into system memory
    facts.graphicsShaderLevel = 0;
    facts.graphicsMultiThreaded = false;
}

}  // namespace

DeviceFacts DeviceFacts::Simulated() {
    DeviceFacts facts;
    facts.deviceModel = "kiln simulated phone";
    facts.deviceName = "headless";
    facts.deviceType = "Handheld";
    facts.deviceUniqueIdentifier = "kiln-headless-0000000000000000";
    facts.operatingSystem = fmt::format("kiln headless {}", BuildInfo::KilnVersion());
    facts.operatingSystemFamily = "Other";
    facts.processorType = "simulated";
    facts.processorCount = 8;
    facts.processorFrequencyMHz = 2000;
    facts.systemMemorySizeMB = 4096;
    SoftwareGraphics(facts);
    return facts;
}

DeviceFacts DeviceFacts::Host() {
    DeviceFacts facts;
    facts.deviceModel = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (facts.deviceModel.empty()) {
        facts.deviceModel = "PC";
    }
    // One zero byte is held back from gethostname, so a cut-off name is still terminated.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) {
        facts.deviceName = host;
    }
    facts.deviceType = "Desktop";
    // Without a machine id the hash rests on the host name alone. The result is padded to 16 hex
    // digits.
    const std::string machineId = FirstLine("/etc/machine-id");
    facts.deviceUniqueIdentifier =
        fmt::format("{:016x}", Hash("wispdeck:" + machineId + ":" + facts.deviceName));

    utsname system{};
    const std::string kernel =
        uname(&system) == 0 ? fmt::format("{} {}", system.sysname, system.release) : "Linux";
    const std::string distribution = Field("/etc/os-release", "PRETTY_NAME", '=');
    facts.operatingSystem = distribution.empty() ? kernel : fmt::format("{} ({})", distribution, kernel);
    facts.operatingSystemFamily = "Linux";

    facts.processorType = Field("/proc/cpuinfo", "model name", ':');
    facts.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    // This file counts in kHz: 3600000 becomes 3600. The fallback is in MHz already and is
    // rounded, 2399.998 to 2400; empty text parses as 0.
    const std::string maxKHz = FirstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    if (!maxKHz.empty()) {
        facts.processorFrequencyMHz = static_cast<int>(std::strtol(maxKHz.c_str(), nullptr, 10) / 1000);
    } else {
        const std::string mhz = Field("/proc/cpuinfo", "cpu MHz", ':');
        facts.processorFrequencyMHz = static_cast<int>(std::lround(std::strtod(mhz.c_str(), nullptr)));
    }
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 on failure. 4194304 pages of 4096 bytes make 16384 MB; widening before the
    // multiplication keeps the product from overflowing a 32-bit long.
    if (pages > 0 && pageSize > 0) {
        facts.systemMemorySizeMB =
            static_cast<int>(static_cast<std::int64_t>(pages) * pageSize / (1024 * 1024));
    }
    SoftwareGraphics(facts);
    return facts;
}

}  // namespace kiln
