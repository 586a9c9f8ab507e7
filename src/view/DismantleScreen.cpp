// What each stage of the dismantling takes off the screen: some panels at once, others one after
// another over the next second or two, so the player watches the game come apart.
//
// These are events of one step, not texts kept up to date, so they are made in whichever step of
// a batch the stage begins. A few removals go by position (a column cut to its first entries, the
// entry at a row); they assume the columns of a game played to its end, and a column that is
// shorter is left alone, with an error in the process log, rather than losing another panel.
#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "platform/Log.h"
#include "support/MonoExtensions.h"
#include "view/ObjectController.h"

namespace {

using platform::ui::Object;

void showWire(GameController& g, bool inches) {
    if (g.transWireElement)
        g.transWireElement->text.setNumber(format::appendWithCommas, g.wire, 0, {}, inches ? " inches" : "");
}

bool columnReaches(ObjectController& o, int x, size_t rows, const char* step) {
    if (o.GetColumn(x).size() >= rows) return true;
    platform::logError(std::string("Dismantling: column ") + std::to_string(x) + " has " +
                       std::to_string(o.GetColumn(x).size()) + " entries, too few to " + step +
                       "; left as it is");
    return false;
}

// The entry at a row goes, and the columns are laid out again in the next frames.
void removeEntry(GameController& g, ObjectController& o, int x, int y) {
    if (!columnReaches(o, x, size_t(y) + 1, ("remove row " + std::to_string(y)).c_str())) return;
    o.RemoveObjectFromColumnAndRow(x, y);
    g.vertUpdate = 2;
}

}  // namespace

void GameController::DismantleScreen(int stage) {
    if (!objectController) return;
    ObjectController& o = *objectController;
    auto hide = [&o](Object* e) { o.HideScreenObject(e); };
    // A timed step reaches the columns through the controller, which its sequence dies with.
    auto later = [this](float seconds, auto action) {
        MonoExtensions::CallActionDelayed(
            this,
            [this, action] {
                if (objectController) action(*objectController);
            },
            seconds);
    };
    auto hideLater = [&later](float seconds, Object* e) {
        later(seconds, [e](ObjectController& columns) { columns.HideScreenObject(e); });
    };

    switch (stage) {
        case 1:
            hide(probeDesignDivElement);
            hideLater(0.1f, increaseProbeTrustDivElement);
            hideLater(0.2f, increaseMaxTrustDivElement);
            hideLater(0.3f, spaceDivElement);
            hideLater(0.6f, honorDivElement);
            later(0.8f, [](ObjectController& columns) {
                constexpr size_t kKept = 17;  // manufacturing and wire production
                if (columnReaches(columns, 0, kKept, "keep its first 17")) columns.GetColumn(0).resize(kKept);
                columns.DisplayAllColumns();
            });
            break;
        case 2:
            hide(wireProductionDivElement);
            hide(wireTransDivElement);
            hideLater(0.2f, swarmEngineElement);
            hideLater(0.5f, swarmSliderDivElement);
            hideLater(0.8f, swarmPanel);
            break;
        case 3:
            o.ClearColumn(0);
            o.AddObjectToColumn(transWireElement, 0);
            showWire(*this, true);
            if (transWireElement) transWireElement->visible = true;
            o.DisplayAllColumns();
            break;
        case 4:
            hide(strategyEngineElement);
            o.ClearColumn(2);
            showWire(*this, false);
            break;
        case 5:
            for (size_t k = 0; k < qChips.size(); ++k) qChips[k].value = 0.5;
            for (size_t k = 0; k < qChipElements.size(); ++k) {
                Object* chip = qChipElements[k];
                if (!chip) continue;
                chip->image.color.a = 0.5f;
                MonoExtensions::CallActionDelayed(
                    this,
                    [this, chip] {
                        chip->visible = false;
                        wire += 1;
                        showWire(*this, true);
                    },
                    1.6f - 0.1f * float(k));
            }
            later(2.0f, [this](ObjectController& columns) { removeEntry(*this, columns, 1, 9); });
            break;
        case 6:
            removeEntry(*this, o, 1, 3);
            showWire(*this, true);
            break;
        case 7:
        case 9:
            o.ClearColumn(1);
            showWire(*this, true);
            break;
        case 8:
            o.ClearColumn(3);
            showWire(*this, true);
            break;
        default:
            break;
    }
}
