/*
 * Finds screen elements by comparing the name with each field in turn, in chains of tests that
 * macros write from the element lists. Names that match no field of the controller go on to the
 * prestige lookup.
 */
#include "core/ElementLookup.h"

#include "core/GameController.h"
#include "prestige/PrestigeOperations.h"

platform::ui::Object* findScreenElement(GameController& g, std::string_view name, bool* found) {
    // Set ahead of the chain because a match returns at once, even with a null element. Past the
    // chain, the prestige lookup's answer replaces it.
    if (found) *found = true;
#define ORVANDEL_MATCH_ELEMENT(field) \
    if (name == #field) return g.field;
    ORVANDEL_SCREEN_ELEMENTS(ORVANDEL_MATCH_ELEMENT)
#undef ORVANDEL_MATCH_ELEMENT
    bool prestige = false;
    platform::ui::Object* o = findPrestigeElement(g, name, &prestige);
    if (found) *found = prestige;
    return o;
}

std::vector<platform::ui::Object*>* findScreenElementList(GameController& g, std::string_view name) {
#define ORVANDEL_MATCH_ELEMENT_LIST(field) \
    if (name == #field) return &g.field;
    ORVANDEL_SCREEN_ELEMENT_LISTS(ORVANDEL_MATCH_ELEMENT_LIST)
#undef ORVANDEL_MATCH_ELEMENT_LIST
    return nullptr;
}
