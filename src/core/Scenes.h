#pragma once
#include "platform/Engine.h"

// Scene numbers of the game.
constexpr int kStartScreenScene = 0;
constexpr int kGameScene = 1;

// Registers the start screen and the game screen with the engine.
void registerGameScenes(platform::Engine& engine);
