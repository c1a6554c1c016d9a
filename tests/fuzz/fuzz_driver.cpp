// Runs a fuzz target without libFuzzer: every file named on the command line (or in a named
// folder), then a bounded number of random inputs made by mutating those seeds. Enough for CI
// to catch a parser that crashes; build with SKIDORA_FUZZ=ON and clang for real fuzzing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> mutate(std::vector<std::uint8_t> input, std::mt19937& rng) {
    std::uniform_int_distribution<int> op(0, 3), byte(0, 255);
    const int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = input.empty() ? 0 : rng() % input.size();
        switch (op(rng)) {
            case 0: if (!input.empty()) input[at] = static_cast<std::uint8_t>(byte(rng)); break;
            case 1: input.insert(input.begin() + static_cast<long>(at), static_cast<std::uint8_t>(byte(rng))); break;
            case 2: if (!input.empty()) input.erase(input.begin() + static_cast<long>(at)); break;
            case 3: input.resize(at); break;
        }
    }
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 2000;
    std::vector<std::vector<std::uint8_t>> seeds{{}};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--runs=", 0) == 0) {
            runs = std::strtol(arg.c_str() + 7, nullptr, 10);
            continue;
        }
        const std::filesystem::path path(arg);
        if (std::filesystem::is_directory(path)) {
            for (auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file()) seeds.push_back(readFile(entry.path()));
        } else {
            seeds.push_back(readFile(path));
        }
    }
    for (auto& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());
    std::mt19937 rng(12345);
    for (long r = 0; r < runs; ++r) {
        auto input = mutate(seeds[rng() % seeds.size()], rng);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%zu seeds and %ld mutated inputs ran cleanly\n", seeds.size(), runs);
    return 0;
}
