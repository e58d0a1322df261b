// Loading scenes by name: replaced at the end of the frame, persistent objects kept, every load announced,
// background loads held at 0.9 until activation is allowed, and failed loads leaving the current scene running.

#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include "tests/platform/scene/SceneTestSupport.h"

namespace tesmora::test::scene {
namespace {

// Counts its updates and remembers whether it was destroyed, through a handle that outlives it.
class Ticker : public Component {
public:
    // Tests compare this count before and after World.Step() to tell whether the scene kept
    // running and for how many frames.
    int Updates = 0;
    void Update() override { ++Updates; }
};

class SceneManagerTest : public SceneTest {
protected:
    // Ticker has to be registered before a scene that uses it is read, as an unknown component
    // type is a content error. "Broken" is valid JSON with a string where Count needs an integer,
    // so the file is found but reading it fails.
    SceneManagerTest() {
        TypeRegistry::Global().Register<Ticker>("Ticker");
        WriteScene("First", R"({"objects": [{"id": "one", "components": [{"type": "Ticker"}]}]})");
        WriteScene("Second", R"({"objects": [{"id": "two", "components": [{"type": "Ticker"}]},
                                             {"id": "three", "parent": "two"}]})");
        WriteScene("Broken", R"({"objects": [{"id": "x", "components": [{"type": "Probe", "fields": {"Count": "a"}}]}]})");
        // The listener captures this fixture and writes to its vectors, so the destructor must
        // remove it before they are destroyed.
        _token = SceneManager::AddSceneLoadedListener([this](const std::string& name) {
            Loaded.push_back(name);
            // The new scene is active and its objects awake when the notice comes.
            ActiveAtNotice.push_back(SceneManager::ActiveSceneName());
        });
    }
    ~SceneManagerTest() override { SceneManager::RemoveSceneLoadedListener(_token); }

    // Keeps only the error entries, in log order, so that information or warning lines do not
    // disturb the exact comparisons.
    std::vector<std::string> Errors(const LogCapture& log) const {
        std::vector<std::string> out;
        for (const auto& e : log.Entries())
            if (e.Level == LogLevel::Error) out.push_back(e.Text);
        return out;
    }
    // Requests "First" and runs one frame, since the switch happens at the end of a frame.
    // Afterwards Loaded holds just "First" and its ticker has not updated yet. A failed ASSERT
    // leaves only this helper, not the calling test.
    void LoadFirst() {
        ASSERT_TRUE(SceneManager::LoadScene("First"));
        World.Step();
        ASSERT_EQ(SceneManager::ActiveSceneName(), "First");
    }

    std::vector<std::string> Loaded;
    std::vector<std::string> ActiveAtNotice;

private:
    int _token = 0;
};

TEST_F(SceneManagerTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
    LoadFirst();
    // A Ref turns false once its object is destroyed, so it can still be asked after the load,
    // when a plain pointer would dangle.
    Ref<GameObject> one = ObjectNamed(World.Engine(), "one");
    ASSERT_TRUE(one);
    GameObject& keeper = World.Create("keeper");
    keeper.DontDestroyOnLoad();
    GameObject& leaver = World.Create("leaver");
    Ref<GameObject> leaverRef = &leaver;

    // During the frame nothing changes yet: a component that asks for a load still sees its own scene.
    class Asker : public Component {
    public:
        bool StillThere = false;
        void Update() override {
            SceneManager::LoadScene("Second");
            StillThere = SceneManager::ActiveSceneName() == "First" && GameObject::Find("one") != nullptr;
        }
    };
    // The asker sits on the persistent object so that it outlives the load and its StillThere flag
    // can be read afterwards.
    Asker& asker = keeper.AddComponent<Asker>();
    World.Step();
    // The asker requests "Second" on each update. Left enabled, it would reload the scene in the
    // next step and destroy the object that `two` points to.
    keeper.GetComponent<Asker>()->SetEnabled(false);

    EXPECT_TRUE(asker.StillThere);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_FALSE(one) << "the old scene's objects are destroyed";
    EXPECT_FALSE(leaverRef) << "objects made in code in the old scene go with it";
    EXPECT_TRUE(keeper.IsAlive()) << "persistent objects stay";
    GameObject* two = GameObject::Find("two");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->GetTransform().ChildCount(), 1);
    EXPECT_EQ(World.Engine().LoadedScenes().size(), 1u);
    EXPECT_EQ(Loaded, (std::vector<std::string>{"First", "Second"}));
    // The scene that was active at each notice is the one being announced, which shows that
    // activation comes before the listeners run.
    EXPECT_EQ(ActiveAtNotice, Loaded);

    World.Step();
    EXPECT_EQ(two->GetComponent<Ticker>()->Updates, 1) << "the new scene starts updating the frame after its load";
}

TEST_F(SceneManagerTest, AFailedLoadKeepsTheCurrentSceneRunning) {
    LoadFirst();
    Ticker* ticker = GameObject::Find("one")->GetComponent<Ticker>();
    World.Step();
    // Counted after a normal frame, so that the steps below can be measured against it.
    const int before = ticker->Updates;
    {
        LogCapture log;
        EXPECT_TRUE(SceneManager::LoadScene("Broken")) << "the file exists; its errors show when it is read";
        World.Step();
        // The reader's line comes first, then the manager's summary with the number of content
        // errors and the name of the scene that stays.
        EXPECT_EQ(Errors(log), (std::vector<std::string>{
                                   "content/scenes/Broken.scene.json: object 'x' component 'Probe' field 'Count': "
                                   "expected an integer, got \"a\"",
                                   "SceneManager: scene 'Broken' not loaded (1 content error); scene 'First' goes on",
                               }));
    }
    World.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
    EXPECT_EQ(GameObject::Find("one")->GetComponent<Ticker>(), ticker);
    // Two frames, two updates: the frame of the failed load and the one after it. The old scene
    // neither pauses nor restarts.
    EXPECT_EQ(ticker->Updates, before + 2);
    EXPECT_EQ(Loaded, std::vector<std::string>{"First"}) << "no notice for a load that did not happen";
}

TEST_F(SceneManagerTest, AnUnknownSceneIsAnErrorAndUnloadsNothing) {
    LoadFirst();
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // Even for an unknown scene the caller gets an operation, already done and failed. IsDone()
    // alone therefore does not mean success; Failed() has to be asked as well.
    auto op = SceneManager::LoadSceneAsync("Elsewhere");
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    World.Step();
    // Each request logs one line and the step in between adds none, so a refused request is not
    // tried again.
    EXPECT_EQ(Errors(log), (std::vector<std::string>{"SceneManager: scene 'Nowhere' not found in content/scenes",
                                                     "SceneManager: scene 'Elsewhere' not found in content/scenes"}));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
    EXPECT_NE(GameObject::Find("one"), nullptr);
    EXPECT_FALSE(SceneManager::SceneExists("Nowhere"));
    EXPECT_TRUE(SceneManager::SceneExists("Second"));
}

TEST_F(SceneManagerTest, BackgroundLoadWaitsAtNineTenthsWhileActivationIsHeld) {
    LoadFirst();
    auto op = SceneManager::LoadSceneAsync("Second");
    // Activation is allowed by default, so it must be held before the next step; otherwise that
    // step would already switch scenes.
    op->AllowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f) << "values change only at the end of a frame";
    EXPECT_FALSE(op->IsDone());

    World.Step();
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    // Further frames change nothing: the finished read is kept, and the old scene stays active
    // until the flag is set.
    for (int i = 0; i < 5; ++i) {
        World.Step();
        EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
        EXPECT_FALSE(op->IsDone());
        EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
        EXPECT_NE(GameObject::Find("one"), nullptr);
    }
    EXPECT_EQ(Loaded, std::vector<std::string>{"First"});

    op->AllowSceneActivation = true;
    World.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_EQ(GameObject::Find("one"), nullptr);
    EXPECT_NE(GameObject::Find("two"), nullptr);
    EXPECT_EQ(Loaded, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(SceneManagerTest, WithoutDeterministicLoadsTheFrameDoesNotWaitForTheWorker) {
    SceneManager::SetDeterministicLoads(false);
    auto op = SceneManager::LoadSceneAsync("Second");
    // Whatever the worker does, before its read is taken the progress stays below 0.9 and nothing is active.
    EXPECT_LT(op->Progress(), 0.9f);
    // Blocks until the worker has finished reading, so the following step finds the result and the
    // test does not depend on thread timing.
    op->WaitForRead();
    World.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
}

TEST_F(SceneManagerTest, ABrokenSceneFailsInTheBackgroundToo) {
    LoadFirst();
    LogCapture log;
    auto op = SceneManager::LoadSceneAsync("Broken");
    World.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    // The same two lines as for a direct load: the content error and the manager's summary.
    EXPECT_EQ(Errors(log).size(), 2u);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
}

TEST_F(SceneManagerTest, LoadsApplyInRequestOrderBehindAHeldActivation) {
    LoadFirst();
    auto held = SceneManager::LoadSceneAsync("Second");
    held->AllowSceneActivation = false;
    // A direct load joins the same queue, so it too waits while the operation ahead of it is held.
    SceneManager::LoadScene("First");
    World.Step(3);
    EXPECT_EQ(Loaded, std::vector<std::string>{"First"}) << "the later load waits behind the held one";
    held->AllowSceneActivation = true;
    // One step applies both waiting loads: "Second" is activated and announced, then "First"
    // replaces it at once.
    World.Step();
    EXPECT_EQ(Loaded, (std::vector<std::string>{"First", "Second", "First"}));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
}

TEST_F(SceneManagerTest, ARemovedListenerHearsNothing) {
    int heard = 0;
    int token = SceneManager::AddSceneLoadedListener([&](const std::string&) { ++heard; });
    LoadFirst();
    SceneManager::RemoveSceneLoadedListener(token);
    SceneManager::LoadScene("Second");
    World.Step();
    // `heard` counts only "First", while the fixture's own listener got both notices, so a token
    // removes just the listener it was given for.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Loaded.size(), 2u);
}

TEST(SceneManagerContent, TheShippedTestSceneLoadsAndRunsHeadless) {
    // Without the fixture there is no temporary content folder, so the test sets the root and
    // registers the platform types itself.
    tesmora::test::TestWorld world;
    const auto previous = ContentFolder::Root();
    ContentFolder::SetRoot(TESMORA_CONTENT_DIR);
    RegisterPlatformTypes(TypeRegistry::Global());
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadScene("TestScene"));
    world.Step(120);
    // The root may only go back after the steps, because the scene is read and activated while
    // they run.
    ContentFolder::SetRoot(previous);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestScene");
    EXPECT_GT(world.Engine().ObjectCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().front().Text);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << (log.Entries().empty() ? "" : log.Entries().front().Text);
}

}  // namespace
}  // namespace tesmora::test::scene
