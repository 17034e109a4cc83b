#include "platform/physics/PhysicsWorld.h"

#include "platform/log/Log.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <utility>

namespace qe {

namespace {

constexpr float kGravity = 9.81f;
// Largest automatic margin; Bullet's own default, fine for floors and walls.
constexpr float kMaxAutoMargin = 0.04f;
// A solid contact counts from this separation on, so resting contacts that breathe a little stay one.
constexpr float kContactSlop = 0.001f;
// A sleeping body is woken by a collider moved next to it or away from under it only from this close:
// a turning arm passing a can by a centimetre leaves it asleep.
constexpr float kWakeGap = 0.002f;

// Broadphase groups. Bullet's defaults put kinematic bodies with the statics, which would hide them
// from triggers; each kind gets its own group instead.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kDynamicMask = btBroadphaseProxy::AllFilter;
constexpr int kStaticMask = kDynamicGroup;
constexpr int kKinematicMask = kDynamicGroup | kTriggerGroup;
constexpr int kTriggerMask = kDynamicGroup | kKinematicGroup;

// BodyId layout: low bits slot index + 1 (so 0 stays "none"), high bits the slot's generation.
constexpr int kIndexBits = 20;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr std::uint32_t kGenerationMask = (1u << (32 - kIndexBits)) - 1;

btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 toQe(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion toBt(Quat q) {
    Quat n = q.normalized();
    return {n.x, n.y, n.z, n.w};
}
Quat toQe(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
btTransform toBt(const Pose& p) {
    return btTransform(toBt(p.rotation), toBt(p.position));
}
Pose toQe(const btTransform& t) {
    return {toQe(t.getOrigin()), toQe(t.getRotation())};
}

// The content's friction and bounce numbers assume the two sides are averaged, not multiplied.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// Receives Bullet's pose write-back, which happens only for awake dynamic bodies; that is the
// moved list without looking at sleeping ones.
struct Motion final : btMotionState {
    btTransform xf = btTransform::getIdentity();
    std::uint32_t slot = 0;
    std::vector<std::uint32_t>* moved = nullptr;

    void getWorldTransform(btTransform& out) const override { out = xf; }
    void setWorldTransform(const btTransform& t) override {
        if (t == xf) return;
        xf = t;
        moved->push_back(slot);
    }
};

// Trigger and contact pairs are read from the manifolds between the collision pass and the solver:
// the overlaps are fresh and the velocities are still those from before the solver.
struct ManifoldScanner {
    virtual void scanManifolds() = 0;

protected:
    ~ManifoldScanner() = default;
};

class SteppedWorld final : public btDiscreteDynamicsWorld {
public:
    SteppedWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
                 btCollisionConfiguration* c, ManifoldScanner* scanner)
        : btDiscreteDynamicsWorld(d, b, s, c), scanner(scanner) {}
    void solveConstraints(btContactSolverInfo& info) override {
        scanner->scanManifolds();
        scanned = true;
        btDiscreteDynamicsWorld::solveConstraints(info);
    }
    // Contacts made ahead of a fast body's motion this step (its continuous collision): the solver
    // brakes it before it touches, so the approach speed is only seen here.
    const btAlignedObjectArray<btPersistentManifold*>& predictiveManifolds() const {
        return m_predictiveManifolds;
    }
    ManifoldScanner* scanner;
    bool scanned = false;
};

struct TriggerPair {
    std::uint64_t trigger, other;
    BodyId triggerBody, otherBody;
    bool sameOwners(const TriggerPair& o) const { return trigger == o.trigger && other == o.other; }
    bool ownersBefore(const TriggerPair& o) const {
        return trigger != o.trigger ? trigger < o.trigger : other < o.other;
    }
    bool operator<(const TriggerPair& o) const {
        if (!sameOwners(o)) return ownersBefore(o);
        return triggerBody != o.triggerBody ? triggerBody < o.triggerBody : otherBody < o.otherBody;
    }
};

struct ContactPair {
    std::uint64_t a, b; // a < b
    BodyId bodyA, bodyB;
    Vec3 relativeVelocity;
    bool sameOwners(const ContactPair& o) const { return a == o.a && b == o.b; }
    bool ownersBefore(const ContactPair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator<(const ContactPair& o) const {
        if (!sameOwners(o)) return ownersBefore(o);
        return bodyA != o.bodyA ? bodyA < o.bodyA : bodyB < o.bodyB;
    }
};

// The answer for one trigger and one body at the poses it was found for: a pair neither of which has
// moved since (a prop asleep in a basket) keeps it without a new test.
struct TriggerCheck {
    BodyId trigger, body;
    btTransform triggerPose, bodyPose;
    bool overlapping;
    bool before(BodyId t, BodyId b) const { return trigger != t ? trigger < t : body < b; }
};

// Walks two sorted pair lists group by group (a group = all entries of one owner pair) and calls
// `added`, `kept` or `gone` with the first entry of each group.
template <class Pair, class Added, class Kept, class Gone>
void diffByOwners(const std::vector<Pair>& now, const std::vector<Pair>& before, Added added, Kept kept,
                  Gone gone) {
    std::size_t i = 0, j = 0;
    auto skip = [](const std::vector<Pair>& v, std::size_t k) {
        std::size_t e = k + 1;
        while (e < v.size() && v[e].sameOwners(v[k]))
            ++e;
        return e;
    };
    while (i < now.size() || j < before.size()) {
        if (j == before.size() || (i < now.size() && now[i].ownersBefore(before[j]))) {
            added(now[i]);
            i = skip(now, i);
        } else if (i == now.size() || before[j].ownersBefore(now[i])) {
            gone(before[j]);
            j = skip(before, j);
        } else {
            kept(now[i]);
            i = skip(now, i);
            j = skip(before, j);
        }
    }
}

float smallest(Vec3 v) {
    return std::min({v.x, v.y, v.z});
}

Vec3 absScale(Vec3 s) {
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

float get(Vec3 v, int axis) {
    return axis == 0 ? v.x : axis == 2 ? v.z : v.y;
}

float acrossAxis(Vec3 s, int axis) {
    if (axis == 0) return std::max(s.y, s.z);
    if (axis == 2) return std::max(s.x, s.y);
    return std::max(s.x, s.z);
}

float pickMargin(float requested, float smallestHalf) {
    float m = requested >= 0 ? requested : std::min(kMaxAutoMargin, 0.1f * smallestHalf);
    return std::min(m, 0.5f * smallestHalf); // a margin past the half size would turn the shape inside out
}

struct ConvexPiece {
    std::unique_ptr<btCollisionShape> shape;
    float volume = 0;
    float cylinderRadius = 0;
};

ConvexPiece makeConvex(const ShapeDesc& d) {
    constexpr float kMinSize = 1e-4f;
    constexpr float kPi = 3.14159265358979f;
    Vec3 s = absScale(d.scale);
    int axis = std::clamp(d.axis, 0, 2);
    ConvexPiece out;
    switch (d.type) {
    case ShapeType::Box: {
        Vec3 half = absScale(d.size).scaled(s) * 0.5f;
        half = {std::max(half.x, kMinSize), std::max(half.y, kMinSize), std::max(half.z, kMinSize)};
        auto box = std::make_unique<btBoxShape>(toBt(half));
        box->setMargin(pickMargin(d.margin, smallest(half)));
        out.volume = 8 * half.x * half.y * half.z;
        out.shape = std::move(box);
        break;
    }
    case ShapeType::Sphere: {
        float r = std::max(std::fabs(d.radius) * std::max({s.x, s.y, s.z}), kMinSize);
        out.shape = std::make_unique<btSphereShape>(r); // a sphere's margin is its radius
        out.volume = 4.0f / 3.0f * kPi * r * r * r;
        break;
    }
    case ShapeType::Capsule: {
        float r = std::max(std::fabs(d.radius) * acrossAxis(s, axis), kMinSize);
        float h = std::fabs(d.height) * get(s, axis);
        float straight = std::max(0.0f, h - 2 * r);
        if (axis == 0)
            out.shape = std::make_unique<btCapsuleShapeX>(r, straight);
        else if (axis == 2)
            out.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
        else
            out.shape = std::make_unique<btCapsuleShape>(r, straight);
        out.volume = kPi * r * r * straight + 4.0f / 3.0f * kPi * r * r * r;
        break;
    }
    case ShapeType::Cylinder: {
        float r = std::max(std::fabs(d.radius) * acrossAxis(s, axis), kMinSize);
        float halfH = std::max(std::fabs(d.height) * get(s, axis) * 0.5f, kMinSize);
        std::unique_ptr<btCylinderShape> cyl;
        if (axis == 0)
            cyl = std::make_unique<btCylinderShapeX>(btVector3(halfH, r, r));
        else if (axis == 2)
            cyl = std::make_unique<btCylinderShapeZ>(btVector3(r, r, halfH));
        else
            cyl = std::make_unique<btCylinderShape>(btVector3(r, halfH, r));
        cyl->setMargin(pickMargin(d.margin, std::min(r, halfH)));
        out.volume = kPi * r * r * 2 * halfH;
        out.cylinderRadius = r;
        out.shape = std::move(cyl);
        break;
    }
    }
    return out;
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool finite(const Pose& p) {
    const Quat& q = p.rotation;
    return finite(p.position) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
           std::isfinite(q.w);
}

// NaN or infinite input would poison the body and the broadphase; it is refused and logged.
bool usable(Vec3 v, const char* what) {
    if (finite(v)) return true;
    logLine(std::string("physics: non-finite ") + what + " ignored");
    return false;
}
bool usable(const Pose& p, const char* what) {
    if (finite(p)) return true;
    logLine(std::string("physics: non-finite ") + what + " ignored");
    return false;
}

bool finite(const ShapeDesc& d) {
    return finite(Pose{d.center, d.rotation}) && finite(d.size) && finite(d.scale) &&
           std::isfinite(d.radius) && std::isfinite(d.height) && std::isfinite(d.margin);
}

bool usableShapes(const std::vector<ShapeDesc>& shapes, std::uint64_t owner) {
    if (std::all_of(shapes.begin(), shapes.end(), [](const ShapeDesc& d) { return finite(d); })) return true;
    logLine("physics: shape of owner " + std::to_string(owner) + " has a non-finite value; not created");
    return false;
}

bool anyPointWithin(const btPersistentManifold* m, btScalar distance) {
    for (int k = 0, n = m->getNumContacts(); k < n; ++k)
        if (m->getContactPoint(k).getDistance() <= distance) return true;
    return false;
}

// Trigger pairs get no collision algorithm and no manifold: a trigger needs a yes or no, and the
// full contact test (GJK falling into EPA on a deep overlap, for points then thrown away) costs
// most of a step when props rest inside baskets. Their overlaps are worked out after the
// collision pass instead (Impl::findTriggerOverlaps).
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!a->hasContactResponse() || !b->hasContactResponse()) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Box against sphere in closed form: the centre's distance from the box, less the radius.
bool boxSphereWithin(const btBoxShape& box, const btTransform& tb, const btSphereShape& sphere,
                     const btTransform& ts, btScalar gap) {
    btVector3 half = box.getHalfExtentsWithMargin();
    btVector3 c = tb.invXform(ts.getOrigin());
    btVector3 nearest(btClamped(c.x(), -half.x(), half.x()), btClamped(c.y(), -half.y(), half.y()),
                      btClamped(c.z(), -half.z(), half.z()));
    btScalar reach = sphere.getRadius() + gap;
    return (c - nearest).length2() <= reach * reach;
}

// Whether two convex shapes come within `gap` of each other (gap 0: touch or overlap), by GJK
// distance between their cores alone, margins added back; cores that overlap need no depth.
bool convexWithin(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                  const btTransform& tb, btScalar gap) {
    int kindA = a->getShapeType(), kindB = b->getShapeType();
    if (kindA == SPHERE_SHAPE_PROXYTYPE && kindB == SPHERE_SHAPE_PROXYTYPE) {
        btScalar reach = static_cast<const btSphereShape*>(a)->getRadius() +
                         static_cast<const btSphereShape*>(b)->getRadius() + gap;
        return (ta.getOrigin() - tb.getOrigin()).length2() <= reach * reach;
    }
    if (kindA == BOX_SHAPE_PROXYTYPE && kindB == SPHERE_SHAPE_PROXYTYPE)
        return boxSphereWithin(*static_cast<const btBoxShape*>(a), ta, *static_cast<const btSphereShape*>(b),
                               tb, gap);
    if (kindA == SPHERE_SHAPE_PROXYTYPE && kindB == BOX_SHAPE_PROXYTYPE)
        return boxSphereWithin(*static_cast<const btBoxShape*>(b), tb, *static_cast<const btSphereShape*>(a),
                               ta, gap);
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (guess.fuzzyZero()) guess = btVector3(1, 0, 0);
    btGjkEpaSolver2::sResults r;
    // Not separated: the cores overlap (or GJK gave up, which happens only when they all but touch).
    if (!btGjkEpaSolver2::Distance(a, ta, b, tb, guess, r)) return true;
    return r.distance - a->getMargin() - b->getMargin() <= gap;
}

// The same for any two of the world's shapes: compounds are taken child by child, each child first
// tried by its box against the other shape's.
bool shapesWithin(const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b,
                  const btTransform& tb, btScalar gap) {
    if (a->isCompound()) {
        auto* c = static_cast<const btCompoundShape*>(a);
        btVector3 lo, hi;
        b->getAabb(tb, lo, hi);
        lo -= btVector3(gap, gap, gap);
        hi += btVector3(gap, gap, gap);
        for (int i = 0, n = c->getNumChildShapes(); i < n; ++i) {
            const btCollisionShape* child = c->getChildShape(i);
            btTransform t = ta * c->getChildTransform(i);
            btVector3 clo, chi;
            child->getAabb(t, clo, chi);
            if (TestAabbAgainstAabb2(clo, chi, lo, hi) && shapesWithin(child, t, b, tb, gap)) return true;
        }
        return false;
    }
    if (b->isCompound()) return shapesWithin(b, tb, a, ta, gap);
    if (!a->isConvex() || !b->isConvex()) return false;
    return convexWithin(static_cast<const btConvexShape*>(a), ta, static_cast<const btConvexShape*>(b), tb,
                        gap);
}

} // namespace

struct PhysicsWorld::Impl final : ManifoldScanner {
    struct Slot {
        std::uint32_t generation = 0;
        bool used = false;
        bool trigger = false;
        bool canSleep = true;
        BodyKind kind = BodyKind::Static;
        std::uint64_t owner = 0;
        float mass = 1;
        btVector3 unitInertia{0, 0, 0};                 // inertia of the shape at 1 kg
        btTransform local = btTransform::getIdentity(); // owner frame -> collision object frame
        btTransform localInverse = btTransform::getIdentity();
        std::vector<std::unique_ptr<btCollisionShape>> shapes; // children and root
        std::unique_ptr<Motion> motion;
        std::unique_ptr<btCollisionObject> object; // last, so it goes before what it points to

        btRigidBody* body() const { return btRigidBody::upcast(object.get()); }
        btRigidBody* dynamicBody() const { return kind == BodyKind::Dynamic ? body() : nullptr; }
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SteppedWorld world{&dispatcher, &broadphase, &solver, &config, this};

    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    int live = 0;

    std::vector<TriggerPair> triggersNow, triggersBefore;
    std::vector<TriggerCheck> checksNow, checksBefore; // sorted by trigger, then body
    std::vector<ContactPair> contactsNow, contactsBefore;
    std::vector<TriggerEvent> triggerEvents;
    double bulletSeconds = 0;
    std::vector<ContactEvent> contactEvents;
    std::vector<std::uint32_t> movedSlots;
    std::vector<Moved> moved;

    btSphereShape probeShape{1};
    btCollisionObject probe;

    Impl() {
        // Two friction directions hold small stacked boxes still where one lets them creep.
        world.getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
        world.setGravity(btVector3(0, -kGravity, 0));
        // Sleeping statics keep their boxes; moved ones are refreshed by setPose.
        world.setForceUpdateAllAabbs(false);
        // Bullet keeps these two in globals: set once, so worlds on other threads never race on them.
        static std::once_flag combineRules;
        std::call_once(combineRules, [] {
            gCalculateCombinedFrictionCallback = averageFriction;
            gCalculateCombinedRestitutionCallback = averageRestitution;
        });
        probe.setCollisionShape(&probeShape);
        dispatcher.setNearCallback(nearCallback);
    }

    ~Impl() {
        for (Slot& s : slots)
            if (s.used) removeFromWorld(s);
    }

    // --- ids -------------------------------------------------------------------------------------

    BodyId idOf(std::uint32_t index) const { return (slots[index].generation << kIndexBits) | (index + 1); }

    Slot* find(BodyId id) {
        std::uint32_t index = (id & kIndexMask);
        if (index == 0 || index > slots.size()) return nullptr;
        Slot& s = slots[index - 1];
        if (!s.used || s.generation != (id >> kIndexBits)) return nullptr;
        return &s;
    }
    const Slot* find(BodyId id) const { return const_cast<Impl*>(this)->find(id); }

    std::uint32_t allocate() {
        if (!freeSlots.empty()) {
            std::uint32_t i = freeSlots.back();
            freeSlots.pop_back();
            return i;
        }
        if (slots.size() >= kIndexMask - 1) return kIndexMask;
        slots.emplace_back();
        return static_cast<std::uint32_t>(slots.size() - 1);
    }

    // --- shapes ----------------------------------------------------------------------------------

    struct Built {
        btCollisionShape* root = nullptr;
        btTransform local = btTransform::getIdentity();
        btVector3 unitInertia{0, 0, 0};
        float cylinderRadius = 0;
    };

    // One convex shape sits directly on the object, placed by its own offset; several become a
    // compound whose frame is their centre of mass and principal axes, so bodies turn about the
    // right point.
    static Built build(const std::vector<const ShapeDesc*>& descs, Slot& slot) {
        Built out;
        std::vector<ConvexPiece> pieces;
        pieces.reserve(descs.size());
        for (const ShapeDesc* d : descs) {
            pieces.push_back(makeConvex(*d));
            if (pieces.back().cylinderRadius > 0)
                out.cylinderRadius = out.cylinderRadius > 0
                                         ? std::min(out.cylinderRadius, pieces.back().cylinderRadius)
                                         : pieces.back().cylinderRadius;
        }
        auto placement = [&](std::size_t i) {
            return btTransform(toBt(descs[i]->rotation), toBt(descs[i]->center.scaled(descs[i]->scale)));
        };
        if (pieces.size() == 1) {
            out.root = pieces[0].shape.get();
            out.local = placement(0);
            out.root->calculateLocalInertia(1, out.unitInertia);
            slot.shapes.push_back(std::move(pieces[0].shape));
            return out;
        }
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(pieces.size()));
        float total = 0;
        for (const ConvexPiece& p : pieces)
            total += p.volume;
        std::vector<btScalar> masses;
        masses.reserve(pieces.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            compound->addChildShape(placement(i), pieces[i].shape.get());
            masses.push_back(total > 0 ? pieces[i].volume / total : btScalar(1) / pieces.size());
        }
        btTransform principal;
        btVector3 inertia;
        compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
        btTransform toPrincipal = principal.inverse();
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            compound->updateChildTransform(i, toPrincipal * compound->getChildTransform(i), false);
        compound->recalculateLocalAabb();
        out.root = compound.get();
        out.local = principal;
        out.unitInertia = inertia;
        for (ConvexPiece& p : pieces)
            slot.shapes.push_back(std::move(p.shape));
        slot.shapes.push_back(std::move(compound));
        return out;
    }

    // --- bodies ----------------------------------------------------------------------------------

    static int groupOf(const Slot& s) {
        if (s.trigger) return kTriggerGroup;
        return s.kind == BodyKind::Dynamic     ? kDynamicGroup
               : s.kind == BodyKind::Kinematic ? kKinematicGroup
                                               : kStaticGroup;
    }
    static int maskOf(const Slot& s) {
        if (s.trigger) return kTriggerMask;
        return s.kind == BodyKind::Dynamic     ? kDynamicMask
               : s.kind == BodyKind::Kinematic ? kKinematicMask
                                               : kStaticMask;
    }

    void addToWorld(Slot& s) {
        if (btRigidBody* b = s.body())
            world.addRigidBody(b, groupOf(s), maskOf(s));
        else
            world.addCollisionObject(s.object.get(), groupOf(s), maskOf(s));
    }
    void removeFromWorld(Slot& s) {
        if (btRigidBody* b = s.body())
            world.removeRigidBody(b);
        else
            world.removeCollisionObject(s.object.get());
    }

    // Flags, mass and activation for the slot's kind; the body must be out of the world.
    static void configure(Slot& s) {
        btRigidBody* b = s.body();
        b->clearForces();
        int flags = b->getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (s.kind == BodyKind::Dynamic) {
            b->setMassProps(s.mass, s.unitInertia * s.mass);
            b->setCollisionFlags(flags);
            b->updateInertiaTensor();
            b->forceActivationState(s.canSleep ? ACTIVE_TAG : DISABLE_DEACTIVATION);
            b->setDeactivationTime(0);
            return;
        }
        b->setMassProps(0, btVector3(0, 0, 0)); // also marks it static; the flags below decide
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setInterpolationWorldTransform(b->getWorldTransform());
        b->setInterpolationLinearVelocity(btVector3(0, 0, 0));
        b->setInterpolationAngularVelocity(btVector3(0, 0, 0));
        s.motion->xf = b->getWorldTransform();
        if (s.kind == BodyKind::Kinematic) {
            b->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            b->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            b->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        }
    }

    BodyId create(Slot&& filled, std::uint32_t index) {
        Slot& s = slots[index];
        std::uint32_t generation = s.generation;
        s = std::move(filled);
        s.generation = generation;
        s.used = true;
        s.object->setUserIndex(static_cast<int>(index));
        if (s.motion) s.motion->slot = index;
        addToWorld(s);
        ++live;
        return idOf(index);
    }

    // A thrown ball covers several of its own sizes in one 0.02 s step (16 m/s is 32 cm a step), so
    // it would pass through a can between two steps; a swept sphere stops it at the first touch.
    static void enableContinuousCollision(btRigidBody& body, const btCollisionShape& shape) {
        btVector3 lo, hi;
        shape.getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 size = hi - lo;
        btScalar smallest = std::min(size.x(), std::min(size.y(), size.z()));
        if (!(smallest > 0)) return;
        body.setCcdMotionThreshold(smallest * btScalar(0.5));
        body.setCcdSweptSphereRadius(smallest * btScalar(0.48));
    }

    BodyId createBody(const BodyDesc& desc, const std::vector<ShapeDesc>& shapes, const Pose& pose,
                      std::uint64_t owner) {
        if (!usable(pose, "body pose") || !usableShapes(shapes, owner)) return 0;
        std::vector<const ShapeDesc*> solid;
        for (const ShapeDesc& d : shapes)
            if (!d.trigger) solid.push_back(&d);
        if (solid.empty()) {
            logLine("physics: body of owner " + std::to_string(owner) + " has no solid shape; not created");
            return 0;
        }
        std::uint32_t index = allocate();
        if (index == kIndexMask) {
            logLine("physics: too many collision objects; body not created");
            return 0;
        }
        Slot s;
        s.kind = desc.kind;
        s.owner = owner;
        s.canSleep = desc.canSleep;
        s.mass = desc.mass;
        if (!(s.mass > 0)) {
            logLine("physics: body of owner " + std::to_string(owner) + " has mass " +
                    std::to_string(desc.mass) + "; using 1");
            s.mass = 1;
        }
        Built built = build(solid, s);
        s.local = built.local;
        s.localInverse = built.local.inverse();
        s.unitInertia = built.unitInertia;
        s.motion = std::make_unique<Motion>();
        s.motion->moved = &movedSlots;
        s.motion->xf = toBt(pose) * s.local;

        btRigidBody::btRigidBodyConstructionInfo info(0, s.motion.get(), built.root);
        info.m_friction = desc.friction;
        info.m_restitution = desc.restitution;
        // A rolling Bullet cylinder wobbles and sinks into the floor and never stops; this much
        // rolling friction (a third of its radius) brings a can rolling at 1 m/s to rest in a second.
        // Bullet applies it to the pair, so a static round table keeps none, or balls would stick.
        bool movable = desc.kind != BodyKind::Static;
        info.m_rollingFriction = desc.rollingFriction > 0 ? desc.rollingFriction
                                 : movable                ? 0.3f * built.cylinderRadius
                                                          : 0.0f;
        info.m_linearDamping = std::clamp(desc.linearDamping, 0.0f, 1.0f);
        info.m_angularDamping = std::clamp(desc.angularDamping, 0.0f, 1.0f);
        s.object = std::make_unique<btRigidBody>(info);
        enableContinuousCollision(*s.body(), *built.root);
        configure(s);
        if (desc.startAsleep && desc.kind == BodyKind::Dynamic && desc.canSleep)
            s.body()->forceActivationState(ISLAND_SLEEPING);
        return create(std::move(s), index);
    }

    BodyId createTrigger(const std::vector<ShapeDesc>& shapes, const Pose& pose, std::uint64_t owner) {
        if (!usable(pose, "trigger pose") || !usableShapes(shapes, owner)) return 0;
        if (shapes.empty()) {
            logLine("physics: trigger of owner " + std::to_string(owner) + " has no shape; not created");
            return 0;
        }
        std::uint32_t index = allocate();
        if (index == kIndexMask) {
            logLine("physics: too many collision objects; trigger not created");
            return 0;
        }
        std::vector<const ShapeDesc*> all;
        for (const ShapeDesc& d : shapes)
            all.push_back(&d);
        Slot s;
        s.trigger = true;
        s.owner = owner;
        Built built = build(all, s);
        s.local = built.local;
        s.localInverse = built.local.inverse();
        s.object = std::make_unique<btCollisionObject>();
        s.object->setCollisionShape(built.root);
        s.object->setWorldTransform(toBt(pose) * s.local);
        s.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Always awake, so Bullet keeps its broadphase box fresh; its overlaps are found by
        // findTriggerOverlaps whether the bodies in it sleep or not, and it never wakes them.
        s.object->forceActivationState(DISABLE_DEACTIVATION);
        return create(std::move(s), index);
    }

    void destroy(BodyId id) {
        Slot* s = find(id);
        if (!s) return;
        removeFromWorld(*s);
        auto involves = [id](BodyId a, BodyId b) { return a == id || b == id; };
        std::erase_if(triggersBefore,
                      [&](const TriggerPair& p) { return involves(p.triggerBody, p.otherBody); });
        std::erase_if(contactsBefore, [&](const ContactPair& p) { return involves(p.bodyA, p.bodyB); });
        std::erase_if(moved, [id](const Moved& m) { return m.body == id; });
        std::uint32_t index = static_cast<std::uint32_t>(s - slots.data());
        std::uint32_t generation = (s->generation + 1) & kGenerationMask;
        *s = Slot{};
        s->generation = generation;
        freeSlots.push_back(index);
        --live;
    }

    void setKind(BodyId id, BodyKind kind) {
        Slot* s = find(id);
        if (!s || s->trigger || s->kind == kind) return;
        // Re-adding is what makes the broadphase see the new groups.
        removeFromWorld(*s);
        s->kind = kind;
        configure(*s);
        addToWorld(*s);
    }

    struct NearbyCollector final : btBroadphaseAabbCallback {
        std::vector<btCollisionObject*> found;
        bool process(const btBroadphaseProxy* proxy) override {
            found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    };

    // A static collider moved from `before` to where it is now wakes the sleeping bodies it touched
    // there (or they would hang in the air) and those it touches now (or it would pass through
    // them); the rest sleep on. Sleeping pairs are never tested by Bullet, so this looks afresh.
    void wakeNear(const btCollisionObject* obj, const btTransform& before) {
        const btCollisionShape* shape = obj->getCollisionShape();
        btVector3 lo, hi, lo2, hi2;
        shape->getAabb(before, lo, hi);
        shape->getAabb(obj->getWorldTransform(), lo2, hi2);
        lo.setMin(lo2);
        hi.setMax(hi2);
        btVector3 gap(kWakeGap, kWakeGap, kWakeGap);
        NearbyCollector nearby;
        broadphase.aabbTest(lo - gap, hi + gap, nearby);
        for (btCollisionObject* other : nearby.found) {
            auto index = static_cast<std::uint32_t>(other->getUserIndex());
            if (other == obj || index >= slots.size() || !slots[index].dynamicBody()) continue;
            if (other->getActivationState() != ISLAND_SLEEPING) continue;
            const btCollisionShape* otherShape = other->getCollisionShape();
            const btTransform& at = other->getWorldTransform();
            if (shapesWithin(shape, before, otherShape, at, kWakeGap) ||
                shapesWithin(shape, obj->getWorldTransform(), otherShape, at, kWakeGap))
                other->activate(true);
        }
    }

    // A sleeping body moved away wakes what rested on it or held it up: the partners of its contact
    // points from when it last moved (a body that never did, a copy just placed, has none).
    void wakeResting(const btCollisionObject* obj) {
        for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            if ((a == obj || b == obj) && anyPointWithin(m, kWakeGap))
                const_cast<btCollisionObject*>(a == obj ? b : a)->activate();
        }
    }

    void setPose(BodyId id, const Pose& pose) {
        Slot* s = find(id);
        if (!s || !usable(pose, "pose")) return;
        btTransform t = toBt(pose) * s->local;
        btCollisionObject* obj = s->object.get();
        btTransform before = obj->getWorldTransform();
        obj->setWorldTransform(t);
        obj->setInterpolationWorldTransform(t);
        if (s->motion) s->motion->xf = t;
        world.updateSingleAabb(obj);
        if (s->trigger) return;
        // A body built asleep and then put in its place (a reloader's copy) stays asleep there.
        if (s->kind == BodyKind::Dynamic) {
            if (obj->getActivationState() == ISLAND_SLEEPING)
                wakeResting(obj);
            else
                obj->activate(true);
        }
        if (s->kind == BodyKind::Static) wakeNear(obj, before);
    }

    Pose pose(BodyId id) const {
        const Slot* s = find(id);
        if (!s) return {};
        const btTransform& t = s->motion ? s->motion->xf : s->object->getWorldTransform();
        return toQe(t * s->localInverse);
    }

    void addExplosionForce(BodyId id, float strength, Vec3 centre, float radius, float upwards) {
        Slot* s = find(id);
        btRigidBody* b = s ? s->dynamicBody() : nullptr;
        if (!b || !(radius > 0) || !std::isfinite(strength) || !std::isfinite(upwards) ||
            !usable(centre, "explosion centre"))
            return;
        Vec3 at = toQe(b->getCenterOfMassPosition());
        float distance = (at - centre).magnitude();
        if (distance > radius) return;
        Vec3 direction = (at - (centre - Vec3{0, upwards, 0})).normalized();
        b->activate(true);
        b->applyCentralForce(toBt(direction * (strength * (1 - distance / radius))));
    }

    // --- stepping --------------------------------------------------------------------------------

    static Vec3 velocityOf(const btCollisionObject* o) {
        const btRigidBody* b = btRigidBody::upcast(o);
        return b ? toQe(b->getLinearVelocity()) : Vec3{};
    }

    void scanManifolds() override {
        triggersNow.clear();
        contactsNow.clear();
        for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0) continue;
            const btCollisionObject* oa = m->getBody0();
            const btCollisionObject* ob = m->getBody1();
            auto ia = static_cast<std::uint32_t>(oa->getUserIndex());
            auto ib = static_cast<std::uint32_t>(ob->getUserIndex());
            if (ia >= slots.size() || ib >= slots.size()) continue;
            const Slot& sa = slots[ia];
            const Slot& sb = slots[ib];
            if (sa.owner == sb.owner || sa.trigger || sb.trigger) continue;
            if (!anyPointWithin(m, kContactSlop)) continue;
            addContact(oa, ob, ia, ib);
        }
        findTriggerOverlaps();
        // A fast body about to hit something this step: the contact begins now, at the speed it comes in.
        const auto& predictive = world.predictiveManifolds();
        for (int i = 0; i < predictive.size(); ++i) {
            const btPersistentManifold* m = predictive[i];
            if (m->getNumContacts() == 0) continue;
            auto ia = static_cast<std::uint32_t>(m->getBody0()->getUserIndex());
            auto ib = static_cast<std::uint32_t>(m->getBody1()->getUserIndex());
            if (ia >= slots.size() || ib >= slots.size()) continue;
            if (slots[ia].owner == slots[ib].owner || slots[ia].trigger || slots[ib].trigger) continue;
            addContact(m->getBody0(), m->getBody1(), ia, ib);
        }
    }

    // Every broadphase pair of a trigger and a body, tested for overlap by shape distance alone at
    // the poses the step starts from; a pair unmoved since the last step keeps its answer.
    void findTriggerOverlaps() {
        checksNow.clear();
        const btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
        for (int i = 0, n = pairs.size(); i < n; ++i) {
            auto* oa = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
            auto* ob = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
            auto ia = static_cast<std::uint32_t>(oa->getUserIndex());
            auto ib = static_cast<std::uint32_t>(ob->getUserIndex());
            if (ia >= slots.size() || ib >= slots.size()) continue;
            if (slots[ia].trigger == slots[ib].trigger) continue;
            if (slots[ib].trigger) std::swap(oa, ob), std::swap(ia, ib);
            const Slot& st = slots[ia];
            const Slot& so = slots[ib];
            if (st.owner == so.owner) continue;
            TriggerCheck c{idOf(ia), idOf(ib), oa->getWorldTransform(), ob->getWorldTransform(), false};
            auto known = std::lower_bound(
                checksBefore.begin(), checksBefore.end(), c,
                [](const TriggerCheck& x, const TriggerCheck& y) { return x.before(y.trigger, y.body); });
            if (known != checksBefore.end() && known->trigger == c.trigger && known->body == c.body &&
                known->triggerPose == c.triggerPose && known->bodyPose == c.bodyPose)
                c.overlapping = known->overlapping;
            else
                c.overlapping = shapesWithin(oa->getCollisionShape(), c.triggerPose, ob->getCollisionShape(),
                                             c.bodyPose, 0);
            checksNow.push_back(c);
            if (c.overlapping) triggersNow.push_back({st.owner, so.owner, c.trigger, c.body});
        }
        std::sort(checksNow.begin(), checksNow.end(),
                  [](const TriggerCheck& x, const TriggerCheck& y) { return x.before(y.trigger, y.body); });
        std::swap(checksNow, checksBefore);
    }

    void addContact(const btCollisionObject* oa, const btCollisionObject* ob, std::uint32_t ia,
                    std::uint32_t ib) {
        const Slot& sa = slots[ia];
        const Slot& sb = slots[ib];
        Vec3 rel = velocityOf(oa) - velocityOf(ob);
        if (sa.owner < sb.owner)
            contactsNow.push_back({sa.owner, sb.owner, idOf(ia), idOf(ib), rel});
        else
            contactsNow.push_back({sb.owner, sa.owner, idOf(ib), idOf(ia), -rel});
    }

    void step(float dt) {
        triggerEvents.clear();
        contactEvents.clear();
        moved.clear();
        movedSlots.clear();
        if (!(dt > 0)) return;
        world.scanned = false;
        // Variable-step mode with no sub-steps: exactly one internal step of dt.
        auto t0 = std::chrono::steady_clock::now();
        world.stepSimulation(dt, 0, dt);
        bulletSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!world.scanned) scanManifolds();
        reportTriggers();
        reportContacts();
        for (std::uint32_t index : movedSlots) {
            const Slot& s = slots[index];
            moved.push_back({s.owner, idOf(index), toQe(s.motion->xf * s.localInverse)});
        }
    }

    void reportTriggers() {
        std::sort(triggersNow.begin(), triggersNow.end());
        auto emit = [this](TriggerPhase phase, const TriggerPair& p) {
            triggerEvents.push_back({phase, p.trigger, p.other});
        };
        diffByOwners(
            triggersNow, triggersBefore,
            [&](const TriggerPair& p) { emit(TriggerPhase::Enter, p), emit(TriggerPhase::Stay, p); },
            [&](const TriggerPair& p) { emit(TriggerPhase::Stay, p); },
            [&](const TriggerPair& p) { emit(TriggerPhase::Exit, p); });
        std::swap(triggersNow, triggersBefore);
    }

    void reportContacts() {
        std::sort(contactsNow.begin(), contactsNow.end());
        diffByOwners(
            contactsNow, contactsBefore,
            [this](const ContactPair& p) {
                contactEvents.push_back({p.a, p.b, p.relativeVelocity});
            },
            [](const ContactPair&) {}, [](const ContactPair&) {});
        std::swap(contactsNow, contactsBefore);
    }

    // --- queries ---------------------------------------------------------------------------------

    struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe = nullptr;
        std::vector<std::pair<const btCollisionObject*, int>> shapes;

        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > 0) return 0;
            bool probeFirst = w0->getCollisionObject() == probe;
            std::pair<const btCollisionObject*, int> key{probeFirst ? w1->getCollisionObject()
                                                                    : w0->getCollisionObject(),
                                                         probeFirst ? index1 : index0};
            if (std::find(shapes.begin(), shapes.end(), key) == shapes.end()) shapes.push_back(key);
            return 0;
        }
    };

    std::vector<OverlapHit> overlapSphere(Vec3 centre, float radius) {
        std::vector<OverlapHit> hits;
        if (!(radius > 0)) return hits;
        probeShape.setUnscaledRadius(radius);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
        OverlapCollector collector;
        collector.probe = &probe;
        collector.m_collisionFilterGroup = kDynamicGroup;
        collector.m_collisionFilterMask = btBroadphaseProxy::AllFilter & ~kTriggerGroup;
        world.contactTest(&probe, collector);
        for (const auto& [obj, child] : collector.shapes) {
            auto index = static_cast<std::uint32_t>(obj->getUserIndex());
            if (index >= slots.size() || slots[index].trigger) continue;
            const Slot& s = slots[index];
            hits.push_back({s.owner, idOf(index), s.kind != BodyKind::Static});
        }
        return hits;
    }

    RayHit rayCast(Vec3 from, Vec3 to, std::uint64_t ignoreOwner) const {
        // The closest hit that is neither a trigger nor the caller's own shape.
        struct Closest : btCollisionWorld::ClosestRayResultCallback {
            const Impl* impl;
            std::uint64_t ignore;
            Closest(const btVector3& a, const btVector3& b, const Impl* i, std::uint64_t ig)
                : ClosestRayResultCallback(a, b), impl(i), ignore(ig) {}
            btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
                auto index = static_cast<std::uint32_t>(r.m_collisionObject->getUserIndex());
                if (index >= impl->slots.size() || impl->slots[index].trigger) return m_closestHitFraction;
                if (ignore != 0 && impl->slots[index].owner == ignore) return m_closestHitFraction;
                return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
            }
        } closest(toBt(from), toBt(to), this, ignoreOwner);
        closest.m_collisionFilterGroup = kDynamicGroup;
        closest.m_collisionFilterMask = btBroadphaseProxy::AllFilter & ~kTriggerGroup;
        world.rayTest(toBt(from), toBt(to), closest);
        RayHit hit;
        if (!closest.hasHit()) return hit;
        hit.hit = true;
        hit.point = toQe(closest.m_hitPointWorld);
        hit.normal = toQe(closest.m_hitNormalWorld.normalized());
        auto index = static_cast<std::uint32_t>(closest.m_collisionObject->getUserIndex());
        if (index < slots.size()) hit.owner = slots[index].owner;
        return hit;
    }
};

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::createBody(const BodyDesc& desc, const std::vector<ShapeDesc>& shapes, const Pose& pose,
                                std::uint64_t owner) {
    return impl->createBody(desc, shapes, pose, owner);
}

BodyId PhysicsWorld::createTrigger(const std::vector<ShapeDesc>& shapes, const Pose& pose,
                                   std::uint64_t owner) {
    return impl->createTrigger(shapes, pose, owner);
}

void PhysicsWorld::destroy(BodyId id) {
    impl->destroy(id);
}

void PhysicsWorld::setKind(BodyId id, BodyKind kind) {
    impl->setKind(id, kind);
}

BodyKind PhysicsWorld::kind(BodyId id) const {
    const Impl::Slot* s = impl->find(id);
    return s ? s->kind : BodyKind::Static;
}

void PhysicsWorld::setMass(BodyId id, float mass) {
    Impl::Slot* s = impl->find(id);
    if (!s || s->trigger) return;
    if (!(mass > 0)) {
        logLine("physics: mass " + std::to_string(mass) + " ignored; it must be positive");
        return;
    }
    s->mass = mass;
    if (btRigidBody* b = s->dynamicBody()) {
        b->setMassProps(mass, s->unitInertia * mass);
        b->updateInertiaTensor();
    }
}

float PhysicsWorld::mass(BodyId id) const {
    const Impl::Slot* s = impl->find(id);
    return s && !s->trigger ? s->mass : 0.0f;
}

Pose PhysicsWorld::pose(BodyId id) const {
    return impl->pose(id);
}

void PhysicsWorld::setPose(BodyId id, const Pose& pose) {
    impl->setPose(id, pose);
}

Vec3 PhysicsWorld::velocity(BodyId id) const {
    const Impl::Slot* s = impl->find(id);
    btRigidBody* b = s ? s->body() : nullptr;
    return b ? toQe(b->getLinearVelocity()) : Vec3{};
}

void PhysicsWorld::setVelocity(BodyId id, Vec3 v) {
    Impl::Slot* s = impl->find(id);
    if (!usable(v, "velocity")) return;
    if (btRigidBody* b = s ? s->dynamicBody() : nullptr) {
        b->setLinearVelocity(toBt(v));
        b->activate(true);
    }
}

Vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const Impl::Slot* s = impl->find(id);
    btRigidBody* b = s ? s->body() : nullptr;
    return b ? toQe(b->getAngularVelocity()) : Vec3{};
}

void PhysicsWorld::setAngularVelocity(BodyId id, Vec3 w) {
    Impl::Slot* s = impl->find(id);
    if (!usable(w, "angular velocity")) return;
    if (btRigidBody* b = s ? s->dynamicBody() : nullptr) {
        b->setAngularVelocity(toBt(w));
        b->activate(true);
    }
}

void PhysicsWorld::addImpulse(BodyId id, Vec3 impulse) {
    Impl::Slot* s = impl->find(id);
    if (!usable(impulse, "impulse")) return;
    if (btRigidBody* b = s ? s->dynamicBody() : nullptr) {
        b->activate(true);
        b->applyCentralImpulse(toBt(impulse));
    }
}

void PhysicsWorld::addForce(BodyId id, Vec3 force) {
    Impl::Slot* s = impl->find(id);
    if (!usable(force, "force")) return;
    if (btRigidBody* b = s ? s->dynamicBody() : nullptr) {
        b->activate(true);
        b->applyCentralForce(toBt(force));
    }
}

void PhysicsWorld::addTorque(BodyId id, Vec3 torque) {
    Impl::Slot* s = impl->find(id);
    if (!usable(torque, "torque")) return;
    if (btRigidBody* b = s ? s->dynamicBody() : nullptr) {
        b->activate(true);
        b->applyTorque(toBt(torque));
    }
}

void PhysicsWorld::addExplosionForce(BodyId id, float strength, Vec3 centre, float radius, float upwards) {
    impl->addExplosionForce(id, strength, centre, radius, upwards);
}

void PhysicsWorld::wake(BodyId id) {
    Impl::Slot* s = impl->find(id);
    if (btRigidBody* b = s ? s->dynamicBody() : nullptr) b->activate(true);
}

bool PhysicsWorld::sleeping(BodyId id) const {
    const Impl::Slot* s = impl->find(id);
    btRigidBody* b = s ? s->dynamicBody() : nullptr;
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::step(float dt) {
    impl->step(dt);
}

double PhysicsWorld::bulletSeconds() const {
    return impl->bulletSeconds;
}

const std::vector<TriggerEvent>& PhysicsWorld::triggerEvents() const {
    return impl->triggerEvents;
}

const std::vector<ContactEvent>& PhysicsWorld::contactEvents() const {
    return impl->contactEvents;
}

const std::vector<PhysicsWorld::Moved>& PhysicsWorld::movedBodies() const {
    return impl->moved;
}

std::vector<OverlapHit> PhysicsWorld::overlapSphere(Vec3 centre, float radius) const {
    return impl->overlapSphere(centre, radius);
}

RayHit PhysicsWorld::rayCast(Vec3 from, Vec3 to, std::uint64_t ignoreOwner) const {
    return impl->rayCast(from, to, ignoreOwner);
}

int PhysicsWorld::bodyCount() const {
    return impl->live;
}

} // namespace qe
