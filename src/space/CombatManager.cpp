/*
 * Starts battles against the drifters, paces their simulation and turns the results into probe,
 * drifter and honor counts. checkForBattles decides whether a fight begins; createBattle then
 * draws both samples, sets unitSize and the side sizes, and restarts the battle with them. From
 * there update runs the steps through battleStep, while shipLost, bookHonor and battleEnded take
 * the outcome back into the GameController's counters. honorCount links the last two: it blocks a
 * second booking until battleEnded clears it.
 */
#include "space/CombatManager.h"

#include <algorithm>
#include <cmath>

#include "core/DisplayCalls.h"
#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "prestige/ArtifactManager.h"
#include "projects/ProjectList.h"

namespace {

// A null project counts as not bought, so a caller need not check that the project exists.
bool bought(const Project* p) {
    return p && p->flag == 1;
}

// The text pointers are null until linkScreen finds them; the null tests here and in setText let a
// battle run without its panel.
void show(platform::ui::Object* o, bool visible) {
    if (o) o->visible = visible;
}

void setText(platform::ui::Object* o, const std::string& text) {
    if (o) o->text.set(text);
}

}  // namespace

// update tests this flag first, so a scratch copy neither ages explosions nor steps a battle.
CombatManager::CombatManager(platform::Engine& engine, bool dummy) : platform::Behaviour(engine) {
    saveGameDummy = dummy;
}

// Each table entry is tested at compile time and copied only if its kind is Restored. battleID and
// battleNumbers come from the save, for example, while battleNames and the field sizes keep this
// object's values. currentBattle is outside the table and stays untouched.
void CombatManager::copyRestoredFrom(const CombatManager& saved) {
#define ORVANDEL_COPY_RESTORED_COMBAT(type, name, init, kind) \
    if constexpr (FieldKind::kind == FieldKind::Restored) name = saved.name;
    ORVANDEL_COMBAT_FIELDS(ORVANDEL_COPY_RESTORED_COMBAT)
#undef ORVANDEL_COPY_RESTORED_COMBAT
    // Without this the next battle would end early on the old clocks and book no honor.
    battleClock = battleEndDelay = masterBattleClock = honorCount = 0;
    // A name without its number starts again from 1.
    if (battleNumbers.size() < battleNames.size()) battleNumbers.resize(battleNames.size(), 1.0);
}

void CombatManager::linkScreen(platform::ui::Object* combatPanel) {
    if (!combatPanel) return;
    battleNameText = combatPanel->find("battleNameText");
    scaleText = combatPanel->find("scaleText");
    victoryText = combatPanel->find("victoryText");
    honorReportText = combatPanel->find("honorReportText");
    battleBack = combatPanel->find("battleBack");
    // battleBack is left as it is; the texts reappear through createBattle, bookHonor or
    // refreshBattleTexts.
    for (platform::ui::Object* t : {battleNameText, scaleText, victoryText, honorReportText}) show(t, false);
}

void CombatManager::update(float dt) {
    if (saveGameDummy) return;
    currentBattle.ageExplosions(dt);
    // The timer also runs between battles, and after a step it restarts from zero instead of
    // keeping the remainder. A slow frame of 0.1 s therefore gives one step, not six.
    stepTimer_ += dt;
    if (currentBattle.battleTakingPlace && stepTimer_ > 0.016f) {
        battleStep();
        stepTimer_ = 0;
    }
}

// The strengths are gathered anew for each step, so a combat point or project gained during a
// battle counts from the next step. With project120 bought, speed 4 and a bonus of 1 give a
// speedBonus of (4 + 1) × 0.2 = 1; otherwise it stays 0.
void CombatManager::battleStep() {
    GameController* g = GameController::game();
    if (!g || !currentBattle.battleTakingPlace) return;
    const ArtifactManager& a = g->artifacts();
    CombatStrengths k;
    k.probeCombat = g->probeCombat + double(a.probeCombatMult);
    k.drifterCombat = drifterCombat;
    k.probeCombatBaseRate = probeCombatBaseRate;
    // Once the probes' speed helps them in battle, it raises the bar for a player's ship to die.
    if (g->projectList && bought(g->projectList->project120))
        k.speedBonus = (g->probeSpeed + a.probeSpeedMult) * 0.2f;
    currentBattle.step(k);
}

void CombatManager::checkForBattles() {
    GameController* g = GameController::game();
    if (!g) return;
    // The drifters must exceed warTrigger: at its initial 1000000, exactly a million start
    // nothing. The random draw follows this test, so a step that cannot start a battle uses up no
    // random number.
    if (!(g->drifterCount > warTrigger && g->probeCount > 0 && !currentBattle.battleTakingPlace)) return;
    if (!(engine().random().value() * 100.0f >= 50.0f)) return;  // an even chance in each step
    // The flag makes the combat panel's reveal happen once, with the first battle.
    if (g->battleFlag == 0) {
        g->battleFlag = 1;
        g->reveal(displayCalls::ShowCombat);
    }
    createBattle();
}

void CombatManager::createBattle() {
    GameController* g = GameController::game();
    if (!g) return;
    platform::Random& random = engine().random();
    // The smaller population sets the scale: 5000000 drifters against 2000000 probes give 2000000
    // / 100 = 20000 per ship. The floor of 1 keeps a ship worth a whole probe in small
    // populations.
    unitSize = std::max(std::min(g->drifterCount, g->probeCount) / 100, 1.0);
    if (scaleText) scaleText->text.setNumber(format::appendCruncher, unitSize, 0, "Scale: ", ":1");
    // The order of the draws matters: the first sizes the drifters' sample, the second the
    // player's, and playerShips may take up to two more after the third.
    const float r1 = random.value(), r2 = random.value();
    (void)random.value();  // a third draw, which decides nothing
    battleID += 1;
    Battle& b = currentBattle;
    b.id = battleID;
    b.battleTakingPlace = true;
    // A sample of at least 1 rounds up to one ship, so neither side enters the field empty.
    b.clipProbes = std::max(g->probeCount * double(r2), 1.0);
    b.drifterProbes = std::max(g->drifterCount * double(r1), 1.0);

    battleLEFTSHIPS = playerShips(b.clipProbes, [&random] { return random.value(); });
    battleRIGHTSHIPS = drifterShips(b.drifterProbes);

    // Until project121 is bought a battle is named by its number, as in "Drifter Attack 3", and
    // the place counters do not move.
    const bool named = g->projectList && bought(g->projectList->project121);
    battleName = named ? generateBattleName() : "Drifter Attack " + format::plain(b.id);
    setText(battleNameText, battleName);
    show(battleNameText, true);
    show(scaleText, true);
    // This comes last because the battle takes its side sizes from battleLEFTSHIPS and
    // battleRIGHTSHIPS, set above.
    b.battleRestart();
}

// A sample of 2500000 gives ceil(2.5) = 3 ships.
double CombatManager::drifterShips(double sample) {
    return std::min(std::ceil(sample / 1000000), 200.0);
}

// Below 200 ships draw is not called. From 200 on, a first draw of 0.5 or more sends 200;
// otherwise a second draw sets the number, so 0.5 there gives ceil(87.5) = 88 ships.
double CombatManager::playerShips(double sample, const std::function<float()>& draw) {
    const double ships = std::ceil(sample / 1000000);
    if (ships < 200) return ships;
    if (!(draw() < 0.5f)) return 200;
    // A draw of 0 would send no ship at all.
    return std::max(double(std::ceil(draw() * 175.0f)), 1.0);
}

// Each list index has its own counter, raised after use: "Waterloo 1" is followed by "Waterloo 2"
// when that place is drawn again. An empty list keeps the current name.
std::string CombatManager::generateBattleName() {
    if (battleNames.empty()) return battleName;
    const size_t i = size_t(engine().random().range(0, int(battleNames.size())));
    if (battleNumbers.size() <= i) battleNumbers.resize(battleNames.size(), 1.0);
    std::string name = battleNames[i] + " " + format::plain(battleNumbers[i]);
    battleNumbers[i] += 1;
    return name;
}

void CombatManager::shipLost(int team) {
    GameController* g = GameController::game();
    if (!g) return;
    // A ship stands for unitSize real probes, but never for more than are left.
    if (team == 1) {
        // The cap lowers unitSize itself. With 20000 per ship and 5000 drifters left, 5000 are
        // booked, and the lower value holds for both sides until createBattle sets a new one.
        unitSize = std::min(unitSize, g->drifterCount);
        g->drifterCount -= unitSize;
        driftersKilled += unitSize;
        if (g->driftersKilledElement)
            g->driftersKilledElement->text.setNumber(format::appendCruncher, driftersKilled, 2);
    } else {
        unitSize = std::min(unitSize, g->probeCount);
        g->probeCount -= unitSize;
        g->probesLostCombat += unitSize;
        if (g->combatBodyCountElement)
            g->combatBodyCountElement->text.setNumber(format::appendCruncher, g->probesLostCombat, 2, {},
                                                      ")");
    }
}

void CombatManager::bookHonor() {
    GameController* g = GameController::game();
    // Before the battles have names they decide nothing but losses.
    if (!g || !g->projectList || !bought(g->projectList->project121)) return;
    show(victoryText, true);
    show(honorReportText, true);
    // A repeated call shows the texts again but books nothing more for this battle.
    if (honorCount != 0) return;
    honorCount = 1;
    if (numLeftShips <= 0) {
        // Both sides out in the same step is a defeat too: the loss is certain, the win is not.
        bonusHonor = 0;
        // A defeat costs one honor per ship sent, so losing with 88 ships takes 88. No floor
        // applies, and honor may go below zero.
        g->honor -= battleLEFTSHIPS;
        setText(victoryText, "DEFEAT");
        setText(honorReportText, "Honor: -" + format::plain(battleLEFTSHIPS));
        g->UpdateHonorDisplay();
        g->threnodyTitle = battleName;
    } else {
        // The bonus grows with each win once project134 is bought, and a defeat resets it.
        // Starting from 0, a third win in a row, against 50 ships, pays 50 + 30 = 80.
        if (bought(g->projectList->project134)) bonusHonor += 10;
        honorReward = battleRIGHTSHIPS + bonusHonor;
        g->honor += honorReward;
        g->UpdateHonorDisplay();
        setText(victoryText, "VICTORY");
        setText(honorReportText, "Honor: +" + format::plain(honorReward));
    }
}

// Clearing honorCount lets the next battle book its honor. The name and scale texts stay on
// screen.
void CombatManager::battleEnded() {
    show(victoryText, false);
    show(honorReportText, false);
    battleClock = battleEndDelay = masterBattleClock = honorCount = 0;
}

void CombatManager::refreshBattleTexts() {
    // A battleID of 0 means no battle has been fought yet, so the placeholder name stays hidden.
    if (battleID <= 0) return;
    setText(battleNameText, battleName);
    if (scaleText) scaleText->text.setNumber(format::appendCruncher, unitSize, 0, "Scale: ", ":1");
    show(battleNameText, true);
    show(scaleText, true);
}

// battleNumbers is matched to this list by index and restored from saves, so reordering or
// inserting names would give saved numbers to other places. New names belong at the end.
StringList battlePlaceNames() {
    // Jena-Auerstedt stands in the list twice; both entries count separately.
    return {"Aboukir",
            "Abensberg",
            "Acre",
            "Alba de Tormes",
            "la Albuera",
            "Algeciras Bay",
            "Amstetten",
            "Arcis-sur-Aube",
            "Aspern-Essling",
            "Jena-Auerstedt",
            "Arcole",
            "Austerlitz",
            "Badajoz",
            "Bailen",
            "la Barrosa",
            "Bassano",
            "Bautzen",
            "Berezina",
            "Bergisel",
            "Borodino",
            "Burgos",
            "Bucaco",
            "Cadiz",
            "Caldiero",
            "Castiglione",
            "Castlebar",
            "Champaubert",
            "Chateau-Thierry",
            "Copenhagen",
            "Corunna",
            "Craonne",
            "Dego",
            "Dennewitz",
            "Dresden",
            "Durenstein",
            "Eckmuhl",
            "Elchingen",
            "Espinosa de los Monteros",
            "Eylau",
            "Cape Finisterre",
            "Friedland",
            "Fuentes de Onoro",
            "Gevora River",
            "Gerona",
            "Hamburg",
            "Haslach-Jungingen",
            "Heilsberg",
            "Hohenlinden",
            "Jena-Auerstedt",
            "Kaihona",
            "Kolberg",
            "Landshut",
            "Leipzig",
            "Ligny",
            "Lodi",
            "Lubeck",
            "Lutzen",
            "Marengo",
            "Maria",
            "Medellin",
            "Medina de Rioseco",
            "Millesimo",
            "Mincio River",
            "Mondovi",
            "Montebello",
            "Montenotte",
            "Montmirail",
            "Mount Tabor",
            "The Nile",
            "Novi",
            "Ocana",
            "Cape Ortegal",
            "Orthez",
            "Pancorbo",
            "Piave River",
            "The Pyramids",
            "Quatre Bras",
            "Raab",
            "Raszyn",
            "Rivoli",
            "Rolica",
            "La Rothiere",
            "Rovereto",
            "Saalfeld",
            "Schongrabern",
            "Salamanca",
            "Smolensk",
            "Somosierra",
            "Talavera",
            "Tamames",
            "Trafalgar",
            "Trebbia",
            "Tudela",
            "Ulm",
            "Valls",
            "Valmaseda",
            "Valutino",
            "Vauchamps",
            "Vimeiro",
            "Vitoria",
            "Wagram",
            "Waterloo",
            "Wavre",
            "Wertingen",
            "Zaragoza"};
}
