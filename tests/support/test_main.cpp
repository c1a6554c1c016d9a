// The main of every test program: each test starts on the process state a fresh game has, so no
// fixture resets statics by hand and no test sees what the one before it left behind.
#include <gtest/gtest.h>

#include "content/process_state.h"
#include "platform/url_opener.h"

namespace {

class FreshProcessState : public ::testing::EmptyTestEventListener {
    // Before the fixture is made, so its set-up starts from the start values.
    void OnTestStart(const ::testing::TestInfo&) override {
        skid::resetProcessState();
        // No test starts a browser; those about links put their own recorder here.
        skid::UrlOpener::setOpener([](const std::string&) { return true; });
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
    return RUN_ALL_TESTS();
}
