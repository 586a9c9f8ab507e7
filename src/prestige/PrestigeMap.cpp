/*
 * Builds the map of squares from the store and the manager, lets the squares with an artifact
 * drift, and moves the map under the finger. Init notes which artifacts are still to be found,
 * then creates grounds, squares and labels; RefreshVisuals turns each square's data into what is
 * shown. Pointer events only record positions, which update applies once a frame before clamp
 * holds the map in its bounds. Init does its work once, so ownership or explored squares that
 * change later do not reach a map already built.
 */
#include "prestige/PrestigeMap.h"

#include <algorithm>
#include <string>

#include "core/GameController.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "prestige/ArtifactManager.h"

using platform::ui::Color;
using platform::ui::Object;

namespace {

// The look of a square, in map units: its ground, the picture, the marker and the button.
constexpr float kCell = 92;
constexpr float kPicture = 44;
constexpr float kLabelWidth = 96;
constexpr float kLabelHeight = 20;
// The labels stand around the grid, and again beyond its far edges.
constexpr float kFarSide = 1024;
constexpr platform::ui::Vec2 kSimLabelBase{-74, -36};  // "SIM LEVEL 1", left of the first row
constexpr platform::ui::Vec2 kWorldLabelBase{-2, 30};  // "WORLD 1", above the first column

constexpr Color kGround{0.16f, 0.17f, 0.2f, 1};
constexpr Color kVisitedGround{0.2f, 0.3f, 0.42f, 1};
constexpr Color kCurrentGround{0.55f, 0.45f, 0.15f, 1};
constexpr Color kLabel{0.75f, 0.78f, 0.85f, 1};

ArtifactManager& manager() {
    GameController* g = GameController::game();
    return g ? g->artifacts() : ArtifactManager::Instance();
}

// The object is named after its text, so the near and far copies of a label share a name and
// cannot be told apart by it.
Object& label(Object& parent, const std::string& text, platform::ui::Vec2 at, bool turned = false) {
    Object& o = parent.screen()->create(text, &parent);
    o.tag = "mapLabel";
    o.hasText = true;
    o.text.set(text);
    o.text.color = kLabel;
    o.text.fontSize = 13;
    o.text.font = "DejaVuSans-Bold";
    o.preferredWidth = kLabelWidth;
    o.preferredHeight = kLabelHeight;
    o.position = at;
    if (turned) o.rotation = 270;
    return o;
}

}  // namespace

// ---- a square ------------------------------------------------------------------------------------

void PrestigeGridSquare::RefreshVisuals() {
    if (itemImage) {
        // A square with no artifact, or with an id the manager does not find, gets an empty sprite
        // and a clear colour.
        const PrestigeArtifactTemplate* a =
            data.hasArtifact ? manager().GetArtifactTemplateFromID(data.artifactID) : nullptr;
        itemImage->image.sprite = a ? a->sprite : std::string();
        itemImage->image.color = a ? platform::ui::kWhite : platform::ui::kClear;
    }
    if (returnButton) {
        returnButton->visible = visited;
        // Old taps go first, or each refresh would add one more prompt to the same button. The new
        // tap copies the coordinates and does not depend on the square object.
        returnButton->button.removeAllTaps();
        returnButton->button.addTap([x = xGrid, y = yGrid] {
            if (GameController* g = GameController::game()) g->PromptPrestigeReturn(x, y);
        });
    }
    if (playerX) playerX->visible = currentSquare;
    // The current square's colour wins over the visited one.
    if (cell) cell->image.color = currentSquare ? kCurrentGround : visited ? kVisitedGround : kGround;
}

void PrestigeGridSquare::update(float dt) {
    // Only squares with an artifact drift. The picture, the marker and the button are children of
    // the moving object; the ground is a separate object and stays in place.
    if (!data.hasArtifact) return;
    Object& self = object();
    platform::Random& random = self.screen()->engine().random();
    // Done at the first update, when Init has already set the grid position. The shifted place
    // becomes the centre that all later targets are measured from.
    if (firstStep) {
        firstStep = false;
        self.position.x += float(random.range(-20, 20));
        self.position.y += float(random.range(-20, 20));
        originalPosition = self.position;
    }
    if (timeRemaining > 0) {
        timeRemaining -= dt;
        // Falls from 1 at the start of a leg to 0 at its end. The clamp catches the last step,
        // where the time drops below zero, so the square lands exactly on its target.
        const float r = std::clamp(timeRemaining / startingTime, 0.0f, 1.0f);
        // Eases in and out: 1 stays 1, 0.5 stays 0.5, 0.25 becomes 0.15625 and 0 stays 0, so a leg
        // starts and stops gently.
        const float s = 3 * r * r - 2 * r * r * r;
        self.position = {xTarget + (startingPosition.x - xTarget) * s,
                         yTarget + (startingPosition.y - yTarget) * s};
        return;
    }
    // Starts a new leg without moving in this frame. Both times get the same value, so the
    // division above begins at 1.
    timeRemaining = minTime + (maxTime - minTime) * random.value();
    startingTime = timeRemaining;
    // Measured from originalPosition, not from where the square stands, so the legs do not add up
    // and carry it away. A random value of 0.25 gives a shift of -0.5 times distance.
    xTarget = originalPosition.x + (random.value() * 2 - 1) * distance;
    yTarget = originalPosition.y + (random.value() * 2 - 1) * distance;
    startingPosition = self.position;
}

// ---- the map -------------------------------------------------------------------------------------

PrestigeGridSquare* PrestigeGrid::squareAt(int x, int y) const {
    if (x < 0 || x >= kSize || y < 0 || y >= kSize) return nullptr;
    // Squares are stored column by column, as Init appends them. The size check makes this return
    // null before the map is built.
    const size_t i = size_t(x * kSize + y);
    return i < gridSquares.size() ? gridSquares[i] : nullptr;
}

void PrestigeGrid::Init(platform::PrefStore* prefs) {
    // Without a parent, built stays false, so a later call can still build the map.
    if (built || !parent) return;
    built = true;
    const ArtifactManager& m = manager();
    // 1. The artifacts still to be found. One that belongs to both squares next to the start is
    // shown on both.
    for (const PrestigeArtifactTemplate& a : m.artifacts) {
        // An artifact the manager already counts is left out, so its square shows no picture for
        // it.
        if (m.GetNumberOfArtifactsOfID(a.artifactID) != 0) continue;
        const auto [x, y] = a.squarePlacement;
        // Tested before the bounds, because -1 would otherwise be logged as outside the map.
        if (x == -1 && y == -1) {
            prestigeSquareData[1][0] = {true, a.artifactID};
            prestigeSquareData[0][1] = {true, a.artifactID};
        } else if (x >= 0 && x < kSize && y >= 0 && y < kSize) {
            // A square holds one entry: if several artifacts share it, the one latest in the
            // catalogue is shown.
            prestigeSquareData[x][y] = {true, a.artifactID};
        } else {
            platform::logError("Artifact " + std::to_string(a.artifactID) +
                               " is placed outside the map at (" + std::to_string(x) + ", " +
                               std::to_string(y) + ")");
        }
    }
    // Without a store or a stored level the value is -1, which matches no square, so none is
    // marked as the current one.
    const int storedU = prefs ? prefs->getInt("prestigeU", -1) : -1;
    const int storedS = prefs ? prefs->getInt("prestigeS", -1) : -1;
    platform::ui::Screen& screen = *parent->screen();
    // The grounds first, so the squares and their pictures stand over them.
    std::vector<Object*> cells;
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) {
            Object& cell = screen.create("Cell" + std::to_string(x) + "_" + std::to_string(y), parent);
            cell.hasImage = true;
            cell.preferredWidth = kCell;
            cell.preferredHeight = kCell;
            // y is negated because the map grows downwards while positions grow upwards.
            cell.position = {gridSpacing * float(x), -gridSpacing * float(y)};
            cells.push_back(&cell);
        }
    // 2. The squares.
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) {
            const std::string name = std::to_string(x) + "_" + std::to_string(y);
            Object& o = screen.create("mapSquare" + name, parent);
            o.preferredWidth = kCell;
            o.preferredHeight = kCell;
            o.position = {gridSpacing * float(x), -gridSpacing * float(y)};
            auto& sq = o.add<PrestigeGridSquare>();
            // The same index order as the loop that filled cells; changing one loop alone would
            // give squares the wrong ground.
            sq.cell = cells[size_t(x * kSize + y)];
            Object& picture = screen.create("itemImage", &o);
            picture.hasImage = true;
            picture.preferredWidth = kPicture;
            picture.preferredHeight = kPicture;
            // Centred across the square: (92 - 44) / 2 = 24 from the left.
            picture.position = {(kCell - kPicture) / 2, -10};
            sq.itemImage = &picture;
            Object& marker = screen.create("playerX", &o);
            marker.hasText = true;
            marker.text.set("<b>YOU</b>");
            marker.text.color = platform::ui::kWhite;
            marker.text.fontSize = 11;
            marker.position = {4, -2};
            sq.playerX = &marker;
            Object& back = screen.create("returnButton", &o);
            back.hasButton = true;
            back.hasImage = true;
            back.image.color = platform::ui::Color{0.88f, 0.9f, 0.95f, 1};
            back.hasText = true;
            back.text.set("Return");
            back.text.fontSize = 12;
            back.preferredWidth = kCell - 16;
            back.preferredHeight = 22;
            back.position = {8, -62};
            sq.returnButton = &back;
            // The same key that leaving a square writes; only the value 1 counts as visited.
            sq.visited = prefs && prefs->getInt("space_" + name, 0) == 1;
            sq.data = prestigeSquareData[x][y];
            sq.xGrid = x;
            sq.yGrid = y;
            sq.currentSquare = x == storedU && y == storedS;
            // Comes after the parts and flags are set, since it draws from them.
            sq.RefreshVisuals();
            gridSquares.push_back(&sq);
        }
    // 3. The labels, turned along the side for the simulation levels.
    const platform::ui::Vec2 sim = kSimLabelBase, world = kWorldLabelBase;
    // Names count from 1 and rows from 0: k = 3 writes SIM LEVEL 4 beside row 3, once on each side
    // of the grid.
    for (int k = 1; k <= 9; ++k) {
        const std::string text = "SIM LEVEL " + std::to_string(k + 1);
        label(*parent, text, {sim.x, sim.y - gridSpacing * float(k)}, true);
        label(*parent, text, {sim.x + kFarSide, sim.y - gridSpacing * float(k)}, true);
    }
    label(*parent, "SIM LEVEL 1", sim, true);
    label(*parent, "SIM LEVEL 1", {sim.x + kFarSide, sim.y}, true);
    for (int i = 2; i <= 10; ++i) {
        const std::string text = "WORLD " + std::to_string(i);
        label(*parent, text, {world.x + gridSpacing * float(i - 1), world.y});
        label(*parent, text, {world.x + gridSpacing * float(i - 1), world.y - kFarSide});
    }
    label(*parent, "WORLD 1", world);
    label(*parent, "WORLD 1", {world.x, world.y - kFarSide});
}

void PrestigeGrid::pointerDown(const platform::ui::PointerEvent& e) {
    touchStart = e.position;
    pointer = e.position;
    touching = true;
}

void PrestigeGrid::pointerUp(const platform::ui::PointerEvent&) {
    touching = false;
}

// Several drag events within one frame simply overwrite each other; update needs only the latest
// position.
void PrestigeGrid::drag(const platform::ui::PointerEvent& e) {
    pointer = e.position;
}

void PrestigeGrid::update(float) {
    if (!touching || !parent) return;
    // A minimized window has no height to measure the bounds by.
    if (!(screenHeight > 0)) return;
    parent->position.x += (pointer.x - touchStart.x) * speed;
    parent->position.y += (pointer.y - touchStart.y) * speed;
    // The movement up to here has been applied; without this step, update would add it again in
    // every frame while the finger rests.
    touchStart = pointer;
    clamp();
}

// Moves the map without a touch, under the same bounds as a drag.
void PrestigeGrid::moveBy(float dx, float dy) {
    if (!parent || !(screenHeight > 0)) return;
    parent->position.x += dx;
    parent->position.y += dy;
    clamp();
}

// Needs a parent and a height above zero, which both callers check first.
void PrestigeGrid::clamp() {
    Object& p = *parent;
    p.position.x = std::clamp(p.position.x, -743.0f, 0.0f);
    // The vertical limit grows with the window's width: a ratio of 0.55 allows 620 and a square
    // window about 1127.
    const float top = (screenWidth / screenHeight) / 0.55f * 620.0f;
    p.position.y = std::min(p.position.y, top);
    p.position.y = std::max(p.position.y, 0.0f);
}
