/*
 * Runs scripted steps over game time. A Sequence collects steps through chained calls, and
 * advance() works through them, handing the time left over from one timed step to the next. A
 * Sequencer keeps the sequences with their owners and advances them in poll(). While a poll walks
 * the list, entries are only marked as stopped and are erased afterwards, so a callback can start
 * or stop sequences without upsetting the loop.
 */
#include "platform/Sequence.h"

#include <algorithm>
#include <atomic>

namespace platform {

// Each curve maps 0 to 0 and 1 to 1, so a t past the end, once clamped, lands exactly on 1. The
// halves of InOutQuad meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::SmoothStep:
            return t * t * (3.0f - 2.0f * t);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    }
    return t;
}

Sequence& Sequence::wait(float seconds) {
    steps_.push_back({Step::Wait, seconds, Ease::Linear, nullptr, nullptr});
    return *this;
}

Sequence& Sequence::call(std::function<void()> action) {
    steps_.push_back({Step::Call, 0, Ease::Linear, std::move(action), nullptr});
    return *this;
}

namespace {
std::atomic<bool> reducedMotionOn{false};
}  // namespace

void setReducedMotion(bool on) {
    reducedMotionOn = on;
}
bool reducedMotion() {
    return reducedMotionOn;
}

Sequence& Sequence::tween(float seconds, Ease ease, std::function<void(float)> apply) {
    steps_.push_back({Step::Tween, seconds, ease, nullptr, std::move(apply)});
    return *this;
}

// With a wait of 0.5 followed by a tween of 1 second and frames of 0.3, the second frame brings
// elapsed_ to 0.6, ends the wait and starts the tween with the 0.1 left over.
bool Sequence::advance(float dt) {
    float carry = dt;      // time of this frame not yet used by a timed step
    bool newFrame = true;  // no timed step has used this frame yet
    while (index_ < steps_.size()) {
        Step& step = steps_[index_];
        if (step.kind == Step::Call) {
            if (step.action) step.action();
            ++index_;
            continue;
        }
        if (step.kind == Step::Tween && reducedMotion()) {
            if (step.apply) step.apply(1.0f);
            ++index_;
            continue;
        }
        // A step reached after another finished in this frame gets only the overshoot, and a
        // wait of 0 always means the next frame.
        if (!newFrame && (step.seconds == 0 || carry <= 0)) return false;
        newFrame = false;
        elapsed_ += carry;
        if (step.kind == Step::Tween) {
            // A tween of zero seconds goes straight to 1 instead of dividing by zero.
            const float t = step.seconds > 0 ? elapsed_ / step.seconds : 1.0f;
            if (step.apply) step.apply(applyEase(step.ease, t));
        }
        if (elapsed_ < step.seconds) return false;
        carry = elapsed_ - step.seconds;
        elapsed_ = 0;
        ++index_;
    }
    return true;
}

// The returned reference stays valid while entries_ grows, since the Sequence sits on the heap,
// but ends when its entry is erased.
Sequence& Sequencer::start(Behaviour* owner) {
    entries_.push_back({owner, std::make_unique<Sequence>(), inFrame_, false});
    return *entries_.back().sequence;
}

void Sequencer::stopAll(Behaviour* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.stopped = true;
    if (!polling_) std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}

void Sequencer::stopEverything() {
    for (auto& e : entries_) e.stopped = true;
    if (!polling_) entries_.clear();
}

void Sequencer::poll(float dt) {
    polling_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].stopped || entries_[i].fresh) continue;
        Sequence* seq = entries_[i].sequence.get();  // entries_ may grow while it runs
        // Indexes again rather than holding an Entry reference, which a start() inside advance()
        // could leave dangling.
        if (seq->advance(dt)) entries_[i].stopped = true;
    }
    polling_ = false;
    inFrame_ = false;
    // Whatever was started during this frame, before or during the poll, runs from the next one.
    for (auto& e : entries_) e.fresh = false;
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}

void Sequencer::skipFrame() {
    inFrame_ = false;
    for (auto& e : entries_) e.fresh = false;
}

size_t Sequencer::running() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

}  // namespace platform
