/*
 * Counts signed steps through the zones and, at CHECK, turns a full count into a stunt flag.
 * onTriggerEnter() feeds passZone(), which keeps its place in flipValue between entries; report()
 * sets the direction's flag through the subclass hook and then determinateStunt, which
 * tricks::decisionStep() waits on.
 */
#include "game/scoring/spin_check.h"

#include <charconv>
#include <string>

#include "game/scoring/tricks.h"
#include "platform/debug.h"

namespace skid {

namespace {

constexpr std::string_view kCheckZone = "CHECK";
// Zones a turn passes before it may be closed at "CHECK".
constexpr int kZonesPerTurn = 4;

bool zoneNumber(std::string_view name, int& number) {
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data(), end, number);
    // The whole name must parse: "4a" stops early and an empty name is an error, so both are
    // refused.
    return error == std::errc() && stop == end;
}

}  // namespace

void SpinCounter::onTriggerEnter(Collider& zone) { passZone(zone.gameObject().name()); }

void SpinCounter::passZone(std::string_view zoneName) {
    const bool check = zoneName == kCheckZone;
    int a = 0;
    if (!check && !zoneNumber(zoneName, a)) {
        Debug::logError("stunt zone '" + std::string(zoneName) + "' on '" + gameObject().name() +
                        "' is neither CHECK nor a number; the entry is ignored");
        return;
    }
    if (flipValue == 0) {
        if (zoneName == "1") {
            flipValue = 1;
            prevVal = 0;
        } else if (zoneName == "4") {
            flipValue = -1;
            prevVal = kZonesPerTurn;
        }
        return;
    }
    if (flipValue > 0) {
        if (check) {
            const int v = flipValue;
            flipValue = 0;
            if (v >= kZonesPerTurn) report(true);
            return;
        }
        // Zones 1, 2, 3 bring the count to 3; entering 2 again drops it to 2, and re-entering 1 at
        // a count of 1 ends the turn.
        flipValue += a > flipValue ? 1 : -1;
        return;
    }
    if (!check) {
        // The count falls as zone numbers fall, so the comparison needs the last zone: 4, 3, 2, 1
        // gives -1 to -4, and 4 after 4, 3 returns to -1.
        flipValue += a < prevVal ? -1 : 1;
        prevVal = a;
        return;
    }
    const int v = flipValue;
    flipValue = 0;
    if (v <= -kZonesPerTurn)
        report(false);
    else
        prevVal = 0;
}

void SpinCounter::report(bool positive) {
    if (!trick) return;
    if (positive)
        positiveTurn(*trick);
    else
        negativeTurn(*trick);
    trick->determinateStunt = true;
}

void ForwardSpinCheck::positiveTurn(tricks& scorer) { scorer.backwardFlip = true; }
void ForwardSpinCheck::negativeTurn(tricks& scorer) { scorer.forwardFlip = true; }
void sideSpinCheck::positiveTurn(tricks& scorer) { scorer.leftBarrel = true; }
void sideSpinCheck::negativeTurn(tricks& scorer) { scorer.rightBarrel = true; }

}  // namespace skid
