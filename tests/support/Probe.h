/*
 * Behaviours write the calls they receive as "tag:event" strings into one process-wide journal, so
 * a test can run a scene and then check the order of entries or count them with countOf().
 * probeRegistry() registers both classes under the names scenes use, and each describe() binds
 * field and action names to members. The journal belongs to no runtime and nothing here empties
 * it, so a test that counts entries has to clear it first or it sees those of earlier tests.
 */
#pragma once
// Test behaviours that write what the engine calls into one shared journal.
#include "platform/core/Runtime.h"
#include "platform/loader/Describe.h"

#include <string>
#include <vector>

namespace qetest {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Compares whole entries, tag included: after a probe tagged "a" starts, "a:start" counts 1 and
// "start" counts 0.
inline int countOf(const std::string& entry) {
    int n = 0;
    for (auto& e : journal())
        n += e == entry;
    return n;
}

class probe : public qe::Behaviour {
public:
    std::string tag = "p";
    // Gates the update and fixed entries alone, so frames don't bury the other events unless a
    // test asks for them.
    bool logSteps = false;
    int number = 0;
    float amount = 0;
    qe::Vec3 vector;
    qe::ObjRef target;
    std::vector<qe::ObjRef> targets;
    std::vector<int> numbers;
    int actionCalls = 0;
    int lastInt = 0;

    static void describe(qe::Describer& d) {
        d.field("tag", &probe::tag);
        d.field("logSteps", &probe::logSteps);
        d.field("number", &probe::number);
        d.field("amount", &probe::amount);
        d.field("vector", &probe::vector);
        d.field("target", &probe::target);
        d.field("targets", &probe::targets);
        d.field("numbers", &probe::numbers);
        d.action("actionPing", &probe::actionPing);
        d.action("actionCount", &probe::actionCount);
        d.action("actionSay", &probe::actionSay);
        d.action("actionFlag", &probe::actionFlag);
    }
    // The tag tells several probes apart in the shared journal: tag "a" entering an object named
    // "Ball" gives "a:enter Ball".
    void note(const std::string& s) { journal().push_back(tag + ":" + s); }
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override {
        if (logSteps) note("update");
    }
    void fixedUpdate() override {
        if (logSteps) note("fixed");
    }
    void onTriggerEnter(qe::GameObject& o) override { note("enter " + o.name); }
    void onTriggerStay(qe::GameObject& o) override { note("stay " + o.name); }
    void onTriggerExit(qe::GameObject& o) override { note("exit " + o.name); }
    void onCollisionEnter(const qe::Collision& c) override {
        note("contact " + c.other->name);
        lastContactSpeed = c.relativeVelocity.magnitude();
    }
    void onDestroy() override { note("destroy"); }
    void actionPing() {
        ++actionCalls;
        note("ping");
    }
    void actionCount(int n) {
        lastInt = n;
        note("count " + std::to_string(n));
    }
    void actionSay(const std::string& s) { note("say " + s); }
    void actionFlag(bool b) { note(std::string("flag ") + (b ? "true" : "false")); }
    // Holds the speed of the latest contact, overwritten by the next one. It is left out of
    // describe(), so tests read it from the object.
    float lastContactSpeed = 0;
};

// A process-wide singleton in the usual shape: the first copy survives scene loads, later copies
// remove themselves when they wake.
class singletonProbe : public qe::Behaviour {
public:
    static singletonProbe* instance;
    std::string tag = "s";
    static void describe(qe::Describer& d) { d.field("tag", &singletonProbe::tag); }
    void awake() override {
        // A later copy returns before touching instance, so the first one keeps its place.
        if (instance && instance != this) {
            runtime().destroy(gameObject);
            return;
        }
        instance = this;
        runtime().dontDestroyOnLoad(gameObject);
    }
    void onDestroy() override {
        // A duplicate being destroyed must not clear the pointer to the survivor. Clearing it for
        // the survivor lets the next copy to wake take over.
        if (instance == this) instance = nullptr;
    }
};
inline singletonProbe* singletonProbe::instance = nullptr;

inline const qe::ClassRegistry& probeRegistry() {
    // Static because TestWorld hands the runtime a pointer to its registry, which has to stay
    // valid as long as that runtime.
    static qe::ClassRegistry r = [] {
        qe::ClassRegistry reg;
        reg.add<probe>("probe");
        reg.add<singletonProbe>("singletonProbe");
        return reg;
    }();
    return r;
}

} // namespace qetest
