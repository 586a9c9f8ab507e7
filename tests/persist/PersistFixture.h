#pragma once
// A fresh game whose engine has a preference store in a scratch directory, with ways to look into
// the store's file past the store and to make writes fail as on a full disk.
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/Artifacts.h"
#include "common/FileSizeLimit.h"
#include "common/GameFixture.h"
#include "common/ScratchDir.h"
#include "common/StoreFile.h"
#include "persist/SaveManager.h"
#include "platform/PrefStore.h"

class PersistFixture : public GameFixture {
  protected:
    void SetUp() override {
        dir = makeScratchDir("save");
        ASSERT_FALSE(dir.empty());
        GameFixture::SetUp();
        openStore();
        saves = g->saveManager;
        ASSERT_NE(saves, nullptr);
    }
    void TearDown() override {
        GameFixture::TearDown();
        prefs.reset();
        ArtifactManager::Instance() = ArtifactManager{};
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The store writes inline here, as it does where there are no threads: each handover is one
    // transaction, written before the call returns. The writer's own thread is tested in
    // WriterThreadTest.cpp and by the programs' tests.
    void openStore(platform::PrefStore::Writing writing = platform::PrefStore::Writing::Inline) {
        engine->setPrefs(nullptr);
        prefs.reset();
        prefs = std::make_unique<platform::PrefStore>(dir, writing);
        engine->setPrefs(prefs.get());
    }
    // Loads the game screen anew, as a reset or the next start does: slot 0 is laid over a fresh game.
    void reload() {
        engine->loadScene(kGameScene);
        engine->frame(0.0f);
        engine->startPending();
        g = GameController::game();
        ASSERT_NE(g, nullptr);
        saves = g->saveManager;
        g->messageObserver = [this](const std::string& m) {
            logLines.push_back({platform::LogKind::Log, m});
        };
    }
    std::filesystem::path file() const { return dir / "prefs.sqlite3"; }

    // The value the store's file holds for `key`, read with a connection of its own once the
    // writer has written what was handed to it.
    std::string inFile(const std::string& key) const {
        if (prefs) prefs->waitUntilIdle();
        return storedInFile(file(), key);
    }

    int countErrors() const {
        int n = 0;
        for (auto& line : logLines) n += line.first == platform::LogKind::Error;
        return n;
    }

    std::filesystem::path dir;
    std::unique_ptr<platform::PrefStore> prefs;
    SaveManager* saves = nullptr;
};
