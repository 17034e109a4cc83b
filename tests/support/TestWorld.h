/*
 * Builds a runtime and a headless runner around a temporary folder, so a test can write scenes as
 * JSON text, load them and step frames. Templates and scenes go under the content folder, the
 * runtime's data under a separate one. Everything in the temporary folder goes when the TestWorld
 * does.
 */
#pragma once
// A runtime for tests: a fresh data folder, the fixture content folder, and scenes written inline.
#include "platform/core/Runtime.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/loader/Describe.h"
#include "platform/loader/SceneLoader.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace qetest {

// The process id separates test programs running together and the counter separates calls within
// one, as in "quindle-test-world-4211-2". Removing first clears what an earlier process with the
// same id left behind.
inline std::string tempDir(const std::string& tag) {
    static int n = 0;
    auto p = std::filesystem::temp_directory_path() /
             ("quindle-test-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p.string();
}

inline std::string writeFile(const std::string& dir, const std::string& name, const std::string& text) {
    auto p = std::filesystem::path(dir) / name;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // a caller opens the path.
    std::ofstream(p) << text;
    return p.string();
}

struct TestWorld {
    std::string dir = tempDir("world");
    std::string content;
    std::unique_ptr<qe::Runtime> rt;
    std::unique_ptr<qe::HeadlessRunner> run;

    // The registry is kept by address and must outlive this object. A contentDir passed in is used
    // in place: scenes and templates are written there, and the destructor leaves them.
    explicit TestWorld(const qe::ClassRegistry& registry, std::string contentDir = "",
                       std::uint64_t seed = 1) {
        content = contentDir.empty() ? dir + "/content" : contentDir;
        std::filesystem::create_directories(content + "/scenes");
        std::filesystem::create_directories(content + "/templates");
        qe::RuntimeConfig c;
        c.contentDir = content;
        c.dataDir = dir + "/data";
        c.seed = seed;
        c.registry = &registry;
        rt = std::make_unique<qe::Runtime>(c);
        run = std::make_unique<qe::HeadlessRunner>(*rt);
    }
    ~TestWorld() {
        // The runner was built on the runtime, so it goes first; the folder goes last, once
        // neither is left to use it.
        run.reset();
        rt.reset();
        std::filesystem::remove_all(dir);
    }

    // Writes a scene with the given objects (a JSON list body) and loads it now.
    qe::LoadResult load(const std::string& objectsJson, const std::string& name = "scene.json") {
        std::string path =
            writeFile(content + "/scenes", name, "{\"format\": 1, \"objects\": [" + objectsJson + "]}");
        return rt->loadSceneFileNow(path);
    }
    void addTemplate(const std::string& name, const std::string& objectJson) {
        writeFile(content + "/templates", name + ".json", "{\"format\": 1, \"object\": " + objectJson + "}");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            run->frame();
    }
    qe::GameObject* obj(const std::string& name) { return rt->find(name); }
};

} // namespace qetest
