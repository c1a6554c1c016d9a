// Cost of decoding a stored skin: the chunk walk and the bounded unpacking come before the decode.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "platform/image.h"

namespace {

// Half noise, half flat: a painted skin compresses somewhere between the two.
skid::Image paintedSkin(int size) {
    skid::Image image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4u, 200)};
    std::mt19937 rng(7);
    for (std::size_t i = 0; i < image.rgba.size() / 2; ++i) image.rgba[i] = static_cast<std::uint8_t>(rng());
    return image;
}

void BM_DecodeSkinPng(benchmark::State& state) {
    const std::vector<std::uint8_t> png = skid::encodePng(paintedSkin(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(skid::decodePng(png));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * png.size()));
}
BENCHMARK(BM_DecodeSkinPng)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
