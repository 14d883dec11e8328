// The test helpers themselves: a child process that ends with _Exit leaves
// none of its test folders behind (a death-test child builds its fixture anew,
// folder included, and never unwinds it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/TestSupport.h"

namespace {

class FolderInAChild : public ::testing::Test {
protected:
    testsupport::TempFolder folder_{"child-folder-probe"};
};

}  // namespace

TEST_F(FolderInAChild, TheChildRemovesItsOwnFolderAndLeavesTheParents) {
    testsupport::expectReturnsTrueInAChild([] { return true; });
    std::vector<std::string> left;
    for (const auto& entry : testsupport::fs::directory_iterator(testsupport::fs::temp_directory_path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("child-folder-probe-", 0) == 0 && entry.path() != folder_.path())
            left.push_back(name);
    }
    EXPECT_EQ(left, std::vector<std::string>{});
    EXPECT_TRUE(testsupport::fs::is_directory(folder_.path()));
}
