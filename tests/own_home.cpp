#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// Every test program runs with a home and XDG folders of its own, made empty
// at its start and removed at its end, pass or fail: what the desktop layer
// writes (screenshots, user folders) or reads (a key map) never touches the
// home of the person running the tests.
class OwnHome : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "hedgerow-home-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern.data())) << pattern;
        folder = pattern;
        setenv("HOME", folder.c_str(), 1);
        for (const char* name :
             {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
            unsetenv(name);
        }
        unsetenv("HEDGEROW_KEYS");
    }
    void TearDown() override {
        // A test may have left a folder in it read-only.
        std::string command = "chmod -R u+rwX '" + folder + "' && rm -rf '" + folder + "'";
        EXPECT_EQ(0, std::system(command.c_str())) << "could not remove " << folder;
    }

  private:
    std::string folder;
};

const ::testing::Environment* const ownHome = ::testing::AddGlobalTestEnvironment(new OwnHome);

} // namespace
