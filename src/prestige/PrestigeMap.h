#pragma once
// The map of universes and simulations: worlds 1-10 across (universe level, x) and simulation
// levels 1-10 downward (y). It marks the player's square, the squares already left (each with a
// button to return to it) and the squares that still hold an artifact, which drift gently. It is
// built once, when it is first shown, from the preference store, and dragged with the pointer.
#include <cstdint>
#include <vector>

#include "platform/ui/Screen.h"

namespace platform {
class PrefStore;
}

struct PrestigeSquareData {
    bool hasArtifact = false;
    int32_t artifactID = -1;
};

class PrestigeGridSquare : public platform::ui::Component {
  public:
    using Object = platform::ui::Object;
    using Vec2 = platform::ui::Vec2;

    PrestigeSquareData data;
    Object* cell = nullptr;       // the square's ground, which stays in place
    Object* itemImage = nullptr;  // the artifact's picture
    Object* returnButton = nullptr;
    Object* playerX = nullptr;  // the player's marker
    bool visited = false;
    bool currentSquare = false;
    int xGrid = 0, yGrid = 0;

    // The idle drift of a square that holds an artifact: a little less far than a picture's margin
    // in its square, so it wanders without leaving home.
    float distance = 12;
    float minTime = 0.5f;
    float maxTime = 4;
    float timeRemaining = 0;
    float startingTime = 0;
    float xTarget = 0, yTarget = 0;
    Vec2 startingPosition, originalPosition;
    bool firstStep = true;

    void RefreshVisuals();
    void update(float dt) override;
};

class PrestigeGrid : public platform::ui::Component {
  public:
    using Object = platform::ui::Object;
    using Vec2 = platform::ui::Vec2;
    static constexpr int kSize = 10;

    PrestigeSquareData prestigeSquareData[kSize][kSize];  // [x][y]
    std::vector<PrestigeGridSquare*> gridSquares;         // in creation order: x, then y within it
    float gridSpacing = 100;
    Object* parent = nullptr;  // what moves when the map is dragged
    // Map units moved per unit the pointer moves: the map follows the hand.
    float speed = 1;
    Vec2 touchStart;
    bool touching = false;
    Vec2 pointer;  // where the pointer was last seen, in screen units
    // The screen the map is seen on, in units; the front end keeps it current (0 while minimized).
    float screenWidth = 1280, screenHeight = 720;
    bool built = false;

    // Builds the squares and labels under `parent`, once.
    void Init(platform::PrefStore* prefs);
    // The square at (x, y), or null outside the map.
    PrestigeGridSquare* squareAt(int x, int y) const;

    void update(float dt) override;
    void pointerDown(const platform::ui::PointerEvent& e) override;
    void pointerUp(const platform::ui::PointerEvent& e) override;
    void drag(const platform::ui::PointerEvent& e) override;
    // Moves the map by (dx, dy) units, within its bounds (the mouse wheel).
    void moveBy(float dx, float dy);

  private:
    void clamp();
};
