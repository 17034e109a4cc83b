// What the runtime costs around Bullet: the demonstration scene with 30 awake dynamic bodies,
// stepped through the whole runtime (behaviours, events, routines) and, for comparison, the same
// bodies in a bare Bullet world. Both report realtime_factor: game seconds simulated per wall second.
#include "platform/core/Runtime.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/Options.h"
#include "platform/loader/Describe.h"
#include "registry/Registry.h"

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

// The same world in Bullet alone: ground, shelf, basket walls, the scoring volume and 30 bodies.
void BM_BareBullet(benchmark::State& state) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher(&config);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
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
        for (int i = 0; i < steps; ++i)
            world.stepSimulation(0.02f, 0);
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
