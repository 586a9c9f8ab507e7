#include "core/Scenes.h"

#include "core/GameController.h"
#include "core/InitialValues.h"
#include "economy/RaiseLowerPriceButtons.h"
#include "persist/SaveManager.h"

void registerGameScenes(platform::Engine& engine) {
    // (the start screen gets its own objects with the text effects)
    engine.registerScene(kStartScreenScene, [](platform::Engine&) {});
    engine.registerScene(kGameScene, [](platform::Engine& e) {
        auto& controller = e.add<GameController>();
        auto& initialValues = e.add<InitialValues>();
        controller.initialValues = &initialValues;
        auto& saveManager = e.add<SaveManager>();
        saveManager.gameController = &controller;
        controller.saveManager = &saveManager;
        e.add<RaiseLowerPriceButtons>();
    });
}
