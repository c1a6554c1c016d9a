// Checks a screenshot of the level carousel of a player with two levels open: the title, the
// centred open card face-on with its gold frame and record, the locked card beside it with its
// padlock, the play button in its open green and both browsing buttons, over the list's backdrop.
// Boxes are in the 1280x720 reference layout; the counts are for a 640x360 picture.
#include <cstdio>
#include <vector>

#include "screenshot_pixels.h"

namespace {

using skid::shots::load;

struct Box {
    skid::shots::Box area;
    bool (*pick)(int r, int g, int b);
    int least;
};

bool white(int r, int g, int b) { return r > 215 && g > 215 && b > 215; }
bool gold(int r, int g, int b) { return r > 220 && g > 170 && g < 225 && b < 110; }
// The cards are lit by the hall's light, so their colours are told by hue rather than brightness.
bool litGold(int r, int g, int b) { return r > 70 && g > 0.65f * r && g < 0.9f * r && b < 0.4f * r; }
bool driftOrange(int r, int g, int b) { return r > 50 && g > 0.3f * r && g < 0.6f * r && b < 0.6f * g; }
bool raceRed(int r, int g, int b) { return r > 50 && g < 0.35f * r && b > g && b < 0.6f * r; }
bool playGreen(int r, int g, int b) { return g > 140 && r < 90 && b < 110; }
bool buttonBlue(int r, int g, int b) { return b > 180 && r < 90 && g > 90 && g < 160; }
bool backdrop(int r, int g, int b) { return r < 24 && g < 30 && b < 44 && b > r; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: level_list_check LIST.png\n");
        return 1;
    }
    const auto shot = load(argv[1]);
    if (!shot) {
        std::fprintf(stderr, "level_list_check: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<Box> boxes{
        {{"the LEVELS title", 540, 76, 200, 50}, white, 140},
        {{"the centred card's gold frame", 470, 165, 340, 20}, litGold, 400},
        {{"the centred card's drift picture", 500, 200, 280, 150}, driftOrange, 4000},
        {{"the locked card on the right", 820, 200, 180, 160}, raceRed, 2000},
        {{"the locked card's padlock", 820, 250, 130, 90}, litGold, 150},
        {{"the record under the centred card", 510, 432, 260, 36}, gold, 550},
        {{"the open card's green play button", 520, 584, 240, 76}, playGreen, 2000},
        {{"the PREV button", 32, 242, 150, 70}, buttonBlue, 1200},
        {{"the NEXT button", 1098, 242, 150, 70}, buttonBlue, 1200},
        {{"the list's backdrop", 0, 130, 1280, 30}, backdrop, 4500},
    };
    for (const Box& box : boxes) {
        const int n = skid::shots::count(*shot, box.area, box.pick);
        if (n < box.least) {
            std::fprintf(stderr, "level_list_check: %s has %d matching pixels, %d wanted\n", box.area.what, n, box.least);
            return 1;
        }
    }
    return 0;
}
