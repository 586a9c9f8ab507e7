#include "core/Scenes.h"

#include "core/GameController.h"
#include "core/InitialValues.h"
#include "economy/RaiseLowerPriceButtons.h"
#include "projects/ProjectList.h"
#include "strategy/Strats.h"
#include "strategy/TournamentOrders.h"

void registerGameScenes(platform::Engine& engine) {
    // (the start screen gets its own objects with the text effects)
    engine.registerScene(kStartScreenScene, [](platform::Engine&) {});
    engine.registerScene(kGameScene, [](platform::Engine& e) {
        auto& controller = e.add<GameController>();
        auto& initialValues = e.add<InitialValues>();
        controller.initialValues = &initialValues;
        e.add<RaiseLowerPriceButtons>();
        controller.s = &e.add<Strats>();
        controller.projectList = &e.add<ProjectList>();
        // Made after the controller, so its timed games end before the controller goes.
        controller.tournamentOrders1 = &e.add<TournamentOrders>();
    });
}
