#pragma once
// The record of every object that can stand in a column: which of its parts show the value and
// the label, which object is placed when a part is placed, and where it was last put.
#include "platform/ui/Object.h"

class WorldObject : public platform::ui::Component {
  public:
    platform::ui::Object* myNumber = nullptr;
    platform::ui::Object* myLabel = nullptr;
    platform::ui::Object* masterObject = nullptr;
    platform::ui::Object* myButton = nullptr;  // the object whose button part is the object's button
    platform::ui::Vec2 gridPosition;           // column and row of the last placement or layout
    bool noOverride = false;                   // keeps the texts' own font size

    // The font rule: number and label texts are set to size 15 unless they keep their own.
    void start() override;
};

// The object's own record, if any.
WorldObject* worldObjectOf(platform::ui::Object* object);
// The object placed in a column for this object or part of it (itself when it has no record).
platform::ui::Object* masterOf(platform::ui::Object* object);
// The button a tap on this element means: its own button part, else its screen object's button.
platform::ui::Object* buttonObjectOf(platform::ui::Object* object);
