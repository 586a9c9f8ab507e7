/*
 * Checks how clip production earns trust and how processors and memory are added. calculateTrust
 * compares clips with nextTrust, and a met target adds one point and moves nextTrust on; FastLoop
 * reaches the same rule while humanFlag is set. With humanFlag at 0 that path closes, and addProc
 * and addMem draw on swarmGifts instead. Adding a processor also recomputes the creativity speeds,
 * and the displayed counts include those from artifacts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EconomyFixture.h"

namespace {

using Trust = EconomyFixture;

TEST_F(Trust, TargetsFollowTheFibonacciSequence) {
    EXPECT_EQ(g->trust, 2);
    g->clips = 2999;
    g->calculateTrust();
    EXPECT_EQ(g->trust, 2);
    g->clips = 2999.5;  // more than 3000 - 1
    g->calculateTrust();
    EXPECT_EQ(g->trust, 3);
    EXPECT_EQ(
        countLog("Production target met: TRUST INCREASED, additional processor/memory capacity granted"), 1);

    // Each target is the sum of the two before it, as in 5000 + 8000 = 13000. The 3000 was met
    // above, so these seven raise trust from 3 to 10.
    const double targets[] = {5000, 8000, 13000, 21000, 34000, 55000, 89000};
    for (double target : targets) {
        EXPECT_EQ(g->nextTrust, target);
        g->clips = target - 1;
        g->calculateTrust();
        EXPECT_EQ(g->nextTrust, target) << "a target is met only above target - 1";
        g->clips = target;
        g->calculateTrust();
    }
    EXPECT_EQ(g->trust, 10);
}

TEST_F(Trust, AtMostOnePointPerFastStep) {
    g->clips = 25000;  // past 3000, 5000, 8000, 13000 and 21000 at once
    g->wire = 0;
    g->FastLoop();
    EXPECT_EQ(g->trust, 3);
    g->FastLoop();
    EXPECT_EQ(g->trust, 4);
    // Five targets lie below 25,000, so trust can reach only 2 + 5 = 7. Three of these ten steps
    // earn a point and the rest find 34,000 out of reach.
    for (int i = 0; i < 10; ++i) g->FastLoop();
    EXPECT_EQ(g->trust, 7);
    EXPECT_EQ(g->nextTrust, 34000);
    g->humanFlag = 0;  // no trust targets after the hypnodrones
    // Far above the pending 34,000, so humanFlag alone keeps trust at 7.
    g->clips = 1e9;
    g->FastLoop();
    EXPECT_EQ(g->trust, 7);
}

TEST_F(Trust, ProcessorRaisesTheCreativitySpeed) {
    auto& shown = attach(g->processorsElement);
    g->addProc();
    EXPECT_EQ(g->processors, 2);
    EXPECT_NEAR(g->creativitySpeed, 1.645, 0.001);
    EXPECT_EQ(g->creativitySpeed, std::log10(2.0) * std::pow(2.0, 1.1) + 1);
    EXPECT_EQ(shown.text.str(), "2");
    EXPECT_EQ(countLog("Processor added, operations per sec increased"), 1);
    // With a count of zero the formula would multiply log10(0), minus infinity, by 0, which gives
    // NaN; zero needs a case of its own.
    EXPECT_EQ(g->creativitySpeed2, 0) << "no artifact processors: zero, not NaN";

    g->creativityOn = true;
    artifacts().processorsAdd = 10;
    g->addProc();
    // The text adds 3 own processors and 10 from artifacts, while creativitySpeed2 is computed
    // from the 10 alone.
    EXPECT_EQ(shown.text.str(), "13");
    EXPECT_EQ(countLog("Processor added, operations (or creativity) per sec increased"), 1);
    EXPECT_EQ(g->creativitySpeed2, 10 + std::log10(10.0) * std::pow(10.0, 1.1));
}

TEST_F(Trust, MemoryAndProcessorsNeedTrustOrGifts) {
    auto& memoryText = attach(g->memoryElement);
    g->addMem();
    EXPECT_EQ(g->memory, 2);
    EXPECT_EQ(memoryText.text.str(), "2");
    EXPECT_EQ(countLog("Memory added, max operations increased"), 1);

    // After the hypnodrones trust is 0 and gifts pay, one each, whatever trust says.
    g->humanFlag = 0;
    g->trust = 0;
    // Three gifts pay for exactly the three calls that follow. The two calls after those must
    // change nothing, and must not take the gifts below zero.
    g->swarmGifts = 3;
    g->addProc();
    g->addMem();
    g->addProc();
    EXPECT_EQ(g->swarmGifts, 0);
    EXPECT_EQ(g->processors, 3);
    EXPECT_EQ(g->memory, 3);
    g->addProc();
    g->addMem();
    EXPECT_EQ(g->processors, 3);
    EXPECT_EQ(g->memory, 3);
    EXPECT_EQ(g->swarmGifts, 0);
}

TEST_F(Trust, UpdateMemoryProcessorTextWritesOnlyTexts) {
    auto& memoryText = attach(g->memoryElement);
    platform::ui::Object processorsWithoutText("processors");
    // An element whose hasText is false must be skipped without a write. Once it is true, the same
    // call writes 1 + 3 + 10 = 14, the own processor plus both artifact bonuses.
    g->processorsElement = &processorsWithoutText;
    g->memory = 7;
    g->processorsArtifactAdd2 = 3;
    artifacts().processorsAdd = 10;
    g->UpdateMemoryProcessorText();
    EXPECT_EQ(memoryText.text.str(), "7");
    EXPECT_EQ(processorsWithoutText.text.str(), "");
    processorsWithoutText.hasText = true;
    g->UpdateMemoryProcessorText();
    EXPECT_EQ(processorsWithoutText.text.str(), "14");
}

}  // namespace
