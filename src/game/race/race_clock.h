// How the mission clocks read on screen and in the results.
#pragma once

#include <string>

namespace skid::raceclock {

/// Whole minutes and seconds, "MM:SS", seconds cut down: the drift countdown.
std::string wholeSeconds(float seconds);
/// Minutes and seconds to a tenth, "MM:SS.s": the seconds are first rounded to hundredths (ties
/// to even), then shown to one decimal (halves up); 83.456 reads "01:23.5". A reading that rounds
/// up to a full minute carries into the minutes (59.96 reads "01:00.0").
std::string tenths(float seconds);

}  // namespace skid::raceclock
