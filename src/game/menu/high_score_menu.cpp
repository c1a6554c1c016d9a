#include "game/menu/high_score_menu.h"

#include <charconv>
#include <string>

#include "game/state/keys.h"

namespace skid {

namespace {
/// The shortest text that reads back as the same float: 1250 as "1250", 12.5 as "12.5".
std::string shortestText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, result.ptr};
}
}  // namespace

void HighScoreMenu::awake() {
    const keys::FloatKey key = keys::highscore();
    if (!text || !key.exists()) return;
    const float score = key.get();
    if (score == 0.0f) return;
    text->text = "HIGHSCORE : " + shortestText(score);
}

}  // namespace skid
