/*
 * Pins the numeric limits of the command-line options from both sides. Values just outside a range
 * must produce an error that names the option's limits, while the end values must parse and arrive
 * unchanged. Every case goes through parseOptions, whose result carries both an error text, empty
 * on success, and the parsed options.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace skid::app {
namespace {

TEST(Options, OutOfRangeNumbersAreRefusedNamingTheRange) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frames", "100000001"}, "--frames needs a whole number from 1 to 100000000, not \"100000001\""},
        {{"--frames", "0"}, "--frames needs a whole number from 1 to 100000000, not \"0\""},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, not \"-1\""},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number from 0 to 18446744073709551615"},
        {{"--press", "escape@100000001"}, "a frame from 1 to 100000000"},
        {{"--width", "8"}, "--width needs whole pixels from 16 to 16384"},
        {{"--scene", "9"}, "--scene needs a build index from 0 to 8"},
        {{"--autoplay", "0"}, "--autoplay needs whole seconds from 1 to 86400"},
        {{"--traffic", "501"}, "--traffic needs a whole number of cars from 0 to 500, not \"501\""},
        {{"--traffic", "-1"}, "--traffic needs a whole number of cars from 0 to 500"},
    };
    // The expected text is searched for inside the error, so a case may give only the part that
    // matters; some leave out the closing quote of the refused value.
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const ParseResult parsed = parseOptions(args);
        EXPECT_NE(parsed.error.find(message), std::string::npos) << parsed.error;
    }
}

// The largest seed is the top of an unsigned 64-bit integer, so passing it through a signed or
// floating-point type on the way would fail here.
TEST(Options, TheEndsOfEachRangeAreAccepted) {
    const ParseResult parsed =
        parseOptions({"--frames", "100000000", "--seed", "18446744073709551615", "--press", "space@100000000"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.frames, 100000000);
    EXPECT_EQ(parsed.options.seed, 18446744073709551615ull);
    EXPECT_EQ(parseOptions({"--frames", "1", "--seed", "0"}).error, "");
    EXPECT_EQ(parseOptions({"--traffic", "0"}).options.traffic, 0);
    EXPECT_EQ(parseOptions({"--traffic", "500"}).options.traffic, 500);
    // The unset value lies outside the accepted 0 to 500, so leaving the option out stays distinct
    // from asking for no cars.
    EXPECT_EQ(parseOptions({}).options.traffic, -1) << "the profile's count unless asked";
}

}  // namespace
}  // namespace skid::app
