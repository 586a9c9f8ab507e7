#include "platform/ui/Screen.h"

#include <algorithm>
#include <unordered_set>

#include "platform/Log.h"

namespace platform::ui {

Screen::Screen(platform::Engine& engine) : platform::Behaviour(engine) {
    auto root = std::make_unique<Object>("Screen");
    root->screen_ = this;
    root_ = root.get();
    objects_.push_back(std::move(root));
    holding_ = &create("HoldingArea", root_);
    holding_->neverDrawn = true;
}

Screen::~Screen() {
    // Components may refer to other objects: drop every component before any object goes.
    for (auto& o : objects_) o->components_.clear();
    objects_.clear();
    graveyard_.clear();
}

Object& Screen::create(std::string name, Object* parent) {
    auto object = std::make_unique<Object>(std::move(name));
    Object& ref = *object;
    ref.screen_ = this;
    objects_.push_back(std::move(object));
    ref.setParent(parent ? parent : holding_);
    return ref;
}

bool Screen::owns(const Object* object) const {
    return object && object->screen_ == this && !object->destroyed_;
}

void Screen::destroy(Object* object) {
    if (!owns(object) || object == root_ || object == holding_) return;
    std::vector<Object*> doomed{object};
    for (size_t i = 0; i < doomed.size(); ++i)
        for (Object* c : doomed[i]->children_) doomed.push_back(c);
    object->setParent(nullptr);
    for (Object* o : doomed) o->destroyed_ = true;
    const std::unordered_set<Object*> set(doomed.begin(), doomed.end());
    auto dead =
        std::stable_partition(objects_.begin(), objects_.end(),
                              [&set](const std::unique_ptr<Object>& o) { return !set.count(o.get()); });
    std::move(dead, objects_.end(), std::back_inserter(graveyard_));
    objects_.erase(dead, objects_.end());
    if (!updating_) release();
}

void Screen::release() {
    // Components first, while every object of the subtree still exists (a component may be the
    // one that asked for the destruction, so this waits for the end of the pass). Then parents
    // and children go together: detach them so no destructor touches an object already freed.
    while (!graveyard_.empty()) {
        std::vector<std::unique_ptr<Object>> dead;
        dead.swap(graveyard_);
        const bool wasUpdating = updating_;
        updating_ = true;  // a component that destroys more objects while it goes adds to the next round
        for (auto& o : dead) o->components_.clear();
        updating_ = wasUpdating;
        for (auto& o : dead) {
            o->parent_ = nullptr;
            o->children_.clear();
        }
    }
}

const Template& Screen::registerTemplate(std::string name, Template::Builder build) {
    auto t = std::make_unique<Template>(Template{name, std::move(build)});
    const Template& ref = *t;
    templates_[std::move(name)] = std::move(t);
    return ref;
}

const Template* Screen::findTemplate(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

Object* Screen::instantiate(std::string_view name, Object* parent) {
    const Template* t = findTemplate(name);
    if (!t) {
        platform::logError("No screen template named " + std::string(name));
        return nullptr;
    }
    return &instantiate(*t, parent);
}

Object& Screen::instantiate(const Template& t, Object* parent) {
    return t.build(*this, parent ? *parent : *holding_);
}

void Screen::collectActive(Object& o) {
    if (!o.visible) return;
    active_.push_back(&o);
    for (Object* c : o.children_) collectActive(*c);
}

void Screen::update(float dt) {
    if (!engine().screenShown()) return;
    active_.clear();
    collectActive(*root_);
    updating_ = true;
    // Objects may be moved, made or destroyed by the components that run: the list is taken
    // first, and a destroyed object is skipped.
    for (size_t i = 0; i < active_.size(); ++i) {
        Object* o = active_[i];
        for (size_t k = 0; !o->destroyed_ && k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (!c->started_) {
                c->started_ = true;
                c->start();
            }
            if (!o->destroyed_) c->update(dt);
        }
    }
    updating_ = false;
    release();
}

}  // namespace platform::ui
