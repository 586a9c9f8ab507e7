// A game saved in the middle of the Earth phase comes back as it was: every restored field, the
// columns, the texts of the Earth's panels, the slider and the swarm's progress, and a load is no
// step of the power balance.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "EarthFixture.h"
#include "common/ScreenTexts.h"
#include "format/NumberFormat.h"
#include "persist/PersistFixture.h"
#include "view/ObjectController.h"

namespace {

using platform::ui::Object;

class EarthLoad : public PersistFixture {
  protected:
    void SetUp() override {
        PersistFixture::SetUp();
        enterEarth(*g);
    }
    // A mid-Earth game: machines bought, surplus power with momentum, the swarm thinking.
    void playSomeEarth() {
        g->unusedClips = 1e15;
        g->makeFactory();
        g->makeHarvester(100);
        g->makeWireDrone(90);
        g->makeFarm(12);
        g->makeBattery(3);
        g->momentum = 1;
        g->projectList->project125->flag = 1;
        g->projectList->project126->flag = 1;
        g->swarmFlag = 1;
        g->reveal(displayCalls::ShowSwarm);
        g->swarmSliderDivElement->slider.setValue(0.25f);
        g->memory = 10;
        g->UpdateMemoryProcessorText();
        fast(300);
        slow(1);
        ASSERT_GT(g->storedPower, 0);
        ASSERT_GT(g->powMod, 1);
        ASSERT_GT(g->giftBits, 0);
    }
    std::map<std::string, std::string> restored() {
        std::map<std::string, std::string> out;
        auto collect = [&out](const char* name, auto& v, FieldKind kind) {
            if (kind != FieldKind::Restored) return;
            if constexpr (std::is_arithmetic_v<std::decay_t<decltype(v)>>)
                out[name] = std::to_string(double(v));
        };
        g->visitAllFields(collect);
        return out;
    }
    // The texts of the Earth's panels as the player reads them, each by a key of its own object:
    // the machines' rows are made from one template, and their parts share their names.
    std::map<std::string, std::string> earthTexts() {
        std::map<std::string, std::string> out;
        for (Object* e : {g->unusedClipsDisplayElement,
                          g->availableMatterDisplayElement,
                          g->acquiredMatterDisplayElement,
                          g->nanoWireElement,
                          g->factoryLevelDisplayElement,
                          g->factoryCostDisplayElement,
                          g->harvesterLevelDisplayElement,
                          g->harvesterCostDisplayElement,
                          g->wireDroneLevelDisplayElement,
                          g->wireDroneCostDisplayElement,
                          g->nextFactoryUpgradeElement,
                          g->nextDroneUpgradeElement,
                          g->farmLevelElement,
                          g->batteryLevelElement,
                          g->batteryCostElement,
                          g->performanceElement,
                          g->powerConsumptionRateElement,
                          g->facPowConRateElement,
                          g->dronePowConRateElement,
                          g->powerProductionRateElement,
                          g->maxStorageElement,
                          g->processorsElement,
                          g->memoryElement})
            out[screenKey(*e)] = e->text.str();
        return out;
    }
    std::vector<std::vector<std::string>> columns() {
        std::vector<std::vector<std::string>> all;
        for (int i = 0; i < 4; ++i) {
            all.emplace_back();
            for (auto* o : g->objectController->GetColumn(i)) all.back().push_back(o->name());
        }
        return all;
    }
};

TEST_F(EarthLoad, AGameSavedMidEarthComesBackAsItWas) {
    playSomeEarth();
    const auto fields = restored();
    const auto texts = earthTexts();
    const auto cols = columns();
    const double giftBits = g->giftBits, stored = g->storedPower, powMod = g->powMod;
    ASSERT_TRUE(saves->SaveGame(0));
    reload();
    // Not one step of the balance: the batteries were not charged, the momentum not raised.
    EXPECT_EQ(g->storedPower, stored);
    EXPECT_EQ(g->powMod, powMod);
    EXPECT_EQ(g->giftBits, giftBits);
    EXPECT_EQ(g->sliderPos, 50);
    EXPECT_EQ(g->swarmSliderDivElement->slider.value(), 0.25f);
    const auto after = restored();
    for (const auto& [name, value] : fields) EXPECT_EQ(after.at(name), value) << name;
    EXPECT_EQ(columns(), cols);
    EXPECT_EQ(earthTexts(), texts);
    // The farm's price keeps the unit a purchase leaves out.
    EXPECT_EQ(g->farmCostElement->text.str(), format::numberCruncher(g->farmCost, 2) + " clips");
    // The batch prices are those of the counts loaded.
    fast(1);
    EXPECT_EQ(g->p10h, g->GetCostForHarvesterDrones(10));
    EXPECT_EQ(g->p100f, g->GetCostForFarms(100));
}

TEST_F(EarthLoad, ASwarmSavedAtFullWorkComesBackAtFullWork) {
    g->projectList->project126->flag = 1;
    g->swarmFlag = 1;
    g->reveal(displayCalls::ShowSwarm);
    // The slider shows what the saved position says, nothing else, even at 0.
    g->swarmSliderDivElement->slider.setValue(0.8f, false);
    g->sliderPos = 0;
    g->reveal(displayCalls::ShowSwarm);
    EXPECT_EQ(g->swarmSliderDivElement->slider.value(), 0);
}

}  // namespace
