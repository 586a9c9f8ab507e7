#pragma once
// A game started on a preference store of its own, in a scratch directory, so that what a game
// start reads (levels, owned artifacts, active ids, explored squares) can be set up first.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "common/ScratchDir.h"
#include "common/StoreFile.h"
#include "core/GameController.h"
#include "core/Scenes.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "prestige/ArtifactManager.h"
#include "prestige/ArtifactPanel.h"
#include "prestige/PrestigeMap.h"

class PrestigeFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setLogToStderr(false);
        listener_ = platform::addLogListener(
            [this](platform::LogKind kind, const std::string& m, const std::string&) {
                logLines.push_back({kind, m});
            });
        dir = makeScratchDir("prestige");
        ASSERT_FALSE(dir.empty());
        prefs = std::make_unique<platform::PrefStore>(dir);
        engine = std::make_unique<platform::Engine>(7);
        engine->setPrefs(prefs.get());
        registerGameScenes(*engine);
    }
    void TearDown() override {
        engine.reset();
        prefs.reset();
        ArtifactManager::Instance() = ArtifactManager{};
        platform::removeLogListener(listener_);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Begins a game on what the store holds now.
    void start() {
        engine->loadSceneNow(kGameScene);
        engine->startPending();
        attach();
    }
    // Lets the game screen load anew as a tap asked (a reset, a return), and begins the new game.
    void reloadAsked() {
        engine->frame(0.0f);
        engine->startPending();
        attach();
    }
    void own(std::initializer_list<int> ids) {
        for (int id : ids) prefs->setInt("artifact_" + std::to_string(id), 1);
    }
    void levels(int u, int s) {
        prefs->setInt("prestigeU", u);
        prefs->setInt("prestigeS", s);
    }
    ArtifactManager& artifacts() { return ArtifactManager::Instance(); }
    ArtifactObject& panel() { return *g->artifactPanel; }
    static std::vector<int> ids(const ArtifactManager::List& list) {
        std::vector<int> out;
        for (const PrestigeArtifactTemplate* a : list) out.push_back(a->artifactID);
        return out;
    }
    std::vector<int> activeKeys() const {
        std::vector<int> out;
        for (int i = 1; i <= 5; ++i) out.push_back(prefs->getInt("activeArtifact" + std::to_string(i), 99));
        return out;
    }
    // What the store's file holds once the writer has written what was handed to it.
    std::string inFile(const std::string& key) const {
        if (prefs) prefs->waitUntilIdle();
        return storedInFile(dir / "prefs.sqlite3", key);
    }
    int countLog(const std::string& message) const {
        int n = 0;
        for (auto& line : logLines) n += line.second == message;
        return n;
    }

    std::filesystem::path dir;
    std::unique_ptr<platform::PrefStore> prefs;
    std::unique_ptr<platform::Engine> engine;
    GameController* g = nullptr;
    std::vector<std::pair<platform::LogKind, std::string>> logLines;

  private:
    void attach() {
        g = GameController::game();
        ASSERT_NE(g, nullptr);
        g->messageObserver = [this](const std::string& m) {
            logLines.push_back({platform::LogKind::Log, m});
        };
    }
    int listener_ = 0;
};
