#pragma once
// [SECTION] index: links to other objects / state fields / screen elements / operations by group
//
// The one controller of a game: it owns the whole game state and performs nearly every mechanic.
// Every other object reaches it through GameController::game().
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/ScreenElements.h"
#include "core/StateFields.h"
#include "economy/QChip.h"
#include "invest/Stock.h"
#include "persist/ProjectsRecord.h"
#include "platform/Engine.h"
#include "platform/ui/Object.h"
#include "strategy/PayoffGrid.h"

class ArtifactManager;
class ArtifactObject;
class PrestigeGrid;
class SaveManager;
class ObjectController;
class InitialValues;
class LayoutManager;
class ButtonUpdate;
class InvestmentsGrid;
class Strats;
class Strat;
class CombatManager;
class ProjectList;
class Project;
class DataManager;
class Blink;
class TournamentOrders;
class PrestigeArtifactTemplate;
namespace stats {
class History;
}
enum class displayCalls : int32_t;

struct Vector2 {
    float x = 0, y = 0;
};
struct Vector2Int {
    int x = 0, y = 0;
};

class GameController : public platform::Behaviour {
  public:
    // An inert copy (saveGameDummy) takes no part in the game: it is only a place to read a record into.
    explicit GameController(platform::Engine& engine, bool saveGameDummy = false);
    ~GameController() override;

    // The registered controller, or null while no game screen is loaded.
    static GameController* game();

    void start() override;
    void update(float dt) override;  // the per-frame operation

    // [SECTION] links to other objects (set up with the scene; never saved)
    bool saveGameDummy = false;
    ArtifactManager* artifactManager = nullptr;
    SaveManager* saveManager = nullptr;
    ObjectController* objectController = nullptr;
    InitialValues* initialValues = nullptr;
    LayoutManager* layoutManager = nullptr;
    ButtonUpdate* buttonUpdate = nullptr;
    InvestmentsGrid* investmentsGrid = nullptr;
    Strats* s = nullptr;
    CombatManager* combat = nullptr;
    ProjectList* projectList = nullptr;
    DataManager* data = nullptr;
    Blink* blinkManager = nullptr;
    PayoffGrid* payoffGrid = nullptr;
    const PrestigeArtifactTemplate* temporaryCollectedArtifact = nullptr;
    ArtifactObject* artifactPanel = nullptr;  // the artifact panel's behaviour
    platform::ui::Object* threnodyAudio = nullptr;
    platform::ui::Object* prestigeMap = nullptr;
    platform::ui::Object* inchSpan = nullptr;
    Strat* hStrat = nullptr;
    Strat* vStrat = nullptr;
    // The statistics graphs' samples, once a second of game time; none in a scratch copy.
    std::unique_ptr<stats::History> statistics;

    // [SECTION] state fields
#define ORVANDEL_DECLARE_FIELD(type, name, init, kind) type name = init;
    ORVANDEL_STATE_FIELDS(ORVANDEL_DECLARE_FIELD)
#undef ORVANDEL_DECLARE_FIELD

    // Lists of records, saved with the state.
    std::vector<qChip> qChips;                      // restored
    std::vector<Stock> stocks;                      // restored
    std::vector<Project*> activeProjects;           // the projects shown; saved by id
    std::vector<SavedProject> savedActiveProjects;  // the shown projects as the record holds them
    std::vector<Strat*> results;                    // the last tournament's standings; not restored

    Vector2 menuDesiredPosition, menuUpPosition;  // read from the menu objects at start
    Vector2Int proposedPrestigeReturn;            // the map square offered for a return

    // [SECTION] screen elements (pointers into the screen model, null until it is made)
#define ORVANDEL_DECLARE_ELEMENT(name) platform::ui::Object* name = nullptr;
    ORVANDEL_SCREEN_ELEMENTS(ORVANDEL_DECLARE_ELEMENT)
#undef ORVANDEL_DECLARE_ELEMENT
#define ORVANDEL_DECLARE_ELEMENT_LIST(name) std::vector<platform::ui::Object*> name;
    ORVANDEL_SCREEN_ELEMENT_LISTS(ORVANDEL_DECLARE_ELEMENT_LIST)
#undef ORVANDEL_DECLARE_ELEMENT_LIST

    // [SECTION] the saved record
    // Saved fields (Restored and SavedOnly) and the saved lists, for the record serializer.
    template <class V>
    void visitFields(V& v);
    // Every field of the table, saved or not, with its kind: for get/set by name.
    template <class V>
    void visitAllFields(V& v);
    // Takes over the fields a loaded game restores from a scratch copy.
    void copyRestoredFrom(const GameController& saved);

    // [SECTION] frame scheduler (core/Scheduler.cpp)
    void FastLoop();  // one fast step, a batch of its own
    void SlowLoop();
    // n fast steps as one batch, as a frame runs them: only the last writes the screen.
    void runFastSteps(long n);
    // Off, every fast step of a frame writes the screen, a batch of its own (tests compare both).
    bool batchFrameSteps = true;
    // False in the fast steps of a batch before its last. A mechanic writes its texts, usable
    // states and looks only while this holds, at its own point of the step; what it computes for
    // the game it computes in every step. The last step leaves the screen as step after step would.
    bool writesScreen() const {
        return !quietStep_;
    }
    // The button pass with the mechanics that run at its pace: automatic tournaments, the probe
    // design's points and the AutoClipper reveal.
    void updateButtons();

    // [SECTION] clip production, pricing and sales (economy/Clips.cpp)
    void ClickMakePaperclip();
    void clipClick(double number);
    void SetClipText(const std::string& s);
    void sellClips(double clipsDemanded);
    void raisePrice();
    void lowerPrice();
    void UpdateMargin();
    void UpdateDemand();
    void calculateDemand();
    double GetMarketingCost() const;
    void buyAds();
    void doubleDaradevodu();

    // [SECTION] wire market (economy/Wire.cpp)
    void adjustWirePrice();
    void buyWire();
    void UpdateWire();
    void toggleWireBuyer();

    // [SECTION] AutoClippers and MegaClippers (economy/Clippers.cpp)
    void makeClipper();
    void makeMegaClipper();
    void makeClipperForFree();
    void makeMegaClipperForFree();
    void oneHundredClipperCheck();

    // [SECTION] trust, processors and memory (economy/Trust.cpp)
    void calculateTrust();
    void addProc();
    void addMem();
    void UpdateMemoryProcessorText();
    // processorsArtifactAdd2 + processors + the artifacts' processorsAdd: the processors in effect.
    double processorsInEffect() const;

    // [SECTION] operations and creativity (economy/OpsAndCreativity.cpp)
    void calculateOperations();
    void calculateCreativity();
    void recalcCreativity2();
    void doubleCreativity();

    // [SECTION] quantum computing (economy/Quantum.cpp)
    void InitQChipList();
    void quantumCompute();
    void SetOpacityAtValue(int i, float value);
    void qComp();

    // [SECTION] clip factories and their upgrade thresholds (earth/Factories.cpp)
    void makeFactory();
    void factoryReboot();
    void updateUpgrades();

    // [SECTION] harvester and wire drones (earth/Drones.cpp)
    void Make1Harvester();
    void Make10Harvester();
    void Make100Harvester();
    void Make1000Harvester();
    void makeHarvester(int amount);
    void Make1WireDrone();
    void Make10WireDrone();
    void Make100WireDrone();
    void Make1000WireDrone();
    void makeWireDrone(int amount);
    double GetCostForHarvesterDrones(int amount) const;
    double GetCostForWireDrones(int amount) const;
    void harvesterReboot();
    void wireDroneReboot();
    // The prices of 10, 100 and 1000 drones of each kind, worked out again only when a count or a
    // price has changed since.
    void updateDronePrices();
    // The count and price a machine's batch prices were last worked out for.
    struct BatchPricesFor {
        double level = std::numeric_limits<double>::quiet_NaN();
        double cost = std::numeric_limits<double>::quiet_NaN();
    };
    // A power the probes' steps take of a value that seldom changes, worked out again when it does.
    struct PowerOf {
        double base = std::numeric_limits<double>::quiet_NaN();
        double value = 0;
    };

    // [SECTION] solar farms, batteries and the power balance (earth/Power.cpp)
    void make1Farm();
    void make10Farm();
    void make100Farm();
    void makeFarm(int amount);
    void make1Battery();
    void make10Battery();
    void make100Battery();
    void makeBattery(int amount);
    double GetCostForFarms(int amount) const;
    double GetCostForBatteries(int amount) const;
    void farmReboot();
    void batteryReboot();
    void updatePower();  // one step of the balance, then its texts
    // The power figures as the game stands, without a step of the balance (after a load).
    void writePowerTexts();
    // The prices of 10 and 100 farms and batteries, kept like the drones' (updateDronePrices).
    void updatePowPrices();

    // [SECTION] matter acquisition and processing (earth/Matter.cpp)
    void acquireMatter();
    void processMatter();

    // [SECTION] swarm computing (earth/Swarm.cpp)
    void updateSwarm();
    void SwarmSliderAdjust();
    void synchSwarm();
    void entertainSwarm();

    // [SECTION] number display (format/NumberFormat.cpp)
    std::string formatWithCommas(double i, int number) const;
    std::string numberCruncher(double number, double decimals) const;
    std::string timeCruncher(double t) const;

    // [SECTION] artifacts: the manager's single instance, also before start links it
    ArtifactManager& artifacts() const;
    // [SECTION] levels, the map and the artifacts a game starts with (prestige/Levels.cpp)
    // The manager reset for this game, the square's artifact collected for it, and the drift
    // projects' texts taken from it (or the farewell, once every artifact is found).
    void StartArtifacts();
    PrestigeGrid* prestigeGrid() const;  // the map's behaviour
    void ShowPrestigeMap();
    void HidePrestigeMap();
    void PromptPrestigeReturn(int squareX, int squareY);
    void ConfirmPrestigeReturn();
    void CancelPrestigeReturn();
    // [SECTION] investment engine (invest/)
    // the three timers' passes, buying, selling and price moves (invest/StockMarket.cpp)
    void UpdateStockCode();
    void stockShop();
    void createStock(double dollars);
    std::string generateSymbol();
    void sellStock();
    void updateStocks();
    // the holdings table and the money texts (invest/StockTable.cpp)
    void ReDrawStocks();
    void UpdateStockMoneys();
    // deposits, withdrawals, risk and engine upgrades (invest/Bankroll.cpp)
    void investDeposit();
    void investWithdraw();
    void SetRisk(int i);
    void SetRiskLow();
    void SetRiskMed();
    void SetRiskHigh();
    // The investment panel's reveal: the risk drop-down follows riskiness without notifying.
    void ShowRiskSetting();
    void investUpgrade();
    void UpdateFunds();
    // the investment panel's drop-down listener, once the screen objects exist (invest/Bankroll.cpp)
    void BindInvestmentControls();

    // [SECTION] strategic modelling (strategy/)
    // the move rules' helpers (strategy/MoveRules.cpp)
    int findBiggestPayoff() const;
    double whatBeatsLast(double myPos) const;
    // the pool and the picker (strategy/StrategyPicker.cpp)
    void UpdateStrats();
    void PickStrategyDropdown(int i);
    // The strategic-modelling reveal: PickStrategyDropdown(pick + 1), for any stored pick.
    void reapplyPick();
    // a tournament: grid, rounds, games (strategy/Tournament.cpp)
    void newTourney();
    void runTourney();
    // ranking, awards and the results table (strategy/TournamentResults.cpp)
    void UpdateTourneyCostDisplay(int newAmount);
    void UpdateYomiDisplay();
    void doubleYomi();
    void toggleAutoTourney();
    void revealGrid();     // the pointer enters the results table
    void revealResults();  // the pointer leaves it
    // The automatic mode's part of the button pass: a new tournament 3 s after the last results.
    void checkAutoTourney();
    // A tournament under way when the game was saved starts again from its first round.
    void resumeInterruptedTourney();
    // the picker's listener and the results table's pointer events (strategy/StrategyPicker.cpp)
    void BindStrategyControls();

    std::unique_ptr<PayoffGrid> ownedPayoffGrid;    // payoffGrid points here
    TournamentOrders* tournamentOrders1 = nullptr;  // the running tournament's timed games

    // [SECTION] menu and reset (core/Menu.cpp)
    void ShowMenu();
    void CloseMenu();
    void UpdateSoundRadials();
    void ClickSoundOn();
    void ClickSoundOff();
    void ClickGiftShop();
    bool hasShop() const;  // a shop address is set on this machine
    void PromptResetGame();
    void ConfirmReset();
    void CancelReset();
    // Binds the menu's buttons; the screen is made before the controller starts (view/GameScreen.cpp).
    void BindMenu();

    // [SECTION] the screen's panels (view/LayoutManager.cpp): a reveal, recorded for the save
    void reveal(displayCalls d);
    // Lays out all four columns at once, as a relayout does over the next frames.
    void DisplayAllColumns();

    // [SECTION] loading (core/Refresh.cpp): rewrites the displayed values from the game state
    void refresh();

    // [SECTION] projects (projects/ProjectEngine.cpp)
    // offering projects whose triggers hold, and greying out those that cannot be paid for
    void manageProjects();
    // their boxes in the project list (view/ProjectBox.cpp)
    void displayProjects(Project& project);
    void DestroyProjectBox(const std::string& id);
    void setProjectBoxUsable(Project& p, bool usable);
    int GetIndexOfActiveProject(const std::string& id) const;
    bool ActiveProjectsContains(const Project& p) const;
    Project* GetActiveProject(Project* p) const;
    // the release of the hypnodrones: the full-screen blinking sequence (view/HypnoDroneOverlay.cpp)
    void hypnoDroneEvent();

    // [SECTION] message log (core/MessageLog.cpp)
    void displayMessage(const std::string& newIncomingText);
    void showMessageLog();  // writes it on the screen (view/GameScreen.cpp)
    // Told of every message as it is logged: tests and the autoplayer watch the game through it.
    std::function<void(const std::string&)> messageObserver;

    // [SECTION] the dismantling and the final sequence (ending/Dismantling.cpp)
    // The fast step's last part: a new stage's screen changes, the end timers, the final messages.
    void dismantlingStep();
    // The ending's music, while the sound is on.
    void playThrenody();
    // A dismantling stage's screen changes, made at once and in timed steps (view/DismantleScreen.cpp).
    void DismantleScreen(int stage);

    // [SECTION] a new universe (prestige/NextUniverse.cpp)
    // Leaves square (oldpU, oldpS) for the levels already stored: the saved game is deleted, the
    // square's artifact collected and the square explored, all written at once; then the game
    // screen is loaded anew. pU and pS are the new levels, passed along but not needed.
    void GoToNextUniverse(double pU, double pS, double oldpU, double oldpS);

    // [SECTION] milestones (core/Milestones.cpp)
    void milestoneCheck();
    // The artifact panel is shown once levels or owned artifacts call for it (also at game start).
    void ShowArtifactsIfDue();
    // The AutoClipper panel, the first time there are $5 (run with the button pass).
    void ShowClippersIfDue();

    // [SECTION] revenue and statistics (economy/Statistics.cpp)
    void updateStats();
    void calculateRev();
    // Writes every display of the statistics and the wire price once, at game start, so the first
    // frame never shows an empty number.
    void showStartingDisplays();

    // [SECTION] probe design and launch (space/ProbeDesign.cpp)
    // probeUsedTrust: the design points spent, summed once per fast step.
    void countProbeDesignPoints();
    void increaseProbeTrust();
    void increaseMaxTrust();
    void raiseProbeSpeed();
    void lowerProbeSpeed();
    void raiseProbeNav();
    void lowerProbeNav();
    void raiseProbeRep();
    void lowerProbeRep();
    void raiseProbeHaz();
    void lowerProbeHaz();
    void raiseProbeFac();
    void lowerProbeFac();
    void raiseProbeHarv();
    void lowerProbeHarv();
    void raiseProbeWire();
    void lowerProbeWire();
    void raiseProbeCombat();
    void lowerProbeCombat();
    void makeProbe();
    void UpdateTrustDisplay();
    void UpdateHonorDisplay();

    // [SECTION] exploration, replication, hazards and drift (space/Exploration.cpp)
    void exploreUniverse();
    void UpdateExploreText();
    // The space phase's part of the fast step: hazards, spawning, replication, drift, battles.
    void spaceStep();
    void encounterHazards();
    void spawnFactories();
    void spawnHarvesters();
    void spawnWireDrones();
    void spawnProbes();
    void drift();

    // [SECTION] text effects (view/PlayTextAndFade.cpp)
    // Shows the text with the element's fade (normal: restarted in black); an element without the
    // effect just takes the text.
    void playText(platform::ui::Object* e, const std::string& text, bool normal);

  private:
    void fastStep(bool shown);
    void slideMenu(Vector2 from, Vector2 to, bool hideAtEnd);
    // The menu's modal: its question and confirm label, and what its two buttons do now.
    void askInModal(const char* question, const char* confirmLabel, std::function<void()> confirm,
                    std::function<void()> cancel);
    void setSound(bool on);

    bool registered_ = false;
    bool quietStep_ = false;        // a fast step of a batch before its last
    bool toldMemoryShort_ = false;  // the dismantling's 100,000 operations cannot fit; said once
    unsigned menuSlide_ = 0;        // counts slides of the menu; only the newest moves it
    double marketingPowLevel_ = std::numeric_limits<double>::quiet_NaN();  // level of marketingPow_
    double marketingPow_ = 1;
    // Until the first clip-rate window after the game began closes, the rate shown counts the
    // clips made since: a loaded game's saved rate belongs to its last session. -1 once closed.
    int rateStepsSinceStart_ = -1;
    double clipsAtStart_ = 0;
    // The probe trust text as last written, and the values it was made from.
    std::string trustText_;
    unsigned long trustTextVersion_ = 0;
    double trustShown_[3] = {-1, -1, -1};

    BatchPricesFor harvesterPricesFor_, wireDronePricesFor_, farmPricesFor_, batteryPricesFor_;
    PowerOf hazardPower_, driftPower_;
    // The swarm's status as its last step left it: some states keep the text before them.
    const char* swarmStatusText_ = "";
};

// ---- record visitors ----------------------------------------------------------------------------

template <class V>
void GameController::visitFields(V& v) {
#define ORVANDEL_VISIT_SAVED(type, name, init, kind) \
    if constexpr (FieldKind::kind != FieldKind::NotSaved) v(#name, name);
    ORVANDEL_STATE_FIELDS(ORVANDEL_VISIT_SAVED)
#undef ORVANDEL_VISIT_SAVED
    v("qChips", qChips);
    v("stocks", stocks);
    v("activeProjects", savedActiveProjects);
}

template <class V>
void GameController::visitAllFields(V& v) {
#define ORVANDEL_VISIT_ALL(type, name, init, kind) v(#name, name, FieldKind::kind);
    ORVANDEL_STATE_FIELDS(ORVANDEL_VISIT_ALL)
#undef ORVANDEL_VISIT_ALL
}
