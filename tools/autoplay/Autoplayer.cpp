#include "Autoplayer.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "core/GameController.h"
#include "core/Scenes.h"
#include "persist/SaveManager.h"
#include "prestige/ArtifactManager.h"
#include "projects/Project.h"
#include "projects/ProjectList.h"
#include "space/CombatManager.h"
#include "strategy/Strats.h"

using json = nlohmann::ordered_json;

namespace {

// A player's frame: ten fast steps and one slow step, so the game keeps its own pace of sales,
// wire prices and saves, and the one tap a frame allows comes to at most ten a second.
constexpr float kFrame = 0.1f;
// After the goal's purchase, the frames its milestone is waited for.
constexpr int kFramesAfterGoal = 10;

// The business phase's round: once the investment engine, strategic modelling and quantum
// computing all run, so the save holds holdings, strategies and chips.
bool businessUnderWay(const GameController& g) {
    return g.investmentEngineFlag == 1 && g.strategyEngineFlag == 1 && g.qFlag == 1;
}
// The Earth phase's: once factories, drones, batteries, momentum and the swarm all run.
bool earthUnderWay(const GameController& g) {
    return g.humanFlag == 0 && g.swarmFlag == 1 && g.momentum == 1 && g.factoryLevel > 0 &&
           g.harvesterLevel > 0 && g.wireDroneLevel > 0 && g.storedPower > 0;
}

// The space phase's: between two battles, once one has been fought...
bool betweenBattles(const GameController& g) {
    return g.spaceFlag == 1 && g.combat && g.combat->battleID >= 1 &&
           !g.combat->currentBattle.battleTakingPlace && g.probeCount > 0;
}
// ...and then in the middle of a battle that decides honor.
bool inBattle(const GameController& g) {
    return g.battleNameFlag == 1 && g.combat && g.combat->currentBattle.battleTakingPlace &&
           g.combat->masterBattleClock >= 100;
}

// ...and after the exile is rejected, before anything is taken apart (the player waits for it).
// Once a stage is made, a load makes its screen changes again in its first step, and those of the
// stages before it never: the screen right after the load cannot equal the one before the save.
bool dismantlingAwaited(const GameController& g) {
    return g.projectList && g.projectList->project148 && g.projectList->project148->flag == 1 &&
           g.dismantle == 0;
}

// Games in a row: in a game after the second, once its artifacts are active and the business is
// under way, so the save holds what they changed and the load must find them active again.
bool laterGameWithArtifacts(const GameController& g) {
    return g.prestigeU + g.prestigeS >= 2 && !g.artifacts().playerActiveArtifacts.empty() &&
           businessUnderWay(g);
}

// The last line of a game that ends in the dismantling.
constexpr const char* kClosingLine = "The universe is clips.";

using enum Player::Exile;
const AutoplayGoal kGoals[] = {
    {"release", "35", "Full autonomy attained in ", {{"reload", businessUnderWay}}, false, false},
    {"space", "46", "Terrestrial resources fully utilized in ", {{"reload", earthUnderWay}}, true, false},
    {"universe",
     nullptr,
     "Orvandel achieved in ",
     {{"reload", betweenBattles}, {"battleReload", inBattle}},
     true,
     true},
    {"end",
     nullptr,
     kClosingLine,
     {{"reload", betweenBattles}, {"battleReload", inBattle}, {"dismantlingReload", dismantlingAwaited}},
     true,
     true,
     Reject},
    {"next",
     "200",
     "Orvandel achieved in ",
     {{"reload", betweenBattles}, {"battleReload", inBattle}},
     true,
     true,
     Accept,
     true},
    {"games",
     nullptr,
     "Orvandel achieved in ",
     {{"reload", laterGameWithArtifacts}},
     true,
     true,
     Accept,
     false,
     true},
};

// The milestone messages: the computing unlock, the game's title at its end, and the stages,
// whose messages end in a time, and the closing line.
constexpr std::array<std::string_view, 3> kMilestones = {
    "AutoClippers available for purchase", "Trust-Constrained Self-Modification enabled", "Orvandel"};
constexpr std::array<std::string_view, 15> kTimedMilestones = {kClosingLine,
                                                               "500 clips created in ",
                                                               "1,000 clips created in ",
                                                               "10,000 clips created in ",
                                                               "100,000 clips created in ",
                                                               "1,000,000 clips created in ",
                                                               "Full autonomy attained in ",
                                                               "One Trillion Clips Created in ",
                                                               "One Quadrillion Clips Created in ",
                                                               "One Quintillion Clips Created in ",
                                                               "One Sextillion Clips Created in ",
                                                               "One Septillion Clips Created in ",
                                                               "One Octillion Clips Created in ",
                                                               "Terrestrial resources fully utilized in ",
                                                               "Orvandel achieved in "};

bool isMilestone(std::string_view message) {
    for (auto m : kMilestones)
        if (message == m) return true;
    for (auto m : kTimedMilestones)
        if (message.substr(0, m.size()) == m) return true;
    return false;
}

// Whole numbers as integers, the rest exactly, non-finite ones by name (JSON has no NaN).
json number(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == std::floor(v) && std::fabs(v) < 9007199254740992.0) return json(int64_t(v));
    return json(v);
}

json artifactIds(const ArtifactManager::List& list) {
    json ids = json::array();
    for (const PrestigeArtifactTemplate* a : list) ids.push_back(a->artifactID);
    return ids;
}

double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::string projectNumber(const Project& p) {
    return p.id.substr(std::string("projectButton").size());
}

std::string shownTitle(const Project& p) {
    std::string t = p.title;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

std::filesystem::path makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvandel-autoplay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// What the Earth phase leaves behind: its machines, its power and the clips they come back as.
void addEarthValues(json& values, const GameController& g) {
    for (auto [name, v] : {std::pair{"unusedClips", g.unusedClips},
                           {"memory", g.memory},
                           {"processors", g.processors},
                           {"swarmGifts", g.swarmGifts},
                           {"availableMatter", g.availableMatter},
                           {"factories", g.factoryLevel},
                           {"harvesterDrones", g.harvesterLevel},
                           {"wireDrones", g.wireDroneLevel},
                           {"solarFarms", g.farmLevel},
                           {"batteries", g.batteryLevel},
                           {"storedPower", g.storedPower}})
        values[name] = number(v);
}

// What the probes did: how many fly, what they found, what they lost and to whom, and the honor.
void addSpaceValues(json& values, const GameController& g) {
    for (auto [name, v] : {std::pair{"probes", g.probeCount},
                           {"probesLaunched", g.probeLaunchLevel},
                           {"probesBorn", g.probeDescendents},
                           {"probesLostHazards", g.probesLostHaz},
                           {"probesLostDrift", g.probesLostDrift},
                           {"probesLostCombat", g.probesLostCombat},
                           {"drifters", g.drifterCount},
                           {"foundMatter", g.foundMatter},
                           {"probeTrust", g.probeTrust},
                           {"maxTrust", g.maxTrust},
                           {"honor", g.honor}})
        values[name] = number(v);
    if (g.combat) {
        values["battles"] = number(g.combat->battleID);
        values["driftersKilled"] = number(g.combat->driftersKilled);
    }
}

}  // namespace

const AutoplayGoal* findAutoplayGoal(std::string_view name) {
    for (const AutoplayGoal& goal : kGoals)
        if (name == goal.name) return &goal;
    return nullptr;
}

Autoplayer::Autoplayer(AutoplayOptions options) : options_(std::move(options)), engine_(options_.seed) {
    std::filesystem::path dir = options_.dataDir;
    if (dir.empty()) {
        tempDir_.path = makeTempDir();
        dir = tempDir_.path;
        if (dir.empty()) {
            startError_ = "cannot make a temporary data directory";
            return;
        }
    }
    prefs_ = platform::PrefStore::open(dir, &startError_);
    if (!prefs_) return;
    // The run is a fresh game: a saved game in the directory would be continued instead.
    if (prefs_->hasKey(SaveManager::GetHasSaveGameKey(0))) {
        startError_ = dir.string() + " holds a saved game; give an empty data directory";
        prefs_.reset();
        return;
    }
    // Its games are checks, never kept: its saves need not wait for the disk.
    prefs_->setWaitForTheDisk(false);
    engine_.setPrefs(prefs_.get());
    registerGameScenes(engine_);
    engine_.loadSceneNow(kGameScene);
    engine_.startPending();
    player_.completionist = options_.allProjects;
    player_.playsOn = std::string_view(options_.goal->name) != "release";
    player_.exile = options_.goal->exile;
    player_.playsGames = options_.goal->inARow;
    player_.onBought = [this](const Project& p) {
        const std::string n = projectNumber(p);
        projects_.push_back({{"number", n}, {"title", shownTitle(p)}, {"time", number(now())}});
        lastProgress_ = now();
        if (options_.goal->inARow && (n == "200" || n == "201" || n == "221" || n == "222")) {
            endGame(*GameController::game());
            left_ = true;
        }
    };
}

Autoplayer::~Autoplayer() = default;

Autoplayer::TempDir::~TempDir() {
    if (path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

double Autoplayer::now() const {
    const GameController* g = GameController::game();
    return g ? g->ticks / 100 : 0;
}

void Autoplayer::watch(GameController& g) {
    if (watched_ == &g) return;
    watched_ = &g;
    g.messageObserver = [this](const std::string& message) {
        if (!isMilestone(message)) return;
        milestones_.push_back({{"message", message}, {"time", number(now())}});
        lastProgress_ = now();
    };
}

size_t Autoplayer::roundCount() const {
    size_t n = 0;
    for (const ReloadRound& round : options_.goal->rounds) n += round.moment != nullptr;
    return n;
}

bool Autoplayer::reloadDue(const GameController& g) const {
    if (!options_.reloadRound || reloads_.size() >= roundCount()) return false;
    return options_.goal->rounds[reloads_.size()].moment(g);
}

bool Autoplayer::goalReached(const GameController& g) const {
    if (options_.goal->inARow) return false;  // the games are counted as they are left
    if (!options_.goal->project)
        return !milestones_.empty() &&
               milestones_.back()["message"].get<std::string>().rfind(options_.goal->milestone, 0) == 0;
    // A purchase that begins the next game leaves no game to ask: the purchase itself is the sign.
    if (options_.goal->nextGame)
        return !projects_.empty() && projects_.back()["number"].get<std::string>() == options_.goal->project;
    const Project* p =
        g.projectList ? g.projectList->FindProjectById(std::string("projectButton") + options_.goal->project)
                      : nullptr;
    return p && p->flag == 1;
}

// Where the next game begins: its square, its demand beside the first game's, and which squares
// the store has marked explored.
json Autoplayer::nextGameValues(const GameController& g) const {
    json explored = json::array();
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            if (prefs_->getInt("space_" + std::to_string(x) + "_" + std::to_string(y), 0) == 1)
                explored.push_back({x, y});
    return {{"prestigeU", number(g.prestigeU)},
            {"prestigeS", number(g.prestigeS)},
            {"clips", number(g.clips)},
            {"demand", number(g.demand)},
            {"firstGameDemand", number(firstDemand_)},
            {"explored", explored},
            {"savedGame", prefs_->hasKey(SaveManager::GetHasSaveGameKey(0))}};
}

// What the game is given at its start: the square, the artifacts owned for it (those lent by the
// square among them) and which of them the square lends, owned for good once it is left.
void Autoplayer::beginGame(const GameController& g) {
    const ArtifactManager& a = g.artifacts();
    json lent = json::array();
    for (const PrestigeArtifactTemplate* t : a.playerOwnedArtifacts)
        if (!prefs_->hasKey("artifact_" + std::to_string(t->artifactID))) lent.push_back(t->artifactID);
    game_ = {{"square", {number(g.prestigeU), number(g.prestigeS)}},
             {"owned", artifactIds(a.playerOwnedArtifacts)},
             {"collected", lent}};
    gameCpuStart_ = cpuNow();
}

// The game's square is being left: what was active, how long it took in game time and CPU time,
// and what happened on the way.
void Autoplayer::endGame(const GameController& g) {
    game_["active"] = artifactIds(g.artifacts().playerActiveArtifacts);
    game_["time"] = number(g.ticks / 100);
    game_["cpuSeconds"] = cpuNow() - gameCpuStart_;
    game_["final"] = finalValues(g);
    game_["milestones"] = std::exchange(milestones_, json::array());
    game_["projects"] = std::exchange(projects_, json::array());
    games_.push_back(std::move(game_));
    playedBefore_ += g.ticks;
    watched_ = nullptr;  // the next game's controller may be made where this one was
}

// Saves as the slow step does and loads the game screen anew from that save, as a restart of the
// program would. The state right after the load must equal the state right before the save: a
// tournament's timed games are not saved, so the moment is one between tournaments. A battle is
// not saved either: after a load in its middle there is none, and its clocks start again.
void Autoplayer::reload(json& into) {
    GameController* g = GameController::game();
    StateSnapshot before = takeSnapshot(*g);
    if (g->combat && g->combat->currentBattle.battleTakingPlace) endBattleIn(before);
    const double at = now();
    const bool written = g->saveManager && g->saveManager->SaveGame(0);
    engine_.loadScene(kGameScene);
    watched_ = nullptr;  // the new controller may be made where the old one was
    engine_.frame(0.0f);
    engine_.startPending();
    GameController* loaded = GameController::game();
    json differences = json::array();
    size_t compared = before.size();
    if (!loaded) {
        differences.push_back({{"name", "game"}, {"before", "running"}, {"after", "(missing)"}});
    } else {
        watch(*loaded);
        for (const auto& d : compareSnapshots(before, takeSnapshot(*loaded)))
            differences.push_back({{"name", d.name}, {"before", d.before}, {"after", d.after}});
    }
    into = {{"time", number(at)}, {"written", written}, {"compared", compared}, {"differences", differences}};
    if (options_.goal->inARow) into["game"] = games_.size() + 1;
}

// One line of the game's main values, to follow how the rules play.
void Autoplayer::trace(const GameController& g) {
    if (options_.traceEvery <= 0 || now() < nextTrace_) return;
    nextTrace_ = now() + options_.traceEvery;
    if (g.spaceFlag == 1) {
        std::fprintf(
            stderr,
            "t %7.0f clips %.3g unused %.3g found %.3g avail %.3g wire %.3g | probes %.3g drifters %.3g "
            "lost haz %.3g drift %.3g combat %.3g | trust %.0f/%.0f max %.0f honor %.0f design %.0f %.0f "
            "%.0f %.0f %.0f %.0f %.0f %.0f | fac %.3g harv %.3g wired %.3g | battles %.0f%s | mem %.0f "
            "ops %.0f creat %.0f yomi %.0f\n",
            now(), g.clips, g.unusedClips, g.foundMatter, g.availableMatter, g.wire, g.probeCount,
            g.drifterCount, g.probesLostHaz, g.probesLostDrift, g.probesLostCombat, g.probeUsedTrust,
            g.probeTrust, g.maxTrust, g.honor, double(g.probeSpeed), g.probeNav, g.probeRep, g.probeHaz,
            g.probeFac, g.probeHarv, g.probeWire, g.probeCombat, g.factoryLevel, g.harvesterLevel,
            g.wireDroneLevel, g.combat ? g.combat->battleID : 0,
            g.combat && g.combat->currentBattle.battleTakingPlace ? " (fighting)" : "", g.memory,
            g.operations, g.creativity, g.yomi);
        return;
    }
    if (g.humanFlag == 0) {
        std::fprintf(
            stderr,
            "t %7.0f clips %.3g unused %.3g wire %.3g matter %.3g acquired %.3g | fac %.0f harv %.0f "
            "wired %.0f farms %.0f batt %.0f stored %.3g powMod %.4f | swarm %.0f slider %.0f gifts %.0f "
            "mem %.0f proc %.0f ops %.0f creat %.0f yomi %.0f\n",
            now(), g.clips, g.unusedClips, g.wire, g.availableMatter, g.acquiredMatter, g.factoryLevel,
            g.harvesterLevel, g.wireDroneLevel, g.farmLevel, g.batteryLevel, g.storedPower, g.powMod,
            g.swarmStatus, g.sliderPos, g.swarmGifts, g.memory, g.processors, g.operations, g.creativity,
            g.yomi);
        return;
    }
    std::fprintf(
        stderr,
        "t %7.0f clips %.3g funds %.3g bank %.3g port %.3g price %.2f demand %.3g unsold %.3g wire %.3g "
        "auto %.0f mega %.0f mkt %.0f trust %.0f proc %.0f mem %.0f "
        "ops %.0f creat %.0f yomi %.0f | tip %.0f r %.0f/%.0f pick %.0f res %d new %d run %d | inv %.0f %.2f "
        "risk %.0f up %d\n",
        now(), g.clips, g.funds, g.bankroll, g.portTotal, g.margin, g.demand, g.unsoldClips, g.wire,
        g.clipmakerLevel, g.megaClipperLevel, g.marketingLvl, g.trust, g.processors, g.memory, g.operations,
        g.creativity, g.yomi, g.tourneyInProg, g.currentRound, g.rounds, g.pick, g.resultsFlag,
        Hands::canTap(g.btnNewTournamentElement), Hands::canTap(g.btnRunTournamentElement), g.investLevel,
        g.stockGainThreshold, g.riskiness, Hands::canTap(g.btnImproveInvestmentsElement));
}

json Autoplayer::finalValues(const GameController& g) const {
    json values = {{"clips", number(g.clips)},           {"funds", number(g.funds)},
                   {"trust", number(g.trust)},           {"yomi", number(g.yomi)},
                   {"operations", number(g.operations)}, {"creativity", number(g.creativity)},
                   {"time", number(g.ticks / 100)}};
    if (options_.goal->earthInFinal) addEarthValues(values, g);
    if (options_.goal->spaceInFinal) addSpaceValues(values, g);
    return values;
}

// Where the game stood when nothing happened any more: enough to see what the rules waited for.
json Autoplayer::stuckReport(const GameController& g, const char* reason) const {
    json shown = json::array();
    for (const Project* p : g.activeProjects)
        shown.push_back({{"number", projectNumber(*p)},
                         {"priceTag", p->priceTag},
                         {"affordable", p->element && p->element->button.usable}});
    json report = {{"reason", reason},
                   {"time", number(now())},
                   {"lastProgress", number(lastProgress_)},
                   {"funds", number(g.funds)},
                   {"wire", number(g.wire)},
                   {"unsoldClips", number(g.unsoldClips)},
                   {"margin", number(g.margin)},
                   {"demand", number(g.demand)},
                   {"trust", number(g.trust)},
                   {"processors", number(g.processors)},
                   {"memory", number(g.memory)},
                   {"operations", number(g.operations)},
                   {"bankroll", number(g.bankroll)},
                   {"shownProjects", shown}};
    if (g.humanFlag == 0) addEarthValues(report, g);
    return report;
}

json Autoplayer::run() {
    json summary = {{"seed", options_.seed}, {"goal", options_.goal->name}};
    if (options_.goal->inARow) summary["gameCount"] = options_.games;
    if (options_.allProjects) summary["player"] = "completionist";
    if (!startError_.empty() || !GameController::game()) {
        summary["error"] = startError_.empty() ? "no game started" : startError_;
        return summary;
    }
    const double cpuStart = cpuNow();
    bool reached = false;
    int framesAfter = 0;
    double played = 0;  // fast steps, of the game before the next one too
    if (options_.goal->inARow) beginGame(*GameController::game());
    while (GameController* g = GameController::game()) {
        watch(*g);
        if (left_) {
            left_ = false;
            engine_.startPending();
            if (int(games_.size()) >= options_.games) {
                // The last game is left: the next one's first frame, and the run is over.
                reached = true;
                engine_.frame(kFrame);
                if (GameController* next = GameController::game())
                    summary["nextGame"] = nextGameValues(*next);
                break;
            }
            player_.newGame();
            lastProgress_ = 0;
            beginGame(*g);
        }
        played = std::max(played, playedBefore_ + g->ticks);
        const bool followed = !milestones_.empty() && milestones_.back()["message"].get<std::string>().rfind(
                                                          options_.goal->milestone, 0) == 0;
        if (reached && (followed || ++framesAfter > kFramesAfterGoal)) break;
        if (!reached && goalReached(*g)) {
            reached = true;
            if (options_.goal->nextGame) {
                // The tap's frame has loaded the next game: its first frame, and the run is over.
                engine_.frame(kFrame);
                if (GameController* next = GameController::game())
                    summary["nextGame"] = nextGameValues(*next);
                break;
            }
        }
        if (firstDemand_ == 0 && g->ticks > 0) firstDemand_ = g->demand;
        if (!reached && now() - lastProgress_ >= options_.stuckAfter) {
            summary["stuck"] = stuckReport(*g, "no new milestone or project");
            break;
        }
        if (!reached && now() >= options_.giveUpAfter) {
            summary["stuck"] = stuckReport(*g, "out of time");
            break;
        }
        if (options_.stop && *options_.stop) {
            summary["interrupted"] = true;
            break;
        }
        if (options_.stopAt > 0 && now() >= options_.stopAt) {
            // Left as the slow step would save it, for the window to open.
            summary["stoppedAt"] = number(now());
            if (g->saveManager) g->saveManager->SaveGame(0);
            break;
        }
        const bool due = reloadDue(*g);
        player_.holdTournaments = due;
        if (due && g->tourneyInProg == 0 && !(g->rounds > 0 && g->currentRound < g->rounds)) {
            reload(reloads_.emplace_back());
            continue;
        }
        trace(*g);
        hands_.newFrame(g->ticks);
        if (!options_.idle && !reached) player_.play(*g, hands_);
        engine_.frame(kFrame);
    }
    cpuSeconds_ = cpuNow() - cpuStart;
    GameController* g = GameController::game();
    fastSteps_ = std::max(played, g ? g->ticks : 0);
    summary["reached"] = reached;
    if (options_.goal->inARow) {
        // A game that stood still is listed as far as it went.
        if (!reached && g && !game_.empty()) {
            game_["time"] = number(g->ticks / 100);
            game_["milestones"] = milestones_;
            game_["projects"] = projects_;
            games_.push_back(game_);
        }
        summary["games"] = games_;
    } else {
        summary["milestones"] = milestones_;
        summary["projects"] = projects_;
        if (g) summary["final"] = finalValues(*g);
    }
    for (size_t i = 0; i < reloads_.size(); ++i) summary[options_.goal->rounds[i].key] = reloads_[i];
    summary["taps"] = {{"total", hands_.taps()},
                       {"handClicks", player_.handClicks()},
                       {"maxPerSecond", hands_.maxPerSecond()}};
    const bool reloadClean =
        std::all_of(reloads_.begin(), reloads_.end(), [](const json& r) { return r["differences"].empty(); });
    exitCode_ = summary.contains("interrupted")              ? kInterrupted
                : !reached && !summary.contains("stoppedAt") ? kStuck
                : reloadClean                                ? kReached
                                                             : kReloadMismatch;
    return summary;
}
