// Starting the game screen on a saved mid-business game: fresh values, every screen object, the
// load over scratch copies, the replayed reveals and the rebuilt project boxes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "GameOnDisk.h"
#include "core/GameController.h"
#include "core/Scenes.h"
#include "persist/LoadChecks.h"
#include "persist/SaveManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "projects/ProjectList.h"
#include "view/LayoutManager.h"

namespace {

// Plays a game into the middle of the business phase, saves it in slot 0 and leaves it in the
// temporary store, where the next start of the game screen finds it. Both benchmarks build one of
// these and then time loading the scene and starting it. The crafted variant first reads the
// records back from the store, edits them, and writes the edited texts again before each timed
// start.
struct SavedGame : GameOnDisk {
    SavedGame() {
        GameController* g = GameController::game();
        // Some way into the business phase: most panels revealed and projects shown.
        g->clips = 2000;
        for (int i = 0; i < 3; ++i) g->FastLoop();
        g->memory = 30;
        g->trust = 20;
        g->nextTrust = 1e18;
        g->funds = 1e6;
        g->standardOps = 30000;
        g->wirePurchase = 20;
        g->processors = 6;
        for (int i = 0; i < 3; ++i) g->FastLoop();
        // A project has a box to tap only once it is offered, hence the steps run beforehand; one
        // without a box is passed over.
        for (Project* p : {g->projectList->project42, g->projectList->project21, g->projectList->project50,
                           g->projectList->project26})
            if (p->element) p->element->button.tap();
        g->layoutManager->ShowClippers();
        // The crafted benchmark looks for this 40 after a restart to tell a loaded save from one
        // that was not loaded.
        g->clipmakerLevel = 40;
        for (int i = 0; i < 100; ++i) g->FastLoop();
        g->saveManager->SaveGame(0);
    }
};

void BM_StartGameWithSavedGame(benchmark::State& state) {
    SavedGame saved;
    for (auto _ : state) {
        saved.engine.loadSceneNow(kGameScene);
        saved.engine.startPending();
        benchmark::DoNotOptimize(GameController::game());
    }
    // Asked for again after the loop, because each pass loads the scene anew.
    GameController* g = GameController::game();
    state.counters["shown projects"] = double(g ? g->activeProjects.size() : 0);
}
// The library computes such statistics across repetitions, so the maximum appears only when the
// benchmark is run with more than one.
BENCHMARK(BM_StartGameWithSavedGame)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max", [](const std::vector<double>& v) {
        double m = 0;
        for (double x : v) m = std::max(m, x);
        return m;
    });

// Saves no game writes, as an edited or damaged store may hold them: each is either loaded or kept
// aside, and either must take little time whatever its size up to the record limit.
struct Crafted {
    const char* name;
    // Changes the parsed records in place, once, before they are turned back into text.
    std::function<void(nlohmann::json& game, nlohmann::json& screen, nlohmann::json& projects)> edit;
    // The edit is not handed the combat record, so this flag has the benchmark change it instead.
    bool hostileCombat = false;  // a combat record of a million battle numbers, 5 MB
};

// Filler that brings a record to just under the limit. The 32 bytes leave room for the new key,
// its quotes and punctuation: the added member takes 13 besides its text, so the record ends 19
// bytes short. A record already too large gets an empty string, as the unsigned subtraction would
// otherwise wrap.
std::string padding(const nlohmann::json& record) {
    const size_t used = record.dump().size() + 32;
    return std::string(saved::kMaxRecordBytes > used ? saved::kMaxRecordBytes - used : 0, 'p');
}

// The first row must stay first, since the benchmark pads the combat record by that index.
const Crafted kCrafted[] = {
    {"every record at the size limit",
     [](auto& game, auto& screen, auto& projects) {
         game["padding"] = padding(game);
         screen["padding"] = padding(screen);
         projects["padding"] = padding(projects);
     }},
    {"300000 display calls",
     [](auto&, auto& screen, auto&) { screen["listOfAllDisplayCalls"] = std::vector<int>(300000, 8); }},
    {"1000000 display calls",
     [](auto&, auto& screen, auto&) { screen["listOfAllDisplayCalls"] = std::vector<int>(1000000, 8); }},
    {"20000 shown projects",
     [](auto& game, auto&, auto&) {
         nlohmann::json list = nlohmann::json::array();
         // The same id each time, so the list is long and full of duplicates.
         for (int i = 0; i < 20000; ++i) list.push_back({{"id", "projectButton1"}});
         game["activeProjects"] = list;
     }},
    {"5 MB price tag",
     [](auto&, auto&, auto& projects) { projects["projects"][0]["priceTag"] = std::string(5 << 20, 'x'); }},
    {"16 MB game record", [](auto& game, auto&, auto&) { game["padding"] = std::string(16 << 20, 'p'); }},
    {"5 MB combat record", [](auto&, auto&, auto&) {}, true},
};

void BM_StartGameWithCraftedSave(benchmark::State& state) {
    const Crafted& crafted = kCrafted[state.range(0)];
    state.SetLabel(crafted.name);
    SavedGame saved;
    platform::PrefStore& prefs = *saved.prefs;
    const std::vector<std::string> keys{"HAS_SAVED_GAME_0", "SAVE_FORMAT_0", "GAMECONTROLLER_0",
                                        "COMBAT_0",         "OBJECTS_0",     "PROJECTS_0"};
    nlohmann::json game = nlohmann::json::parse(prefs.getString("GAMECONTROLLER_0"));
    nlohmann::json screen = nlohmann::json::parse(prefs.getString("OBJECTS_0"));
    nlohmann::json projects = nlohmann::json::parse(prefs.getString("PROJECTS_0"));
    crafted.edit(game, screen, projects);
    // Serialized once here, so the loop only stores finished texts.
    const std::string texts[] = {game.dump(), screen.dump(), projects.dump()};
    nlohmann::json combatRecord = nlohmann::json::parse(prefs.getString("COMBAT_0"));
    if (state.range(0) == 0) combatRecord["padding"] = padding(combatRecord);
    if (crafted.hostileCombat) combatRecord["battleNumbers"] = std::vector<double>(1000000, 1234);
    const std::string combat = combatRecord.dump();
    bool loaded = false;
    for (auto _ : state) {
        state.PauseTiming();
        // Records kept aside by the previous pass would otherwise pile up in the store from pass
        // to pass.
        for (const std::string& key : prefs.keys())
            if (key.rfind("UNREADABLE_", 0) == 0) prefs.deleteKey(key);
        // Everything is written again, so each pass starts from the same input whatever the last
        // start did to it.
        prefs.setInt("HAS_SAVED_GAME_0", 1);
        prefs.setString("GAMECONTROLLER_0", texts[0]);
        prefs.setString("OBJECTS_0", texts[1]);
        prefs.setString("PROJECTS_0", texts[2]);
        prefs.setString("COMBAT_0", combat);
        prefs.commit();
        state.ResumeTiming();
        saved.engine.loadSceneNow(kGameScene);
        saved.engine.startPending();
        // Either outcome is accepted; the counter reports that of the last pass.
        loaded = GameController::game()->clipmakerLevel == 40;
    }
    state.counters["loaded"] = loaded ? 1 : 0;
}
// The range includes its upper end, hence the minus one: seven rows give the arguments 0 to 6, and
// an added row is run without a change here.
BENCHMARK(BM_StartGameWithCraftedSave)
    ->DenseRange(0, int(std::size(kCrafted)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
