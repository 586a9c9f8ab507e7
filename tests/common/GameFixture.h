#pragma once
// A fresh game under a fixed seed, headless: run steps and frames, read fields and the process log.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/Scenes.h"
#include "platform/Engine.h"
#include "platform/Log.h"

class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setLogToStderr(false);
        listener_ = platform::addLogListener(
            [this](platform::LogKind kind, const std::string& message, const std::string&) {
                logLines.push_back({kind, message});
            });
        engine = std::make_unique<platform::Engine>(kSeed);
        registerGameScenes(*engine);
        engine->loadSceneNow(kGameScene);
        engine->startPending();
        g = GameController::game();
        ASSERT_NE(g, nullptr);
        // Messages to the player count as log lines of their own kind here.
        g->messageObserver = [this](const std::string& m) {
            logLines.push_back({platform::LogKind::Log, m});
        };
    }
    void TearDown() override {
        engine.reset();
        platform::removeLogListener(listener_);
    }

    void fast(int n) { g->runFastSteps(n); }
    void slow(int n) {
        for (int i = 0; i < n; ++i) g->SlowLoop();
    }
    int countLog(const std::string& message) const {
        int n = 0;
        for (auto& line : logLines) n += line.second == message;
        return n;
    }

    static constexpr uint64_t kSeed = 12345;
    std::unique_ptr<platform::Engine> engine;
    GameController* g = nullptr;
    std::vector<std::pair<platform::LogKind, std::string>> logLines;

  private:
    int listener_ = 0;
};
