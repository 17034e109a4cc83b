// Scene files and templates: the input is a scene file's text, then, after a NUL byte, the text of a
// template named "fuzz" that the scene may use ({"template": "fuzz"}) beside the shipped ones. Every
// game behaviour class is known, as in the game. Parsing and building never crash; a load that fails
// says why and builds nothing; a scene that builds is also loaded into a runtime for a few frames.
#include "FuzzSupport.h"

#include "platform/core/Runtime.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/loader/Describe.h"
#include "platform/loader/SceneLoader.h"
#include "platform/log/Log.h"
#include "registry/Registry.h"

#include <memory>

namespace {

struct World {
    fuzz::TempDir dir{"scene"};
    qe::ClassRegistry registry;
    std::unique_ptr<qe::Runtime> rt;

    World() {
        namespace fs = std::filesystem;
        registerBehaviours(registry);
        // The shipped content, but folders of our own for templates (the shipped ones and "fuzz") and
        // for scenes (the input's), so nothing is ever written into the shipped content.
        fs::path shipped = QUINDLE_SOURCE_CONTENT;
        fs::path content = fs::path(dir.path) / "content";
        fs::create_directories(content / "templates");
        fs::create_directories(content / "scenes");
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "templates" && entry.path().filename() != "scenes")
                fs::create_directory_symlink(entry.path(), content / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(shipped / "templates"))
            fs::create_symlink(entry.path(), content / "templates" / entry.path().filename());
        qe::RuntimeConfig config;
        config.contentDir = content.string();
        config.dataDir = (fs::path(dir.path) / "data").string();
        config.seed = 1;
        config.registry = &registry;
        rt = std::make_unique<qe::Runtime>(config);
        rt->makeActive();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    qe::clearLog();
    auto [scene, templ] =
        fuzz::splitAt(std::string_view(reinterpret_cast<const char*>(data), size), std::string_view("\0", 1));
    fuzz::writeFile(world.rt->config.contentDir + "/templates/fuzz.json", templ);

    qe::SceneLoader loader(*world.rt); // a fresh one: no template read for an earlier input is cached
    std::string error;
    auto descs = loader.parseScene(std::string(scene), "fuzz.json", error);
    if (!error.empty()) {
        FUZZ_CHECK(descs.empty());
        return 0;
    }
    auto roots = loader.buildScene(descs, error);
    if (error.empty()) {
        FUZZ_CHECK(roots.size() == descs.size());
        roots.clear();
        // The whole load as the game does it, on a runtime of its own (survivors of one input must
        // not reach the next), and a few frames: the behaviours wake and start with what was read.
        std::string path = world.rt->config.contentDir + "/scenes/fuzz_scene.json";
        fuzz::writeFile(path, scene);
        qe::RuntimeConfig config = world.rt->config;
        qe::Runtime rt(config);
        qe::HeadlessRunner run(rt);
        if (rt.loadSceneFileNow(path).ok)
            for (int i = 0; i < 5; ++i)
                run.frame();
        world.rt->makeActive();
    } else
        FUZZ_CHECK(roots.empty());
    return 0;
}
