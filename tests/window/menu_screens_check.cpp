// Checks three screenshots of the menu's smaller screens: the driver choice on the way to the
// story maps, the how-to-play card, and the free-coins notice over the main buttons.
#include <cstdio>
#include <vector>

#include "screenshot_pixels.h"

namespace {

using skid::shots::Expect;
using skid::shots::load;

// Loads three screenshots, counts in fixed boxes of each the pixels that pass a colour test, and
// returns 1 unless every box reaches its least count. The colour tests take channels of 0 to 255
// and allow a margin round each colour. Each table in main pairs boxes with these tests, and
// expectAll scales the boxes to the picture and does the counting.
bool gold(int r, int g, int b) { return r > 200 && g > 160 && b < 120; }
bool buttonBlue(int r, int g, int b) { return b > 180 && r < 90 && g > 90 && g < 160; }
bool goGreen(int r, int g, int b) { return g > 140 && r < 80 && b < 110; }
bool backGrey(int r, int g, int b) { return r > 80 && r < 100 && g > 86 && g < 106 && b > 102 && b < 122; }
// Sums the channels whatever the hue, so bright yellow (255, 255, 0) passes with 510 just as white
// does.
bool light(int r, int g, int b) { return r + g + b > 450; }
bool focusYellow(int r, int g, int b) { return r > 220 && g > 190 && b < 110; }
bool noticeDark(int r, int g, int b) { return r < 20 && g < 25 && b > 18 && b < 40; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: menu_screens_check DRIVER.png HOWTO.png NOTICE.png\n");
        return 1;
    }
    const auto driver = load(argv[1]);
    const auto howTo = load(argv[2]);
    const auto notice = load(argv[3]);
    if (!driver || !howTo || !notice) {
        std::fprintf(stderr, "menu_screens_check: cannot read the three screenshots\n");
        return 1;
    }
    // Boxes scale with the picture's width but the least counts do not: MAN covers 260 x 64 =
    // 16640 pixels at 1280 wide and 4160 at 640, against the same 2500.
    const std::vector<Expect> driverBoxes{
        {{"the WHO DRIVES title", 340, 90, 600, 50}, gold, 300},
        {{"the MAN button", 360, 328, 260, 64}, buttonBlue, 2500},
        {{"the focus frame round MAN", 350, 318, 280, 84}, focusYellow, 200},
        {{"the WOMAN button", 660, 328, 260, 64}, buttonBlue, 2500},
        {{"the BACK button", 24, 640, 220, 56}, backGrey, 1500},
    };
    const std::vector<Expect> howToBoxes{
        {{"the HOW TO PLAY title", 440, 90, 400, 50}, gold, 200},
        {{"the controls", 140, 200, 1000, 180}, light, 600},
        {{"the line into the garage", 300, 450, 680, 40}, gold, 100},
        {{"the TO THE GARAGE button", 856, 640, 400, 56}, goGreen, 3000},
        {{"the BACK button", 24, 640, 220, 56}, backGrey, 1500},
    };
    const std::vector<Expect> noticeBoxes{
        {{"the notice", 290, 220, 700, 280}, noticeDark, 12000},
        {{"the FREE COINS title", 500, 260, 280, 50}, gold, 200},
        {{"the no-video lines", 330, 310, 620, 80}, light, 300},
        {{"the OK button", 530, 420, 220, 56}, buttonBlue, 1800},
    };
    using skid::shots::expectAll;
    // expectAll returns 0 for a match, so the chain stops at the first shot that falls short and
    // only one box is reported a run.
    if (expectAll(*driver, "menu_screens_check", "driver choice", driverBoxes) ||
        expectAll(*howTo, "menu_screens_check", "how to play", howToBoxes) ||
        expectAll(*notice, "menu_screens_check", "free-coins notice", noticeBoxes))
        return 1;
    std::printf("menu_screens_check: the driver choice, the how-to-play card and the notice show what they must\n");
    return 0;
}
