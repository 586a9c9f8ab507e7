#pragma once
// The artifact panel: an active row of five places and two sections of inactive artifacts, one
// for each type, five tiles to a row. A tap on a tile selects it and shows what it does; the
// context button activates or deactivates the selected artifact, five at most. The panel grows
// with the inactive artifacts and tells the column layout how much.
#include <string>
#include <vector>

#include "platform/ui/Screen.h"
#include "prestige/ArtifactCatalogue.h"

// One tile: an owned artifact, or an empty place of the active row (a dummy). The tile object's
// own image is the artifact's picture, tinted black as a silhouette or white in its own colours;
// the black box behind it and the outline around it are drawn when their flags say so.
class ArtifactObjectData : public platform::ui::Component {
  public:
    const PrestigeArtifactTemplate* data = nullptr;
    bool activeObject = false;
    bool selectedObject = false;
    bool dummy = false;
    bool blackBox = false;    // shown
    bool outlineBox = false;  // shown

    void UpdateImage();
};

class ArtifactObject : public platform::ui::Component {
  public:
    using Object = platform::ui::Object;
    static constexpr float kRowHeight = 56;  // a row of tiles, and the place of one tile
    static constexpr float kTileSize = 48;
    static constexpr int kTilesPerRow = 5;

    // The panel's parts, set when it is built.
    Object* activeArtifactParent = nullptr;
    Object* inactiveCompressionArtifactParent = nullptr;
    Object* inactiveAlienArtifactParent = nullptr;
    Object* compressionPanel = nullptr;
    Object* alienPanel = nullptr;
    Object* contextButton = nullptr;
    Object* artifactDesc = nullptr;

    std::vector<Object*> artifactGOS;      // the artifact tiles, in creation order
    std::vector<Object*> artifactDummies;  // the dummy tiles, in row order
    Object* selectedArtifactObject = nullptr;
    int selectedArtifactID = -1;
    bool selectedArtifactActive = false;
    // Where the context button and the background's bottom edge stand without extra rows, and
    // where they stand now; a stacked panel follows its parts, so these only keep the account.
    float regularPosY = -323.9f;
    float regularBottom = -55.12f;
    float contextButtonY = -323.9f;
    float backgroundBottom = -55.12f;

    void start() override;
    void SetupArtifacts();
    void ForceArtifactActive(int id);
    void SelectArtifact(Object* tile);
    void ClickContextButton();
    void UpdateHeight();

    static std::string ProcessArtifactDesc(const std::string& desc);
    static std::string ToPercentage(float value);

    // The tile of the artifact with this id, or null.
    Object* tileOf(int id) const;
    static ArtifactObjectData* dataOf(const Object* tile);

  private:
    Object& CreateTile(const PrestigeArtifactTemplate* artifact, Object& parent);
    void CreateDummy();
    void DestroyFirstDummy();
    Object& inactiveSectionOf(const PrestigeArtifactTemplate& artifact) const;
    void ClearSelection();
    void hideContextButton();
    // Puts the tiles of a row or section in their places, five to a row, in child order.
    static void arrange(Object* parent);
    void arrangeAll();
};
