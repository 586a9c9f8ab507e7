#pragma once
// The tests also run as programs for Node (the web build), which cannot start other processes
// (fork, popen), lower its own file size limit to play a full disk (setrlimit), run threads or read
// its own stack. A test that needs one of them says so first, and is skipped there and only there.
#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
inline constexpr bool kNodeBuild = true;
#else
inline constexpr bool kNodeBuild = false;
#endif

#define SKIP_IN_NODE_BUILD(needs) \
    if (kNodeBuild) GTEST_SKIP() << "the build for Node has no " needs
