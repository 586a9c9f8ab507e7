#pragma once
// The combat manager: one object of the game screen, which schedules the battles against the
// drifters, names them and keeps the honor accounts. For now it holds its fields and its saved
// record; the controller and the save manager both point at it.
#include "platform/Engine.h"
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
    // Takes over the fields a loaded game restores from a scratch copy.
    void copyRestoredFrom(const CombatManager& saved);
};
