/*
 * Drives the artifact manager through started games and checks what activation does to
 * multipliers, game values, displayed texts and the preference store. The tests set up ownership,
 * the current square and the stored active keys before start(), because the starting game reads
 * them; values such as clips are set afterwards. Activation then moves an artifact from the
 * inactive to the active list, which changes the multipliers and the stored keys. Some effects,
 * such as the tenfold clips, happen once and are not undone. The later tests follow ownership from
 * square to square, where an artifact can be held for one game without being stored.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PrestigeFixture.h"
#include "projects/ProjectList.h"

namespace {

using Artifacts = PrestigeFixture;

using M = ArtifactManager;

// Every multiplier with the value it has with no artifact active.
struct Base {
    // A pointer to member lets one loop read any multiplier through a.*mult, so the table can be
    // compared row by row.
    float M::*mult;
    float value;
};
// Bonuses are added to these bases: artifact 0 makes 1 + 0.2, artifact 19 makes 0 + 3. No case
// below moves monumentMult or stockMarketMult; their rows check that other artifacts leave them
// alone. A new multiplier needs a row here to be covered by that check.
const Base kBases[] = {
    {&M::clipperMult, 1},
    {&M::megaClipperMult, 1},
    {&M::factoryMult, 1},
    {&M::marketingCostMult, 1},
    {&M::harvesterDroneMult, 1},
    {&M::wireDroneMult, 1},
    {&M::wireMult, 1},
    {&M::solarFarmMult, 1},
    {&M::monumentMult, 1},
    {&M::probeSpeedMult, 0},
    {&M::probeExplorationMult, 0},
    {&M::processorMult, 1},
    {&M::qopsMult, 1},
    {&M::yomiMult, 1},
    {&M::swarmMult, 1},
    {&M::momentumMult, 1},
    {&M::probeReplicationMult, 0},
    {&M::probeHazardMult, 0},
    {&M::probeFactoryMult, 1},
    {&M::probeHarvesterMult, 1},
    {&M::probeWireMult, 1},
    {&M::probeCombatMult, 0},
    {&M::threnodyHonorMult, 1},
    {&M::stockMarketMult, 1},
    {&M::processorsAdd, 0},
};

float baseOf(float M::*mult) {
    for (const Base& b : kBases)
        if (b.mult == mult) return b.value;
    // No base in the table is -1, so a case whose multiplier has no row stands out in the final
    // comparison.
    return -1;
}

TEST_F(Artifacts, EachArtifactAloneMovesItsOwnMultiplierOnly) {
    struct Case {
        int id;
        float M::*mult;
        // The whole value with the artifact active, base included, not the bonus alone: 51 is 1 +
        // 50.
        float expected;
    };
    const Case cases[] = {
        {0, &M::clipperMult, 1.2f},        {1, &M::clipperMult, 1.5f},
        {2, &M::marketingCostMult, 2},     {3, &M::megaClipperMult, 1.2f},
        {4, &M::megaClipperMult, 1.5f},    {5, &M::factoryMult, 1.2f},
        {6, &M::factoryMult, 51},          {8, &M::harvesterDroneMult, 1.2f},
        {9, &M::harvesterDroneMult, 1.5f}, {10, &M::wireDroneMult, 1.2f},
        {11, &M::wireDroneMult, 1.5f},     {12, &M::wireMult, 1.2f},
        {13, &M::wireMult, 1.5f},          {14, &M::solarFarmMult, 1.2f},
        {15, &M::solarFarmMult, 1.5f},     {19, &M::probeSpeedMult, 3},
        {20, &M::probeExplorationMult, 3}, {21, &M::processorMult, 1.2f},
        {22, &M::processorMult, 1.5f},     {25, &M::qopsMult, 1.2f},
        {26, &M::qopsMult, 1.5f},          {27, &M::yomiMult, 1.2f},
        {28, &M::yomiMult, 1.5f},          {29, &M::swarmMult, 1.2f},
        {30, &M::swarmMult, 1.5f},         {31, &M::momentumMult, 1.2f},
        {32, &M::momentumMult, 1.5f},      {33, &M::probeReplicationMult, 3},
        {34, &M::probeHazardMult, 3},      {35, &M::probeFactoryMult, 6},
        {36, &M::probeHarvesterMult, 6},   {37, &M::probeWireMult, 6},
        {38, &M::probeCombatMult, 3},      {39, &M::threnodyHonorMult, 1.5f},
        {41, &M::processorsAdd, 10},
    };
    own({});
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE("artifact " + std::to_string(c.id));
        M& a = artifacts();
        // The lists are replaced by hand in each round, so that the artifact under test is the
        // only one present. It has to be in the inactive list, since activating an id that is not
        // there does nothing.
        a.playerInactiveArtifacts = {a.GetArtifactTemplateFromID(c.id)};
        a.playerActiveArtifacts = {};
        a.ActivateArtifact(c.id);
        // Every multiplier is compared, not just the expected one, so a bonus that spills over to
        // another is caught. The comparison is exact, which is why the expected values are written
        // as floats.
        for (const Base& b : kBases) EXPECT_EQ(a.*b.mult, b.mult == c.mult ? c.expected : b.value);
        a.DeactivateArtifact(c.id);
        // Deactivating has to bring back the exact base, with no rounding left over from adding
        // and subtracting.
        EXPECT_EQ(a.*c.mult, baseOf(c.mult));
    }
}

TEST_F(Artifacts, BonusesAddInSinglePrecision) {
    start();
    M& a = artifacts();
    a.playerInactiveArtifacts = {a.GetArtifactTemplateFromID(0), a.GetArtifactTemplateFromID(1),
                                 a.GetArtifactTemplateFromID(42)};
    a.ActivateArtifact(0);
    // The two bonuses add up and do not multiply, which would give 1.2 * 1.5 = 1.8.
    a.ActivateArtifact(1);
    EXPECT_EQ(a.clipperMult, 1.7f);  // 1 + 0.2f + 0.5f, not the double 1.7
    EXPECT_NE(double(a.clipperMult), 1.7);
    EXPECT_FALSE(a.geometricProcessorArtifactEnabled);
    a.ActivateArtifact(42);
    EXPECT_TRUE(a.geometricProcessorArtifactEnabled);
    // A tuned bonus is read when the multipliers are made again.
    a.USUAL_COMMON_MULT = 0.25f;
    a.SetupArtifactMults();
    // Only the bonus of artifact 0 follows the tuned value: 1 + 0.25 + 0.5. Artifact 1 keeps its
    // own 0.5.
    EXPECT_EQ(a.clipperMult, 1.75f);
    a.DeactivateArtifact(42);
    EXPECT_FALSE(a.geometricProcessorArtifactEnabled);
}

TEST_F(Artifacts, FiveActiveIsTheMost) {
    own({0, 1, 2, 3, 4, 5});
    start();
    M& a = artifacts();
    for (int id : {0, 1, 2, 3}) a.ActivateArtifact(id);
    // Four active still leaves room; the answer turns true with the fifth.
    EXPECT_FALSE(a.AtMaxArtifacts());
    a.ActivateArtifact(4);
    EXPECT_TRUE(a.AtMaxArtifacts());
    // The limit is the panel's to keep; the manager takes a sixth when told to.
    a.ActivateArtifact(5);
    EXPECT_EQ(a.playerActiveArtifacts.size(), 6u);
}

TEST_F(Artifacts, AnIdNotWhereItShouldBeIsLeftAlone) {
    own({49});
    start();
    M& a = artifacts();
    // Set after the start, so that the tenfold of artifact 49 can be counted: 70 means it came
    // once, 700 would mean twice.
    g->clips = 7;
    a.DeactivateArtifact(49);  // not active
    a.ActivateArtifact(3);     // not owned
    a.ActivateArtifact(49);
    a.ActivateArtifact(49);  // already active: its bonus does not come twice
    EXPECT_EQ(ids(a.playerActiveArtifacts), std::vector<int>{49});
    EXPECT_TRUE(a.playerInactiveArtifacts.empty());
    EXPECT_EQ(g->clips, 70);
}

TEST_F(Artifacts, TheTenfoldClipsComeOncePerGame) {
    own({49, 50});
    start();
    M& a = artifacts();
    g->clips = 12;
    g->creativity = 5;
    a.ActivateArtifact(49);
    a.ActivateArtifact(50);
    EXPECT_EQ(g->clips, 120);
    // The 120 - 12 = 108 clips that the tenfold adds are counted as unsold stock as well.
    EXPECT_EQ(g->unsoldClips, 108);
    EXPECT_EQ(g->creativity, 10);
    EXPECT_EQ(countLog("Tenfold Mirror activated, Paperclip count 10x"), 1);
    EXPECT_EQ(countLog("Superluminous Supernova activated, creativity doubled"), 1);
    // Deactivating takes nothing back, and activating again gives nothing more: the clips stay at
    // 120 and do not become 1,200, and the message is not logged again.
    a.DeactivateArtifact(49);
    a.DeactivateArtifact(50);
    a.ActivateArtifact(49);
    a.ActivateArtifact(50);
    EXPECT_EQ(g->clips, 120);
    EXPECT_EQ(g->creativity, 10);
    EXPECT_EQ(countLog("Tenfold Mirror activated, Paperclip count 10x"), 1);
}

TEST_F(Artifacts, AGameWhoseClipsWereMultipliedKeepsThem) {
    own({49});
    start();
    g->clips = 12;
    g->doublePaperclipHappened = true;  // as a saved game of this universe remembers
    artifacts().ActivateArtifact(49);
    // The flag alone holds the tenfold back; the artifact can still be activated.
    EXPECT_EQ(g->clips, 12);
}

TEST_F(Artifacts, ProcessorArtifactsRewriteTheProcessorsAndCreativitySpeed) {
    own({40, 41, 42});
    start();
    M& a = artifacts();
    g->processors = 4;
    g->factoryLevel = 25;
    a.ActivateArtifact(41);
    // The displayed number is the 4 processors plus the 10 that artifact 41 adds.
    EXPECT_EQ(g->processorsElement->text.str(), "14");
    // The formula is fed with the 10 added processors, not the 14 displayed: log10(10) is 1, so
    // the speed is 10 + 10^1.1, about 22.59.
    EXPECT_NEAR(g->creativitySpeed2, 10 + std::log10(10.0) * std::pow(10.0, 1.1), 1e-9);
    a.ActivateArtifact(40);  // on Earth: every factory is a processor
    EXPECT_EQ(g->processorsArtifactAdd2, 25);
    // Both additions are in the display: 4 + 10 + 25.
    EXPECT_EQ(g->processorsElement->text.str(), "39");
    const double before = g->creativitySpeed2;
    a.ActivateArtifact(42);
    // The processors have not changed since the value was kept, so the rise comes from artifact 42
    // alone.
    EXPECT_GT(g->creativitySpeed2, before);
    a.DeactivateArtifact(40);
    EXPECT_EQ(g->processorsArtifactAdd2, 0);
    EXPECT_EQ(g->processorsElement->text.str(), "14");
    // In space the factories no longer count.
    g->spaceFlag = 1;
    // The place is looked at when the artifact is activated, so the flag is set while it is
    // inactive.
    a.ActivateArtifact(40);
    EXPECT_EQ(g->processorsArtifactAdd2, 0);
}

TEST_F(Artifacts, DisplaysFollowTheirArtifact) {
    own({2, 19, 38});
    start();
    M& a = artifacts();
    // The game values in this test are set before each activation, because activating is what
    // rewrites the display.
    g->marketingLvl = 3;
    a.ActivateArtifact(2);
    // This multiplier divides: the cost of 400 becomes 400 / 2, and deactivating brings 400 back.
    EXPECT_EQ(g->adCostElement->text.str(), "200.00");
    g->probeSpeed = 1;
    a.ActivateArtifact(19);
    // The probe bonuses are added to the game's own value: 1 + 3 here, and 2 + 3 for combat below.
    EXPECT_EQ(g->probeSpeedDisplayElement->text.str(), "4");
    g->probeCombat = 2;
    a.ActivateArtifact(38);
    EXPECT_EQ(g->probeCombatDisplayElement->text.str(), "5");
    a.DeactivateArtifact(2);
    EXPECT_EQ(g->adCostElement->text.str(), "400.00");
}

TEST_F(Artifacts, EveryChangeOfTheActiveListIsWrittenToTheStore) {
    own({3, 8, 21});
    start();
    M& a = artifacts();
    a.ActivateArtifact(8);
    a.ActivateArtifact(21);
    EXPECT_EQ(activeKeys(), (std::vector<int>{8, 21, -1, -1, -1}));
    a.DeactivateArtifact(8);
    // The keys close up when one is removed: 21 moves from the second place to the first, and
    // unused places hold -1.
    EXPECT_EQ(activeKeys(), (std::vector<int>{21, -1, -1, -1, -1}));
}

TEST_F(Artifacts, AGameStartsWithTheStoredActiveArtifactsThatAreOwned) {
    own({3, 8, 21, 27});
    prefs->setInt("activeArtifact1", 21);
    prefs->setInt("activeArtifact2", 40);  // not owned
    prefs->setInt("activeArtifact3", 3);
    prefs->setInt("activeArtifact4", 21);  // twice
    start();
    M& a = artifacts();
    EXPECT_EQ(ids(a.playerOwnedArtifacts), (std::vector<int>{3, 8, 21, 27}));
    // The stored order 21, 40, 3, 21 is kept, without the artifact that is not owned and without
    // the repeat. The owned ones left over are inactive.
    EXPECT_EQ(ids(a.playerActiveArtifacts), (std::vector<int>{21, 3}));
    EXPECT_EQ(ids(a.playerInactiveArtifacts), (std::vector<int>{8, 27}));
    // One bonus only: had the repeated 21 counted twice, this would be 1.4.
    EXPECT_EQ(a.processorMult, 1.2f);
    // The start also writes the cleaned list back, so the dropped entries do not return with the
    // next game.
    EXPECT_EQ(activeKeys(), (std::vector<int>{21, 3, -1, -1, -1}));
    // The panel shows them in its active row, with three empty places after them.
    ASSERT_EQ(g->artifactFlag, 1);
    std::vector<std::string> row;
    for (auto* tile : panel().activeArtifactParent->children()) row.push_back(tile->name());
    EXPECT_EQ(row, (std::vector<std::string>{"artifactTile21", "artifactTile3", "artifactDummy",
                                             "artifactDummy", "artifactDummy"}));
}

TEST_F(Artifacts, StartingBesideTheFirstSquareCollectsItsArtifactsForThisGameOnly) {
    levels(1, 0);
    start();
    M& a = artifacts();
    // Both artifacts that belong to the two squares beside the start, and nothing stored.
    EXPECT_EQ(ids(a.playerOwnedArtifacts), (std::vector<int>{0, 12}));
    EXPECT_EQ(ids(a.playerInactiveArtifacts), (std::vector<int>{0, 12}));
    ASSERT_NE(g->temporaryCollectedArtifact, nullptr);
    EXPECT_EQ(g->temporaryCollectedArtifact->artifactID, 12);
    // Being in the owned list does not mean being stored: without these keys a later game has the
    // artifacts only if it collects them again.
    EXPECT_FALSE(prefs->hasKey("artifact_0"));
    EXPECT_FALSE(prefs->hasKey("artifact_12"));
    // The drifters speak of the square's artifact.
    const Project* p141 = g->projectList->project141;
    // The title is shown with a space at its end, so comparisons have to include it.
    EXPECT_EQ(p141->title, "Wound Loosely ");
    EXPECT_EQ(p141->description, artifactCatalogue()[12].driftProjects[1].body);
    EXPECT_EQ(countLog("SHOWING ARTIFACTS FOR REASON 1"), 1);
}

TEST_F(Artifacts, AnArtifactOwnedAlreadyIsNotCollectedAgain) {
    // One of the two artifacts of this square is owned beforehand; the square adds only 12, and 0
    // keeps its single entry.
    own({0});
    levels(0, 1);
    start();
    EXPECT_EQ(ids(artifacts().playerOwnedArtifacts), (std::vector<int>{0, 12}));
    EXPECT_EQ(g->temporaryCollectedArtifact->artifactID, 12);
}

TEST_F(Artifacts, OnceEverythingIsFoundTheDriftersSayFarewell) {
    // Owning ids 0 to 31 is enough for the farewell, although higher ids such as 45 and 49 exist.
    for (int id = 0; id < 32; ++id) prefs->setInt("artifact_" + std::to_string(id), 1);
    levels(1, 0);  // its two artifacts are owned: nothing is collected here
    start();
    EXPECT_EQ(g->temporaryCollectedArtifact, nullptr);
    EXPECT_EQ(countLog("Loaded temp ending"), 1);
    EXPECT_EQ(g->projectList->project146->title, farewellSequence()[6].title + " ");
    EXPECT_EQ(g->projectList->project140->title, "Message from the Emperor of Drift ");
}

TEST_F(Artifacts, LeavingASquareOwnsItsArtifactsAndMarksItWithoutWriting) {
    start();
    M& a = artifacts();
    a.LeaveSquare(3.7, 3.2);  // truncated: square (3, 3)
    // Ownership is kept as a 1 under the artifact's id, and a visited square as a 1 under its two
    // whole coordinates.
    EXPECT_EQ(prefs->getInt("artifact_2", 0), 1);
    EXPECT_EQ(prefs->getInt("space_3_3", 0), 1);
    EXPECT_EQ(a.GetNumberOfArtifactsOfID(2), 1);
    a.LeaveSquare(1, 0);
    EXPECT_EQ(prefs->getInt("artifact_0", 0), 1);
    EXPECT_EQ(prefs->getInt("artifact_12", 0), 1);
    EXPECT_EQ(prefs->getInt("space_1_0", 0), 1);
    a.LeaveSquare(1, 0);  // owned already: no second entry
    // Artifacts gained while playing are appended in the order they came, so this list is not
    // sorted by id.
    EXPECT_EQ(ids(a.playerOwnedArtifacts), (std::vector<int>{2, 0, 12}));
    // Only the store's memory: the caller's commit writes them with the rest of the move.
    EXPECT_EQ(inFile("space_1_0"), "<absent>");
    prefs->commit();
    EXPECT_EQ(inFile("space_1_0"), "1");
}

TEST_F(Artifacts, AReturnToAVisitedSquareKeepsWhatIsOwned) {
    own({0, 12, 2});
    // The same key that leaving a square writes, so (2, 5) counts as visited before the game
    // starts at (3, 3).
    prefs->setInt("space_2_5", 1);
    levels(3, 3);
    start();
    // The prompt only opens the question and hides the ordinary menu; the move waits for the
    // confirm button.
    g->PromptPrestigeReturn(2, 5);
    EXPECT_EQ(g->modalConfirmText->text.str(), "Return");
    EXPECT_TRUE(g->modalParent->visible);
    EXPECT_FALSE(g->nonModalMenuParent->visible);
    g->modalConfirmButton->button.tap();
    reloadAsked();
    EXPECT_EQ(g->prestigeU, 2);
    EXPECT_EQ(g->prestigeS, 5);
    // The square's own artifact is lent for this game; what was owned stays as it was.
    EXPECT_EQ(ids(artifacts().playerOwnedArtifacts), (std::vector<int>{0, 2, 12, 45}));
    for (int id : {0, 2, 12}) EXPECT_EQ(prefs->getInt("artifact_" + std::to_string(id), 0), 1);
    EXPECT_FALSE(prefs->hasKey("artifact_45"));
    EXPECT_FALSE(prefs->hasKey("space_3_3")) << "a return marks nothing";
}

TEST_F(Artifacts, CancellingAReturnClosesTheMenuAndChangesNothing) {
    levels(3, 3);
    start();
    g->PromptPrestigeReturn(2, 5);
    g->modalCancelButton->button.tap();
    // Half a second of game time lets anything the tap put off take effect before the checks.
    engine->frame(0.5f);
    EXPECT_FALSE(g->menuParent->visible);
    EXPECT_FALSE(engine->sceneLoadPending());
    EXPECT_EQ(prefs->getInt("prestigeU", -1), 3);
}

}  // namespace
