// Every project of the business phase can be had through play: the completionist, who runs out of
// wire on purpose once and holds the release back for the great creativity projects, buys each
// row of the business catalogue before releasing the hypnodrones.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Autoplayer.h"
#include "platform/Log.h"
#include "projects/ProjectList.h"

namespace {

TEST(Completionist, BuysEveryBusinessProjectBeforeTheRelease) {
    platform::setLogToStderr(false);
    AutoplayOptions options;
    options.seed = 2;
    options.allProjects = true;
    Autoplayer player(options);
    const auto summary = player.run();
    ASSERT_EQ(player.exitCode(), Autoplayer::kReached) << summary.dump(2);
    ASSERT_FALSE(businessProjectRows().empty());
    std::set<std::string> bought;
    for (const auto& p : summary["projects"]) bought.insert(p["number"].get<std::string>());
    for (const ProjectRow& row : businessProjectRows())
        EXPECT_TRUE(bought.count(row.number)) << "never bought: project " << row.number;
    EXPECT_EQ(summary["projects"].back()["number"], "35");
    EXPECT_TRUE(summary["reload"]["differences"].empty()) << summary["reload"].dump(2);
}

}  // namespace
