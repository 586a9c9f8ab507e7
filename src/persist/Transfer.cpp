#include "persist/Transfer.h"

#include <memory>

#include "core/GameController.h"
#include "core/Scenes.h"
#include "format/NumberFormat.h"
#include "persist/ExportFile.h"
#include "persist/RestorePoints.h"
#include "persist/SaveManager.h"
#include "platform/Engine.h"
#include "platform/Paths.h"
#include "platform/PrefStore.h"

namespace saved {
namespace {

// The game on a data directory, started as the window starts it, without a screen to draw it on.
struct HeadlessGame {
    std::unique_ptr<platform::PrefStore> prefs;
    std::unique_ptr<platform::Engine> engine;  // after the store: the game goes before the store
    std::string error;

    // Without `onTheStore` the game begins fresh beside the store, which it only reads.
    explicit HeadlessGame(const std::filesystem::path& dataDir, bool onTheStore = true) {
        prefs = platform::PrefStore::open(dataDir, &error);
        if (!prefs) {
            error += " Close it first, then try again.";
            return;
        }
        engine = std::make_unique<platform::Engine>(1);
        if (onTheStore) engine->setPrefs(prefs.get());
        registerGameScenes(*engine);
        engine->loadSceneNow(kGameScene);
        engine->startPending();
    }
    SaveManager* saves() const {
        GameController* g = GameController::game();
        return g ? g->saveManager : nullptr;
    }
    // What the start had to tell the player (a saved game set aside, a store that cannot be written).
    std::string notices() const {
        std::string text;
        for (const platform::Notice& n : engine->notices().shown()) text += "\n" + n.title + ": " + n.text;
        return text;
    }
};

std::string describe(const GameSummary& s) {
    // Seconds go back to ticks for `timeCruncher` (90 s becomes 9000), and the levels, stored from
    // 0, are shown from 1.
    return s.phase + " phase, " + format::numberCruncher(s.clips, 2) +
           (s.clips == 1 ? " clip, " : " clips, ") + format::timeCruncher(s.seconds * 100) +
           " of play, world " + std::to_string(s.prestigeU + 1) + ", simulation " +
           std::to_string(s.prestigeS + 1);
}

}  // namespace

TransferResult exportFromCommandLine(const std::filesystem::path& dataDir,
                                     const std::filesystem::path& file) {
    // The store is read, never changed: a saved game that cannot be loaded is left where it is.
    HeadlessGame game(dataDir, false);
    if (!game.prefs) return {1, game.error};
    if (!game.prefs->hasKey(SaveManager::GetHasSaveGameKey(0)))
        return {1, "There is no saved game in " + dataDir.string() + " to export."};
    SaveManager* saves = game.saves();
    if (!saves)
        return {1, "The saved game in " + dataDir.string() + " was not exported: the game did not start."};
    const StoredGame stored = takeGame(*game.prefs);
    if (const SaveManager::SlotCheck check = saves->CheckGame(stored);
        check.verdict != SaveManager::SlotCheck::Verdict::Readable)
        return {1, "The saved game in " + dataDir.string() + " could not be read (" + check.problem +
                       "), so it was not exported. It is left as it is."};
    const std::string problem = writeExportFile(file, exportText(stored, platform::wallClockTime()));
    if (!problem.empty()) return {1, problem};
    return {0, "Exported the saved game (" + describe(summarize(stored)) + ") to " + file.string()};
}

TransferResult importFromCommandLine(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                                     bool replaceLasting) {
    const ExportRead read = readExportFile(file);
    if (!read.file) return {1, file.string() + " was not imported. " + read.problem};
    HeadlessGame game(dataDir);
    if (!game.prefs) return {1, file.string() + " was not imported. " + game.error};
    SaveManager* saves = game.saves();
    if (!saves) return {1, file.string() + " was not imported: the game did not start."};
    const std::string notices = game.notices();
    const int32_t newest = [&] {
        const auto points = saves->ListRestorePoints();
        return points.empty() ? 0 : points.front().id;
    }();
    const std::string problem = saves->Import(read.file->game, replaceLasting);
    if (problem.starts_with(SaveManager::kLosesWhatLasts))
        return {1, file.string() + " was not imported. " + problem +
                       " Import it with --replace-lasting to do so all the same."};
    if (!problem.empty()) return {1, file.string() + " was not imported. " + problem};
    const auto points = listRestorePoints(*game.prefs);
    const std::string kept =
        !points.empty() && points.front().id > newest
            ? " The game it replaced is kept as restore point " + std::to_string(points.front().id) + "."
            : "";
    // What the start found and set aside before the import (an unreadable save or store file).
    const std::string found = notices.empty() ? "" : " Before that, on opening the data directory:" + notices;
    return {0, "Imported " + file.string() + " (" + describe(summarize(read.file->game)) + ") into " +
                   dataDir.string() + "." + kept + found};
}

}  // namespace saved
