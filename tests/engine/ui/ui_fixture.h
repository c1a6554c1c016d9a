// A headless world with one canvas at the reference size, so reference units are pixels, and
// helpers that build widgets and move the pointer one frame at a time.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/ui_system.h"
#include "platform/ui.h"
#include "support/world_fixture.h"

namespace skid::testing {

/// Writes every pointer event it hears into `events`, as "name.down", "name.click" and so on.
class PointerRecorder : public Behaviour, public PointerHandler {
public:
    std::vector<std::string>* events = nullptr;
    void onPointerDown(const PointerEvent&) override { note("down"); }
    void onPointerUp(const PointerEvent&) override { note("up"); }
    void onPointerClick(const PointerEvent&) override { note("click"); }
    void onDrag(const PointerEvent& e) override { note("drag " + std::to_string(static_cast<int>(e.delta.x))); }

private:
    void note(const std::string& what) {
        if (events) events->push_back(gameObject().name() + "." + what);
    }
};

class UiTest : public WorldTest {
protected:
    Canvas* canvas = makeCanvas("Canvas");

    static Canvas* makeCanvas(const char* name, int sortingOrder = 0) {
        auto* c = GameObject::create(name)->addComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }
    /// An object at `rect` (bottom-left anchored, reference units) of `parent`.
    static RectTransform* box(const char* name, Transform& parent, Rect rect) {
        GameObject* go = GameObject::create(name);
        go->transform().setParent(&parent, false);
        auto* r = go->addComponent<RectTransform>();
        r->place({0.0f, 0.0f}, {rect.x, rect.y}, {rect.width, rect.height});
        return r;
    }
    static UiImage* image(const char* name, Transform& parent, Rect rect) {
        return box(name, parent, rect)->gameObject().addComponent<UiImage>();
    }
    /// A control of type T on an image it tints.
    template <class T> static T* control(const char* name, Transform& parent, Rect rect) {
        UiImage* picture = image(name, parent, rect);
        T* c = picture->gameObject().template addComponent<T>();
        c->targetGraphic = picture;
        return c;
    }
    PointerRecorder* recorder(GameObject& on) {
        auto* r = on.addComponent<PointerRecorder>();
        r->events = &events;
        return r;
    }

    /// One frame with the pointer at `at`, held or not.
    void pointer(Vec2 at, bool held) {
        world().input().setPointer(at, held);
        frames(1);
    }
    void click(Vec2 at) {
        pointer(at, true);
        pointer(at, false);
    }
    Transform& root() { return canvas->transform(); }

    std::vector<std::string> events;
};

}  // namespace skid::testing
