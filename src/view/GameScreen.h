#pragma once
// The fixed objects of the game screen, which stand outside the four columns: the clip counter
// and the make-paperclip button above them, the message log, the scrolling area with the four
// column containers, the menu with its confirmation panel, the hypnodrone overlay, the battle
// view and the prestige map panel. Built with the scene, before the game begins.
#include "platform/ui/Screen.h"

class GameController;
class ObjectController;

// Builds the fixed objects, links the controller's fields to them and gives the object
// controller its containers.
void buildGameScreen(platform::ui::Screen& screen, GameController& g, ObjectController& objects);

// The names of the root's children, top to bottom as the front end lays them out.
namespace screen_names {
inline constexpr const char* kClipCounter = "ClipCounter";
inline constexpr const char* kMusicVolume = "MusicVolume";  // the menu's slider, 0 to 1
inline constexpr const char* kMakePaperclip = "MakePaperclip";
inline constexpr const char* kMessageLog = "MessageLog";
inline constexpr const char* kScrollArea = "ScrollArea";
inline constexpr const char* kMenuButton = "MenuButton";
inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kHypnoDroneOverlay = "HypnoDroneOverlay";
inline constexpr const char* kPrestigeMap = "PrestigeMap";
}  // namespace screen_names
