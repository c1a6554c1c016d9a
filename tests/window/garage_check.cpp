// Checks two screenshots of the garage: the hall with its read-outs, buttons, display cars and
// the walking figure; and the car window with its title, browsing buttons, showroom platform
// and the strip of boxes, the shown car's lit up.
#include <cstdio>
#include <string>
#include <vector>

#include "screenshot_pixels.h"

namespace {

using skid::shots::Expect;
using skid::shots::load;

bool white(int r, int g, int b) { return r > 215 && g > 215 && b > 215; }
bool levelGreen(int r, int g, int b) { return g > 170 && r < 170 && b < 170; }
bool gold(int r, int g, int b) { return r > 200 && g > 160 && b < 120; }
bool buttonBlue(int r, int g, int b) { return b > 180 && r < 90 && g > 90 && g < 160; }
bool shirtRed(int r, int g, int b) { return r > 150 && g < 90 && b < 80; }
// The man's red shirt or the woman's teal top, whichever walks the hall.
bool figureTop(int r, int g, int b) { return shirtRed(r, g, b) || (r < 80 && g > 130 && b > 120 && b < 180); }
bool standBlue(int r, int g, int b) { return b > 180 && g > 120 && r < 60; }
bool amber(int r, int g, int b) { return r > 150 && g > 90 && r > g + 30 && b < 60; }
bool uniquePurple(int r, int g, int b) { return r > 80 && b > 80 && g < 60; }
bool yellow(int r, int g, int b) { return r > 200 && g > 150 && b < 80; }
// Anything but the dark of an unlit room.
bool lit(int r, int g, int b) { return r + g + b > 180; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: garage_check HALL.png WINDOW.png\n");
        return 1;
    }
    const auto hall = load(argv[1]);
    const auto window = load(argv[2]);
    if (!hall || !window) {
        std::fprintf(stderr, "garage_check: cannot read both screenshots\n");
        return 1;
    }
    const std::vector<Expect> hallBoxes{
        {{"the lit hall", 0, 100, 1280, 560}, lit, 200000 / 4},
        {{"the LEVEL read-out", 10, 10, 200, 44}, levelGreen, 20},
        {{"the COINS read-out", 780, 10, 300, 44}, gold, 20},
        {{"the garage buttons", 24, 490, 300, 210}, buttonBlue, 2000},
        {{"the walking figure", 560, 300, 160, 220}, figureTop, 500},
        {{"the display cars' stands", 0, 240, 1280, 80}, standBlue, 300},
        {{"the main spot", 480, 280, 320, 130}, yellow, 300},
    };
    const std::vector<Expect> windowBoxes{
        {{"the SELECT CAR title", 440, 80, 400, 56}, white, 150},
        {{"the browsing buttons", 30, 290, 110, 140}, buttonBlue, 1500},
        {{"the showroom platform", 300, 340, 680, 240}, amber, 2000},
        {{"the shown car's box", 100, 650, 1080, 34}, amber, 60},
        {{"the unique vehicles' boxes", 1000, 650, 180, 34}, uniquePurple, 60},
    };
    using skid::shots::expectAll;
    if (expectAll(*hall, "garage_check", "hall", hallBoxes) ||
        expectAll(*window, "garage_check", "window", windowBoxes))
        return 1;
    std::printf("garage_check: the hall and the car window show what they must\n");
    return 0;
}
