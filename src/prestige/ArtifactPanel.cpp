/*
 * Keeps the artifact tiles on screen in step with the artifact manager. SetupArtifacts builds a
 * tile for each owned artifact and a row of dummies, a tap runs SelectArtifact, and
 * ClickContextButton then moves the selected tile between sections and tells the manager. A tile's
 * state lives in the flags of its ArtifactObjectData, and the picture follows them only when
 * UpdateImage runs afterwards. Active tiles and dummies together fill the five places of the
 * active row, so an activation removes a dummy and a deactivation adds one. Positions are set
 * last, because they come from the child order the moves leave behind.
 */
#include "prestige/ArtifactPanel.h"

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "platform/PrefStore.h"
#include "prestige/ArtifactManager.h"

using platform::ui::Object;

namespace {

// The running game's own manager comes first; the shared instance serves only while there is no
// game.
ArtifactManager& manager() {
    GameController* g = GameController::game();
    return g ? g->artifacts() : ArtifactManager::Instance();
}

// The search resumes after the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: it would match at every position and the loop would
// not end.
void replaceAll(std::string& s, std::string_view from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

constexpr const char* kRefusal = "Five artifacts are active. Deactivate one to make room.";

}  // namespace

// ---- tiles ---------------------------------------------------------------------------------------

void ArtifactObjectData::UpdateImage() {
    Object& tile = object();
    // A dummy keeps its outline whatever the other flags say, so an empty place stays visible in
    // the row.
    if (dummy) {
        tile.image.sprite.clear();
        blackBox = false;
        outlineBox = true;
        return;
    }
    tile.image.sprite = data ? data->sprite : std::string();
    tile.image.color = platform::ui::kBlack;  // a silhouette
    outlineBox = activeObject;
    blackBox = false;
    // Selection outranks the active state: a selected active tile swaps its outline for the black
    // box, and gets the outline back when it is deselected.
    if (selectedObject) {
        outlineBox = false;
        tile.image.color = platform::ui::kWhite;  // in its own colours
        blackBox = true;
    }
}

ArtifactObjectData* ArtifactObject::dataOf(const Object* tile) {
    return tile ? tile->get<ArtifactObjectData>() : nullptr;
}

Object& ArtifactObject::CreateTile(const PrestigeArtifactTemplate* artifact, Object& parent) {
    Object& tile = object().screen()->create(
        artifact ? "artifactTile" + std::to_string(artifact->artifactID) : std::string("artifactDummy"),
        &parent);
    tile.hasImage = true;
    tile.preferredWidth = kTileSize;
    tile.preferredHeight = kTileSize;
    auto& d = tile.add<ArtifactObjectData>();
    d.data = artifact;
    d.dummy = artifact == nullptr;
    // A dummy gets no button, so a tap on it does not reach SelectArtifact.
    if (artifact) {
        tile.hasButton = true;
        tile.button.outline = false;
        tile.button.addTap([this, t = &tile] { SelectArtifact(t); });
    }
    d.UpdateImage();
    return tile;
}

void ArtifactObject::CreateDummy() {
    if (!activeArtifactParent) return;
    artifactDummies.push_back(&CreateTile(nullptr, *activeArtifactParent));
}

void ArtifactObject::DestroyFirstDummy() {
    // With five active at most, a dummy is always left here; a panel that lost count keeps going.
    if (artifactDummies.empty()) return;
    // The pointer leaves the list before the object is destroyed, so artifactDummies holds no dead
    // tile.
    Object* first = artifactDummies.front();
    artifactDummies.erase(artifactDummies.begin());
    object().screen()->destroy(first);
}

// The sections are dereferenced unchecked; this relies on SetupArtifacts making no tiles unless
// all the parents are set.
Object& ArtifactObject::inactiveSectionOf(const PrestigeArtifactTemplate& artifact) const {
    return artifact.type == ArtifactType::Alien ? *inactiveAlienArtifactParent
                                                : *inactiveCompressionArtifactParent;
}

Object* ArtifactObject::tileOf(int id) const {
    for (Object* tile : artifactGOS)
        if (const ArtifactObjectData* d = dataOf(tile); d && d->data && d->data->artifactID == id)
            return tile;
    return nullptr;
}

void ArtifactObject::arrange(Object* parent) {
    if (!parent) return;
    int i = 0;
    for (Object* tile : parent->children()) {
        // Index 7 lands in column 2 of row 1, at (112, -56): y falls as rows are added.
        tile->position = {float(i % kTilesPerRow) * kRowHeight, -float(i / kTilesPerRow) * kRowHeight};
        ++i;
    }
}

void ArtifactObject::arrangeAll() {
    arrange(activeArtifactParent);
    arrange(inactiveCompressionArtifactParent);
    arrange(inactiveAlienArtifactParent);
}

// ---- the panel -----------------------------------------------------------------------------------

void ArtifactObject::start() {
    // The button's built position replaces the default and becomes the base from which
    // UpdateHeight subtracts the extra rows.
    if (contextButton) regularPosY = contextButton->position.y;
}

// The manager's owned list must be filled first. Every tile starts in an inactive section, even
// for an artifact that is active; ForceArtifactActive moves it afterwards. Each call appends
// tiles, so a second one would duplicate them.
void ArtifactObject::SetupArtifacts() {
    if (!activeArtifactParent || !inactiveCompressionArtifactParent || !inactiveAlienArtifactParent) return;
    for (const PrestigeArtifactTemplate* a : manager().playerOwnedArtifacts)
        artifactGOS.push_back(&CreateTile(a, inactiveSectionOf(*a)));
    for (int i = 0; i < kTilesPerRow; ++i) CreateDummy();
    arrangeAll();
}

// Changes the display alone and does not tell the manager. A tile that is already active is
// skipped, so repeating an id does not use up a second dummy.
void ArtifactObject::ForceArtifactActive(int id) {
    for (Object* tile : artifactGOS) {
        ArtifactObjectData* d = dataOf(tile);
        if (!d || d->activeObject || !d->data || d->data->artifactID != id) continue;
        tile->setParent(activeArtifactParent);
        d->activeObject = true;
        d->selectedObject = false;
        d->UpdateImage();
        DestroyFirstDummy();
        for (Object* dummy : artifactDummies) dummy->setParent(activeArtifactParent);
    }
    arrangeAll();
}

void ArtifactObject::ClearSelection() {
    if (ArtifactObjectData* d = dataOf(selectedArtifactObject)) {
        d->selectedObject = false;
        d->UpdateImage();
    }
    selectedArtifactID = -1;
    selectedArtifactObject = nullptr;
    selectedArtifactActive = false;
    if (artifactDesc) artifactDesc->text.set("");
}

void ArtifactObject::hideContextButton() {
    if (contextButton) contextButton->visible = false;
}

void ArtifactObject::SelectArtifact(Object* tile) {
    ArtifactObjectData* d = dataOf(tile);
    if (!d || !d->data) return;
    // A second tap on the selected tile deselects it. The id -1 stands for no selection.
    if (d->data->artifactID == selectedArtifactID) {
        ClearSelection();
        hideContextButton();
        return;
    }
    if (selectedArtifactObject) {
        ClearSelection();
        hideContextButton();
    }
    // A refused artifact is still selected, so its description can be read along with the reason;
    // only the button is disabled.
    const bool refused = !d->activeObject && manager().AtMaxArtifacts();
    std::string text = "<b>" + d->data->artifactName + "</b>\n" + ProcessArtifactDesc(d->data->artifactDesc);
    if (refused) text += "\n<color=#B00000>" + std::string(kRefusal) + "</color>";
    if (artifactDesc) artifactDesc->text.set(text);
    selectedArtifactID = d->data->artifactID;
    selectedArtifactActive = d->activeObject;
    selectedArtifactObject = tile;
    d->selectedObject = true;
    d->UpdateImage();
    if (contextButton) {
        contextButton->visible = true;
        contextButton->text.set(d->activeObject ? "Deactivate" : "Activate");
        // A sixth activation cannot be made: the button says so by being greyed out.
        contextButton->button.usable = !refused;
    }
}

void ArtifactObject::ClickContextButton() {
    ArtifactObjectData* d = dataOf(selectedArtifactObject);
    if (!d || !d->data) return;
    ArtifactManager& m = manager();
    // The limit is tested before anything moves, and only for an activation: with five active,
    // deactivating must still work.
    if (m.AtMaxArtifacts() && !selectedArtifactActive) {
        if (GameController* g = GameController::game()) g->displayMessage(kRefusal);
        return;
    }
    Object* tile = selectedArtifactObject;
    const int id = d->data->artifactID;
    if (selectedArtifactActive) {
        tile->setParent(&inactiveSectionOf(*d->data));
        d->activeObject = false;
        d->selectedObject = false;
        m.DeactivateArtifact(id);
        d->UpdateImage();
        CreateDummy();
    } else {
        tile->setParent(activeArtifactParent);
        d->activeObject = true;
        d->selectedObject = false;
        m.ActivateArtifact(id);
        d->UpdateImage();
        DestroyFirstDummy();
        // With two active and three dummies, an activation leaves three and two. The dummies are
        // attached again after the new tile because arrange places children in their order.
        for (Object* dummy : artifactDummies) dummy->setParent(activeArtifactParent);
    }
    arrangeAll();
    selectedArtifactID = -1;
    selectedArtifactObject = nullptr;
    selectedArtifactActive = false;
    if (artifactDesc) artifactDesc->text.set("");
    hideContextButton();
    // A change made while the game no longer saves (the drifters' offer) must not be lost.
    if (m.prefs) m.prefs->handOverCommit();
}

void ArtifactObject::UpdateHeight() {
    int alien = 0, compression = 0;
    for (const PrestigeArtifactTemplate* a : manager().playerInactiveArtifacts)
        (a->type == ArtifactType::Alien ? alien : compression) += 1;
    // Rounds up to whole rows: 5 artifacts give 1 row, 6 give 2. For none, floor(-0.2) + 1 gives
    // 0, which the panels raise to 1 so that an empty section keeps its height.
    auto rows = [](int n) { return int(std::floor(float(n - 1) / float(kTilesPerRow))) + 1; };
    const int ra = rows(alien), rc = rows(compression);
    if (compressionPanel) compressionPanel->preferredHeight = float(std::max(rc, 1)) * kRowHeight;
    if (alienPanel) alienPanel->preferredHeight = float(std::max(ra, 1)) * kRowHeight;
    // Only rows beyond the first count, since the regular positions already include one for each
    // section. With 7 compression and 3 alien artifacts the panels are 112 and 56 high and extra
    // is 56.
    float extra = 0;
    if (rc >= 2) extra += float(rc - 1) * kRowHeight;
    if (ra >= 2) extra += float(ra - 1) * kRowHeight;
    contextButtonY = regularPosY - extra;
    backgroundBottom = regularBottom - extra;
    if (GameController* g = GameController::game()) {
        // Set before the columns are displayed, so that the layout pass can use the new height.
        g->addedArtifactHeight = extra;
        g->DisplayAllColumns();
    }
}

// ---- descriptions --------------------------------------------------------------------------------

std::string ArtifactObject::ToPercentage(float value) {
    // Rounds down to a whole percent: 1.25 gives "125%" and 0.125 gives "12%".
    const float percent = std::floor(value * 100.0f);
    return std::to_string(static_cast<long long>(percent)) + "%";
}

std::string ArtifactObject::ProcessArtifactDesc(const std::string& desc) {
    const ArtifactManager& m = manager();
    std::string out = desc;
    replaceAll(out, "&2", ToPercentage(m.USUAL_RARE_MULT));
    replaceAll(out, "&3", ToPercentage(m.PROBE_MULT));
    return out;
}
