#pragma once
// Permissions do not bind root, who may write anywhere. A test that needs a directory the game
// cannot write runs its body as an ordinary user: as root, in a child process that first hands
// `owned` (and all below it) to that user; otherwise in place.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "common/NodeBuild.h"

template <class Body>
void asOrdinaryUser(const std::filesystem::path& owned, Body body) {
    if (geteuid() != 0) {
        body();
        return;
    }
    SKIP_IN_NODE_BUILD("fork");
    constexpr uid_t kNobody = 65534;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool ok = ::chown(owned.c_str(), kNobody, kNobody) == 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(owned))
            ok = ok && ::lchown(entry.path().c_str(), kNobody, kNobody) == 0;
        if (!ok || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(100);
        body();
        std::fflush(nullptr);  // _exit leaves the test's messages unwritten otherwise
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the test body died";
    ASSERT_NE(WEXITSTATUS(status), 100) << "could not become an ordinary user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the test body failed (see above)";
}
