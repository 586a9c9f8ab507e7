/*
 * Keeps a tree of objects linked by plain pointers in both directions, lays it out and hands
 * pointer events to handlers and components. Parents do not own their children, so setParent and
 * the destructor must keep parent_ and children_ in step. Searches run from an object downwards,
 * visibility checks upwards through its parents, and layout works from the children up.
 */
#include "platform/ui/Object.h"

#include <algorithm>

namespace platform::ui {

// Children outlive their parent here: they are detached and become roots, not deleted.
Object::~Object() {
    // Components go first: they may still look at the object while they are destroyed.
    components_.clear();
    if (parent_) std::erase(parent_->children_, this);
    for (Object* c : children_) c->parent_ = nullptr;
}

// Leaving the old parent comes first, so index counts the siblings without this object: moving A
// to 1 in A, B, C gives B, A, C. A negative or too large index appends.
void Object::setParent(Object* newParent, int index) {
    if (newParent == this || (newParent && newParent->isDescendantOf(this))) return;  // no cycles
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (!newParent) return;
    auto& siblings = newParent->children_;
    if (index < 0 || index >= int(siblings.size()))
        siblings.push_back(this);
    else
        siblings.insert(siblings.begin() + index, this);
}

int Object::siblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return int(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Object* Object::child(std::string_view name) const {
    for (Object* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// Depth first, starting with this object itself; of several with the same name, the first in child
// order wins.
Object* Object::find(std::string_view name) {
    if (name_ == name) return this;
    for (Object* c : children_)
        if (Object* found = c->find(name)) return found;
    return nullptr;
}

Object* Object::findTagged(std::string_view wanted) {
    if (tag == wanted) return this;
    for (Object* c : children_)
        if (Object* found = c->findTagged(wanted)) return found;
    return nullptr;
}

bool Object::isDescendantOf(const Object* ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

bool Object::shown() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->visible || o->neverDrawn) return false;
    return true;
}

bool Object::activeInTree() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->visible) return false;
    return true;
}

// Children are laid out first because their sizes decide this one's. Stacked with padding 10,
// spacing 5 and heights 20 and 30 puts them at y -10 and -35 and gives a height of 75. Hidden
// children are still laid out but take neither room nor spacing.
float Object::layout() {
    float offset = 0, tallest = 0;
    int arranged = 0;
    for (Object* c : children_) {
        const float h = c->layout();
        if (arrangement == Arrangement::Free || !c->visible) continue;
        if (arranged++ > 0) offset += spacing;
        if (arrangement == Arrangement::Stacked) {
            c->position = {c->position.x, -(padding + offset)};
            offset += h;
        } else {
            c->position = {offset, c->position.y};
            offset += c->size.x;
            tallest = std::max(tallest, h);
        }
    }
    if (arrangement == Arrangement::Stacked)
        size.y = std::max(preferredHeight, 2 * padding + offset);
    else if (arrangement == Arrangement::Row)
        size.y = std::max(preferredHeight, tallest);
    else
        size.y = preferredHeight;
    // A row takes its width from its children; otherwise a preferredWidth of 0 leaves size.x as it
    // was.
    if (arrangement == Arrangement::Row)
        size.x = std::max(preferredWidth, offset);
    else if (preferredWidth > 0)
        size.x = preferredWidth;
    return size.y;
}

// The object's own handler runs before the components. The loop goes by index and rereads the
// size, so a component added during the event does not invalidate it.
template <class F>
void Object::deliver(const PointerHandler& handler, const PointerEvent& e, F member) {
    if (handler) handler(e);
    for (size_t i = 0; i < components_.size(); ++i) (components_[i].get()->*member)(e);
}

void Object::pointerDown(const PointerEvent& e) {
    // Set before delivery, so that handlers already see the new state.
    pointerHeld = true;
    deliver(onPointerDown, e, &Component::pointerDown);
}
void Object::pointerUp(const PointerEvent& e) {
    pointerHeld = false;
    deliver(onPointerUp, e, &Component::pointerUp);
}
void Object::pointerEnter(const PointerEvent& e) {
    pointerInside = true;
    deliver(onPointerEnter, e, &Component::pointerEnter);
}
void Object::pointerExit(const PointerEvent& e) {
    pointerInside = false;
    deliver(onPointerExit, e, &Component::pointerExit);
}
void Object::drag(const PointerEvent& e) {
    deliver(onDrag, e, &Component::drag);
}

}  // namespace platform::ui
