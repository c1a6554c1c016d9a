// Checks two screenshots of the free ride at the same moment, one driving and one paused: the
// HUD read-outs are drawn in their corners, and the pause screen covers the driving view.
#include <cstdio>
#include <string>

#include "screenshot_pixels.h"

namespace {

using skid::shots::Box;
using skid::shots::count;
using skid::shots::load;

bool white(int r, int g, int b) { return r > 215 && g > 215 && b > 215; }
bool levelGreen(int r, int g, int b) { return g > 170 && r < 170 && b < 170; }
bool buttonBlue(int r, int g, int b) { return b > 180 && r < 90 && g > 90 && g < 160; }

int fail(const std::string& why) {
    std::fprintf(stderr, "hud_check: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: hud_check DRIVING.png PAUSED.png");
    const auto driving = load(argv[1]);
    const auto paused = load(argv[2]);
    if (!driving || !paused) return fail("cannot read both screenshots");
    if (driving->width != paused->width || driving->height != paused->height) return fail("the two sizes differ");

    const Box speed{"speed read-out", 960, 600, 296, 70};
    const Box level{"LEVEL label", 24, 24, 90, 44};
    const Box buttons{"pause buttons", 470, 250, 340, 300};
    if (count(*driving, speed, white) < 30) return fail(std::string("no text in the ") + speed.what);
    if (count(*driving, level, levelGreen) < 20) return fail(std::string("no text in the ") + level.what);
    const int blueDriving = count(*driving, buttons, buttonBlue);
    const int bluePaused = count(*paused, buttons, buttonBlue);
    if (bluePaused < 10 * (blueDriving + 100)) return fail("the pause screen's buttons are missing");

    // Most of the picture darkens under the pause screen's backdrop.
    long long darker = 0;
    for (std::size_t i = 0; i + 3 < driving->rgba.size(); i += 4) {
        const int before = driving->rgba[i] + driving->rgba[i + 1] + driving->rgba[i + 2];
        const int after = paused->rgba[i] + paused->rgba[i + 1] + paused->rgba[i + 2];
        darker += after + 60 < before ? 1 : 0;
    }
    const double share = static_cast<double>(darker) / static_cast<double>(driving->rgba.size() / 4);
    if (share < 0.5) return fail("the paused view is not dimmed (" + std::to_string(share) + " darker)");
    std::printf("hud_check: read-outs drawn; paused view dimmed over %.0f%% with its buttons\n", share * 100.0);
    return 0;
}
