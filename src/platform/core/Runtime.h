#pragma once
// The engine runtime: the loaded scene and surviving objects, the frame loop, game time, physics,
// input, UI, audio and the settings store. One runtime drives the desktop window and the headless
// runner alike; the front end only feeds it pointer events and real time, and draws what it holds.
//
// Frame order (frame(realSeconds)):
//   1. fixed steps of 0.02 game seconds: every fixedUpdate, the physics step, then trigger and
//      contact callbacks for that step;
//   2. input for this frame (pointer pressed / released / position) and button presses;
//   3. every update;
//   4. routines and timers whose wait has elapsed resume;
//   5. removals due this frame, then a pending scene load.
// Game time advances by realSeconds * timeScale; at time scale 0 no step runs and no wait elapses.
// A frame takes at most stepClock.maxSteps steps; the whole steps beyond are dropped from the
// frame's game time too (see FixedStepClock.h). Afterwards stepClock.blend() says how far the
// present lies between the last two physics states, which the desktop draws poses by.
#include "platform/audio/Audio.h"
#include "platform/core/FixedStepClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/log/Log.h"
#include "platform/log/Notice.h"
#include "platform/physics/PhysicsWorld.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace qe {

class ClassRegistry;
class SceneLoader;
class SettingsStore;
class HttpClient;
struct ObjectDesc;
struct TemplateRef;

struct PointerInput {
    bool pressed = false;  // went down this frame
    bool released = false; // went up this frame
    bool held = false;
    Vec2 position; // reference-screen pixels, origin bottom-left; after this frame's last move
    // Where the last press and the last release happened. A frame's moves after its press move
    // `position` on, so a gesture is measured between these two, whatever a frame holds.
    Vec2 pressPosition;
    Vec2 releasePosition;
    bool overButton = false;
};

struct SentAnalytics {
    std::string name;
    std::string data;
};

struct RuntimeConfig {
    std::string contentDir; // scenes, templates, pictures, sounds
    std::string dataDir;    // settings and other per-player files
    std::uint64_t seed = 0;
    float timeScale = 2.0f;
    const ClassRegistry* registry = nullptr;
};

// What the game keeps from scene to scene in one world. The platform only owns it, so it dies with
// its runtime; the game derives its own and makes it on first use.
class RuntimeSession {
public:
    virtual ~RuntimeSession() = default;
};

struct LoadResult {
    bool ok = true;
    std::string error;
};

class Runtime {
public:
    explicit Runtime(const RuntimeConfig& config);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that gameplay code talks to: of the live runtimes on this thread, the one most
    // recently created or driven (a frame, a scene load, a press). Runtimes on other threads are
    // never seen, so each thread's worlds stay apart.
    static Runtime* active();
    // Makes this the active runtime of the calling thread, with its log.
    void makeActive();

    RuntimeConfig config;
    static constexpr float fixedDeltaTime = 0.02f;
    float timeScale = 2.0f;
    double time = 0;         // game seconds since start
    double unscaledTime = 0; // real seconds of frames
    float deltaTime = 0;     // game seconds of this frame
    RoutineClock clock;
    std::uint64_t frameCount = 0;
    std::uint64_t fixedStepCount = 0;
    FixedStepClock stepClock{fixedDeltaTime};
    // True inside fixedUpdate calls and the physics write-back: transform changes there are motion
    // the renderer blends between steps; changes anywhere else place an object where it is drawn.
    bool stepMotion = false;

    // Random numbers: uniform on [0, 1], seedable for repeatable runs.
    float random01();
    float randomRange(float lo, float hi) { return lo + (hi - lo) * random01(); }
    int randomInt(int lo, int hiExclusive); // [lo, hiExclusive)
    void seed(std::uint64_t s);

    // Input, fed by the front end between frames.
    PointerInput pointer;
    void queuePointerDown(Vec2 p);
    void queuePointerUp(Vec2 p);
    void queuePointerMove(Vec2 p);
    void queueText(const std::string& utf8);
    void queueBackspace();
    void setFocus(bool focused);
    // The back button: offered to every active, started behaviour from the last in scene order to
    // the first (surviving overlays, then the scene's top-most parts), until one takes it. False
    // when nobody did.
    bool back();
    GameObject* focusedInput() const { return focusedInput_.get(); }

    // Objects.
    GameObject* find(const std::string& name) const;     // first active match, depth first in scene order
    GameObject* findPath(const std::string& path) const; // "Root/Child/Leaf", active or not
    std::vector<std::shared_ptr<GameObject>>& roots() { return roots_; }
    GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
    GameObject* instantiate(const TemplateRef& source, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);
    GameObject* instantiate(std::shared_ptr<const ObjectDesc> desc, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr, std::string* error = nullptr);
    GameObject* instantiate(GameObject& original, Vec3 position, Quat rotation);
    void destroy(GameObject* obj, float delaySeconds = 0);
    // Removes one behaviour from its object at the end of this frame (its routines end with it).
    void destroy(Behaviour* behaviour);
    void dontDestroyOnLoad(GameObject* obj);
    void setParent(GameObject* obj, GameObject* parent);
    template <class T> T* findBehaviour() const;

    // Scenes by build index (0..98) or by file.
    int sceneIndex = -1;
    std::string scenePath;
    std::map<int, std::string> buildList; // index -> scene file; filled from content/scenes
    void scanBuildList();
    void setBuildEntry(int index, const std::string& path) { buildList[index] = path; }
    void loadScene(int index);                   // at the end of this frame
    void loadSceneFile(const std::string& path); // at the end of this frame
    LoadResult loadSceneNow(int index);
    LoadResult loadSceneFileNow(const std::string& path);
    bool sceneLoadPending() const { return pendingLoad_.has; }
    std::function<void(int)> onSceneLoaded;
    LoadResult lastLoad;

    // One frame of realSeconds of real time.
    void frame(double realSeconds);

    // Physics, UI and the other facilities.
    PhysicsWorld physics;
    AudioPlayer audio;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<HttpClient> http;
    std::vector<SentAnalytics> analytics;
    LogBook log;
    // Failures the player must be told of in the game (a failed save, settings put aside).
    NoticeBoard notices;
    std::unique_ptr<RuntimeSession> session;
    bool focused = true;
    // The game asked to end the program (the menu's quit dialog); the front end stops after this
    // frame, as it would for a closed window.
    bool quitRequested = false;

    // Every collider shape touching the sphere, one entry per shape (an object with two shapes in
    // range is listed twice); body is set for shapes of dynamic or kinematic bodies.
    struct OverlapResult {
        GameObject* object;
        RigidBody* body;
    };
    std::vector<OverlapResult> overlapSphere(Vec3 centre, float radius) const;

    // Buttons and rects.
    Rect rectOf(const GameObject& obj) const; // reference-screen rect of a UI object
    GameObject* buttonAt(Vec2 p) const;       // top-most active interactable button under p
    GameObject* pressTargetAt(Vec2 p) const;  // top-most object that takes presses under p
    void pressButton(GameObject& button);     // as a click would
    std::vector<GameObject*> uiDrawOrder() const;
    void invokeAction(ButtonAction& action);

    // Audio helpers that log with the game time.
    void playClip(const std::string& clip, float volume = 1.0f) { audio.playClip(clip, volume, time); }

    std::uint64_t nextHandleId() { return ++handleCounter_; }

    // Internal hooks for objects.
    void objectMoved(GameObject* obj);
    void objectActivationChanged(GameObject* obj);
    void hierarchyChanged() { orderDirty_ = true; }
    std::unique_ptr<SceneLoader> loader;

private:
    std::mt19937_64 rng_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::uint64_t objectCounter_ = 0;
    std::uint64_t handleCounter_ = 0;

    struct PendingPointer {
        enum Kind { Down, Up, Move } kind;
        Vec2 pos;
    };
    std::vector<PendingPointer> pendingPointer_;
    std::vector<std::string> pendingText_;
    ObjRef pressedButton_;
    ObjRef focusedInput_;

    struct PendingLoad {
        bool has = false;
        int index = -1;
        std::string path;
    } pendingLoad_;

    std::vector<ObjRef> scheduledRemovals_;
    std::vector<std::pair<ObjRef, Behaviour*>> behaviourRemovals_;
    std::vector<GameObject*> moved_;
    std::vector<ObjRef> activationChanged_;
    std::unordered_map<std::uint64_t, GameObject*> physicsOwners_;
    std::vector<Behaviour*> order_;
    bool orderDirty_ = true;
    std::vector<Behaviour*> pendingStart_;

    const std::vector<Behaviour*>& ordered();
    void collect(GameObject* o, std::vector<Behaviour*>& out) const;
    void runAwake(GameObject* root);
    void runPendingStarts();
    void fixedStep();
    void syncMovedToPhysics();
    void applyActivationChanges();
    void dispatchPhysicsEvents();
    void processInput();
    void processRemovals();
    void processPendingLoad();
    void removeNow(GameObject* obj);
    void removeAll(const std::vector<GameObject*>& objs);
    void markRemoved(GameObject* obj, std::vector<std::shared_ptr<GameObject>>& hold);
    void unloadScene();
    LoadResult commitScene(std::vector<std::shared_ptr<GameObject>> newRoots, int index,
                           const std::string& path);

public:
    // Physics proxies of an object and its subtree follow its active state.
    void refreshPhysics(GameObject* root);
    void createProxies(GameObject* obj);
    void destroyProxies(GameObject* obj);
    GameObject* ownerOf(std::uint64_t id) const;
    void adopt(std::shared_ptr<GameObject> obj, GameObject* parent);
    friend class SceneLoader;
};

template <class T> T* Runtime::findBehaviour() const {
    for (auto& r : roots_)
        if (auto* t = r->getInChildren<T>()) return t;
    return nullptr;
}

} // namespace qe
