#include "platform/Engine.h"

#include <algorithm>

#include "platform/Log.h"

namespace platform {

Behaviour::~Behaviour() {
    engine_.sequences().stopAll(this);
}

Engine::~Engine() {
    unloadScene();
}

void Engine::registerScene(int number, SceneBuilder builder) {
    scenes_[number] = std::move(builder);
}

void Engine::loadScene(int number) {
    pendingScene_ = number;
}

void Engine::loadSceneNow(int number) {
    pendingScene_ = -1;
    auto it = scenes_.find(number);
    if (it == scenes_.end()) {
        logError("No scene numbered " + std::to_string(number));
        return;
    }
    unloadScene();
    currentScene_ = number;
    it->second(*this);
}

void Engine::unloadScene() {
    unstarted_.clear();
    // Destroy newest first, as objects may refer to those made before them.
    while (!objects_.empty()) objects_.pop_back();
}

void Engine::destroy(Behaviour* object) {
    std::erase(unstarted_, object);
    std::erase_if(objects_, [object](const auto& o) { return o.get() == object; });
}

void Engine::startPending() {
    // start() may add further objects; those are started in the same pass.
    while (!unstarted_.empty()) {
        Behaviour* b = unstarted_.front();
        unstarted_.erase(unstarted_.begin());
        b->start();
    }
}

void Engine::frame(float dt) {
    ++frameCount_;
    time_ += dt;
    sequences_.beginFrame();
    // A load asked for between frames (a tap) ends the old scene before any of it runs again.
    if (pendingScene_ < 0) {
        startPending();
        // Objects may be destroyed or added while updating; walk a snapshot and check each is alive.
        snapshot_.clear();
        for (auto& o : objects_) snapshot_.push_back(o.get());
        for (Behaviour* b : snapshot_) {
            if (pendingScene_ >= 0) break;
            const bool alive =
                std::any_of(objects_.begin(), objects_.end(), [b](auto& o) { return o.get() == b; });
            if (alive && b->enabled) b->update(dt);
        }
    }
    if (pendingScene_ < 0) {
        sequences_.poll(dt);
        return;
    }
    sequences_.skipFrame();
    loadSceneNow(pendingScene_);
}

void Engine::playMusic() {
    ++musicPlays_;
    if (musicPlayer_) musicPlayer_();
}

}  // namespace platform
