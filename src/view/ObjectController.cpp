/*
 * Makes screen objects from templates, keeps four ordered lists that say what stands in which
 * column, and rebuilds the visible screen from those lists. A new object waits hidden in the
 * holding area; placing it changes a list alone, and it appears at the next DisplayAllColumns,
 * which also refreshes grid positions and the saved name lists. Creation often hands back a label
 * or number part, and placement finds the owning object again through masterOf. Hiding and
 * clearing edit the list before they run the layout, or the object would come straight back.
 */
#include "view/ObjectController.h"

#include "core/GameController.h"
#include "economy/RaiseLowerPriceButtons.h"
#include "platform/Log.h"
#include "view/ScreenTemplates.h"
#include "view/WorldObject.h"

using platform::ui::Object;

ObjectController::ObjectController(platform::Engine& engine, platform::ui::Screen& screen)
    : platform::Behaviour(engine), screen_(screen) {}

// ---- creation -----------------------------------------------------------------------------------

Object* ObjectController::copy(const Template* t) {
    if (!t) {
        platform::logError("A screen template is missing");
        return nullptr;
    }
    Object& o = screen_.instantiate(*t, temporaryContainer);
    o.visible = false;
    return &o;
}

Object* ObjectController::CreateTextObject(const Template* t, std::string_view LabelText) {
    Object* o = copy(t);
    WorldObject* w = worldObjectOf(o);
    if (!w) return nullptr;
    // The text "--" keeps the label the template came with. An empty text does not: it blanks the
    // label here, while CreateObject takes empty as the sign to keep it.
    if (LabelText != "--" && w->myLabel) w->myLabel->text.set(LabelText);
    return w->myNumber;
}

Object* ObjectController::CreateTextOnly(const Template* t, std::string_view uniqueLabel) {
    Object* o = copy(t);
    WorldObject* w = worldObjectOf(o);
    if (!w) return nullptr;
    // The label text is the copy's own; the unique label only names it.
    if (w->myLabel && !uniqueLabel.empty()) o->setName(std::string(uniqueLabel));
    return w->myLabel;
}

Object* ObjectController::CreateObject(const Template* t, std::string_view LabelText) {
    Object* o = copy(t);
    WorldObject* w = worldObjectOf(o);
    if (w && !LabelText.empty() && w->myLabel) w->myLabel->text.set(LabelText);
    return o;
}

Object* ObjectController::CreateObject(std::string_view resource, std::string_view LabelText) {
    Object* o = CreateObject(screen_.findTemplate(resource), LabelText);
    // copy has already logged the missing template by now; this second message adds the name that
    // was asked for.
    if (!o) platform::logError("No screen template named " + std::string(resource));
    WorldObject* w = worldObjectOf(o);
    return w ? w->myNumber : nullptr;
}

platform::ui::Button* ObjectController::AssignButton(Object* object, Action action) {
    Object* b = buttonObjectOf(object);
    if (!b) {
        platform::logError("No button to bind on " +
                           (object ? object->name() : std::string("a missing object")));
        return nullptr;
    }
    return AssignButton(&b->button, std::move(action));
}

platform::ui::Button* ObjectController::AssignButton(platform::ui::Button* button, Action action) {
    // The tap is added to those the button already has, so binding twice runs both actions. An
    // empty action is skipped, since calling an empty std::function throws.
    if (button && action) button->addTap(std::move(action));
    return button;
}

Object* ObjectController::CreateRaiseLowerPriceElement() {
    Object* o = copy(screen_.findTemplate("RaiseLowerPrice"));
    if (!o) return nullptr;
    Object* lower = o->child("lower");
    Object* raise = o->child("raise");
    // The game is looked up at the tap and not captured, so the button holds no pointer to a
    // controller that may be gone by then.
    AssignButton(lower, [] {
        if (GameController* g = GameController::game()) g->lowerPrice();
    });
    AssignButton(raise, [] {
        if (GameController* g = GameController::game()) g->raisePrice();
    });
    o->add<RaiseLowerPriceButtons>(lower, raise);
    return worldObjectOf(o)->myNumber;
}

Object* ObjectController::GetQChipObject(int i) {
    if (i < 0 || i >= int(qChipObjects.size())) return nullptr;
    return qChipObjects[size_t(i)];
}

// ---- placing and removing -----------------------------------------------------------------------

std::vector<Object*>& ObjectController::GetColumn(int i) {
    // Numbers other than 0, 1 and 2, negative ones included, mean column D; nameList and
    // ClearContainer follow the same rule, so list, names and container stay matched.
    switch (i) {
        case 0:
            return columnA;
        case 1:
            return columnB;
        case 2:
            return columnC;
        default:
            return columnD;
    }
}

StringList& ObjectController::nameList(int i) {
    switch (i) {
        case 0:
            return columnAObjectList;
        case 1:
            return columnBObjectList;
        case 2:
            return columnCObjectList;
        default:
            return columnDObjectList;
    }
}

void ObjectController::PlaceObjectAtPosition(Object* object, int x, int y) {
    Object* master = masterOf(object);
    if (!master) {
        platform::logError("Cannot place a missing screen object");
        return;
    }
    WorldObject* w = worldObjectOf(master);
    if (!w) {
        w = &master->add<WorldObject>();
        w->masterObject = master;
    }
    w->gridPosition = {float(x), float(y)};
    auto& column = GetColumn(x);
    // A row inside the column pushes the entries from there down by one: with three entries, y = 1
    // moves rows 1 and 2 to 2 and 3. A negative row, or one at or past the end, appends. Stored
    // grid positions can be out of date until the next DisplayAllColumns renumbers them.
    if (y >= 0 && y < int(column.size()))
        column.insert(column.begin() + y, master);
    else
        column.push_back(master);
}

void ObjectController::AddObjectToColumn(Object* object, int x) {
    PlaceObjectAtPosition(object, x, int(GetColumn(x).size()));
}

Object* ObjectController::heading(std::string_view newText) {
    Object* o = CreateObject(headingTemplate, "--");
    WorldObject* w = worldObjectOf(o);
    // Set outright because CreateObject skips an empty text; an empty heading so comes out blank
    // and does not keep another label.
    if (w && w->myLabel) w->myLabel->text.set(newText);
    return o;
}

void ObjectController::AddHeadingToColumn(int x, std::string_view newText) {
    Object* o = heading(newText);
    if (!o) return;
    o->setName("HEADING: " + std::string(newText));
    AddObjectToColumn(o, x);
}

void ObjectController::CreateAndPlaceHeading(int x, int y, std::string_view newText) {
    Object* o = heading(newText);
    if (!o) return;
    o->setName(std::string(newText));
    PlaceObjectAtPosition(o, x, y);
}

void ObjectController::AddSpacerToColumn(int x, bool line) {
    if (Object* o = copy(line ? SPACERLINE : SPACER)) AddObjectToColumn(o, x);
}

void ObjectController::CreateSpacer(int x, int y) {
    Object* o = copy(SPACER);
    if (!o) return;
    o->setName("SPACER (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    PlaceObjectAtPosition(o, x, y);
}

void ObjectController::RemoveObjectFromColumnAndRow(int x, int y) {
    auto& column = GetColumn(x);
    if (y >= 0 && y < int(column.size())) column.erase(column.begin() + y);
}

// Moves the object back to the holding area but leaves its column entry alone, so the next layout
// shows it again unless the caller also removes the entry.
void ObjectController::Undisplay(Object* object) {
    if (!object) return;
    object->setParent(temporaryContainer);
    object->position = {0, 0};
    object->z = 0;
}

void ObjectController::HideScreenObject(Object* object) {
    WorldObject* own = worldObjectOf(object);
    // An object without a record is left where it is. With one, the master is what goes, so hiding
    // a number or label hides the whole object it belongs to.
    if (!own) return;
    Object* master = own->masterObject ? own->masterObject : object;
    WorldObject* w = worldObjectOf(master);
    const int x = w ? int(w->gridPosition.x) : 0;
    const int y = w ? int(w->gridPosition.y) : 0;
    Undisplay(master);
    auto& column = GetColumn(x);
    // The entry at the row of the last layout goes, as that is where the object stood then.
    if (std::find(column.begin(), column.end(), master) != column.end()) RemoveObjectFromColumnAndRow(x, y);
    DisplayAllColumns();
}

void ObjectController::ClearContainer(int x) {
    Object* container = columnContainers[size_t(x < 0 || x > 3 ? 3 : x)];
    if (!container) return;
    while (!container->children().empty()) Undisplay(container->children().back());
}

void ObjectController::ClearContainers() {
    for (int x = 0; x < 4; ++x) ClearContainer(x);
}

void ObjectController::ClearColumn(int x) {
    GetColumn(x).clear();
    ClearContainer(x);
    DisplayAllColumns();
}

// ---- layout -------------------------------------------------------------------------------------

void ObjectController::DisplayAllColumns() {
    // The containers are emptied first, so an object dropped from its list since the last layout
    // does not stay on screen.
    ClearContainers();
    for (int i = 0; i < 4; ++i) nameList(i) = StringList{};
    float total = 0;
    for (int i = 0; i < 4; ++i) {
        Object* container = columnContainers[size_t(i)];
        auto& column = GetColumn(i);
        for (size_t r = 0; r < column.size(); ++r) {
            Object* o = column[r];
            if (WorldObject* w = worldObjectOf(o)) w->gridPosition = {float(i), float(r)};
            if (container) o->setParent(container);
            o->position = {0, 0};
            o->visible = true;
            nameList(i).push_back(o->name());
        }
        // Heights of the four columns are added together, not compared. Heights of 300, 200, 100
        // and 0 give 600, so the area below asks for 600 * 1.1 + 70 = 730, plus the clip counter
        // and the artifact height.
        if (container) total += container->layout();
    }
    GameController* g = GameController::game();
    const float clipCounter = g && g->clipsElement ? g->clipsElement->layout() : 0.0f;
    const float added = g ? g->addedArtifactHeight : 0.0f;
    if (draggableArea) draggableArea->preferredHeight = total * 1.1f + 70.0f + clipCounter + added;
    // Everything is arranged again at once, so the new heights hold in this frame.
    if (draggableArea) {
        draggableArea->layout();
        draggableArea->size.y = draggableArea->preferredHeight;
    }
    if (g && g->projectsDivElement) g->projectsDivElement->layout();
}
