// The boxes of the shown projects in the project list: made from a template when a project is
// offered, greyed out while it cannot be paid for, destroyed when it is bought or withdrawn.
#include "view/ProjectBox.h"

#include "core/GameController.h"
#include "platform/ui/Screen.h"
#include "projects/Project.h"
#include "view/Blink.h"
#include "view/ObjectController.h"

void registerProjectBoxTemplate(platform::ui::Screen& screen) {
    // displayProjects registers on each call, so a template already known is left as it is.
    if (screen.findTemplate(kProjectBoxTemplate)) return;
    screen.registerTemplate(
        kProjectBoxTemplate,
        [](platform::ui::Screen& s, platform::ui::Object& parent) -> platform::ui::Object& {
            platform::ui::Object& box = s.create("ProjectBox", &parent);
            box.arrangement = platform::ui::Arrangement::Stacked;
            box.padding = 2;
            platform::ui::Object& button = s.create("ProjectButton", &box);
            button.hasButton = true;
            button.hasText = true;
            button.preferredHeight = 54;
            button.text.color = {0, 0, 0, 1};
            // The component sits on the box while the button is what it flashes; the other
            // functions here depend on that split, going from box to button or from button to
            // parent.
            Blink& blink = box.add<Blink>();
            blink.objectText = &button;
            blink.thingToFlash = &button;
            return box;
        });
}

void GameController::displayProjects(Project& project) {
    if (!objectController || !projectsDivElement) return;
    registerProjectBoxTemplate(objectController->screen());
    platform::ui::Object* box =
        objectController->screen().instantiate(kProjectBoxTemplate, projectsDivElement);
    if (!box) return;
    Blink* blink = box->get<Blink>();
    if (!blink || !blink->thingToFlash) return;
    project.element = blink->thingToFlash;
    project.element->button.removeAllTaps();
    // The tap and the element field tie box and project together by plain pointers, so the project
    // must stay at its address while the box exists.
    Project* p = &project;
    project.element->button.addTap([p] { p->PressMe(); });
    if (blink->objectText)
        blink->objectText->text.set("<b>" + project.title + "</b> " + project.priceTag + "\n" +
                                    project.description);
    // Hidden until the blink's first tick shows it.
    project.element->visible = false;
    blink->show = false;
    blink->NormalBlink();
    objectController->DisplayAllColumns();
}

void GameController::DestroyProjectBox(const std::string& id) {
    // Searched from the newest entry back, so of two entries with one id the later one goes.
    for (auto it = activeProjects.rbegin(); it != activeProjects.rend(); ++it) {
        Project* p = *it;
        if (p->id != id) continue;
        // The element is the button inside the box, so its parent is what has to be destroyed.
        if (p->element && p->element->parent() && objectController)
            objectController->screen().destroy(p->element->parent());
        p->element = nullptr;
        // erase needs a forward iterator, and base() of a reverse one points one past its element.
        // With three entries and a match on the last, next(it).base() is index 2. The return
        // follows because the erase invalidates the iterator.
        activeProjects.erase(std::next(it).base());
        if (projectsDivElement) projectsDivElement->layout();
        if (objectController) objectController->DisplayAllColumns();
        return;
    }
}

void GameController::setProjectBoxUsable(Project& p, bool usable) {
    if (!p.element) return;
    Blink* blink = p.element->parent() ? p.element->parent()->get<Blink>() : nullptr;
    if (blink) {
        usable ? blink->EnableButton() : blink->DisableButton();
    } else {
        p.element->button.usable = usable;
        p.element->button.outline = usable;
    }
}
