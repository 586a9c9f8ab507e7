#pragma once
// A screen object of the retained screen model: named, shown or hidden, placed in a tree, with
// optional parts (text, button, image, slider, drop-down), components that carry behaviour, and
// pointer input delivered by the front end. Nothing here knows pixels.
//
// Coordinates are in the parent's frame, x to the right and y up, in layout units. A stacked
// container puts its children downward from its top edge (y = 0, -h1, -h1-h2, ...); a row puts
// them side by side from its left edge. The front end flips y when it draws.
//
// Objects normally belong to a Screen (Screen.h), which owns them and destroys whole subtrees;
// an object may also stand alone (tests, benchmarks), outside any tree.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Text.h"

namespace platform::ui {

class Object;
class Screen;

struct Vec2 {
    float x = 0, y = 0;
    bool operator==(const Vec2&) const = default;
};

class Button {
  public:
    using Action = std::function<void()>;
    bool usable = true;
    bool outline = true;
    bool pressed = false;  // the pressed look, while a pointer holds it down
    // Pictures of the background in the two looks; the background itself is the object's image.
    std::string unpressedSprite = "button";
    std::string pressedSprite = "button_pressed";

    void addTap(Action a) { taps_.push_back(std::move(a)); }
    void removeAllTaps() { taps_.clear(); }
    bool hasTaps() const { return !taps_.empty(); }
    size_t tapCount() const { return taps_.size(); }
    // A player's tap: does nothing when the button is not usable.
    bool tap() {
        if (!usable) return false;
        auto actions = taps_;  // an action may replace the button's actions
        for (auto& a : actions) a();
        return true;
    }

  private:
    std::vector<Action> taps_;
};

class Image {
  public:
    Color color;
    std::string sprite;  // empty: a plain rectangle of the colour
};

// A value control whose value can be set with or without telling its listeners.
template <class T>
class ValueControl {
  public:
    using Listener = std::function<void(T)>;
    bool usable = true;
    T value() const { return value_; }
    void setValue(T v, bool notify = true) {
        value_ = v;
        if (!notify) return;
        auto listeners = listeners_;
        for (auto& l : listeners) l(v);
    }
    void addListener(Listener l) { listeners_.push_back(std::move(l)); }
    void removeAllListeners() { listeners_.clear(); }

  private:
    T value_{};
    std::vector<Listener> listeners_;
};

class Slider : public ValueControl<float> {
  public:
    float minValue = 0, maxValue = 1;
};

class Dropdown : public ValueControl<int> {
  public:
    std::vector<std::string> options;
    std::string caption;  // shown instead while the value names no entry
};

struct PointerEvent {
    Vec2 position;  // in screen units
    Vec2 delta;     // movement since the last event of a drag
};

// Behaviour attached to one object: started when the object is first shown, then updated every
// frame while it is visible, and told of pointer input on it. Destroyed with its object.
class Component {
  public:
    virtual ~Component() = default;
    virtual void start() {}
    virtual void update(float /*dt*/) {}
    virtual void pointerDown(const PointerEvent&) {}
    virtual void pointerUp(const PointerEvent&) {}
    virtual void pointerEnter(const PointerEvent&) {}
    virtual void pointerExit(const PointerEvent&) {}
    virtual void drag(const PointerEvent&) {}

    Object& object() const { return *object_; }
    bool started() const { return started_; }

  private:
    friend class Object;
    friend class Screen;
    Object* object_ = nullptr;
    bool started_ = false;
};

enum class Arrangement {
    Free,     // children keep their own positions
    Stacked,  // children one below another; the object's height follows them
    Row,      // children side by side; the object is as high as its highest child
};

class Object {
  public:
    explicit Object(std::string name) : name_(std::move(name)) {}
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool visible = true;
    bool neverDrawn = false;  // a holding area: neither it nor anything in it is drawn
    std::string tag;          // a second name that several objects may share

    // Parts; the has-flags say which ones the object really has.
    Text text;
    Button button;
    Image image;
    Slider slider;
    Dropdown dropdown;
    bool hasText = false;
    bool hasButton = false;
    bool hasImage = false;
    bool hasSlider = false;
    bool hasDropdown = false;

    // ---- tree ----
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    // Moves the object under `newParent` (null: out of any tree) at `index` (-1 or past the end: last).
    void setParent(Object* newParent, int index = -1);
    int siblingIndex() const;
    Object* child(std::string_view name) const;  // a direct child by name
    Object* find(std::string_view name);         // this object or a descendant, depth first
    Object* findTagged(std::string_view tag);    // the same by tag
    bool isDescendantOf(const Object* ancestor) const;
    // Seen by the player: it and every parent visible, and none of them a holding area.
    bool shown() const;
    // Visible with every parent (a holding area does not hide): its components run.
    bool activeInTree() const;
    Screen* screen() const { return screen_; }

    // ---- layout ----
    Arrangement arrangement = Arrangement::Free;
    Vec2 position;              // local position of the top-left corner
    float z = 0;                // local depth, kept for the rules that reset it
    Vec2 size;                  // width and height as last laid out
    float preferredHeight = 0;  // a leaf's height; a container's least height
    float preferredWidth = 0;
    float heightPerWidth = 0;  // a leaf whose height follows its width (a picture), when above 0
    float spacing = 0;         // gap between arranged children
    float padding = 0;         // above the first and below the last child
    float rotation = 0;        // degrees, counterclockwise
    // Arranges the children (recursively) and returns the object's resulting height.
    float layout();

    // ---- components ----
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        c->object_ = this;
        components_.push_back(std::move(c));
        return ref;
    }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getInParents() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // ---- pointer input, delivered by the front end (or a test) ----
    using PointerHandler = std::function<void(const PointerEvent&)>;
    PointerHandler onPointerDown, onPointerUp, onPointerEnter, onPointerExit, onDrag;
    void pointerDown(const PointerEvent& e);
    void pointerUp(const PointerEvent& e);
    void pointerEnter(const PointerEvent& e);
    void pointerExit(const PointerEvent& e);
    void drag(const PointerEvent& e);
    bool pointerInside = false;  // between enter and exit
    bool pointerHeld = false;    // between down and up

  private:
    friend class Screen;
    template <class F>
    void deliver(const PointerHandler& handler, const PointerEvent& e, F member);

    std::string name_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Screen* screen_ = nullptr;
    bool destroyed_ = false;
};

}  // namespace platform::ui
