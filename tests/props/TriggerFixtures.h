#pragma once
// The trigger fixture scenes (tests/fixtures/props/triggers_*.json) run headless and checked
// against what their layout shows. Each scene stands several scoring volumes side by side, with
// balls (and cans, boxes) that start dynamic above or inside them and drop in when the scene starts.
// A case names some of those movers and what they must do; the scene is loaded with only those
// movers kept, so the running score belongs to them alone, and an entry clock on each of their
// volumes. The whole scene, as it opens in the window, must do what all its cases do together.
#include "PropsFixtures.h"
#include "TriggerWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace triggertest {

using propstest::Json;

inline constexpr double kFrame = 1.0 / 30.0; // game seconds of one headless frame
// Still: slower than 1e-5 units per second, the rest props' own measure, written out here so that
// a change to theirs shows.
inline constexpr float kStillSpeedSquared = 1e-10f;

// An object of the scene with a body, and the volume it falls into (or starts in).
struct Mover {
    std::string name;
    std::string volume;
};

// Events of a mover in its volume: its first entry, first exit, or first still frame inside.
enum class From { entry, exit, rest };

// `name` is removed `delay` seconds after an event of mover `after`, itself when empty. A negative
// delay: nothing removes it.
struct Fate {
    std::string name;
    From from = From::entry;
    float delay = -1;
    std::string after;
};

struct PointAt {
    std::string mover;
    From from;
};

struct Shown {
    std::string path;
    bool shown;
};

// Written as FixtureCase("label").keeps("BALL_0", "Basket").scores(1, 1).goes("BALL_0", From::entry, 3).
struct FixtureCase {
    std::string label;
    std::vector<Mover> movers;
    int score = 0; // points made, plus one per entry of pointPerEntryOf
    int valid = 0; // valid and invalid sounds played
    int invalid = 0;
    std::vector<Fate> fates;
    std::vector<PointAt> pointsAt; // events that each made one of the points, in their frame
    std::vector<Shown> shown;      // at the end of the run
    std::string pointPerEntryOf;
    bool practice = false;    // a game without a competition target; the window plays a competition
    bool inWholeScene = true; // false for a case that leaves out movers another case keeps

    explicit FixtureCase(std::string label) : label(std::move(label)) {}
    FixtureCase& keeps(const std::string& name, const std::string& volume) {
        movers.push_back({name, volume});
        return *this;
    }
    FixtureCase& scores(int points, int validSounds, int invalidSounds = 0) {
        score = points;
        valid = validSounds;
        invalid = invalidSounds;
        return *this;
    }
    FixtureCase& goes(const std::string& name, From from, float delay, const std::string& after = "") {
        fates.push_back({name, from, delay, after});
        return *this;
    }
    FixtureCase& stays(const std::string& name) {
        fates.push_back({name, From::entry, -1, ""});
        return *this;
    }
    FixtureCase& pointAt(const std::string& mover, From from) {
        pointsAt.push_back({mover, from});
        return *this;
    }
    FixtureCase& shows(const std::string& path, bool on) {
        shown.push_back({path, on});
        return *this;
    }
    FixtureCase& pointPerEntry(const std::string& name) {
        pointPerEntryOf = name;
        return *this;
    }
    FixtureCase& inPractice() {
        practice = true;
        return inPartOnly();
    }
    FixtureCase& inPartOnly() {
        inWholeScene = false;
        return *this;
    }
};

inline void PrintTo(const FixtureCase& c, std::ostream* os) {
    *os << c.label;
}

// A case of one scene file, as a test parameter.
struct SceneCase {
    std::string file;
    FixtureCase c;
};

inline void PrintTo(const SceneCase& s, std::ostream* os) {
    *os << s.file << ": " << s.c.label;
}

inline void addCases(std::vector<SceneCase>& out, const std::string& file,
                     const std::vector<FixtureCase>& cases) {
    for (auto& c : cases)
        out.push_back({file, c});
}

// The case's label as a test name: letters and digits, the rest as underscores.
inline std::string caseName(const testing::TestParamInfo<SceneCase>& info) {
    std::string out;
    for (char ch : info.param.c.label)
        out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return out;
}

// What a run saw of one object that may be removed.
struct Watched {
    qe::ObjRef ref;
    double removeAt = std::numeric_limits<double>::infinity(); // last asked-for removal while there
    bool scheduled = false;
    double goneAt = -1;
    double restAt = -1; // movers only: the first frame still inside its volume
};

struct FixtureRun {
    TriggerWorld p;
    std::map<std::string, Watched> watched;
    std::map<std::string, std::vector<double>> entries; // of each mover into its volume
    std::map<std::string, std::vector<double>> exits;
    std::vector<double> points; // the frame of each point made, once per point
    std::vector<Mover> movers;

    // Loads `file` keeping only the movers of `cases` (every object with a body is a mover), with
    // an entry clock on each of their volumes, and runs it for `seconds`. With wholeFile every
    // mover of the file must belong to one of the cases, and none is taken out.
    bool run(const std::string& file, const std::vector<FixtureCase>& cases, double seconds,
             bool wholeFile = false) {
        std::set<std::string> keep, volumes;
        for (auto& c : cases)
            for (auto& m : c.movers) {
                movers.push_back(m);
                keep.insert(m.name);
                volumes.insert(m.volume);
            }
        utilityEngine::enjoyMode() = !cases.empty() && cases.front().practice;
        Json scene = propstest::readFixture(file);
        if (scene.is_discarded()) {
            ADD_FAILURE() << file << " is not valid JSON";
            return false;
        }
        auto& objects = scene["objects"];
        std::set<std::string> inScene;
        for (auto it = objects.begin(); it != objects.end();) {
            std::string name = it->value("name", "");
            bool mover = it->contains("components") && (*it)["components"].contains("body");
            if (mover && !keep.count(name)) {
                if (wholeFile) ADD_FAILURE() << "mover " << name << " of " << file << " is in no case";
                it = objects.erase(it);
                continue;
            }
            if (mover) inScene.insert(name);
            ++it;
        }
        for (auto& name : keep)
            if (!inScene.count(name)) ADD_FAILURE() << file << " has no mover " << name;
        for (auto& v : volumes) {
            Json* o = propstest::objectAt(scene, v);
            if (!o) return false;
            (*o)["components"]["entryClock"] = Json::object();
        }
        std::string path = qetest::writeFile(p.w.content + "/scenes", file, scene.dump(2));
        qe::LoadResult r = p.rt().loadSceneFileNow(path);
        if (!r.ok) {
            ADD_FAILURE() << r.error;
            return false;
        }
        for (auto& c : cases)
            for (auto& f : c.fates)
                watch(f.name);
        for (auto& m : movers)
            watch(m.name);
        double end = p.now() + seconds;
        while (p.now() < end) {
            int before = scoreBoardEngine::score();
            p.frames(1);
            for (int i = before; i < scoreBoardEngine::score(); ++i)
                points.push_back(p.now());
            observe();
        }
        for (auto& m : movers)
            if (auto* v = p.obj(m.volume); v && v->get<entryClock>()) {
                entries[m.name] = v->get<entryClock>()->enters[m.name];
                exits[m.name] = v->get<entryClock>()->exits[m.name];
            }
        return true;
    }

    int played(const std::string& clip) const { return p.played(clip); }

    // The time of an event of a mover, or a test failure (and -1) when it never happened.
    double eventAt(const std::string& mover, From from) {
        double t = -1;
        auto& times = from == From::exit ? exits[mover] : entries[mover];
        if (from == From::rest)
            t = watched[mover].restAt;
        else if (!times.empty())
            t = times.front();
        if (t < 0)
            ADD_FAILURE() << mover
                          << (from == From::rest   ? " never came to rest"
                              : from == From::exit ? " never left"
                                                   : " never entered");
        return t;
    }

    // Every expectation of the cases together, as one run must meet them.
    void check(const std::vector<FixtureCase>& cases) {
        int score = 0, valid = 0, invalid = 0;
        for (auto& c : cases) {
            SCOPED_TRACE(c.label);
            score += c.score;
            valid += c.valid;
            invalid += c.invalid;
            for (auto& m : c.movers)
                EXPECT_FALSE(entries[m.name].empty()) << m.name << " never reached " << m.volume;
            if (!c.pointPerEntryOf.empty()) {
                int n = static_cast<int>(entries[c.pointPerEntryOf].size());
                EXPECT_GE(n, 2) << c.pointPerEntryOf << " should fall in again and again";
                score += n;
            }
            for (auto& f : c.fates)
                checkFate(f);
            for (auto& s : c.shown) {
                qe::GameObject* o = p.obj(s.path);
                EXPECT_TRUE(o && o->activeSelf() == s.shown) << s.path << (s.shown ? " hidden" : " shown");
            }
        }
        std::vector<PointAt> pointsAt;
        for (auto& c : cases)
            pointsAt.insert(pointsAt.end(), c.pointsAt.begin(), c.pointsAt.end());
        checkPoints(pointsAt);
        EXPECT_EQ(scoreBoardEngine::score(), score);
        EXPECT_EQ(played("02_valid"), valid);
        EXPECT_EQ(played("03_invalid"), invalid);
    }

private:
    void watch(const std::string& name) {
        if (watched.count(name)) return;
        qe::GameObject* o = p.obj(name);
        if (!o) ADD_FAILURE() << "no object " << name << " at the start";
        watched[name].ref = qe::ObjRef(o);
    }

    void observe() {
        for (auto& [name, w] : watched) {
            qe::GameObject* o = w.ref.get();
            if (!o) {
                if (w.goneAt < 0) w.goneAt = p.now();
                continue;
            }
            if (o->removalScheduled) {
                w.scheduled = true;
                w.removeAt = o->removeAt;
            }
        }
        for (auto& m : movers) {
            Watched& w = watched[m.name];
            qe::GameObject* o = w.ref.get();
            qe::GameObject* v = p.obj(m.volume);
            if (w.restAt >= 0 || !o || !o->body || !v || !v->get<entryClock>()) continue;
            auto& clock = *v->get<entryClock>();
            bool inside = clock.enters[m.name].size() > clock.exits[m.name].size();
            if (inside && o->body->velocity().sqrMagnitude() < kStillSpeedSquared) w.restAt = p.now();
        }
    }

    // Each expected event must have made its own point: a point in the frame that ends the event's
    // step (for a still frame, that frame or the one before). Events close together may share
    // frames, so points are matched to events as a whole, not first come first served.
    void checkPoints(const std::vector<PointAt>& expected) {
        std::vector<double> at;
        for (auto& e : expected)
            at.push_back(eventAt(e.mover, e.from));
        auto fits = [&](size_t e, size_t pt) {
            double early = expected[e].from == From::rest ? kFrame : 1e-6;
            return at[e] >= 0 && points[pt] >= at[e] - early && points[pt] <= at[e] + kFrame + 1e-6;
        };
        std::vector<int> eventOf(points.size(), -1);
        std::function<bool(size_t, std::vector<bool>&)> claim = [&](size_t e, std::vector<bool>& seen) {
            for (size_t pt = 0; pt < points.size(); ++pt) {
                if (seen[pt] || !fits(e, pt)) continue;
                seen[pt] = true;
                if (eventOf[pt] < 0 || claim(static_cast<size_t>(eventOf[pt]), seen)) {
                    eventOf[pt] = static_cast<int>(e);
                    return true;
                }
            }
            return false;
        };
        for (size_t e = 0; e < expected.size(); ++e) {
            std::vector<bool> seen(points.size(), false);
            if (at[e] >= 0 && !claim(e, seen))
                ADD_FAILURE() << "no point of its own when " << expected[e].mover
                              << (expected[e].from == From::rest   ? " came to rest"
                                  : expected[e].from == From::exit ? " left"
                                                                   : " fell in")
                              << " at " << at[e];
        }
    }

    void checkFate(const Fate& f) {
        Watched& w = watched[f.name];
        if (f.delay < 0) {
            EXPECT_FALSE(w.scheduled) << f.name << " was asked to go, at " << w.removeAt;
            EXPECT_TRUE(w.ref) << f.name << " has gone";
            return;
        }
        double at = eventAt(f.after.empty() ? f.name : f.after, f.from);
        if (at < 0) return;
        double due = at + f.delay;
        // An entry or exit is seen in the very step the trigger acts; a still frame only once that
        // frame ends.
        double tolerance = f.from == From::rest ? kFrame + 1e-6 : 1e-6;
        EXPECT_TRUE(w.scheduled) << f.name << " was never asked to go";
        EXPECT_NEAR(w.removeAt, due, tolerance) << f.name;
        EXPECT_GE(w.goneAt, due - tolerance) << f.name << " went too soon";
        EXPECT_LE(w.goneAt, due + kFrame + tolerance)
            << f.name << (w.goneAt < 0 ? " never went" : " went late");
    }
};

// Runs one case: the scene with only the case's movers.
inline void runCase(const std::string& file, const FixtureCase& c, double seconds) {
    FixtureRun run;
    if (run.run(file, {c}, seconds)) run.check({c});
}

// Runs the scene with all its movers, as it opens in the window, checked against all its cases
// that are part of it at once.
inline void runWholeScene(const std::string& file, const std::vector<FixtureCase>& cases, double seconds) {
    std::vector<FixtureCase> all;
    for (auto& c : cases)
        if (c.inWholeScene) all.push_back(c);
    FixtureRun run;
    if (run.run(file, all, seconds, /*wholeFile=*/true)) run.check(all);
}

} // namespace triggertest
