#pragma once
// The combat manager: one object of the game screen, which schedules the battles against the
// drifters, sets their size, names them, books what each lost ship stands for, keeps the honor
// accounts and runs the battle's simulation, one step a frame. The controller and the save
// manager both point at it.
#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/ui/Object.h"
#include "space/Battle.h"
#include "space/CombatFields.h"

class CombatManager : public platform::Behaviour {
  public:
    // An inert copy (saveGameDummy) takes no part in the game: it is only a place to read a record into.
    explicit CombatManager(platform::Engine& engine, bool saveGameDummy = false);

#define ORVANDEL_DECLARE_COMBAT_FIELD(type, name, init, kind) type name = init;
    ORVANDEL_COMBAT_FIELDS(ORVANDEL_DECLARE_COMBAT_FIELD)
#undef ORVANDEL_DECLARE_COMBAT_FIELD

    // The saved fields (Restored and SavedOnly), for the record serializer.
    template <class V>
    void visitFields(V& v) {
#define ORVANDEL_VISIT_SAVED_COMBAT(type, name, init, kind) \
    if constexpr (FieldKind::kind != FieldKind::NotSaved) v(#name, name);
        ORVANDEL_COMBAT_FIELDS(ORVANDEL_VISIT_SAVED_COMBAT)
#undef ORVANDEL_VISIT_SAVED_COMBAT
    }
    // Every field of the table with its kind.
    template <class V>
    void visitAllFields(V& v) {
#define ORVANDEL_VISIT_ALL_COMBAT(type, name, init, kind) v(#name, name, FieldKind::kind);
        ORVANDEL_COMBAT_FIELDS(ORVANDEL_VISIT_ALL_COMBAT)
#undef ORVANDEL_VISIT_ALL_COMBAT
    }
    // Takes over the fields a loaded game restores from a scratch copy. A battle that ran when
    // the game was saved is gone, so its clocks are left as the end of a battle leaves them.
    void copyRestoredFrom(const CombatManager& saved);

    // The battle on the field; one battle view per screen.
    Battle currentBattle{*this};
    // The battle's texts and its field, parts of the combat panel; null until it is made.
    platform::ui::Object* battleNameText = nullptr;
    platform::ui::Object* scaleText = nullptr;
    platform::ui::Object* victoryText = nullptr;
    platform::ui::Object* honorReportText = nullptr;
    platform::ui::Object* battleBack = nullptr;
    // Finds the texts and the field in the combat panel, and hides the four texts.
    void linkScreen(platform::ui::Object* combatPanel);

    // One simulation step a frame while a battle takes place, once more than 0.016 s have passed.
    void update(float dt) override;
    // A step of the battle as a frame runs it; nothing without a battle.
    void battleStep();

    // The battle check of the fast step, after drift.
    void checkForBattles();
    void createBattle();
    std::string generateBattleName();
    // A side's ships for its sample: one per started million. The drifters send at most 200;
    // at 200 or more the player sends 200, or with an even chance ceil(u × 175) and at least one,
    // `draw` giving the chance and then u.
    static double drifterShips(double sample);
    static double playerShips(double sample, const std::function<float()>& draw);

    // Booked by the battle: a ship of `team` died; one side is out; the battle ended.
    void shipLost(int team);
    void bookHonor();
    void battleEnded();
    // The name and the scale of the last battle, written again after a load.
    void refreshBattleTexts();

  private:
    float stepTimer_ = 0;  // seconds since the last simulation step
};
