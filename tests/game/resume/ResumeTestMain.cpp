#include <gtest/gtest.h>

#include <cstring>

#include "ResumeChild.h"

// Run with --continue, the binary is the second process of a resume test; otherwise the tests.
int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--continue") == 0) return continuePausedGame(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
