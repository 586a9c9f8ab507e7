#pragma once
// A project: a one-time purchase offered as a box in the project list while its trigger holds.
#include <string>

#include "platform/ui/Object.h"

class GameController;
class ProjectList;
class Project;

// Triggers and costs only read the game; effects pay and change it. Plain function pointers keep
// the hundred trigger checks of every fast step cheap.
using ProjectTest = bool (*)(const GameController& g, const ProjectList& p);
using ProjectEffect = void (*)(GameController& g, ProjectList& p, Project& self);

class Project {
public:
    // What every fast step reads comes first, so it shares a cache line.
    ProjectTest trigger = nullptr;
    ProjectTest cost = nullptr;
    int uses = 1;  // how many more times the project may be offered
    int flag = 0;  // 1 once bought
    platform::ui::Object* element = nullptr;  // the box's button while the box exists
    ProjectEffect effect = nullptr;
    std::string id;  // "projectButton" + the project's number
    std::string title;
    std::string priceTag;
    std::string description;

    // The tap on the project's button.
    void PressMe();

    template <class V>
    void visitFields(V& v) {
        v("id", id);
        v("title", title);
        v("priceTag", priceTag);
        v("description", description);
        v("uses", uses);
        v("flag", flag);
    }
};
