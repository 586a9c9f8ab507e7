/*
 * Gives the engine a builder for each of the two scenes. The game builder creates the components
 * one after another and stores a pointer to most of them in the controller, which is how the frame
 * steps later reach projects, buttons, combat and saving. The order of the steps matters: a
 * component can be handed only what has been made before it, and the one made first is the last to
 * go.
 */
#include "core/Scenes.h"

#include "core/GameController.h"
#include "core/InitialValues.h"
#include "persist/SaveManager.h"
#include "platform/ui/Screen.h"
#include "projects/ProjectList.h"
#include "space/CombatManager.h"
#include "stats/History.h"
#include "strategy/Strats.h"
#include "strategy/TournamentOrders.h"
#include "view/ButtonUpdate.h"
#include "view/ClickNextScene.h"
#include "view/GameScreen.h"
#include "view/LayoutManager.h"
#include "view/ObjectController.h"

// Call this before the engine is asked for either scene. The builders capture nothing and work
// only on the engine passed to them, so each run makes a new set of components.
void registerGameScenes(platform::Engine& engine) {
    engine.registerScene(kStartScreenScene, [](platform::Engine& e) { buildStartScreen(e); });
    engine.registerScene(kGameScene, [](platform::Engine& e) {
        // The screen comes first so it goes last: everything else may hold its objects.
        auto& screen = e.add<platform::ui::Screen>();
        auto& controller = e.add<GameController>();
        // The history is held by the controller through a unique_ptr, not added to the engine like
        // the parts around it. fastStep() samples it once ticks reaches its next due step.
        controller.statistics = std::make_unique<stats::History>();
        auto& initialValues = e.add<InitialValues>();
        controller.initialValues = &initialValues;
        controller.s = &e.add<Strats>();
        controller.projectList = &e.add<ProjectList>();
        // Made after the controller, so its timed games end before the controller goes.
        controller.tournamentOrders1 = &e.add<TournamentOrders>();
        auto& objects = e.add<ObjectController>(screen);
        controller.objectController = &objects;
        // Takes the object controller as well as the controller, so it has to come after both.
        controller.layoutManager = &e.add<LayoutManager>(controller, objects);
        controller.buttonUpdate = &e.add<ButtonUpdate>(controller);
        // The screen is built while combat and saveManager are not yet assigned. Code run from
        // here must not count on either pointer; moving the call needs a check of what the
        // building reads.
        buildGameScreen(screen, controller, objects);
        auto& combat = e.add<CombatManager>();
        controller.combat = &combat;
        auto& saveManager = e.add<SaveManager>();
        // The link goes both ways: the save manager needs the controller and the combat manager
        // for its work, and the controller calls back into it from SlowLoop(), where every 25th
        // slow step asks for a save.
        saveManager.gameController = &controller;
        saveManager.combat = &combat;
        controller.saveManager = &saveManager;
    });
}
