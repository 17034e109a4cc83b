// What the runtime costs around Bullet: the demonstration scene with 30 awake dynamic bodies and a
// trigger volume over the pile they come to rest in, stepped through the whole runtime (behaviours,
// events, routines) and, for comparison, the same bodies and volumes in a bare Bullet world whose
// triggers are answered the cheapest correct way (broadphase pairs, then shape distance alone).
// Both report realtime_factor: game seconds simulated per wall second.
#include "platform/core/Runtime.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/Options.h"
#include "platform/loader/Describe.h"
#include "registry/Registry.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int kBodies = 30;
constexpr double kSimSeconds = 20.0; // game seconds per iteration

struct BodySpec {
    bool sphere;
    qe::Vec3 position;
};

// Thirty props dropped in a loose pile on and around the shelf, half balls and half boxes.
std::vector<BodySpec> bodies() {
    std::vector<BodySpec> out;
    for (int i = 0; i < kBodies; ++i) {
        float x = -1.0f + 0.4f * static_cast<float>(i % 6);
        float z = -2.2f + 0.5f * static_cast<float>((i / 6) % 5);
        out.push_back({i % 2 == 0, {x, 1.6f + 0.3f * static_cast<float>(i % 4), z}});
    }
    return out;
}

// The volume over the shelf and the floor in front of it where the pile comes to rest.
constexpr qe::Vec3 kPileVolumeAt{0, 0.5f, -1.2f};
constexpr qe::Vec3 kPileVolumeSize{3, 1, 2.5f};

std::string contentDir() {
    return qe::findContentDir();
}

void BM_RuntimeScene(benchmark::State& state) {
    qe::ClassRegistry registry;
    registerBehaviours(registry);
    auto data = std::filesystem::temp_directory_path() / "quindle-bench";
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        qe::RuntimeConfig cfg;
        cfg.contentDir = contentDir();
        cfg.dataDir = data.string();
        cfg.registry = &registry;
        qe::Runtime rt(cfg);
        if (!rt.loadSceneFileNow(cfg.contentDir + "/scenes/demo.json").ok) {
            state.SkipWithError("demo scene did not load");
            return;
        }
        qe::GameObject* volume = rt.createObject("PileVolume");
        volume->setPosition(kPileVolumeAt);
        qe::Collider trigger;
        trigger.shape.size = kPileVolumeSize;
        trigger.shape.trigger = true;
        volume->colliders.push_back(trigger);
        rt.refreshPhysics(volume);
        int n = 0;
        for (const BodySpec& b : bodies()) {
            qe::GameObject* o = rt.createObject("Prop_" + std::to_string(n++));
            o->setPosition(b.position);
            o->body = std::make_unique<qe::RigidBody>();
            o->body->desc.mass = 0.3f;
            o->body->desc.canSleep = false; // keep every body awake: the cost we compare is stepping
            qe::Collider c;
            c.shape.type = b.sphere ? qe::ShapeType::Sphere : qe::ShapeType::Box;
            c.shape.radius = 0.1f;
            c.shape.size = {0.2f, 0.2f, 0.2f};
            o->colliders.push_back(c);
            rt.refreshPhysics(o);
        }
        qe::HeadlessRunner run(rt);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        run.runFor(kSimSeconds);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += kSimSeconds;
    }
    state.counters["realtime_factor"] = simulated / wall;
}

// Pairs with a trigger get no narrowphase: a trigger only needs to know whether it overlaps.
void skipTriggerPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                      const btDispatcherInfo& info) {
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!a->hasContactResponse() || !b->hasContactResponse()) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Box against sphere in closed form, anything else convex by GJK distance between the cores.
bool overlapping(const btCollisionObject* trigger, const btCollisionObject* other) {
    auto* box = static_cast<const btBoxShape*>(trigger->getCollisionShape());
    auto* shape = static_cast<const btConvexShape*>(other->getCollisionShape());
    const btTransform& tt = trigger->getWorldTransform();
    const btTransform& to = other->getWorldTransform();
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        btVector3 half = box->getHalfExtentsWithMargin();
        btVector3 c = tt.invXform(to.getOrigin());
        btVector3 nearest(btClamped(c.x(), -half.x(), half.x()), btClamped(c.y(), -half.y(), half.y()),
                          btClamped(c.z(), -half.z(), half.z()));
        btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
        return (c - nearest).length2() <= r * r;
    }
    btGjkEpaSolver2::sResults res;
    if (!btGjkEpaSolver2::Distance(box, tt, shape, to, to.getOrigin() - tt.getOrigin(), res)) return true;
    return res.distance <= box->getMargin() + shape->getMargin();
}

// Every trigger's overlaps from the broadphase pairs, as the engine finds them after a step.
int countTriggerOverlaps(btCollisionWorld& world) {
    int n = 0;
    const btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        auto* a = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        if (a->hasContactResponse() == b->hasContactResponse()) continue;
        if (a->hasContactResponse()) std::swap(a, b);
        if (!b->isStaticObject()) n += overlapping(a, b);
    }
    return n;
}

// The same world in Bullet alone: ground, shelf, basket walls, the scoring volume, the pile volume
// and 30 bodies.
void BM_BareBullet(benchmark::State& state) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher(&config);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        dispatcher.setNearCallback(skipTriggerPairs);
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
        world.setGravity({0, -9.81f, 0});
        // The engine's Bullet settings, so the two differ only by what the runtime adds.
        world.getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
        world.setForceUpdateAllAabbs(false);
        gCalculateCombinedFrictionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
            return (a->getFriction() + b->getFriction()) * btScalar(0.5);
        };
        gCalculateCombinedRestitutionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
            return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
        };
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        std::vector<std::unique_ptr<btCollisionObject>> objects;
        std::vector<std::unique_ptr<btMotionState>> motions;
        auto addStatic = [&](btCollisionShape* s, btVector3 at, bool trigger) {
            shapes.emplace_back(s);
            auto* o = new btCollisionObject();
            o->setCollisionShape(s);
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
            o->setFriction(0.6f);
            if (trigger)
                o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            objects.emplace_back(o);
            world.addCollisionObject(o);
        };
        addStatic(new btBoxShape({15, 0.5f, 15}), {0, -0.5f, 0}, false);
        addStatic(new btBoxShape({1.2f, 0.45f, 0.5f}), {0, 0.45f, -1.6f}, false);
        auto* basket = new btCompoundShape();
        auto wall_ = [&](btVector3 half, btVector3 at) {
            auto* s = new btBoxShape(half);
            shapes.emplace_back(s);
            basket->addChildShape(btTransform(btQuaternion::getIdentity(), at), s);
        };
        wall_({0.35f, 0.02f, 0.35f}, {0, 0.02f, 0});
        wall_({0.35f, 0.18f, 0.02f}, {0, 0.2f, 0.33f});
        wall_({0.35f, 0.18f, 0.02f}, {0, 0.2f, -0.33f});
        wall_({0.02f, 0.18f, 0.35f}, {0.33f, 0.2f, 0});
        wall_({0.02f, 0.18f, 0.35f}, {-0.33f, 0.2f, 0});
        addStatic(basket, {0, 0.9f, -1.6f}, false);
        addStatic(new btBoxShape({0.29f, 0.11f, 0.29f}), {0, 1.06f, -1.6f}, true);
        addStatic(new btBoxShape(btVector3(kPileVolumeSize.x, kPileVolumeSize.y, kPileVolumeSize.z) * 0.5f),
                  {kPileVolumeAt.x, kPileVolumeAt.y, kPileVolumeAt.z}, true);
        for (const BodySpec& b : bodies()) {
            btCollisionShape* s = b.sphere ? static_cast<btCollisionShape*>(new btSphereShape(0.1f))
                                           : new btBoxShape({0.1f, 0.1f, 0.1f});
            s->setMargin(0.01f);
            shapes.emplace_back(s);
            btVector3 inertia;
            s->calculateLocalInertia(0.3f, inertia);
            auto* m = new btDefaultMotionState(
                btTransform(btQuaternion::getIdentity(), {b.position.x, b.position.y, b.position.z}));
            motions.emplace_back(m);
            btRigidBody::btRigidBodyConstructionInfo info(0.3f, m, s, inertia);
            info.m_friction = 0.6f;
            info.m_angularDamping = 0.05f;
            auto* body = new btRigidBody(info);
            body->setActivationState(DISABLE_DEACTIVATION);
            objects.emplace_back(body);
            world.addRigidBody(body);
        }
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        int steps = static_cast<int>(kSimSeconds / 0.02 + 0.5);
        int overlaps = 0;
        for (int i = 0; i < steps; ++i) {
            world.stepSimulation(0.02f, 0);
            overlaps += countTriggerOverlaps(world);
        }
        benchmark::DoNotOptimize(overlaps);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += kSimSeconds;
        state.PauseTiming();
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
        state.ResumeTiming();
    }
    state.counters["realtime_factor"] = simulated / wall;
}

} // namespace

BENCHMARK(BM_RuntimeScene)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareBullet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
