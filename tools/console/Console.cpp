/*
 * Drives the game by text commands, each answered with a JSON value or with nothing. The
 * constructor opens the preference store, hands it to the engine and brings up the game scene.
 * From then on execute splits a line into tokens and passes them to run, which picks the command
 * and uses the helpers above it to find elements, check numbers and build the larger answers.
 * Commands such as tap, select and slide keep to what a player could do on screen, while set,
 * call, fast and slow act on the game directly.
 */
#include "Console.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/ElementLookup.h"
#include "core/GameController.h"
#include "core/Operations.h"
#include "core/Scenes.h"
#include "persist/RestorePoints.h"
#include "persist/SaveManager.h"
#include "platform/Paths.h"
#include "platform/ui/Markup.h"
#include "prestige/PrestigeOperations.h"
#include "projects/Project.h"
#include "space/CombatManager.h"
#include "strategy/Strats.h"
#include "view/FlashingCursor.h"
#include "view/ObjectController.h"
#include "view/WorldObject.h"

namespace {

using nlohmann::json;

constexpr double kMaxSteps = 1e8;  // a larger run in one command is surely a typing error

// This one-key shape is the mark of a failure; the call command looks for it in an operation's
// result.
json error(const std::string& message) {
    return json{{"error", message}};
}

// The drop-down or slider a player would reach by this name: made, of that kind, on screen and
// usable. Null, with `answer` saying why, when there is none.
platform::ui::Object* reachControl(GameController& g, const std::string& name,
                                   bool platform::ui::Object::*has, const char* kind, json& answer) {
    using platform::ui::Object;
    // A null result can mean an unknown name or an element not made yet, and this flag tells the
    // two apart. The checks below depend on their order: those after the second may use e because
    // it is no longer null.
    bool known = false;
    Object* e = findScreenElement(g, name, &known);
    if (!known)
        answer = error("unknown element: " + name);
    else if (!e)
        answer = error("element not made yet: " + name);
    else if (!(e->*has))
        answer = error(name + " has no " + kind);
    else if (!e->shown())
        answer = error(name + " is not on screen");
    else if (!(has == &Object::hasDropdown ? e->dropdown.usable : e->slider.usable))
        answer = error(name + " is not usable now");
    else
        return e;
    // Each refusal above ends here with its reason already in answer.
    return nullptr;
}

std::optional<double> parseNumber(const Console::Token& t) {
    return parseCommandNumber(t);
}

// A whole count of steps or frames, within reason.
std::optional<double> parseCount(const Console::Token& t) {
    auto n = parseNumber(t);
    // Written as !(n >= 0) so that NaN, for which every ordered comparison is false, is refused as
    // well. 2.5 fails the floor test, and infinity exceeds kMaxSteps.
    if (!n || !(*n >= 0) || *n > kMaxSteps || *n != std::floor(*n)) return std::nullopt;
    return n;
}

// Accepts 0 to 3600. The finite check is needed for NaN, which would pass both range comparisons.
std::optional<float> parseSeconds(const Console::Token& t) {
    auto n = parseNumber(t);
    if (!n || !std::isfinite(*n) || *n < 0 || *n > 3600) return std::nullopt;
    return float(*n);
}

// A screen element by field name, or by list field and index ("stockSymbolElements 2").
struct ElementRef {
    platform::ui::Object* object = nullptr;
    std::string name;
    // When set, this is the answer to give in place of the element, and the caller must test it
    // before touching object.
    std::optional<json> problem;
};

// Needs at least the command and the element name in t, which run ensures by its argument count.
// List names are tried first, and only they take an index.
ElementRef findElement(GameController& g, const std::vector<Console::Token>& t) {
    ElementRef ref;
    ref.name = t[1].text;
    if (auto* list = findScreenElementList(g, t[1].text)) {
        // A missing index, a surplus argument and an index that is no whole count all leave this
        // empty and get the same hint. For a list of 5 it names the range 0 to 4.
        auto index = t.size() == 3 ? parseCount(t[2]) : std::nullopt;
        if (!index) {
            ref.problem = error(t[0].text + " " + t[1].text + ": give an index from 0 to " +
                                std::to_string(int(list->size()) - 1));
        } else if (*index >= double(list->size())) {
            ref.problem = error(t[1].text + " has no entry " + t[2].text);
        } else {
            ref.object = (*list)[size_t(*index)];
            ref.name += " " + t[2].text;
        }
        return ref;
    }
    // A single element followed by an index gets the usage answer, so the extra word is not
    // silently ignored.
    bool known = false;
    ref.object = findScreenElement(g, t[1].text, &known);
    if (!known)
        ref.problem = error("unknown screen element: " + t[1].text);
    else if (t.size() != 2)
        ref.problem = error("usage: " + t[0].text + " ELEMENT");
    else if (!ref.object)
        ref.problem = error("screen element not made: " + t[1].text);
    return ref;
}

// The log as the player reads it: its lines without mark-up or the blinking cursor.
json logLines(GameController& g) {
    json lines = json::array();
    platform::ui::Object* log = g.readoutElement1;
    if (!log) return lines;
    const FlashingCursor* cursor = log->get<FlashingCursor>();
    const std::string plain = platform::ui::stripMarkup(cursor ? cursor->savedText() : log->text.str());
    // Without this return the loop below would report an empty log as one empty line.
    if (plain.empty()) return lines;
    size_t start = 0;
    // Splits at each newline and keeps empty lines: "a", a blank line and "b" give three entries,
    // and a newline at the very end gives a last empty one.
    while (true) {
        const size_t end = plain.find('\n', start);
        lines.push_back(plain.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// The store key of a saved record of slot 0, by its name or a plain word for it.
std::optional<std::string> recordKey(std::string name) {
    // The name is taken by value so it can be changed to upper case here. The cast matters because
    // toupper is undefined for negative char values.
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (name == "GAMECONTROLLER" || name == "GAME") return SaveManager::GetGameControllerSaveKey(0);
    if (name == "COMBAT") return SaveManager::GetCombatSaveKey(0);
    if (name == "OBJECTS" || name == "SCREEN") return SaveManager::GetObjectsSaveKey(0);
    if (name == "PROJECTS") return SaveManager::GetProjectsSaveKey(0);
    return std::nullopt;
}

// The holdings table as the screen shows it, oldest first, with the engine's money.
json stocksJson(const GameController& g) {
    json rows = json::array();
    for (const Stock& s : g.stocks)
        rows.push_back({{"symbol", s.symbol},
                        {"amount", numberJson(s.amount)},
                        {"price", numberJson(s.price)},
                        {"total", numberJson(s.total)},
                        {"profit", numberJson(s.profit)}});
    return json{{"stocks", rows},
                {"bankroll", numberJson(g.bankroll)},
                {"secTotal", numberJson(g.secTotal)},
                {"portTotal", numberJson(g.portTotal)}};
}

// The running or last tournament: round, grid, players, scores in pool order, standings.
json tourneyJson(const GameController& g) {
    // A side without a strategy is reported as null.
    auto nameOf = [](const Strat* st) { return st ? json(st->name) : json(nullptr); };
    json scores = json::array();
    json picked = nullptr;
    if (g.s) {
        for (const Strat* st : g.s->strats)
            scores.push_back({{"name", st->name}, {"score", numberJson(st->currentScore)}});
        // pick is a double that indexes allStrats, while the scores above come from strats. Only a
        // whole number in range is used: with 8 entries 0 to 7 give a name, and -1 or 2.5 leave
        // picked null.
        const double p = g.pick;
        if (p >= 0 && p == std::floor(p) && p < double(g.s->allStrats.size()))
            picked = g.s->allStrats[size_t(p)]->name;
    }
    json results = json::array();
    // Places count from 1, in the order the results are held.
    for (size_t i = 0; i < g.results.size(); ++i)
        results.push_back({{"place", i + 1},
                           {"name", g.results[i]->name},
                           {"score", numberJson(g.results[i]->currentScore)}});
    return json{{"tourney",
                 {{"inProgress", g.tourneyInProg == 1},
                  {"round", numberJson(g.currentRound)},
                  {"rounds", numberJson(g.rounds)},
                  {"games", numberJson(g.rCounter)},
                  {"grid",
                   {{"aa", numberJson(g.aa)},
                    {"ab", numberJson(g.ab)},
                    {"ba", numberJson(g.ba)},
                    {"bb", numberJson(g.bb)}}},
                  {"horizontal", nameOf(g.hStrat)},
                  {"vertical", nameOf(g.vStrat)},
                  {"pick", numberJson(g.pick)},
                  {"picked", picked},
                  {"scores", scores},
                  {"results", results},
                  {"resultsShown", g.resultsFlag == 1},
                  {"high", numberJson(g.high)},
                  {"placeScore", numberJson(g.placeScore)},
                  {"showScore", numberJson(g.showScore)},
                  {"yomi", numberJson(g.yomi)}}}};
}

// Whether a battle takes place, its name and scale, the ships per side and the steps so far.
json battleJson(const GameController& g) {
    // A null battle means there is no combat manager. When there is one, the counts are reported
    // even if no battle runs, and takingPlace tells the difference.
    const CombatManager* c = g.combat;
    if (!c) return json{{"battle", nullptr}};
    const Battle& b = c->currentBattle;
    // Looks at the object's own visible flag, not at shown(), and gives null for a hidden or
    // absent text.
    auto shown = [](const platform::ui::Object* o) {
        return o && o->visible ? json(o->text.str()) : json(nullptr);
    };
    return json{
        {"battle",
         {{"takingPlace", b.battleTakingPlace},
          {"id", numberJson(c->battleID)},
          {"name", c->battleName},
          {"unitSize", numberJson(c->unitSize)},
          {"ships",
           {{"player", numberJson(c->battleLEFTSHIPS)}, {"drifters", numberJson(c->battleRIGHTSHIPS)}}},
          {"alive", {{"player", numberJson(c->numLeftShips)}, {"drifters", numberJson(c->numRightShips)}}},
          {"steps", b.steps()},
          {"outcome", shown(c->victoryText)},
          {"honorReport", shown(c->honorReportText)},
          {"honor", numberJson(g.honor)}}}};
}

}  // namespace

// The seed is read from options_ because the parameter has already been moved from. Members are
// initialised in the order of their declaration, so options_ has to be declared before engine_.
Console::Console(Options options) : options_(std::move(options)), engine_(options_.seed) {
    if (options_.dataDir.empty()) options_.dataDir = platform::defaultDataDir();
    prefs_ = platform::PrefStore::open(options_.dataDir, &startError_);
    // On failure the reason is in startError_ and no scene is loaded, which is why commands have
    // to check for both the game and the store.
    if (!prefs_) return;
    // The store and the mode are set before the game scene loads, and the scenes are registered
    // before one is asked for by name. startPending then lets the game begin without waiting for a
    // first frame.
    engine_.setPrefs(prefs_.get());
    engine_.setDevelopmentMode(options_.development);
    registerGameScenes(engine_);
    engine_.loadSceneNow(kGameScene);
    engine_.startPending();
}

// The engine is declared after the store, so the game goes before the store it writes to.
Console::~Console() = default;

// Returns true also when there is nothing to do: saving switched off, no game, a game not yet
// initialised, or saving stopped. False therefore means that a save was tried and SaveGame
// reported failure.
bool Console::finish() {
    GameController* g = game();
    if (!options_.save || !g || !g->saveManager || !g->initialized || g->saveManager->SavingStopped())
        return true;
    return g->saveManager->SaveGame(0);
}

// Looked up on each call and not kept, since a reset or a restore puts another game in place of
// the old one.
GameController* Console::game() const {
    return GameController::game();
}

// Splits at white space. Quotes and # have a meaning only at the start of a token: a#b stays one
// token, while a # after a space drops the rest of the line. A closing quote ends its token at
// once, so "a"b gives two.
std::vector<Console::Token> Console::tokenize(std::string_view line, std::string* error) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // The true marks the token as quoted. An empty pair of quotes still yields a token, so
            // it can be passed as an empty argument.
            Token t{"", true};
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                // Backslash n and backslash t become a newline and a tab, and any other character
                // stands for itself, which is how a quote or a backslash gets into the text. A
                // backslash before the last quote therefore leaves the token unclosed.
                if (d == '\\' && i < line.size()) {
                    const char e = line[i++];
                    t.text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    t.text += d;
                }
            }
            // The empty list returned here looks the same as that of a blank line, so only the
            // error text tells the caller what happened.
            if (!closed) {
                if (error) *error = "unclosed quote";
                return {};
            }
            tokens.push_back(std::move(t));
        } else {
            Token t;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n')
                t.text += line[i++];
            tokens.push_back(std::move(t));
        }
    }
    return tokens;
}

// Returns no value for a blank line, a comment or a command that has nothing to report.
std::optional<json> Console::execute(std::string_view line) {
    std::string problem;
    auto tokens = tokenize(line, &problem);
    if (!problem.empty()) return error(problem);
    if (tokens.empty()) return std::nullopt;
    std::optional<json> answer;
    // A command that throws is answered as an error and the console can go on; whatever it changed
    // before the throw stays changed.
    try {
        answer = run(tokens);
    } catch (const std::exception& e) {
        answer = error(std::string("failed: ") + e.what());
    }
    // A tap that ends the game (a reset, a new universe) has the next one begin before the next
    // command, as the end of the frame would in the window: no command reaches the old game.
    if (engine_.sceneLoadPending()) {
        engine_.frame(0.0f);
        engine_.startPending();
    }
    return answer;
}

// Needs at least one token, which execute ensures. Argument counts are checked before the game is,
// so a mistyped command gets its usage text even when no game runs. g is read once here, and
// branches that replace the game must not use it afterwards.
std::optional<json> Console::run(const std::vector<Token>& t) {
    const std::string& command = t[0].text;
    // Counts only the words after the command, so the arguments are t[1] to t[argc].
    const size_t argc = t.size() - 1;
    auto wrongArgs = [&](const char* usage) { return error("usage: " + command + " " + usage); };
    GameController* g = game();

    if (command == "quit" || command == "exit") {
        // Only sets the flag; stopping the command loop and calling finish are left to the owner
        // of the console.
        quit_ = true;
        return std::nullopt;
    }
    if (command == "seed") {
        if (argc != 1) return wrongArgs("N");
        auto n = parseNumber(t[1]);
        // The upper limit lies below 2^64, about 1.845e19, because converting a larger double to
        // uint64_t is undefined. The seed passes through a double, so above 2^53 not every whole
        // number arrives exactly: 9007199254740993 becomes 9007199254740992.
        if (!n || *n != std::floor(*n) || *n < 0 || *n > 1.8e19) return wrongArgs("N (a whole number)");
        engine_.random().reseed(uint64_t(*n));
        return std::nullopt;
    }
    if (command == "frame") {
        auto dt = argc == 1 ? parseSeconds(t[1]) : std::nullopt;
        if (!dt) return wrongArgs("SECONDS (0 to 3600)");
        engine_.frame(*dt);
        return std::nullopt;
    }
    if (command == "frames") {
        auto n = argc == 2 ? parseCount(t[1]) : std::nullopt;
        auto dt = argc == 2 ? parseSeconds(t[2]) : std::nullopt;
        if (!n || !dt) return wrongArgs("N SECONDS");
        for (double i = 0; i < *n; ++i) engine_.frame(*dt);
        return std::nullopt;
    }
    if (command == "fast" || command == "slow") {
        // parseCount stops at 1e8, which fits a long even where that has 32 bits.
        auto n = argc == 1 ? parseCount(t[1]) : std::nullopt;
        if (!n) return wrongArgs("N");
        if (!g) return error("no game is running");
        if (command == "fast")
            g->runFastSteps(long(*n));  // one batch, as one long frame runs them
        else
            for (double i = 0; i < *n; ++i) g->SlowLoop();
        return std::nullopt;
    }
    if (command == "get") {
        if (argc != 1) return wrongArgs("FIELD");
        if (!g) return error("no game is running");
        auto value = getFieldByName(*g, t[1].text);
        if (!value) return error("unknown field: " + t[1].text);
        return json{{"get", t[1].text}, {"value", *value}};
    }
    if (command == "set") {
        if (argc != 2) return wrongArgs("FIELD VALUE");
        if (!g) return error("no game is running");
        const FieldWrite written = setFieldByName(*g, t[1].text, t[2]);
        if (!written.found) return error("unknown field: " + t[1].text);
        if (!written.error.empty()) return error(t[1].text + ": " + written.error);
        // The value is read back from the game, so the answer shows what the field now holds and
        // not what was typed. The dereference relies on the write having found the field.
        return json{{"set", t[1].text}, {"value", *getFieldByName(*g, t[1].text)}};
    }
    if (command == "call") {
        if (argc < 1) return wrongArgs("OPERATION [ARG ...]");
        if (!g) return error("no game is running");
        std::optional<json> result;
        // An operation can fail in two ways: by the returned text, when the call itself is
        // refused, or by a result that is an error object. An unset result means there is nothing
        // to answer.
        const std::string problem =
            callOperationByName(*g, t[1].text, std::vector<Token>(t.begin() + 2, t.end()), &result);
        if (!problem.empty()) return error(problem);
        if (!result) return std::nullopt;
        // A lone error is passed on unwrapped, so it looks like any other failed command. An
        // object with further keys counts as a normal value.
        if (result->is_object() && result->size() == 1 && result->contains("error")) return *result;
        return json{{"call", t[1].text}, {"value", *result}};
    }
    if (command == "text" || command == "visible" || command == "tap") {
        if (argc < 1 || argc > 2) return wrongArgs("ELEMENT");
        if (!g) return error("no game is running");
        ElementRef e = findElement(*g, t);
        if (e.problem) return *e.problem;
        if (command == "text") {
            json answer{{"text", e.name}, {"value", e.object->text.str()}};
            // The label is added only when it is another object than the one asked for, whose text
            // is already in value.
            WorldObject* w = worldObjectOf(masterOf(e.object));
            if (w && w->myLabel && w->myLabel != e.object) answer["label"] = w->myLabel->text.str();
            return answer;
        }
        if (command == "visible")
            return json{{"visible", e.name}, {"value", e.object->shown()}, {"self", e.object->visible}};
        platform::ui::Object* button = buttonObjectOf(e.object);
        if (!button) return error(e.name + " has no button");
        // Both states are read before the tap, because the tap may change them or end the game. A
        // refused tap is no error: the answer shows which of the two was false.
        const bool usable = button->button.usable;
        const bool shown = button->shown();
        // A player can only tap what is on screen and usable.
        if (usable && shown) button->button.tap();
        return json{{"tap", e.name}, {"usable", usable}, {"shown", shown}};
    }
    if (command == "columns") {
        if (argc != 0) return wrongArgs("");
        if (!g) return error("no game is running");
        if (!g->objectController) return error("no screen objects");
        json columns = json::array();
        // Empty columns are listed too, so a list's position in the answer is its column number.
        for (int i = 0; i < 4; ++i) {
            json names = json::array();
            for (auto* o : g->objectController->GetColumn(i)) names.push_back(o->name());
            columns.push_back(std::move(names));
        }
        return json{{"columns", columns}};
    }
    if (command == "log") {
        if (argc != 0) return wrongArgs("");
        if (!g) return error("no game is running");
        return json{{"log", logLines(*g)}};
    }
    if (command == "save") {
        if (argc != 0) return error("usage: save");
        if (!g || !g->saveManager) return error("no game is running");
        // Saved in a statement of its own, so that the counter in the answer is read after the
        // save.
        const bool written = g->saveManager->SaveGame(0);
        return json{{"save", 0}, {"written", written}, {"hardSaveCounter", g->saveManager->mHardSaveCounter}};
    }
    if (command == "notices") {
        if (argc != 0) return wrongArgs("");
        json list = json::array();
        for (const platform::Notice& n : engine_.notices().shown())
            list.push_back({{"id", n.id}, {"title", n.title}, {"text", n.text}});
        return json{{"notices", list}};
    }
    if (command == "dismiss") {
        auto id = argc == 1 ? parseCount(t[1]) : std::nullopt;
        if (!id) return wrongArgs("ID");
        // Success is judged by the number of notices shown: 3 before and 2 after means dismissed,
        // while an id that is not shown leaves 3.
        const size_t before = engine_.notices().shown().size();
        engine_.notices().dismiss(uint64_t(*id));
        return json{{"dismiss", uint64_t(*id)}, {"dismissed", engine_.notices().shown().size() < before}};
    }
    if (command == "prefs") {
        if (argc != 0) return error("usage: prefs");
        if (!prefs_) return error("no preference store");
        // Made an object from the start, so an empty store answers {} and not null.
        json keys = json::object();
        for (const auto& key : prefs_->keys()) {
            if (prefs_->kindOf(key) == platform::PrefKind::Int)
                keys[key] = json{{"kind", "int"}, {"value", prefs_->getInt(key)}};
            else
                keys[key] = json{{"kind", "string"}, {"value", prefs_->getString(key)}};
        }
        return json{{"prefs", keys}};
    }
    if (command == "record") {
        if (argc != 1) return wrongArgs("GAMECONTROLLER|COMBAT|OBJECTS|PROJECTS");
        // Reads what the store holds, not the running game, so changes made since the last save do
        // not appear.
        const auto key = recordKey(t[1].text);
        if (!key)
            return error("unknown record: " + t[1].text + " (GAMECONTROLLER, COMBAT, OBJECTS or PROJECTS)");
        if (!prefs_) return error("no preference store");
        if (prefs_->kindOf(*key) != platform::PrefKind::String)
            return error("no record " + *key + " written");
        // With exceptions turned off, broken text gives a discarded value, and the answer can name
        // the record at fault.
        json record = json::parse(prefs_->getString(*key), nullptr, false);
        if (record.is_discarded()) return error("record " + *key + " is not valid JSON");
        return json{{"record", *key}, {"json", record}};
    }
    if (command == "projects") {
        if (argc != 0) return wrongArgs("");
        if (!g) return error("no game is running");
        json list = json::array();
        // The prefix is cut from the id, so "projectButton12" is listed as "12", the form the
        // project command takes. Each id must be at least as long as the prefix, or substr throws.
        for (const Project* p : g->activeProjects)
            list.push_back({{"number", p->id.substr(std::string("projectButton").size())},
                            {"title", p->title},
                            {"priceTag", p->priceTag},
                            {"usable", p->element && p->element->button.usable}});
        return json{{"projects", list}};
    }
    if (command == "project") {
        if (argc != 1) return wrongArgs("N");
        if (!g) return error("no game is running");
        const std::string id = "projectButton" + t[1].text;
        Project* shown = nullptr;
        for (Project* p : g->activeProjects)
            if (p->id == id) shown = p;
        if (!shown || !shown->element) return error("project " + t[1].text + " is not shown");
        // As a player's tap: only a usable button on screen does anything.
        const bool usable = shown->element->button.usable && shown->element->shown();
        // usable keeps the state from before the tap, while bought is read from the flag after it.
        if (usable) shown->element->button.tap();
        return json{{"project", t[1].text}, {"usable", usable}, {"bought", shown->flag == 1}};
    }
    if (command == "reset") {
        if (argc != 0) return wrongArgs("");
        if (!g) return error("no game is running");
        g->PromptResetGame();
        g->ConfirmReset();
        // The reload waits for the end of a frame; the new game begins at once after it.
        engine_.frame(0.0f);
        engine_.startPending();
        // g still points to the game before the reset, so the new one has to be looked up.
        return json{{"reset", game() != nullptr}};
    }
    if (command == "restorepoints") {
        if (argc != 0) return wrongArgs("");
        if (!g || !g->saveManager) return error("no game is running");
        json list = json::array();
        for (const saved::RestorePointInfo& p : g->saveManager->ListRestorePoints()) {
            // A point that has a problem is listed with its id and the reason alone, and the loop
            // goes on to the others.
            if (!p.problem.empty()) {
                list.push_back({{"id", p.id}, {"problem", p.problem}});
                continue;
            }
            list.push_back({{"id", p.id},
                            {"when", p.when},
                            {"reason", p.reason},
                            {"phase", p.summary.phase},
                            {"clips", numberJson(p.summary.clips)},
                            {"seconds", numberJson(p.summary.seconds)},
                            {"prestigeU", p.summary.prestigeU},
                            {"prestigeS", p.summary.prestigeS}});
        }
        return json{{"restorepoints", list}};
    }
    if (command == "restore") {
        auto id = argc == 1 ? parseCount(t[1]) : std::nullopt;
        if (!id || *id > 2147483647) return wrongArgs("N (a restore point's id)");
        if (!g || !g->saveManager) return error("no game is running");
        // Empty text means success. A refusal is answered with restored false and the reason, and
        // this branch then runs no frame.
        const std::string problem = g->saveManager->Restore(int32_t(*id));
        if (!problem.empty())
            return json{{"restore", int32_t(*id)}, {"restored", false}, {"problem", problem}};
        // As with a reset, the new game begins at once.
        engine_.frame(0.0f);
        engine_.startPending();
        return json{{"restore", int32_t(*id)}, {"restored", game() != nullptr}};
    }
    if (command == "select") {
        if (argc != 2) return wrongArgs("ELEMENT INDEX");
        if (!g) return error("no game is running");
        const std::string& name = t[1].text;
        // A player can only choose from a list that is on screen and usable.
        json why;
        platform::ui::Object* e =
            reachControl(*g, name, &platform::ui::Object::hasDropdown, "drop-down", why);
        if (!e) return why;
        // With 4 options the entries 0 to 3 are accepted. 1.5 and NaN fail the floor test, and an
        // empty list refuses every index.
        auto n = parseNumber(t[2]);
        const auto& options = e->dropdown.options;
        if (!n || *n != std::floor(*n) || *n < 0 || *n >= double(options.size()))
            return error(name + " has no entry " + t[2].text + " (entries 0 to " +
                         std::to_string(int(options.size()) - 1) + ")");
        const int index = int(*n);
        const std::string option = options[size_t(index)];  // a listener may rebuild the list
        e->dropdown.setValue(index, true);
        // The value is read back after the change, so it shows where the control ended up even if
        // a listener moved it on; option is the text that was chosen.
        return json{{"select", name}, {"value", e->dropdown.value()}, {"option", option}};
    }
    if (command == "slide") {
        if (argc != 2) return wrongArgs("ELEMENT VALUE");
        if (!g) return error("no game is running");
        const std::string& name = t[1].text;
        // A player can only drag a slider that is on screen and usable.
        json why;
        platform::ui::Object* e = reachControl(*g, name, &platform::ui::Object::hasSlider, "slider", why);
        if (!e) return why;
        auto v = parseNumber(t[2]);
        // Clamping would let NaN through, so it has to be refused here; infinity is refused too.
        if (!v || !std::isfinite(*v)) return error("not a position: " + t[2].text);
        // A drag goes no further than the ends.
        const auto& sl = e->slider;
        // Clamped as a double before the conversion to float, since a double beyond float's range
        // must not be converted. On a slider from 0 to 200, 1e300 becomes 200 and -5 becomes 0.
        e->slider.setValue(float(std::clamp(*v, double(sl.minValue), double(sl.maxValue))), true);
        return json{{"slide", name}, {"value", e->slider.value()}};
    }
    if (command == "stocks") {
        if (argc != 0) return wrongArgs("(no arguments)");
        if (!g) return error("no game is running");
        return stocksJson(*g);
    }
    if (command == "battle") {
        if (argc != 0) return wrongArgs("(no arguments)");
        if (!g) return error("no game is running");
        return battleJson(*g);
    }
    if (command == "battlestep") {
        auto n = argc == 1 ? parseCount(t[1]) : std::nullopt;
        if (!n) return wrongArgs("N");
        if (!g || !g->combat) return error("no game is running");
        // Simulation steps as frames run them, one each, until the battle ends.
        double ran = 0;
        // The battle flag is read again before each step, as a step may end the battle. Asking for
        // 500 steps of a battle that ends after 120 answers ran 120, and with no battle on it
        // answers 0.
        while (ran < *n && g->combat->currentBattle.battleTakingPlace) {
            g->combat->battleStep();
            ++ran;
        }
        json answer = battleJson(*g);
        answer["ran"] = numberJson(ran);
        return answer;
    }
    if (command == "tourney") {
        if (argc != 0) return wrongArgs("(no arguments)");
        if (!g) return error("no game is running");
        return tourneyJson(*g);
    }
    if (command == "artifacts" || command == "map") {
        if (argc != 0) return wrongArgs("(no arguments)");
        if (!g) return error("no game is running");
        return command == "artifacts" ? artifactsJson(*g) : mapJson(*g);
    }
    // Reached when no branch above took the command; names are matched exactly, so "Get" ends here
    // too.
    return error("unknown command: " + command);
}
