#pragma once
// Button availability: each button is made usable exactly when its price can be paid or its
// action makes sense, and a few displays are kept current. It only writes the screen, so a batch
// of fast steps runs it in its last step alone; the mechanics that run at its pace (the automatic
// tournaments, the probe design points, the AutoClipper reveal) are GameController::updateButtons.
#include <string_view>

#include "platform/Engine.h"
#include "platform/ui/Object.h"

class GameController;

class ButtonUpdate : public platform::Behaviour {
  public:
    ButtonUpdate(platform::Engine& engine, GameController& g);

    GameController& g;

    void buttonUpdate();

  private:
    using Object = platform::ui::Object;

    // A button found inside an element (its own button, its row's button, or a named part), looked
    // up once per element: the pass runs a hundred times a second.
    struct Found {
        const Object* element = nullptr;
        Object* object = nullptr;
    };
    Object* buttonOf(Found& found, Object* element);
    Object* partOf(Found& found, Object* element, std::string_view name);
    Object* labelOf(Found& found, Object* element);

    Found processors_, memory_, makeProbe_;
    Found batteryReboot_, farmReboot_, makeFarm_, farmPlus10_, farmPlus100_;
    Found makeBattery_, batteryPlus10_, batteryPlus100_;
    Found wireProduce_, wirePlus10_, wirePlus100_, wirePlus1k_, wireDisassemble_;
    Found harvesterProduce_, harvesterPlus10_, harvesterPlus100_, harvesterPlus1k_, harvesterDisassemble_;
    Found swarmGiftsLabel_;
};
