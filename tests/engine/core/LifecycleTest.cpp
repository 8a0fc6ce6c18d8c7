/*
 * Plays small scenes with recorders attached and compares the order of their callbacks with a
 * written list. Scenarios() holds the cases; each one builds objects, acts on them and runs frames
 * while the recorders append entries such as "A.Awake" to a shared journal. One parameterised test
 * plays a case, drops the callbacks the case ignores and compares the rest. Entries pushed by the
 * scenario itself mark where its own steps fall between the callbacks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "tests/engine/core/Recorder.h"
#include "tests/support/KilnTest.h"

namespace kiln::testing {
namespace {

using Journal = Recorder::Journal;

// One case of the table. The name also becomes part of the test's name, so two names must differ
// in more than spaces or punctuation.
struct Scenario {
    std::string name;
    // Builds, acts and runs frames; the journal is compared afterwards.
    std::function<void(Engine&, Journal&)> play;
    std::vector<std::string> expected;
    // Compared with the text after an entry's first dot. A case that gives its own set replaces
    // this one entirely, so an empty set shows each callback.
    std::set<std::string> ignored = {"FixedUpdate", "LateUpdate"};
};

// Makes a template for one object with one recorder. The builder runs after this function has
// returned, so it holds name and actions as copies; the journal is held by reference and has to
// outlive the engine's recorders. An action is keyed by the callback in which it runs.
Template OneRecorder(Journal& journal, std::string name,
                     std::map<std::string, std::function<void(Recorder&)>> actions = {}) {
    return Template{name, [&journal, name, actions](Scene& scene) -> GameObject& {
                        GameObject& object = scene.engine().CreateObject(name);
                        object.AddComponent<Recorder>(journal, name).actions = actions;
                        return object;
                    }};
}

// 0.02 s is the length of one fixed step, so a frame brings one FixedUpdate.
void Frames(Engine& engine, int count) {
    for (int i = 0; i < count; ++i) {
        engine.Frame(0.02f);
    }
}

std::vector<Scenario> Scenarios() {
    std::vector<Scenario> list;

    list.push_back({"a template wakes parent and child, then starts after its creator set a field",
                    [](Engine& engine, Journal& journal) {
                        // Parent and child both wake only after the builder has returned, and both
                        // are awake before either is enabled. That is why the child can be
                        // parented after its recorder was added.
                        Template pair{"Pair", [&journal](Scene& scene) -> GameObject& {
                                          GameObject& parent = scene.engine().CreateObject("P");
                                          // The recorder writes its own entry before it runs the
                                          // action, so "P.Start" stands before "P.value=5".
                                          parent.AddComponent<Recorder>(journal, "P").actions["Start"] =
                                              [&journal](Recorder& self) {
                                                  journal.push_back("P.value=" + std::to_string(self.value));
                                              };
                                          GameObject& child = scene.engine().CreateObject("C");
                                          child.AddComponent<Recorder>(journal, "C");
                                          child.transform().SetParent(&parent.transform());
                                          return parent;
                                      }};
                        GameObject& made = engine.Instantiate(pair, {1, 2, 3}, glm::quat(1, 0, 0, 0));
                        journal.push_back("instantiated");
                        // Set after Awake and OnEnable but before the first frame, so Start is the
                        // first callback that can see the 5.
                        made.GetComponent<Recorder>()->value = 5;
                        Frames(engine, 1);
                    },
                    {"P.Awake", "C.Awake", "P.OnEnable", "C.OnEnable", "instantiated", "P.Start", "P.value=5",
                     "C.Start", "P.Update", "C.Update"}});

    list.push_back({"start comes before the first fixed update",
                    [](Engine& engine, Journal& journal) {
                        // This case passes an empty ignored set, since the place of FixedUpdate is
                        // what it is about.
                        engine.Instantiate(OneRecorder(journal, "A"));
                        Frames(engine, 1);
                    },
                    {"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"},
                    {}});

    list.push_back(
        {"an object destroyed in Update still gets LateUpdate, then goes",
         [](Engine& engine, Journal& journal) {
             engine.Instantiate(OneRecorder(journal, "A", {{"Update", [](Recorder& self) {
                                                                self.engine().Destroy(self.gameObject());
                                                            }}}));
             // The second frame shows that nothing more comes once the object is gone. This case
             // ignores only FixedUpdate, so that the LateUpdate after the Destroy stays visible.
             Frames(engine, 2);
         },
         {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"},
         {"FixedUpdate"}});

    list.push_back({"an object that destroys itself in Awake stops its other awakes and never starts",
                    [](Engine& engine, Journal& journal) {
                        Template t{"T", [&journal](Scene& scene) -> GameObject& {
                                       GameObject& object = scene.engine().CreateObject("A");
                                       // A1 is added first and so wakes first. Its Destroy keeps
                                       // A2 from waking, and A2, which did not wake, gets no
                                       // OnDestroy either. A1 was not yet enabled, so it has no
                                       // OnDisable.
                                       object.AddComponent<Recorder>(journal, "A1").actions["Awake"] =
                                           [](Recorder& self) { self.engine().Destroy(self.gameObject()); };
                                       object.AddComponent<Recorder>(journal, "A2");
                                       return object;
                                   }};
                        engine.Instantiate(t);
                        Frames(engine, 2);
                    },
                    {"A1.Awake", "A1.OnDestroy"}});

    list.push_back({"an object that deactivates itself in OnEnable gets no further enables",
                    [](Engine& engine, Journal& journal) {
                        Template t{"T", [&journal](Scene& scene) -> GameObject& {
                                       GameObject& object = scene.engine().CreateObject("A");
                                       // Both components wake before the first is enabled, so A2
                                       // still has its Awake here. A1 is disabled again at once,
                                       // while A2 gets neither OnEnable nor OnDisable.
                                       object.AddComponent<Recorder>(journal, "A1").actions["OnEnable"] =
                                           [](Recorder& self) { self.gameObject().SetActive(false); };
                                       object.AddComponent<Recorder>(journal, "A2");
                                       return object;
                                   }};
                        engine.Instantiate(t);
                        Frames(engine, 2);
                    },
                    {"A1.Awake", "A2.Awake", "A1.OnEnable", "A1.OnDisable"}});

    list.push_back(
        {"deactivate and reactivate",
         [](Engine& engine, Journal& journal) {
             GameObject& a = engine.Instantiate(OneRecorder(journal, "A"));
             Frames(engine, 1);
             a.SetActive(false);
             // This frame adds nothing to the journal. After the reactivation OnEnable comes again
             // but Awake and Start do not, as they run once in a component's life.
             Frames(engine, 1);
             a.SetActive(true);
             Frames(engine, 1);
         },
         {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.OnDisable", "A.OnEnable", "A.Update"}});

    list.push_back(
        {"a component switched off gets no update until switched on",
         [](Engine& engine, Journal& journal) {
             GameObject& a = engine.Instantiate(OneRecorder(journal, "A"));
             Frames(engine, 1);
             // Switching off only the component gives the same entries as deactivating its object
             // in the case above.
             a.GetComponent<Recorder>()->SetEnabled(false);
             Frames(engine, 1);
             a.GetComponent<Recorder>()->SetEnabled(true);
             Frames(engine, 1);
         },
         {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.OnDisable", "A.OnEnable", "A.Update"}});

    list.push_back({"an object built inactive wakes at its first activation",
                    [](Engine& engine, Journal& journal) {
                        Template t{"T", [&journal](Scene& scene) -> GameObject& {
                                       GameObject& object = scene.engine().CreateObject("A");
                                       object.AddComponent<Recorder>(journal, "A");
                                       // Switched off before the builder returns, so neither
                                       // Instantiate nor the frame after it writes anything, and
                                       // "activating" comes first in the journal.
                                       object.SetActive(false);
                                       return object;
                                   }};
                        GameObject& a = engine.Instantiate(t);
                        Frames(engine, 1);
                        journal.push_back("activating");
                        // Awake and OnEnable run within this call; Start waits for the next frame.
                        a.SetActive(true);
                        Frames(engine, 1);
                    },
                    {"activating", "A.Awake", "A.OnEnable", "A.Start", "A.Update"}});

    list.push_back({"a component added at run time wakes at once and starts next frame",
                    [](Engine& engine, Journal& journal) {
                        GameObject& a = engine.Instantiate(OneRecorder(
                            journal, "A", {{"Update", [&journal](Recorder& self) {
                                                // Update runs in both frames, so the count keeps A
                                                // from adding a second B. B itself has no actions.
                                                // It wakes and is enabled inside A's first Update
                                                // but gets no Update in that frame; its Start opens
                                                // the next one.
                                                if (self.GetComponent<Recorder>() == &self &&
                                                    self.gameObject().GetComponents<Recorder>().size() == 1) {
                                                    self.gameObject().AddComponent<Recorder>(journal, "B");
                                                }
                                            }}}));
                        (void)a;
                        Frames(engine, 2);
                    },
                    {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "B.Awake", "B.OnEnable", "B.Start",
                     "A.Update", "B.Update"}});

    list.push_back({"a scene switch keeps the survivor and replaces the rest",
                    [](Engine& engine, Journal& journal) {
                        engine.RegisterScene("One", [&journal](Scene& scene) {
                            GameObject& s = scene.engine().CreateObject("S");
                            // S marks itself as a survivor while it wakes, long before the switch,
                            // so it gets neither OnDisable nor OnDestroy when X goes.
                            s.AddComponent<Recorder>(journal, "S").actions["Awake"] = [](Recorder& self) {
                                self.engine().DontDestroyOnLoad(self.gameObject());
                            };
                            scene.engine().CreateObject("X").AddComponent<Recorder>(journal, "X");
                        });
                        engine.RegisterScene("Two", [&journal](Scene& scene) {
                            scene.engine().CreateObject("Y").AddComponent<Recorder>(journal, "Y");
                        });
                        engine.BuildStartScene("One");
                        Frames(engine, 1);
                        // Only asks for the switch. Scene One still gets its updates in the next
                        // frame, and then X goes and Y wakes; Y starts and first updates in the
                        // frame after that, next to S.
                        engine.LoadScene("Two");
                        journal.push_back("asked");
                        Frames(engine, 2);
                        journal.push_back(engine.activeSceneName());
                    },
                    {"S.Awake", "X.Awake", "S.OnEnable", "X.OnEnable", "S.Start", "X.Start", "S.Update",
                     "X.Update", "asked", "S.Update", "X.Update", "X.OnDisable", "X.OnDestroy", "Y.Awake",
                     "Y.OnEnable", "Y.Start", "S.Update", "Y.Update", "Two"}});

    list.push_back({"a held background load wakes only when activation is allowed",
                    [](Engine& engine, Journal& journal) {
                        engine.RegisterScene("One", [&journal](Scene& scene) {
                            scene.engine().CreateObject("X").AddComponent<Recorder>(journal, "X");
                        });
                        engine.RegisterScene("Two", [&journal](Scene& scene) {
                            scene.engine().CreateObject("Y").AddComponent<Recorder>(journal, "Y");
                        });
                        engine.BuildStartScene("One");
                        auto load = engine.LoadSceneAsync("Two");
                        // Has to be cleared before a frame runs, or the load could finish before
                        // it is held.
                        load->allowSceneActivation = false;
                        Frames(engine, 3);
                        // Three characters of the number are enough to show 0.9, where a held load
                        // waits. The flags appear as 0 or 1, and found=0 shows that Y cannot be
                        // found while its scene is held back.
                        journal.push_back("progress=" + std::to_string(load->progress()).substr(0, 3) +
                                          " done=" + std::to_string(load->isDone()) +
                                          " found=" + std::to_string(engine.Find("Y") != nullptr));
                        load->allowSceneActivation = true;
                        // One frame finishes the load: X has its last update and goes, then Y
                        // wakes. No frame follows, so the list ends without a Y.Start.
                        Frames(engine, 1);
                        journal.push_back("done=" + std::to_string(load->isDone()) + " " +
                                          engine.activeSceneName());
                    },
                    {"X.Awake", "X.OnEnable", "X.Start", "X.Update", "X.Update", "X.Update",
                     "progress=0.9 done=0 found=0", "X.Update", "X.OnDisable", "X.OnDestroy", "Y.Awake",
                     "Y.OnEnable", "done=1 Two"}});

    return list;
}

// Joins the engine fixture with a Scenario parameter, so each case runs as a test of its own on a
// fresh engine.
class Lifecycle : public KilnTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(Lifecycle, CallbacksComeInOrder) {
    const Scenario& scenario = GetParam();
    Journal journal;
    scenario.play(engine(), journal);
    // Copied before the engine ends, because the shutdown can add entries of its own that belong
    // to no scenario.
    const Journal played = journal;
    EndEngine();  // the recorders write to the journal until the engine is gone
    Journal kept;
    for (const std::string& entry : played) {
        // "A.Update" gives "Update", which is looked up in the ignored set. A marker without a
        // dot, such as "instantiated", gives empty text and is kept.
        const auto dot = entry.find('.');
        const std::string callback = dot == std::string::npos ? "" : entry.substr(dot + 1);
        if (!scenario.ignored.contains(callback)) {
            kept.push_back(entry);
        }
    }
    EXPECT_EQ(kept, scenario.expected) << scenario.name;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Lifecycle, ::testing::ValuesIn(Scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& param) {
                             // Test names may hold only letters, digits and underscores, so
                             // "deactivate and reactivate" becomes "deactivate_and_reactivate".
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char can have.
                             std::string id;
                             for (char c : param.param.name) {
                                 id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return id;
                         });

}  // namespace
}  // namespace kiln::testing
