#pragma once
// The tree of one screen: it owns every object of the screen, builds subtrees from named templates,
// keeps a holding area that is never drawn, and runs the objects' components every frame. It is a
// behaviour of the scene, so the whole tree dies with the scene. The front end finds it with
// engine.find<platform::ui::Screen>(), draws root() and delivers input to its objects.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Object.h"

namespace platform::ui {

// A named builder of a subtree. Copying a template builds a new subtree; destroying the copy
// removes it.
struct Template {
    using Builder = std::function<Object&(Screen&, Object& parent)>;
    std::string name;
    Builder build;
};

class Screen : public platform::Behaviour {
  public:
    explicit Screen(platform::Engine& engine);
    ~Screen() override;

    Object& root() { return *root_; }
    // Objects wait here while they are not on show; it is a child of the root marked never drawn.
    Object& holdingArea() { return *holding_; }

    // A new object, last child of `parent` (the holding area when null).
    Object& create(std::string name, Object* parent = nullptr);
    // Removes the object and everything under it. Safe while components run: the memory is
    // released at the end of the frame's component pass.
    void destroy(Object* object);
    bool owns(const Object* object) const;
    size_t objectCount() const { return objects_.size(); }

    // Templates by name ("AutoClippers", "Power/SolarFarm", ...).
    const Template& registerTemplate(std::string name, Template::Builder build);
    const Template* findTemplate(std::string_view name) const;
    // A new copy under `parent` (the holding area when null); null for an unknown name.
    Object* instantiate(std::string_view name, Object* parent = nullptr);
    Object& instantiate(const Template& t, Object* parent = nullptr);

    // Starts and updates the components of every object visible in the tree, while the engine's
    // screen is shown.
    void update(float dt) override;

  private:
    void collectActive(Object& o);
    void release();

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<std::unique_ptr<Object>> graveyard_;  // destroyed during a component pass
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
    std::vector<Object*> active_;  // reused between frames
    Object* root_ = nullptr;
    Object* holding_ = nullptr;
    bool updating_ = false;
};

}  // namespace platform::ui
