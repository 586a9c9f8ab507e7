/*
 * Runs callbacks on behalf of an owner, at once or through the engine's sequences; the delayed and
 * the repeated path both go through CallAction, which tests the owner and the callback.
 */
#include "support/MonoExtensions.h"

namespace MonoExtensions {

void CallAction(platform::Behaviour* owner, const Action& action) {
    if (owner && owner->enabled && action) action();
}

void CallActionDelayed(platform::Behaviour* owner, Action action) {
    CallActionDelayed(owner, std::move(action), 0.0f);
}

void CallActionDelayed(platform::Behaviour* owner, Action action, float delay) {
    if (!owner) return;
    // The owner's state is tested when the wait ends: a disabled owner drops the action.
    owner->engine().sequences().start(owner).wait(delay).call(
        [owner, action = std::move(action)] { CallAction(owner, action); });
}

void CallActionRepeat(platform::Behaviour* owner, Action action, float delay) {
    if (!owner) return;
    // The first run comes before the first wait. Each round starts the next whether or not the
    // action ran, so a disabled owner misses its turn but the repetition goes on.
    CallAction(owner, action);
    owner->engine().sequences().start(owner).wait(delay).call(
        [owner, action = std::move(action), delay] { CallActionRepeat(owner, action, delay); });
}

void StopDelayedActions(platform::Behaviour* owner) {
    if (owner) owner->engine().sequences().stopAll(owner);
}

}  // namespace MonoExtensions
