// The game's saves on the store's writer thread: the slow step hands a save over and plays on, a
// save handed over while the writer is busy joins the one waiting, and what became of a save is
// told once it is known.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>

#include "PersistFixture.h"
#include "common/CountingVfs.h"
#include "common/NodeBuild.h"
#include "persist/RestorePoints.h"

namespace {

using nlohmann::json;

// Holds the writer at its next wait for the disk until let go.
class Gate {
  public:
    void close() {
        std::lock_guard lock(m_);
        closed_ = true;
        held_ = false;
    }
    void open() {
        {
            std::lock_guard lock(m_);
            closed_ = false;
        }
        cv_.notify_all();
    }
    // On the writer: waits while the gate is closed.
    void pass() {
        std::unique_lock lock(m_);
        if (!closed_) return;
        held_ = true;
        cv_.notify_all();
        cv_.wait_for(lock, std::chrono::seconds(10), [this] { return !closed_; });
    }
    bool waitUntilHeld() {
        std::unique_lock lock(m_);
        return cv_.wait_for(lock, std::chrono::seconds(10), [this] { return held_; });
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    bool closed_ = false, held_ = false;
};

class WriterThread : public PersistFixture {
  protected:
    void SetUp() override {
        PersistFixture::SetUp();
        SKIP_IN_NODE_BUILD("threads");  // the writer's thread is what these tests are about
        vfs.onSync([this] { gate.pass(); });
        openStore(platform::PrefStore::Writing::Background);
        reload();
        ASSERT_TRUE(prefs->writesInBackground());
    }
    void TearDown() override {
        gate.open();
        PersistFixture::TearDown();
    }
    // The record slot 0 holds in the file, read past the store without waiting for the writer.
    double clipsInFile() const {
        const std::string text = storedInFile(file(), "GAMECONTROLLER_0");
        return text == "<absent>" ? -1 : json::parse(text)["clips"].get<double>();
    }
    CountingVfs vfs;
    Gate gate;
};

TEST_F(WriterThread, TheSlowStepHandsItsSaveOverAndPlaysOnWhileTheDiskTakesIt) {
    g->clips = 1;
    ASSERT_TRUE(saves->SaveGame(0));
    const unsigned long transactions = prefs->transactionCount();

    gate.close();
    g->clips = 2;
    slow(25);  // the slow step's save: handed over, and the step returns
    ASSERT_TRUE(gate.waitUntilHeld()) << "the writer took the save";
    EXPECT_EQ(clipsInFile(), 1) << "not yet written, and the game did not wait for it";
    EXPECT_EQ(countLog("Saved data to slot 0"), 1) << "only what is known is told";
    EXPECT_FALSE(saves->lastSaveFailed());

    // Two more saves while the writer is held: the second joins the first waiting.
    g->clips = 3;
    slow(25);
    g->clips = 4;
    slow(25);
    fast(10);
    gate.open();
    ASSERT_TRUE(saves->WaitForWrites());
    EXPECT_EQ(clipsInFile(), 4) << "the newest save is what the file holds";
    EXPECT_EQ(prefs->transactionCount(), transactions + 2) << "the one held, then the two waiting as one";
    EXPECT_EQ(countLog("Saved data to slot 0"), 4) << "each save told once it is written";
}

TEST_F(WriterThread, AFailedWriteIsToldOnceKnownAndTheNextSaveWritesIt) {
    g->clips = 1;
    ASSERT_TRUE(saves->SaveGame(0));
    ASSERT_TRUE(prefs->save());  // the journal folded in, so a new write must grow a file
    {
        FileSizeLimit limit(1024);
        g->clips = 2;
        slow(25);
        prefs->waitUntilIdle();
        engine->frame(0.0f);  // the next frame tells what became of it
        EXPECT_TRUE(saves->lastSaveFailed());
        EXPECT_EQ(countLog("Could not save data to slot 0; the last complete save is kept and the next save "
                           "tries again"),
                  1);
    }
    EXPECT_EQ(clipsInFile(), 1);
    g->clips = 3;
    ASSERT_TRUE(saves->SaveGame(0));
    EXPECT_FALSE(saves->lastSaveFailed());
    EXPECT_EQ(clipsInFile(), 3);
}

// A reset, a return on the map and a move to the next universe hand their writes over in order:
// the next game begins from the store's memory at once, and the file follows in the same order.
TEST_F(WriterThread, AResetIsWrittenAfterTheSavesBeforeIt) {
    g->clips = 5;
    g->ticks = 3000;
    gate.close();
    slow(25);
    ASSERT_TRUE(gate.waitUntilHeld());
    g->PromptResetGame();
    g->ConfirmReset();
    reload();
    EXPECT_EQ(g->clips, 0) << "the new game began without waiting for the disk";
    gate.open();
    prefs->waitUntilIdle();
    EXPECT_EQ(clipsInFile(), -1) << "the deletion came after the save";
    const auto points = saves->ListRestorePoints();
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front().summary.clips, 5);
}

}  // namespace
