// The order of lifecycle calls, checked by behaviours that record each call.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Shared by all recorders, so calls on different objects land in one list in the order they
// happened.
std::vector<std::string> gCalls;

// Writes down each call it gets as its label and the call's name, for example "a.awake", and does
// nothing else.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string l) : label(std::move(l)) {}
    std::string label;
    void awake() override { gCalls.push_back(label + ".awake"); }
    void onEnable() override { gCalls.push_back(label + ".onEnable"); }
    void start() override { gCalls.push_back(label + ".start"); }
    void fixedUpdate() override { gCalls.push_back(label + ".fixedUpdate"); }
    void update() override { gCalls.push_back(label + ".update"); }
    void lateUpdate() override { gCalls.push_back(label + ".lateUpdate"); }
    void onDisable() override { gCalls.push_back(label + ".onDisable"); }
    void onDestroy() override { gCalls.push_back(label + ".onDestroy"); }
    void onApplicationPause(bool p) override { gCalls.push_back(label + (p ? ".pause" : ".resume")); }
};

class LifecycleTest : public testing::WorldTest {
protected:
    // The list outlives a single test, so each one begins by emptying it.
    LifecycleTest() { gCalls.clear(); }
    // Adds a recorder to the given object, or to a new one named after the label. Outside a build
    // the component awakes within this call, so its awake and onEnable are already in the list on
    // return.
    Recorder* make(const std::string& label, GameObject* on = nullptr) {
        GameObject* go = on ? on : GameObject::create(label);
        return go->addComponent<Recorder>(label);
    }
    // Hands over the calls and leaves the list empty, so each check sees only what happened since
    // the one before.
    std::vector<std::string> take() { return std::exchange(gCalls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, BuiltObjectsAwakeWithTheirValuesThenRunFramesInCreationOrder) {
    world().build([&] {
        make("a");
        make("b");
        EXPECT_TRUE(gCalls.empty()) << "awake must wait for the build to finish";
    });
    // Awake and onEnable come as a pair for each object, while the frame calls below go through
    // all the objects phase by phase.
    EXPECT_EQ(take(), (Calls{"a.awake", "a.onEnable", "b.awake", "b.onEnable"}));

    frames(1);  // 1/60 s: no physics step yet
    EXPECT_EQ(take(), (Calls{"a.start", "b.start", "a.update", "b.update", "a.lateUpdate", "b.lateUpdate"}));

    frames(1);  // accumulated 1/30 s: one physics step before the updates
    // No start this time: a behaviour gets it once, before its first update.
    EXPECT_EQ(take(), (Calls{"a.fixedUpdate", "b.fixedUpdate", "a.update", "b.update", "a.lateUpdate",
                             "b.lateUpdate"}));
}

TEST_F(LifecycleTest, SceneValuesSetAfterAddComponentAreSeenByAwake) {
    class Reads : public Behaviour {
    public:
        // Begins at -1, so an awake that never ran can be told from one that saw the value still
        // at 0.
        int value = 0, seenInAwake = -1;
        void awake() override { seenInAwake = value; }
    };
    Reads* r = nullptr;
    world().build([&] {
        r = GameObject::create("x")->addComponent<Reads>();
        r->value = 7;
    });
    EXPECT_EQ(r->seenInAwake, 7);
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeAwakesAtOnceAndStartsNextFrame) {
    frames(1);
    make("late");
    EXPECT_EQ(take(), (Calls{"late.awake", "late.onEnable"}));
    // This second frame has a physics step, yet "late" gets no fixedUpdate: a behaviour is left
    // out of the steps in the frame it starts in.
    frames(1);
    EXPECT_EQ(take(), (Calls{"late.start", "late.update", "late.lateUpdate"}));
}

TEST_F(LifecycleTest, PointerEventsReachTheUiAfterStartsAndBeforeUpdates) {
    auto* canvas = GameObject::create("canvas")->addComponent<Canvas>();
    GameObject* go = GameObject::create("b");
    go->transform().setParent(&canvas->transform(), false);
    go->addComponent<RectTransform>()->stretch();
    go->addComponent<UiImage>();
    // The click goes into the same list as the recorders' calls, which fixes its place among them.
    go->addComponent<Button>()->addListener([] { gCalls.push_back("b.click"); });
    // The press needs a frame of its own; the release in the next frame is what makes it a click.
    world().input().setPointer({10, 10}, true);
    frames(1);
    make("late");
    // Drops the awake and onEnable that make("late") has just recorded.
    take();
    world().input().setPointer({10, 10}, false);
    frames(1);
    EXPECT_EQ(take(), (Calls{"late.start", "b.click", "late.update", "late.lateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndReactivationEnablesIt) {
    Recorder* parent = make("p");
    GameObject* childObject = GameObject::create("c");
    childObject->transform().setParent(&parent->transform());
    make("c", childObject);
    frames(1);
    take();

    parent->gameObject().setActive(false);
    // The calls come at once, within setActive, the parent before the child.
    EXPECT_EQ(take(), (Calls{"p.onDisable", "c.onDisable"}));
    EXPECT_FALSE(childObject->activeInHierarchy());
    // The child keeps its own switch; it is off only through its parent, which is why it comes
    // back with it.
    EXPECT_TRUE(childObject->activeSelf());
    frames(1);
    EXPECT_TRUE(take().empty()) << "inactive objects get no updates";

    parent->gameObject().setActive(true);
    EXPECT_EQ(take(), (Calls{"p.onEnable", "c.onEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenFirstActivated) {
    GameObject* go = nullptr;
    world().build([&] {
        go = GameObject::create("sleeper");
        // Switched off before the build ends, so the awake that would follow the build is put off
        // as well.
        go->setActive(false);
        make("s", go);
    });
    frames(2);
    EXPECT_TRUE(take().empty());
    go->setActive(true);
    EXPECT_EQ(take(), (Calls{"s.awake", "s.onEnable"}));
    frames(1);
    EXPECT_EQ(take(), (Calls{"s.start", "s.update", "s.lateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButStartsOnlyOnceEnabled) {
    Recorder* r = nullptr;
    world().build([&] {
        r = make("d");
        r->setEnabled(false);
    });
    // Awake depends on the object being active, not on the behaviour being enabled, so it comes
    // alone here.
    EXPECT_EQ(take(), (Calls{"d.awake"}));
    frames(2);
    EXPECT_TRUE(take().empty());
    r->setEnabled(true);
    frames(1);
    // onEnable is recorded by setEnabled itself, while start waits for the frame after it.
    EXPECT_EQ(take(), (Calls{"d.onEnable", "d.start", "d.update", "d.lateUpdate"}));
    r->setEnabled(false);
    EXPECT_EQ(take(), (Calls{"d.onDisable"}));
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrameAndHandlesThenReadEmpty) {
    Recorder* r = make("gone");
    // The raw pointers dangle once the object is gone, so only the handles may be asked
    // afterwards.
    Handle<Recorder> handle(r);
    Handle<GameObject> objectHandle(&r->gameObject());
    // Lets "gone" start first, so the next frame shows its ordinary calls up to the end.
    frames(1);
    take();

    class Destroyer : public Behaviour {
    public:
        GameObject* target = nullptr;
        bool sawTargetAfterDestroy = false;
        void update() override {
            if (!target) return;
            GameObject::destroy(target);
            sawTargetAfterDestroy = GameObject::find("gone") != nullptr;
            // Cleared so that later updates do not destroy through a pointer that is no longer
            // valid.
            target = nullptr;
        }
    };
    auto* d = GameObject::create("destroyer")->addComponent<Destroyer>();
    d->target = &r->gameObject();
    frames(1);  // destroyer starts this frame and destroys in its update
    EXPECT_TRUE(d->sawTargetAfterDestroy) << "still there until the end of the frame";
    // The destroyed object still gets its lateUpdate in this frame; onDisable and onDestroy follow
    // after all the updates.
    EXPECT_EQ(take(), (Calls{"gone.fixedUpdate", "gone.update", "gone.lateUpdate", "gone.onDisable", "gone.onDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(objectHandle);
    EXPECT_EQ(GameObject::find("gone"), nullptr);
}

// The frame keeps its own record of who may be called; every switch must reach it at once,
// and survive the renumbering after a destroy.
TEST_F(LifecycleTest, SwitchesMadeDuringAFrameDecideWhoIsCalledLaterInIt) {
    // Runs a given function once, in its next update. It is taken out before it is called, so it
    // cannot run a second time.
    class Switcher : public Behaviour {
    public:
        std::function<void()> onUpdate;
        void update() override {
            if (onUpdate) std::exchange(onUpdate, nullptr)();
        }
    };
    // Created first, so its update comes before those of the recorders and its switches can still
    // affect them in the same frame.
    auto* switcher = GameObject::create("switcher")->addComponent<Switcher>();
    Recorder* gone = make("gone");
    std::vector<GameObject*> fillers;  // enough going with it for the lists to be squeezed
    // The fillers have no function set and record nothing, so they leave no trace in the expected
    // calls.
    for (int i = 0; i < 3; ++i) fillers.push_back(&GameObject::create("filler")->addComponent<Switcher>()->gameObject());
    Recorder* off = make("off");
    Recorder* moved = make("moved");
    make("kept");
    GameObject* shelf = GameObject::create("shelf");
    shelf->setActive(false);
    frames(1);
    take();

    switcher->onUpdate = [&] {
        off->setEnabled(false);
        moved->transform().setParent(&shelf->transform());  // under an inactive parent
        GameObject::destroy(&gone->gameObject());
        for (GameObject* filler : fillers) GameObject::destroy(filler);
    };
    frames(1);
    // "off" and "moved" lose their update in this very frame, though both had their fixedUpdate.
    // "gone" keeps its calls until the frame ends, because destroying waits for that.
    EXPECT_EQ(take(), (Calls{"gone.fixedUpdate", "off.fixedUpdate", "moved.fixedUpdate", "kept.fixedUpdate", "off.onDisable",
                             "moved.onDisable", "gone.update", "kept.update", "gone.lateUpdate", "kept.lateUpdate",
                             "gone.onDisable", "gone.onDestroy"}));

    // Nine objects were made and four destroyed: the switcher, "off", "moved", "kept" and the
    // shelf remain.
    EXPECT_EQ(world().objectCount(), 5u);
    frames(1);  // after compaction: still off, still shelved, still called
    EXPECT_EQ(take(), (Calls{"kept.fixedUpdate", "kept.update", "kept.lateUpdate"}));
    off->setEnabled(true);
    shelf->setActive(true);
    frames(1);
    // The two that return take their old places by creation order, ahead of "kept", rather than
    // joining at the end.
    EXPECT_EQ(take(), (Calls{"off.onEnable", "moved.onEnable", "off.fixedUpdate", "moved.fixedUpdate", "kept.fixedUpdate",
                             "off.update", "moved.update", "kept.update", "off.lateUpdate", "moved.lateUpdate",
                             "kept.lateUpdate"}));
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsGameSeconds) {
    Recorder* r = make("timed");
    Handle<GameObject> h(&r->gameObject());
    GameObject::destroy(&r->gameObject(), 1.5f);
    // The object must outlast 1.4 s and be gone by 1.6 s, on either side of the 1.5 s delay.
    seconds(1.4f);
    EXPECT_TRUE(h);
    seconds(0.2f);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
    Recorder* p = make("p");
    GameObject* c = GameObject::create("c");
    c->transform().setParent(&p->transform());
    make("c", c);
    Handle<GameObject> child(c);
    GameObject::destroy(&p->gameObject());
    frames(1);
    EXPECT_FALSE(child);
    const Calls calls = take();
    // Only the presence of the child's call is checked, which leaves its order relative to the
    // parent's open.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "c.onDestroy"), calls.end());
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    Recorder* r = make("keep");
    Handle<Recorder> h(r);
    // Given a component instead of an object, destroy removes just that component, again at the
    // end of the frame.
    GameObject::destroy(r);
    frames(1);
    EXPECT_FALSE(h);
    EXPECT_NE(GameObject::find("keep"), nullptr);
    EXPECT_EQ(GameObject::find("keep")->getComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, ApplicationEventsReachActiveBehaviours) {
    make("on");
    Recorder* off = make("off");
    off->setEnabled(false);
    // Clears the awake calls and the onDisable of "off", so only the application events are left
    // to check.
    take();
    world().sendApplicationPause(true);
    world().sendApplicationPause(false);
    EXPECT_EQ(take(), (Calls{"on.pause", "on.resume"}));
}

}  // namespace
}  // namespace skid
