#pragma once
// Timed sequences: steps of waiting, calling and tweening over game time, owned by a behaviour
// and polled by the engine once per frame. A sequence dies with its owner.
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Behaviour;

enum class Ease { Linear, SmoothStep, InQuad, OutQuad, InOutQuad };
float applyEase(Ease ease, float t);

// The player's reduced motion, a setting of the front end: a tween lands on its final state at
// once, and what blinks holds still. Off unless set.
void setReducedMotion(bool on);
bool reducedMotion();

class Sequence {
  public:
    Sequence& wait(float seconds);  // 0 waits until the next frame
    Sequence& nextFrame() { return wait(0.0f); }
    Sequence& call(std::function<void()> action);
    // Calls `apply` with the eased progress in (0, 1] on every frame for `seconds` of game time.
    Sequence& tween(float seconds, Ease ease, std::function<void(float)> apply);

    // Runs steps until one has to wait for a later frame; returns true when all are done.
    bool advance(float dt);

  private:
    struct Step {
        enum Kind { Wait, Call, Tween } kind;
        float seconds = 0;
        Ease ease = Ease::Linear;
        std::function<void()> action;
        std::function<void(float)> apply;
    };
    std::vector<Step> steps_;
    size_t index_ = 0;
    float elapsed_ = 0;  // time spent in the current step
};

class Sequencer {
  public:
    // The sequence is first polled in the next frame, never in the one that starts it.
    Sequence& start(Behaviour* owner);
    void stopAll(Behaviour* owner);
    void stopEverything();
    // Polls every sequence not started during this frame; ends the frame.
    void poll(float dt);
    // Ends the frame without running anything: the scene that owns the sequences is being replaced.
    void skipFrame();
    // Called by the engine when a frame begins: what starts from now on waits for the next frame.
    void beginFrame() { inFrame_ = true; }
    size_t running() const;

  private:
    struct Entry {
        Behaviour* owner;
        std::unique_ptr<Sequence> sequence;
        bool fresh;  // started during this frame
        bool stopped;
    };
    std::vector<Entry> entries_;
    bool polling_ = false;
    bool inFrame_ = false;
};

}  // namespace platform
