#pragma once
// The game screen started as the program starts it, on a preference store of its own in a
// temporary directory that goes when the benchmark ends.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "core/Scenes.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"

struct GameOnDisk {
    GameOnDisk() {
        platform::setLogToStderr(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "orvandel-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        prefs = std::make_unique<platform::PrefStore>(dir);
        engine.setPrefs(prefs.get());
        registerGameScenes(engine);
        engine.loadSceneNow(kGameScene);
        engine.startPending();
    }
    ~GameOnDisk() {
        engine.loadSceneNow(-1);
        prefs.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::unique_ptr<platform::PrefStore> prefs;
    platform::Engine engine{1};
};
