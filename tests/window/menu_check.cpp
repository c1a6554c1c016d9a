// Checks two screenshots of the menu: the daily reward window of a first start, with its five
// day tiles, today's lit, their icons, the messages and CLAIM; and the main menu of a later start
// with its title, the column of buttons (RATE and MORE GAMES, FREE COINS and EXIT two to a row)
// and the frame of the keyboard focus on PLAY.
#include <cstdio>
#include <vector>

#include "screenshot_pixels.h"

namespace {

using skid::shots::Expect;
using skid::shots::load;

bool gold(int r, int g, int b) { return r > 200 && g > 160 && b < 120; }
bool todayBlue(int r, int g, int b) { return b > 180 && r < 90 && g > 90 && g < 160; }
bool tileGrey(int r, int g, int b) { return r > 25 && r < 55 && g > 35 && g < 60 && b > 50 && b < 80; }
bool gemPurple(int r, int g, int b) { return r > 170 && b > 220 && g > 110 && g < 170; }
bool claimGreen(int r, int g, int b) { return g > 140 && r < 80 && b < 110; }
bool white(int r, int g, int b) { return r > 215 && g > 215 && b > 215; }
// Small text drawn smooth on a dark ground.
bool light(int r, int g, int b) { return r + g + b > 450; }
bool menuPurple(int r, int g, int b) { return r > 120 && b > 170 && g < 100; }
bool focusYellow(int r, int g, int b) { return r > 220 && g > 190 && b < 110; }
bool coinOrange(int r, int g, int b) { return r > 170 && g > 100 && g < 160 && b < 60; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: menu_check REWARD.png MENU.png\n");
        return 1;
    }
    const auto reward = load(argv[1]);
    const auto menu = load(argv[2]);
    if (!reward || !menu) {
        std::fprintf(stderr, "menu_check: cannot read both screenshots\n");
        return 1;
    }
    // A first start: day 1 of the cycle is today, day 2 (tomorrow) pays gems.
    const std::vector<Expect> rewardBoxes{
        {{"the DAILY REWARD title", 470, 90, 340, 50}, gold, 150},
        {{"today's tile", 100, 200, 200, 240}, todayBlue, 4000},
        {{"the other days' tiles", 320, 200, 860, 240}, tileGrey, 12000},
        {{"tomorrow's gem icon", 378, 272, 84, 84}, gemPurple, 1200},
        {{"day 3's credit icon", 598, 272, 84, 84}, gold, 1200},
        {{"the day names", 100, 215, 1080, 40}, white, 300},
        {{"the congratulation line", 200, 510, 880, 40}, light, 100},
        {{"the CLAIM button", 360, 580, 260, 60}, claimGreen, 2500},
    };
    const std::vector<Expect> menuBoxes{
        {{"the SKIDORA title", 500, 90, 280, 60}, gold, 300},
        {{"the PLAY button", 450, 150, 380, 48}, claimGreen, 2500},
        {{"the GARAGE to HOW TO PLAY buttons", 450, 204, 380, 312}, todayBlue, 14000},
        {{"the RATE and MORE GAMES buttons", 450, 528, 380, 48}, menuPurple, 2500},
        {{"the FREE COINS button", 450, 582, 187, 48}, coinOrange, 1200},
        {{"the focus frame round PLAY", 440, 140, 400, 68}, focusYellow, 300},
        {{"the button captions", 450, 150, 380, 318}, white, 800},
    };
    using skid::shots::expectAll;
    if (expectAll(*reward, "menu_check", "reward window", rewardBoxes) ||
        expectAll(*menu, "menu_check", "main menu", menuBoxes))
        return 1;
    std::printf("menu_check: the reward window and the main menu show what they must\n");
    return 0;
}
