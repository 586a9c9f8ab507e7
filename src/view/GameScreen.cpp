#include "view/GameScreen.h"

#include <functional>

#include "core/GameController.h"
#include "prestige/PrestigeMap.h"
#include "view/FlashingCursor.h"
#include "view/ObjectController.h"
#include "view/ScreenLook.h"
#include "view/ScreenTemplates.h"
#include "view/Touchable.h"

using platform::ui::Arrangement;
using platform::ui::Object;
using platform::ui::Screen;
using templates::buttonPart;
using templates::imagePart;
using templates::stackPart;
using templates::textPart;

namespace {

void buildMessageLog(Screen& s, GameController& g) {
    Object& log = stackPart(s, s.root(), screen_names::kMessageLog);
    log.hasImage = true;
    log.image.color = platform::ui::kBlack;  // the console look: white and grey on black
    // The whole log, five lines with the cursor, is one text; the other four are spare lines
    // the log never writes, kept so every readout field names a real object.
    Object& lines = textPart(s, log, "readoutElement1");
    lines.text.font = std::string(look::kMonoFont);
    lines.text.color = platform::ui::kWhite;
    // Room for all five lines is asked for from the start, however few the log holds.
    lines.preferredHeight = 5 * look::kLineHeight;
    // showMessageLog looks for this component on the object; without it the text would be written
    // with no bar.
    lines.add<FlashingCursor>();
    g.readoutElement1 = &lines;
    Object* spare[] = {nullptr, nullptr, nullptr, nullptr};
    for (int i = 0; i < 4; ++i) {
        // Names run one ahead of the fields' usual count from zero: i = 0 makes readoutElement2
        // and i = 3 makes readoutElement5.
        spare[i] = &textPart(s, log, "readoutElement" + std::to_string(i + 2));
        spare[i]->visible = false;
    }
    g.readoutElement2 = spare[0];
    g.readoutElement3 = spare[1];
    g.readoutElement4 = spare[2];
    g.readoutElement5 = spare[3];
}

void buildMenu(Screen& s, GameController& g) {
    // The menu's buttons are bound by the controller when it starts (GameController::BindMenu).
    buttonPart(s, s.root(), screen_names::kMenuButton, "Menu");

    // An invisible button over the whole screen behind the menu: a tap beside the menu closes it.
    Object& fake = makeTouchable(s, s.root(), "fakeMenuButton");
    fake.visible = false;
    g.fakeMenuButton = &fake;

    Object& menuTarget = s.create("menuTarget", &s.root());  // where the open menu stands
    menuTarget.position = {0, 0};
    g.menuTarget = &menuTarget;

    Object& menu = stackPart(s, s.root(), screen_names::kMenu);
    menu.visible = false;
    menu.hasImage = true;
    menu.image.color = look::kPanelBack;
    menu.position = {0, 400};  // above the top edge while closed
    g.menuParent = &menu;

    Object& nonModal = stackPart(s, menu, "nonModalMenuParent");
    g.nonModalMenuParent = &nonModal;
    g.menuXButton = &buttonPart(s, nonModal, "menuXButton", "X");
    buttonPart(s, nonModal, "ResetButton", "Reset Game").text.color = look::kDanger;
    Object& sound = templates::rowPart(s, nonModal, "Sound");
    textPart(s, sound, "Label", "Sound: ");
    Object& on = buttonPart(s, sound, "SoundOn", "On");
    Object& off = buttonPart(s, sound, "SoundOff", "Off");
    g.soundOnFilled = &imagePart(s, on, "soundOnFilled", platform::ui::kBlack, "radio_filled");
    g.soundOffFilled = &imagePart(s, off, "soundOffFilled", platform::ui::kBlack, "radio_filled");
    // The music's loudness; the front end that plays it binds the slider and keeps its value.
    Object& volume = templates::rowPart(s, nonModal, "Volume");
    textPart(s, volume, "Label", "Volume: ");
    Object& slider = s.create(screen_names::kMusicVolume, &volume);
    slider.hasSlider = true;
    slider.slider.setValue(1, false);
    slider.preferredHeight = look::kButtonHeight;
    buttonPart(s, nonModal, "GiftShopButton", "Shop");
    // Views the window draws beside the game.
    buttonPart(s, nonModal, "StatisticsButton", "Statistics");
    buttonPart(s, nonModal, "HelpButton", "Keys and Help");
    buttonPart(s, nonModal, "AccessibilityButton", "Accessibility");
    buttonPart(s, nonModal, "ExportButton", "Export save");
    buttonPart(s, nonModal, "ImportButton", "Import save");
    buttonPart(s, nonModal, "RestorePointsButton", "Restore points");
    // The menu's entries in one column of one width, the reset among them.
    for (const char* entry : {"ResetButton", "GiftShopButton", "StatisticsButton", "HelpButton",
                              "AccessibilityButton", "ExportButton", "ImportButton", "RestorePointsButton"})
        if (Object* button = nonModal.find(entry)) button->preferredWidth = look::kMenuEntryWidth;

    Object& modal = stackPart(s, menu, "modalParent");
    modal.visible = false;
    g.modalParent = &modal;
    g.modalText = &textPart(s, modal, "modalText");
    g.modalText->preferredHeight = 3 * look::kLineHeight;
    // The safe choice first; the one that ends the game after it, in red.
    Object& buttons = templates::rowPart(s, modal, "ModalButtons");
    g.modalCancelButton = &buttonPart(s, buttons, "modalCancelButton", "Cancel");
    Object& confirm = buttonPart(s, buttons, "modalConfirmButton", "");
    confirm.image.color = look::kDanger;
    confirm.text.color = platform::ui::kWhite;
    g.modalConfirmButton = &confirm;
    g.modalConfirmText = &confirm;  // the confirm button shows its own label
}

// Makes the two full-screen layers, the hypnodrone event and the map, both hidden at first.
// Whoever shows one only needs to switch the visibility of the object stored in the controller.
void buildOverlays(Screen& s, GameController& g) {
    Object& hypno = s.create(screen_names::kHypnoDroneOverlay, &s.root());
    hypno.visible = false;
    hypno.hasImage = true;
    hypno.image.color = platform::ui::kWhite;
    g.hypnoDroneEventDivElement = &hypno;
    g.hypnoDroneTextElement = &textPart(s, hypno, "hypnoDroneTextElement");
    g.hypnoDroneTextElement->text.fontSize = 40;

    // The map of universes and simulations; its squares are made the first time it is shown.
    Object& map = s.create(screen_names::kPrestigeMap, &s.root());
    map.visible = false;
    map.hasImage = true;
    map.image.color = platform::ui::kBlack;
    Object& mapParent = s.create("MapParent", &map);  // the part that moves when the map is dragged
    mapParent.arrangement = Arrangement::Free;
    // The grid sits on the map but is given the inner part as its parent, so the Back button and
    // the legend, which hang on the map itself, stay in place when that part is dragged.
    map.add<PrestigeGrid>().parent = &mapParent;
    // The controller is looked up at the time of the tap instead of being captured, so the button
    // does nothing when there is no game.
    buttonPart(s, map, "CloseMap", "Back").button.addTap([] {
        if (GameController* game = GameController::game()) game->HidePrestigeMap();
    });
    Object& legend = textPart(s, map, "MapLegend",
                              "Worlds run across, simulations down. Drag to look around; a square you have "
                              "left can be returned to.");
    legend.text.color = platform::ui::Color{0.75f, 0.78f, 0.85f, 1};
    g.prestigeMap = &map;
}

}  // namespace

void buildGameScreen(Screen& s, GameController& g, ObjectController& objects) {
    // Comes before any part is made, since the parts below are built from the templates.
    templates::registerAll(s);
    s.root().arrangement = Arrangement::Free;

    Object& counter = textPart(s, s.root(), screen_names::kClipCounter);
    counter.text.fontSize = 28;
    counter.preferredHeight = 40;
    g.clipsElement = &counter;

    Object& make = buttonPart(s, s.root(), screen_names::kMakePaperclip, "Make Paperclip");
    // Looks the controller up on each tap, as the map's Back button does, so this action holds no
    // pointer to g.
    make.button.addTap([] {
        if (GameController* game = GameController::game()) game->ClickMakePaperclip();
    });
    g.btnMakePaperclipElement = &make;

    buildMessageLog(s, g);

    Object& scroll = stackPart(s, s.root(), screen_names::kScrollArea);
    scroll.spacing = 0;
    objects.draggableArea = &scroll;
    // Column0 to Column3 go into the container slots of the same number, so the order here decides
    // which container a column index means.
    for (int i = 0; i < 4; ++i) {
        Object& column = stackPart(s, scroll, "Column" + std::to_string(i));
        column.preferredWidth = look::kColumnWidth;
        column.padding = 4;
        objects.columnContainers[size_t(i)] = &column;
    }
    // The screen's own holding area is borrowed here; no object is made for it.
    objects.temporaryContainer = &s.holdingArea();

    buildMenu(s, g);
    buildOverlays(s, g);
}

// The log's text is written through its blinking cursor, which keeps it to add the bar.
void GameController::showMessageLog() {
    // Before the screen is built there is nothing to write to, and the call does nothing.
    if (!readoutElement1) return;
    if (auto* cursor = readoutElement1->get<FlashingCursor>())
        cursor->SetText(messageLogFullText);
    else
        readoutElement1->text.set(messageLogFullText);
}

// Gives the menu's buttons their actions. These capture this controller, unlike the taps set while
// building, so the buttons must not be tapped after it is gone unless another controller has bound
// them again. It needs the fields that buildMenu fills; a button that is not found is passed over
// silently.
void GameController::BindMenu() {
    auto bind = [](platform::ui::Object* o, std::function<void()> action) {
        if (!o) return;
        // Clearing first lets the binding be repeated: otherwise a second call would make one tap
        // run its action twice. It also drops any tap added to these buttons elsewhere.
        o->button.removeAllTaps();
        o->button.addTap(std::move(action));
    };
    // The Menu button stands beside the menu, not inside it, so it is reached through the menu's
    // parent.
    platform::ui::Object* root = menuParent ? menuParent->parent() : nullptr;
    bind(root ? root->child(screen_names::kMenuButton) : nullptr, [this] { ShowMenu(); });
    bind(menuXButton, [this] { CloseMenu(); });
    bind(fakeMenuButton, [this] { CloseMenu(); });
    if (nonModalMenuParent) {
        bind(nonModalMenuParent->find("ResetButton"), [this] { PromptResetGame(); });
        bind(nonModalMenuParent->find("SoundOn"), [this] { ClickSoundOn(); });
        bind(nonModalMenuParent->find("SoundOff"), [this] { ClickSoundOff(); });
        bind(nonModalMenuParent->find("GiftShopButton"), [this] { ClickGiftShop(); });
        // The shop button's visibility is settled here, at binding; a later change in hasShop
        // shows only after another call.
        if (Object* shop = nonModalMenuParent->find("GiftShopButton")) shop->visible = hasShop();
        // Each pair joins a button's name to the view it asks for. The closure takes its own
        // string, because the loop's variables end with each round and the tap comes much later.
        for (auto [button, view] :
             {std::pair{"StatisticsButton", "statistics"}, std::pair{"HelpButton", "help"},
              std::pair{"AccessibilityButton", "accessibility"}, std::pair{"ExportButton", "export"},
              std::pair{"ImportButton", "import"}, std::pair{"RestorePointsButton", "restorepoints"}})
            bind(nonModalMenuParent->find(button), [this, view = std::string(view)] {
                // The menu is closed before the view is requested, so it does not stay open over
                // the game while the view is up.
                CloseMenu();
                engine().requestView(view);
            });
    }
}
