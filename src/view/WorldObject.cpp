/*
 * Sets the size of a record's texts at start, and finds an object's record, master and button, the
 * last by way of the master.
 */
#include "view/WorldObject.h"

#include "core/GameController.h"
#include "view/ObjectController.h"

void WorldObject::start() {
    if (noOverride) return;
    GameController* g = GameController::game();
    const std::string* keep = g && g->objectController ? &g->objectController->noOverrideFont : nullptr;
    for (platform::ui::Object* t : {myNumber, myLabel}) {
        if (!t) continue;
        // Without a game or an objectController keep is null, so both texts get size 15.
        if (keep && t->text.font == *keep) continue;
        t->text.fontSize = 15;
    }
}

WorldObject* worldObjectOf(platform::ui::Object* object) {
    return object ? object->get<WorldObject>() : nullptr;
}

platform::ui::Object* masterOf(platform::ui::Object* object) {
    WorldObject* w = worldObjectOf(object);
    return w && w->masterObject ? w->masterObject : object;
}

platform::ui::Object* buttonObjectOf(platform::ui::Object* object) {
    if (!object) return nullptr;
    if (object->hasButton) return object;
    // For a part with a master, the master's record names the button, not the part's own.
    WorldObject* w = worldObjectOf(masterOf(object));
    if (w && w->myButton && w->myButton->hasButton) return w->myButton;
    return nullptr;
}
