// Contacts between solid colliders: enter/stay/exit, what each side is told, order and layers.
#include <algorithm>

#include "physics_fixture.h"

namespace skid {
namespace {

using CollisionTest = testing::PhysicsTest;

// Remembers the body's velocity just before each physics step.
class VelocityProbe : public Behaviour {
public:
    Vec3 beforeStep;
    // The Rigidbody is used without a null check, so the probe must sit on an object that has one.
    // Once a contact is logged, the body's own velocity already includes the collision response.
    void fixedUpdate() override { beforeStep = getComponent<Rigidbody>()->velocity(); }
};

TEST_F(CollisionTest, BothSidesHearEnterStayExitWithTheImpact) {
    GameObject* floor = ground();
    GameObject* ball = sphere("ball", {0, 3, 0});
    auto* probe = ball->addComponent<VelocityProbe>();
    auto* ballLog = log(ball);
    auto* floorLog = log(floor);

    Vec3 impact;
    // The predicate copies the probe on each check, so when the first line appears, impact holds
    // the velocity from the step that made the contact.
    ASSERT_GT(stepUntil([&] {
                  impact = probe->beforeStep;
                  return !ballLog->lines.empty();
              }),
              0);
    ASSERT_EQ(ballLog->lines, (std::vector<std::string>{"collision enter ground"}));
    ASSERT_EQ(floorLog->lines, (std::vector<std::string>{"collision enter ball"}));
    // hit refers into the log's vector, so it is used only before further steps can append to it
    // and move its elements.
    const Collision& hit = ballLog->collisions[0];
    EXPECT_EQ(hit.collider, floor->getComponent<Collider>());
    // The ground has no Rigidbody, so handlers must expect null here; the floor's side does get
    // the ball's body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.thisCollider, ball->getComponent<Collider>());
    EXPECT_LT(impact.y, -5.0f);
    EXPECT_NEAR(hit.relativeVelocity.y, -impact.y, 1e-4f) << "other minus ours, before the step";
    EXPECT_GT(hit.impulse.y, 0.0f);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.2f);
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f) << "from the ground towards the ball";

    // The floor sees the same contact mirrored. If the ball falls at -7, the ball is told +7 and
    // the floor -7, and the normals are opposite too.
    const Collision& seen = floorLog->collisions[0];
    EXPECT_EQ(seen.rigidbody, body(ball));
    EXPECT_NEAR(seen.relativeVelocity.y, impact.y, 1e-4f);
    EXPECT_NEAR(seen.contacts[0].normal.y, -1.0f, 1e-3f);

    steps(3);
    EXPECT_EQ(ballLog->count("collision stay ground"), 3);
    // Moving the ball away by its transform must end the contact just as a bounce would.
    ball->transform().setPosition({0, 10, 0});
    steps(2);
    EXPECT_EQ(ballLog->changes(), (std::vector<std::string>{"collision enter ground", "collision exit ground"}));
    EXPECT_EQ(floorLog->count("collision exit ball"), 1);
    // An exit carries no contact points, so a handler must not read contacts[0] there.
    EXPECT_TRUE(ballLog->collisions.back().contacts.empty());
}

TEST_F(CollisionTest, EventsFollowInstanceIdsNotSimulationOrder) {
    GameObject* floor = ground();
    auto* floorLog = log(floor);
    std::vector<GameObject*> balls = {sphere("a", {-3, 0.5f, 0}), sphere("b", {0, 0.5f, 0}), sphere("c", {3, 0.5f, 0})};
    // The balls touch the ground once first, so that leaving and rejoining starts from existing
    // contacts.
    steps(1);
    // Rejoining last-first puts them into Bullet in reverse order.
    for (GameObject* b : balls) b->setActive(false);
    for (auto it = balls.rbegin(); it != balls.rend(); ++it) (*it)->setActive(true);
    // Drops the lines from the first contacts and from the deactivation, leaving only the enters
    // of the next step. The balls were created as a, b, c but rejoined as c, b, a, so the expected
    // order cannot come from activation.
    floorLog->lines.clear();
    steps(1);
    EXPECT_EQ(floorLog->lines,
              (std::vector<std::string>{"collision enter a", "collision enter b", "collision enter c"}));
}

TEST_F(CollisionTest, ACompoundBodyReportsWhichOfItsCollidersTouched) {
    ground();
    GameObject* car = GameObject::create("car");
    car->transform().setPosition({0, 3, 0});
    GameObject* front = box("front", {0, 3, 1});
    GameObject* roof = box("roof", {0, 4, 0});
    front->transform().setParent(&car->transform());
    roof->transform().setParent(&car->transform());
    car->addComponent<Rigidbody>();
    auto* carLog = log(car);
    auto* frontLog = log(front);
    // Tipped forward so that only the front box lands.
    car->transform().setRotation(Quat::euler(20, 0, 0));
    // A positive turn about x lowers the forward side: the front box's centre ends about 0.34
    // below the car's, while the roof's stays about 0.94 above it.
    ASSERT_GT(stepUntil([&] { return !carLog->collisions.empty(); }), 0);
    // The callback arrives on the car, yet thisCollider names the child's collider that was hit.
    EXPECT_EQ(carLog->collisions[0].thisCollider, front->getComponent<Collider>());
    EXPECT_EQ(frontLog->lines.at(0), "collision enter ground") << "the child's own object hears it too";
}

TEST_F(CollisionTest, DisablingAColliderEndsItsContactsAtOnce) {
    GameObject* floor = ground();
    GameObject* ball = sphere("ball", {0, 0.5f, 0});
    auto* floorLog = log(floor);
    steps(2);
    ASSERT_EQ(floorLog->count("collision enter ball"), 1);
    ball->getComponent<Collider>()->setEnabled(false);
    // No step runs between disabling and this check, so setEnabled(false) itself has to deliver
    // the exit. The steps after it show that the exit is not sent a second time.
    EXPECT_EQ(floorLog->count("collision exit ball"), 1);
    steps(30);
    EXPECT_EQ(floorLog->count("collision exit ball"), 1);
    EXPECT_LT(body(ball)->position().y, 0.0f) << "without its collider the ball falls through";
}

TEST_F(CollisionTest, IgnoredLayersPassThroughEachOther) {
    GameObject* floor = ground();
    floor->setLayer(9);
    GameObject* ball = sphere("ball", {0, 1, 0});
    ball->setLayer(8);
    auto* ballLog = log(ball);
    Physics::ignoreLayerCollision(8, 9);
    // The pair is set as (8, 9) and read as (9, 8), because the setting has no direction. Layer 8
    // against itself must stay unaffected.
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::getIgnoreLayerCollision(8, 8));
    steps(50);
    EXPECT_LT(body(ball)->position().y, -1.0f);
    EXPECT_TRUE(ballLog->lines.empty());

    // Layer 40 is out of range; the call returns normally and the problem shows up in the log.
    Physics::ignoreLayerCollision(40, 1);
    EXPECT_TRUE(logged("layers must be 0..31"));
}

TEST_F(CollisionTest, MaterialsMixAsTheAverageOfBothSides) {
    ground();  // no bounce
    GameObject* ball = sphere("ball", {0, 4.5f, 0});
    auto* c = ball->getComponent<Collider>();
    // The second value is the bounce: averaged with the ground's 0 it gives 0.5. Taking the larger
    // value would rebound to about 4 m and multiplying would give none, both far outside the
    // tolerance.
    c->setMaterial({0.6f, 1.0f});
    Rigidbody* rb = body(ball);
    ASSERT_GT(stepUntil([&] { return rb->velocity().y > 0.0f; }), 0);
    float top = 0.0f;
    // Follows the highest point until the ball starts to fall again. The centre rests at 0.5,
    // which is why that is subtracted from top below.
    stepUntil([&] {
        top = std::max(top, rb->position().y);
        return rb->velocity().y < 0.0f;
    });
    // Restitution 0.5 rebounds to a quarter of the 4 m drop.
    EXPECT_NEAR(top - 0.5f, 1.0f, 0.3f);
}

}  // namespace
}  // namespace skid
