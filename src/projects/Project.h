#pragma once
// A project: a one-time purchase offered as a box in the project list while its trigger holds.
#include <string>

#include "platform/ui/Object.h"
#include "projects/Price.h"

class Project;

// Triggers only read the game; effects change it. Plain function pointers keep the hundred
// trigger checks of every fast step cheap.
using ProjectEffect = void (*)(GameController& g, ProjectList& p, Project& self);

// When a project is offered: once another project is bought, once a field reaches a value, when a
// test holds, or several of these together. Kept as data where it can be: every fast step asks
// about a hundred of them, and a plain comparison costs less than a call.
struct ProjectTrigger {
    const char* after = nullptr;              // the number of a project that must be bought first
    double GameController::*field = nullptr;  // a field that must reach `value`...
    double value = 0;
    bool exactly = false;        // ...or equal it
    ProjectTest test = nullptr;  // a test that must hold as well

    // The same, with a field that must equal `v` as well: after("17").andExactly(&G::humanFlag, 0).
    ProjectTrigger andExactly(double GameController::*f, double v) const {
        ProjectTrigger t = *this;
        t.field = f;
        t.value = v;
        t.exactly = true;
        return t;
    }
};

inline ProjectTrigger after(const char* number) {
    return {number, nullptr, 0, false, nullptr};
}
inline ProjectTrigger atLeast(double GameController::*field, double value) {
    return {nullptr, field, value, false, nullptr};
}
inline ProjectTrigger exactly(double GameController::*field, double value) {
    return {nullptr, field, value, true, nullptr};
}
inline ProjectTrigger when(ProjectTest test) {
    return {nullptr, nullptr, 0, false, test};
}
inline ProjectTrigger afterAnd(const char* number, ProjectTest test) {
    return {number, nullptr, 0, false, test};
}

class Project {
  public:
    // What every fast step reads comes first, so it shares a cache line.
    int uses = 1;                             // how many more times the project may be offered
    int flag = 0;                             // 1 once bought
    const Project* after = nullptr;           // bought first, when the trigger names one
    double GameController::*field = nullptr;  // compared with `value` (at least, or exactly)
    double value = 0;
    bool exactly = false;
    ProjectTest trigger = nullptr;  // the rest of the availability condition, if any
    Price price;
    platform::ui::Object* element = nullptr;  // the box's button while the box exists
    ProjectEffect effect = nullptr;           // what buying does besides paying and the flag
    std::string id;                           // "projectButton" + the project's number
    std::string title;
    std::string priceTag;
    std::string description;
    bool setsFlag = true;  // false: buying leaves the flag unset (the game reads the flag as bought)

    // Whether the project may be offered now: every part of its trigger holds.
    bool triggerHolds(const GameController& g, const ProjectList& list) const;
    bool hasTrigger() const { return after || field || trigger; }

    // The price as it stands now, whether the game can pay it, and the purchase: the flag is set
    // (where the project sets it) and the price paid before the effect runs.
    Price priceNow(const GameController& g) const { return price.now(g); }
    bool affordable(const GameController& g, const ProjectList& list) const;
    void buy(GameController& g, ProjectList& list);

    // The tap on the project's button.
    void PressMe();
};
