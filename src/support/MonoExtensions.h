#pragma once
// Actions run now, after a delay or repeatedly, tied to the behaviour that started them: they end
// unrun when their owner is destroyed or its actions are stopped.
#include <functional>

#include "platform/Engine.h"

namespace MonoExtensions {

using Action = std::function<void()>;

void CallAction(platform::Behaviour* owner, const Action& action);
void CallActionDelayed(platform::Behaviour* owner, Action action);
void CallActionDelayed(platform::Behaviour* owner, Action action, float delay);
void CallActionRepeat(platform::Behaviour* owner, Action action, float delay);
void StopDelayedActions(platform::Behaviour* owner);

}  // namespace MonoExtensions
