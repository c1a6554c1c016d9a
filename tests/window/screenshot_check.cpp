// Checks a screenshot of the free-ride world: the right size, a real picture with several
// distinct colours rather than shades of one, sky at the top and ground at the bottom.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/image.h"

namespace {

struct Mean {
    double r = 0, g = 0, b = 0;
};

// Average colour of rows [from, to), channels 0..1.
Mean meanOfRows(const skid::Image& image, int from, int to) {
    Mean m;
    for (int y = from; y < to; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            m.r += p[0];
            m.g += p[1];
            m.b += p[2];
        }
    const double n = 255.0 * (to - from) * image.width;
    return {m.r / n, m.g / n, m.b / n};
}

// Colour families: pixels binned 8 levels a channel, counting bins that cover at least
// `minShare` of the picture, so a few stray pixels of a colour do not count.
int colourFamilies(const skid::Image& image, double minShare) {
    std::map<int, int> bins;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        ++bins[(image.rgba[i] >> 5) << 6 | (image.rgba[i + 1] >> 5) << 3 | (image.rgba[i + 2] >> 5)];
    const double pixels = static_cast<double>(image.rgba.size() / 4);
    int families = 0;
    for (const auto& [bin, count] : bins)
        if (count >= minShare * pixels) ++families;
    return families;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "screenshot_check: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return fail("usage: screenshot_check FILE WIDTH HEIGHT");
    std::ifstream file(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const auto image = skid::decodePng(bytes);
    if (!image) return fail(std::string("no readable PNG at ") + argv[1]);
    if (image->width != std::stoi(argv[2]) || image->height != std::stoi(argv[3]))
        return fail("size is " + std::to_string(image->width) + "x" + std::to_string(image->height));

    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < image->rgba.size(); i += 4)
        colours.insert(image->rgba[i] << 16 | image->rgba[i + 1] << 8 | image->rgba[i + 2]);
    const int families = colourFamilies(*image, 0.002);

    const int band = image->height / 10;
    const Mean top = meanOfRows(*image, 0, band);
    const Mean bottom = meanOfRows(*image, image->height - band, image->height);
    const double difference = std::fabs(top.r - bottom.r) + std::fabs(top.g - bottom.g) + std::fabs(top.b - bottom.b);
    std::printf("top %.2f %.2f %.2f, bottom %.2f %.2f %.2f, %zu colours in %d families\n", top.r, top.g, top.b,
                bottom.r, bottom.g, bottom.b, colours.size(), families);
    // Ground, road, markings, kerbs, car and sky each bring their own shades.
    if (colours.size() < 16) return fail("only " + std::to_string(colours.size()) + " distinct colours");
    if (families < 8) return fail("only " + std::to_string(families) + " colour families: the scene reads as one colour");
    if (difference < 0.15) return fail("the top and bottom of the picture look alike");
    // Daylight sky: more blue than red, and bluer than the grass or road under it.
    if (top.b <= top.r) return fail("the top of the picture is not sky");
    if (bottom.b > top.b - 0.15) return fail("the bottom of the picture is sky-blue, not ground");
    return 0;
}
