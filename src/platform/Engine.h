#pragma once
// Our small game engine: scenes by number, behaviours that are started, called every frame and
// destroyed with their scene, timed sequences, and the one random source.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Notices.h"
#include "platform/Random.h"
#include "platform/Sequence.h"

namespace platform {

class Engine;
class PrefStore;

class Behaviour {
  public:
    explicit Behaviour(Engine& engine) : engine_(engine) {}
    virtual ~Behaviour();
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    virtual void start() {}
    virtual void update(float /*dt*/) {}

    Engine& engine() const { return engine_; }
    bool enabled = true;

  private:
    Engine& engine_;
};

class Engine {
  public:
    using SceneBuilder = std::function<void(Engine&)>;

    explicit Engine(uint64_t seed = 1) : random_(seed) {}
    ~Engine();

    void registerScene(int number, SceneBuilder builder);
    // Loading is deferred to the end of the current frame (it is asked from inside taps), and
    // nothing of the scene being replaced runs after the request: not the objects after the one
    // that asked, not its timed sequences, and, when it was asked between frames, nothing at all.
    void loadScene(int number);
    // Loads at once; for start-up, outside any frame.
    void loadSceneNow(int number);
    int currentScene() const { return currentScene_; }
    bool sceneLoadPending() const { return pendingScene_ >= 0; }

    // Scene builders add the scene's objects; they are started at the beginning of the next frame.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto object = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *object;
        objects_.push_back(std::move(object));
        unstarted_.push_back(&ref);
        return ref;
    }
    // Destroys one object of the scene now (its sequences end with it).
    void destroy(Behaviour* object);

    // One frame: start new objects, update each object, poll timed sequences, then a pending load.
    void frame(float dt);
    // Starts objects added since the last frame without running a frame.
    void startPending();

    Random& random() { return random_; }
    // The lasting key-value store of the player's machine; owned by whoever runs the engine.
    void setPrefs(PrefStore* prefs) { prefs_ = prefs; }
    PrefStore* prefs() const { return prefs_; }
    Sequencer& sequences() { return sequences_; }
    // Notices for the player; they outlive scene loads.
    Notices& notices() { return notices_; }
    // A view the front end draws beside the game (statistics, help, settings), asked for by name
    // from the menu; the front end takes it. Without a front end it is never taken.
    void requestView(std::string name) { requestedView_ = std::move(name); }
    std::string takeRequestedView() { return std::exchange(requestedView_, {}); }
    double time() const { return time_; }  // scaled game time since the engine began
    unsigned long frameCount() const { return frameCount_; }

    // The one music clip. The front end that can play sound sets the player; without one the game
    // is silent. The game decides whether to play (its sound switch); the engine only passes it on.
    void setMusicPlayer(std::function<void()> play) { musicPlayer_ = std::move(play); }
    void playMusic();
    unsigned long musicPlays() const { return musicPlays_; }  // asked for since the engine began

    // Development commands (such as the key that clears every stored value) work only when this is
    // set, by the program's --dev option; in normal play they do nothing.
    void setDevelopmentMode(bool on) { developmentMode_ = on; }
    bool developmentMode() const { return developmentMode_; }

    // Requests a phone would honour; a desktop records them.
    void setNeverSleep(bool on) { neverSleep_ = on; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool neverSleep() const { return neverSleep_; }
    int targetFrameRate() const { return targetFrameRate_; }

    // Off while nothing of the screen is drawn (a minimized window): the screen's components, which
    // only make its looks (blinks, a cursor, button outlines), wait until it shows again.
    void setScreenShown(bool on) { screenShown_ = on; }
    bool screenShown() const { return screenShown_; }

    // While the front end makes up time it was given no frames for (a browser's hidden tab), the
    // game's saves wait: one save follows when it is done.
    void setSavesHeld(bool on) { savesHeld_ = on; }
    bool savesHeld() const { return savesHeld_; }

    template <class T>
    T* find() const {
        for (auto& o : objects_)
            if (auto* t = dynamic_cast<T*>(o.get())) return t;
        return nullptr;
    }

  private:
    void unloadScene();

    Random random_;
    PrefStore* prefs_ = nullptr;
    Sequencer sequences_;
    Notices notices_;
    std::string requestedView_;
    std::map<int, SceneBuilder> scenes_;
    std::vector<std::unique_ptr<Behaviour>> objects_;
    std::vector<Behaviour*> unstarted_;
    std::vector<Behaviour*> snapshot_;  // kept to spare an allocation per frame
    int currentScene_ = -1;
    int pendingScene_ = -1;
    double time_ = 0;
    unsigned long frameCount_ = 0;
    bool developmentMode_ = false;
    bool neverSleep_ = false;
    int targetFrameRate_ = -1;
    bool screenShown_ = true;
    bool savesHeld_ = false;
    std::function<void()> musicPlayer_;
    unsigned long musicPlays_ = 0;
};

}  // namespace platform
