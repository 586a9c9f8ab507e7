#pragma once
// [SECTION] index: creation / placing and removing / layout / set-up / saved record
//
// The four columns of the game screen. Every screen object of the game is made once per screen
// (hidden, in the holding area); the panel reveals say which object goes into which column at
// which row, and the full layout moves the listed objects into the four visible containers.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/StateFields.h"
#include "platform/Engine.h"
#include "platform/ui/Screen.h"

class GameController;

class ObjectController : public platform::Behaviour {
  public:
    using Object = platform::ui::Object;
    using Template = platform::ui::Template;
    using Action = std::function<void()>;

    ObjectController(platform::Engine& engine, platform::ui::Screen& screen);

    platform::ui::Screen& screen() { return screen_; }

    // [SECTION] state
    std::vector<Object*> columnA, columnB, columnC, columnD;
    StringList columnAObjectList, columnBObjectList, columnCObjectList, columnDObjectList;
    std::vector<int32_t> listOfAllDisplayCalls;
    std::array<Object*, 4> columnContainers{};
    Object* temporaryContainer = nullptr;
    Object* draggableArea = nullptr;
    const Template* SPACER = nullptr;
    const Template* SPACERLINE = nullptr;
    const Template* headingTemplate = nullptr;
    const Template* numberTemplate = nullptr;
    const Template* textTemplate = nullptr;
    const Template* textOnlyTemplate = nullptr;
    Object* artifactsObject = nullptr;
    Object* qChipsObject = nullptr;
    std::vector<Object*> qChipObjects;  // the ten chips of the quantum panel, in order
    std::string noOverrideFont;
    bool initialized = false;

    // [SECTION] creation: new objects wait hidden in the holding area
    Object* CreateTextObject(const Template* t, std::string_view LabelText);      // returns myNumber
    Object* CreateTextOnly(const Template* t, std::string_view uniqueLabel);      // returns myLabel
    Object* CreateObject(const Template* t, std::string_view LabelText);          // returns the object
    Object* CreateObject(std::string_view resource, std::string_view LabelText);  // returns myNumber
    platform::ui::Button* AssignButton(Object* object, Action action);
    platform::ui::Button* AssignButton(platform::ui::Button* button, Action action);
    Object* CreateRaiseLowerPriceElement();
    Object* GetQChipObject(int i);

    // [SECTION] placing and removing
    void PlaceObjectAtPosition(Object* object, int x, int y);
    void AddObjectToColumn(Object* object, int x);
    void AddHeadingToColumn(int x, std::string_view newText);
    void CreateAndPlaceHeading(int x, int y, std::string_view newText);
    void AddSpacerToColumn(int x, bool line);
    void CreateSpacer(int x, int y);
    void RemoveObjectFromColumnAndRow(int x, int y);
    void Undisplay(Object* object);
    void HideScreenObject(Object* object);
    void ClearContainer(int x);
    void ClearContainers();
    void ClearColumn(int x);
    std::vector<Object*>& GetColumn(int i);

    // [SECTION] layout
    void DisplayAllColumns();

    // [SECTION] set-up (view/InitializeAllObjects.cpp)
    void InitialSetup();
    void InitializeAllObjects();

    // [SECTION] saved record: the names shown at the last layout and the reveals made
    template <class V>
    void visitFields(V& v) {
        v("columnAObjectList", columnAObjectList);
        v("columnBObjectList", columnBObjectList);
        v("columnCObjectList", columnCObjectList);
        v("columnDObjectList", columnDObjectList);
        v("listOfAllDisplayCalls", listOfAllDisplayCalls);
    }

  private:
    StringList& nameList(int i);
    Object* heading(std::string_view newText);
    Object* copy(const Template* t);
    void bindExistingPanels(GameController& g);
    void makePlaceholders(GameController& g);

    platform::ui::Screen& screen_;
};
