// Transforms, hierarchy, lookup by name and tag, components, the list of moved transforms.
#include "support/world_fixture.h"

namespace skid {
namespace {

using testing::WorldTest;

// Compares each axis by itself; the tolerance takes up the rounding of rotations.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class ObjectsTest : public WorldTest {};

TEST_F(ObjectsTest, ChildWorldPoseFollowsParentTranslationRotationAndScale) {
    GameObject* parent = GameObject::create("parent");
    GameObject* child = GameObject::create("child");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setRotation(Quat::euler(0, 90, 0));  // forward becomes +x
    parent->transform().setLocalScale({2, 2, 2});
    // With false the child keeps its local values, so the parent's pose acts on them in full.
    child->transform().setParent(&parent->transform(), false);
    child->transform().setLocalPosition({0, 0, 1});

    // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by 10 to x = 12.
    expectNear(child->transform().position(), {12, 0, 0});
    expectNear(child->transform().forward(), {1, 0, 0});
    expectNear(child->transform().lossyScale(), {2, 2, 2});
    expectNear(parent->transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});

    child->transform().setPosition({10, 5, 0});
    // Setting a world position works backwards through the parent: 5 above it, divided by the
    // scale of 2, gives 2.5.
    expectNear(child->transform().localPosition(), {0, 2.5f, 0});
}

// World values are kept between reads; every change above a transform must show in the next read.
TEST_F(ObjectsTest, AChildsWorldPoseFollowsEachChangeAboveIt) {
    GameObject* top = GameObject::create("top");
    GameObject* middle = GameObject::create("middle");
    GameObject* leaf = GameObject::create("leaf");
    GameObject* other = GameObject::create("other");
    middle->transform().setParent(&top->transform(), false);
    leaf->transform().setParent(&middle->transform(), false);
    leaf->transform().setLocalPosition({0, 0, 1});
    middle->transform().setLocalPosition({0, 1, 0});
    other->transform().setPosition({100, 0, 0});
    // The same transform is read after each change, so a kept value that was not thrown away would
    // show up as the old position.
    const Transform& t = leaf->transform();
    expectNear(t.position(), {0, 1, 1});
    leaf->transform().setLocalPosition({0, 0, 2});  // its own change, after a read
    expectNear(t.position(), {0, 1, 2});
    leaf->transform().setLocalPosition({0, 0, 1});

    top->transform().setPosition({10, 0, 0});
    expectNear(t.position(), {10, 1, 1});
    top->transform().setRotation(Quat::euler(0, 90, 0));
    // Seen from the top the leaf is at (0, 1, 1). The turn makes that (1, 1, 0), and the top's x
    // of 10 is added.
    expectNear(t.position(), {11, 1, 0});
    expectNear(t.forward(), {1, 0, 0});
    middle->transform().setLocalScale({3, 3, 3});
    // Scaling the middle stretches the leaf's offset from 1 to 3, hence x = 13.
    expectNear(t.position(), {13, 1, 0});
    expectNear(t.inverseTransformPoint({13, 1, 0}), {0, 0, 0});
    middle->transform().setParent(&other->transform(), false);
    // The middle keeps its local values under the new parent: (100, 0, 0) + (0, 1, 0), plus the
    // leaf's offset of 3, now along z again.
    expectNear(t.position(), {100, 1, 3});
    expectNear(t.rotation().eulerAngles(), {0, 0, 0});
    // Without the second argument the world pose is kept, so (100, 1, 3) becomes the leaf's own
    // position.
    leaf->transform().setParent(nullptr);
    other->transform().setPosition({0, 0, 0});
    expectNear(t.position(), {100, 1, 3});  // a root no longer follows
}

TEST_F(ObjectsTest, ACreationRootGathersNewRootObjectsUntilItEnds) {
    GameObject* game = GameObject::create("Game");
    GameObject* menu = GameObject::create("Menu");
    game->setActive(false);
    GameObject *inGame = nullptr, *inMenu = nullptr, *placed = nullptr, *backInGame = nullptr;
    {
        // The root holds for the life of this object. Roots nest, and the end of a block brings
        // back the one outside it, or none.
        CreationRoot gather(game->transform());
        inGame = GameObject::create("car");
        {
            CreationRoot nested(menu->transform());
            inMenu = GameObject::create("button");
        }
        backInGame = GameObject::create("camera");
        placed = GameObject::create("label");
        // The label is first gathered under the game and then moved by hand, which must hold.
        placed->transform().setParent(&menu->transform());
    }
    GameObject* outside = GameObject::create("ground");

    EXPECT_EQ(inGame->transform().parent(), &game->transform());
    EXPECT_FALSE(inGame->activeInHierarchy()) << "it takes the root's active state";
    EXPECT_EQ(inMenu->transform().parent(), &menu->transform());
    EXPECT_EQ(backInGame->transform().parent(), &game->transform()) << "the outer root is back";
    EXPECT_EQ(placed->transform().parent(), &menu->transform()) << "an explicit parent wins";
    EXPECT_EQ(outside->transform().parent(), nullptr);
}

TEST_F(ObjectsTest, ReparentingKeepsWorldPoseUnlessAskedNotTo) {
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    a->transform().setPosition({1, 2, 3});
    b->transform().setPosition({5, 0, 0});
    b->transform().setRotation(Quat::euler(0, 45, 0));

    a->transform().setParent(&b->transform());
    expectNear(a->transform().position(), {1, 2, 3});
    // With false only the local values are kept, so the world position may change; just the link
    // is checked.
    a->transform().setParent(nullptr, false);
    EXPECT_EQ(a->transform().parent(), nullptr);

    GameObject* c = GameObject::create("c");
    c->transform().setLocalPosition({0, 1, 0});
    c->transform().setParent(&b->transform(), false);
    // The 45 degree turn is about the y axis, so the offset (0, 1, 0) comes through it unchanged.
    expectNear(c->transform().position(), {5, 1, 0});
}

TEST_F(ObjectsTest, ParentingUnderOwnDescendantIsRefused) {
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    b->transform().setParent(&a->transform());
    a->transform().setParent(&b->transform());
    // The refused call leaves the object as it was, still a root. A loop of parents would have no
    // top for world poses to start from.
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_TRUE(logged("cannot parent a under its own child b"));
}

TEST_F(ObjectsTest, FindChildByNameAndPathAndSiblingOrder) {
    GameObject* car = GameObject::create("car");
    // Siblings keep the order in which they were parented: Chassis 0, Wheels 1, Nitro 2.
    for (const char* name : {"Chassis", "Wheels", "Nitro"}) {
        GameObject* part = GameObject::create(name);
        part->transform().setParent(&car->transform());
    }
    GameObject* body = GameObject::create("body");
    body->transform().setParent(car->transform().find("Chassis"));
    body->setActive(false);

    EXPECT_EQ(car->transform().find("Chassis/body"), &body->transform()) << "inactive children are found";
    EXPECT_EQ(car->transform().find("Chassis/missing"), nullptr);
    EXPECT_EQ(car->transform().find("body"), nullptr) << "only direct children without a path";
    EXPECT_EQ(car->transform().child(2)->gameObject().name(), "Nitro");
    EXPECT_EQ(car->transform().find("Nitro")->siblingIndex(), 2);

    car->transform().find("Nitro")->setAsFirstSibling();
    EXPECT_EQ(car->transform().child(0)->gameObject().name(), "Nitro");
    // Moving Nitro to the front shifts the others up by one.
    EXPECT_EQ(car->transform().find("Chassis")->siblingIndex(), 1);
}

TEST_F(ObjectsTest, FindByNameAndTagSeesOnlyActiveObjects) {
    GameObject* a = GameObject::create("Player");
    a->setTag("Player");
    GameObject* water1 = GameObject::create("lake");
    water1->setTag("Water");
    GameObject* water2 = GameObject::create("sea");
    water2->setTag("Water");

    EXPECT_EQ(GameObject::find("Player"), a);
    EXPECT_EQ(GameObject::findWithTag("Player"), a);
    EXPECT_EQ(GameObject::findGameObjectsWithTag("Water").size(), 2u);

    a->setActive(false);
    water2->setActive(false);
    EXPECT_EQ(GameObject::find("Player"), nullptr);
    EXPECT_EQ(GameObject::findWithTag("Player"), nullptr);
    // Only the lake is left, as the sea was switched off; the check covers which object is
    // returned, not just how many.
    EXPECT_EQ(GameObject::findGameObjectsWithTag("Water"), std::vector<GameObject*>{water1});
}

TEST_F(ObjectsTest, ComponentLookupInChildrenAndParents) {
    struct Marker : Behaviour {};
    GameObject* root = GameObject::create("root");
    GameObject* mid = GameObject::create("mid");
    GameObject* leaf = GameObject::create("leaf");
    mid->transform().setParent(&root->transform());
    leaf->transform().setParent(&mid->transform());
    Marker* m = leaf->addComponent<Marker>();

    EXPECT_EQ(root->getComponentInChildren<Marker>(), m);
    EXPECT_EQ(leaf->getComponentInParent<Marker>(), m);
    EXPECT_EQ(root->getComponent<Marker>(), nullptr);
    // The leaf itself stays switched on, but an inactive object above it is enough to hide its
    // component from the plain search.
    mid->setActive(false);
    EXPECT_EQ(root->getComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->getComponentInChildren<Marker>(true), m);
}

// Lookups remember where a type sits in each concrete kind of component; asked again, on
// other objects and kinds, they must answer as a fresh cast would.
TEST_F(ObjectsTest, ComponentLookupByBaseOrInterfaceIsRightForEveryKind) {
    // Not a component type, so a lookup by it has to go through the concrete class that carries
    // it.
    struct Sensor {
        virtual ~Sensor() = default;
        int reading = 7;
    };
    struct Part : Behaviour {};
    struct Gauge : Part, Sensor {};  // the interface sits after the behaviour
    struct Plain : Behaviour {};
    // The second round asks the same questions of new objects, when the answers for these types
    // are already remembered.
    for (int round = 0; round < 2; ++round) {
        GameObject* a = GameObject::create("a");
        Plain* plain = a->addComponent<Plain>();
        Gauge* gauge = a->addComponent<Gauge>();
        GameObject* b = GameObject::create("b");
        b->addComponent<Plain>();

        EXPECT_EQ(a->getComponent<Sensor>(), static_cast<Sensor*>(gauge));
        // Reads through the pointer as well, since a wrong offset into the gauge would give
        // something other than 7.
        EXPECT_EQ(a->getComponent<Sensor>()->reading, 7);
        EXPECT_EQ(a->getComponent<const Part>(), gauge);
        // Both components are behaviours; the one added first is returned.
        EXPECT_EQ(a->getComponent<Behaviour>(), plain);
        EXPECT_EQ(a->getComponents<Part>(), std::vector<Part*>{gauge});
        // An object without a gauge must answer null, even though the same lookup has just
        // succeeded on another.
        EXPECT_EQ(b->getComponent<Sensor>(), nullptr);
        EXPECT_EQ(b->getComponent<Part>(), nullptr);
    }
}

TEST_F(ObjectsTest, LayersAreBoundedAndNamed) {
    GameObject* go = GameObject::create("x");
    go->setLayer(layers::kWater);
    go->setLayer(40);
    // The layer that is out of range is ignored, and the earlier one stays.
    EXPECT_EQ(go->layer(), layers::kWater);
    EXPECT_EQ(layers::nameToLayer("Water"), 4);
    EXPECT_EQ(layers::nameToLayer("nope"), -1);
}

TEST_F(ObjectsTest, LookAtAndRotateAround) {
    GameObject* go = GameObject::create("cam");
    go->transform().lookAt({5, 0, 0});
    expectNear(go->transform().forward(), {1, 0, 0});
    go->transform().setPosition({1, 0, 0});
    go->transform().rotateAround({0, 0, 0}, Vec3::up(), 90);
    // A turn of 90 degrees about the up axis takes +z to +x, and so +x to -z.
    expectNear(go->transform().position(), {0, 0, -1});
}

// Taking the list also empties it, so two calls in a row give the names and then nothing.
std::vector<std::string> takeMoved(World& world) {
    std::vector<std::string> names;
    world.movedTransforms().take([&](Transform& t) { names.push_back(t.gameObject().name()); });
    return names;
}

TEST_F(ObjectsTest, EveryPoseChangeListsItsTransformOnceUntilTakenIn) {
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    GameObject* c = GameObject::create("c");
    GameObject* gone = GameObject::create("gone");
    // Clears whatever creating the objects put in the list, so only the changes below are counted.
    takeMoved(world());
    EXPECT_TRUE(takeMoved(world()).empty()) << "nothing moved since";

    b->transform().setLocalRotation(Quat::euler(0, 30, 0));
    a->transform().translate({1, 0, 0});
    // The second change to "b" adds no entry; it keeps the place of its first one, ahead of "a".
    b->transform().setPosition({0, 2, 0});
    gone->transform().setLocalScale({2, 2, 2});
    c->transform().setParent(&a->transform(), false);  // a new world pose, the same local one
    GameObject::destroy(gone);
    // The destroy takes effect at the end of this frame, while "gone" is still waiting in the
    // list.
    frames(1);
    EXPECT_EQ(takeMoved(world()), (std::vector<std::string>{"b", "a", "c"})) << "first move order, gone skipped";

    a->transform().lookAt({5, 0, 5});
    // Having been taken, "a" can be listed again. Its child "c" turns with it but is not listed,
    // so whoever reads the list must go down to the children.
    EXPECT_EQ(takeMoved(world()), std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace skid
