/*
 * Checks both directions between a progress record and its object graph. Sample feeds the layout
 * test, which walks the result of ToGraph from root to wing to scene, and the round trip, which
 * sends the graph through the writer and reader before FromGraph rebuilds the record. The last two
 * tests build graphs by hand instead, because they need contents that Sample does not give: nulls
 * that must be accepted, and wrong classes, libraries or member types that must be refused with a
 * readable reason.
 */
#include "game/level/progress/Progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/storage/nrbf/NrbfReader.h"
#include "platform/storage/nrbf/NrbfWriter.h"

using namespace GameEngine;
namespace nrbf = platform::nrbf;

namespace {

// The values are uneven on purpose for comparison: Wing_1 is unlocked but not completed, so
// swapped flags would show, the play counts 2, 0 and 7 differ, and the last wing has an empty
// scene list. The layout test relies on Wing_1 standing at index 1 with two scenes, the second
// having a count of 7.
Progress Sample() {
    return Progress{{ProgressWing{"Wing_0", true, true, {ProgressScene{"_StartCorridor", true, true, 2}}},
                     ProgressWing{"Wing_1", false, true,
                                  {ProgressScene{"Level_f_001", false, true, 0}, ProgressScene{"Level_f_002", false, false, 7}}},
                     ProgressWing{"Empty", false, false, {}}}};
}

// Member names and declared types, in order, as the file will carry them.
void ExpectLayout(const nrbf::Object& object, std::string_view className,
                  const std::vector<std::pair<std::string, nrbf::MemberType>>& members) {
    EXPECT_EQ(object.ClassName(), className);
    EXPECT_EQ(object.Library(), nrbf::LibraryName);
    // The count has to match before the loop, which indexes the object by the expected list's
    // size. A failed ASSERT leaves only this helper; the calling test carries on with its next
    // statement.
    ASSERT_EQ(object.MemberCount(), members.size()) << className;
    for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(object.MemberName(i), members[i].first) << className;
        EXPECT_EQ(object.MemberTypeAt(i), members[i].second) << className << "." << members[i].first;
    }
}

}  // namespace

TEST(Progress, RecordsCarryTheirDeclaredMembersInOrder) {
    using MT = nrbf::MemberType;
    const Progress progress = Sample();
    nrbf::Object root = progress.ToGraph();
    // The empty array is built only to obtain its declared type. The comparison with a filled list
    // holds because that type depends on the element class and not on the elements.
    ExpectLayout(root, "GameEngine.Progress",
                 {{"Wings", nrbf::Array::OfClass("GameEngine.ProgressWing", std::vector<nrbf::Value>{}).DeclaredType()}});
    const nrbf::Object* wing = (*root.GetObjectArray("Wings"))[1];
    ASSERT_NE(wing, nullptr);
    ExpectLayout(*wing, "GameEngine.ProgressWing",
                 {{"WingName", MT::OfString()},
                  {"WingCompleted", MT::OfPrimitive(nrbf::PrimitiveType::Boolean)},
                  {"WingUnlocked", MT::OfPrimitive(nrbf::PrimitiveType::Boolean)},
                  {"Scenes", nrbf::Array::OfClass("GameEngine.ProgressScene", std::vector<nrbf::Value>{}).DeclaredType()}});
    const nrbf::Object* scene = (*wing->GetObjectArray("Scenes"))[1];
    ASSERT_NE(scene, nullptr);
    ExpectLayout(*scene, "GameEngine.ProgressScene",
                 {{"SceneName", MT::OfString()},
                  {"LevelCompleted", MT::OfPrimitive(nrbf::PrimitiveType::Boolean)},
                  {"LevelUnlocked", MT::OfPrimitive(nrbf::PrimitiveType::Boolean)},
                  {"PlayCount", MT::OfPrimitive(nrbf::PrimitiveType::Int32)}});
    EXPECT_EQ(scene->GetString("SceneName"), "Level_f_002");
    EXPECT_EQ(scene->GetInt32("PlayCount"), 7);
}

TEST(Progress, RoundTripsThroughTheFileFormat) {
    const Progress progress = Sample();
    auto bytes = nrbf::NrbfWriter::Write(progress.ToGraph(), "test progress");
    ASSERT_TRUE(bytes);
    auto graph = nrbf::NrbfReader::Read(*bytes, "test progress");
    ASSERT_TRUE(graph);
    ASSERT_NE(graph->RootObject(), nullptr);
    std::string error;
    // FromGraph gets the graph that was read from the bytes, not the one that was written, so a
    // type or name lost in the file format would fail here.
    std::optional<Progress> back = Progress::FromGraph(*graph->RootObject(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, progress);
}

TEST(Progress, NullListsAndElementsReadAsNothingSaved) {
    nrbf::Object scene{"GameEngine.ProgressScene"};
    // A null value does not tell its own type, so the declared type is passed beside it; the
    // Scenes member of emptyWing below is set the same way.
    scene.Set("SceneName", nrbf::Null(), nrbf::MemberType::OfString());
    scene.Set("LevelCompleted", nrbf::Bool(true)).Set("LevelUnlocked", nrbf::Bool(true)).Set("PlayCount", nrbf::Int32(1));
    nrbf::Object emptyWing{"GameEngine.ProgressWing"};
    emptyWing.Set("WingName", nrbf::String("W")).Set("WingCompleted", nrbf::Bool(false));
    emptyWing.Set("WingUnlocked", nrbf::Bool(true));
    emptyWing.Set("Scenes", nrbf::Null(),
                  nrbf::Array::OfClass("GameEngine.ProgressScene", std::vector<nrbf::Value>{}).DeclaredType());
    nrbf::Object wing{"GameEngine.ProgressWing"};
    wing.Set("WingName", nrbf::String("V")).Set("WingCompleted", nrbf::Bool(false)).Set("WingUnlocked", nrbf::Bool(false));
    // The null comes first, so dropping it moves the real scene from index 1 to index 0 of the
    // list that is read back.
    wing.SetArray("Scenes", "GameEngine.ProgressScene", std::vector<nrbf::Value>{nrbf::Null(), nrbf::Value(scene)});
    nrbf::Object root{"GameEngine.Progress"};
    root.SetArray("Wings", "GameEngine.ProgressWing",
                  std::vector<nrbf::Value>{nrbf::Value(emptyWing), nrbf::Null(), nrbf::Value(wing)});

    std::string error;
    std::optional<Progress> progress = Progress::FromGraph(root, &error);
    ASSERT_TRUE(progress) << error;
    // Three elements go in and two wings come out: the null between them is skipped rather than
    // turned into a blank wing, so "V" moves from index 2 to 1. A null Scenes list reads as an
    // empty one, and a null SceneName as an empty string.
    ASSERT_EQ(progress->Wings.size(), 2u);
    EXPECT_EQ(progress->Wings[0], (ProgressWing{"W", false, true, {}}));
    EXPECT_EQ(progress->Wings[1], (ProgressWing{"V", false, false, {ProgressScene{"", true, true, 1}}}));
}

TEST(Progress, ARecordOfAnotherShapeIsRefusedWithItsReason) {
    // Gives a fresh, valid scene on each call, so a case can spoil one member and leave the rest
    // correct.
    auto scene = [] {
        nrbf::Object o{"GameEngine.ProgressScene"};
        o.Set("SceneName", nrbf::String("s")).Set("LevelCompleted", nrbf::Bool(false));
        o.Set("LevelUnlocked", nrbf::Bool(true)).Set("PlayCount", nrbf::Int32(0));
        return o;
    };
    // The array is declared with the element's own class and library, which lets a case nest an
    // object of the wrong class. Both strings are copied out first because the element is moved
    // away in the SetArray call.
    auto wingOf = [](nrbf::Object element) {
        nrbf::Object o{"GameEngine.ProgressWing"};
        o.Set("WingName", nrbf::String("w")).Set("WingCompleted", nrbf::Bool(false)).Set("WingUnlocked", nrbf::Bool(true));
        const std::string name = element.ClassName();
        const std::string library = element.Library();
        o.SetArray("Scenes", name, std::vector<nrbf::Object>{std::move(element)}, library);
        return o;
    };
    auto rootOf = [](nrbf::Object wing) {
        nrbf::Object o{"GameEngine.Progress"};
        const std::string name = wing.ClassName();
        const std::string library = wing.Library();
        o.SetArray("Wings", name, std::vector<nrbf::Object>{std::move(wing)}, library);
        return o;
    };
    struct Case {
        const char* What;
        nrbf::Object Root;
        const char* Fragment;
    };
    nrbf::Object intName = scene();
    // Replaces the string that scene() stored, so only the type of this one member is wrong.
    intName.Set("SceneName", nrbf::Int32(3));
    nrbf::Object noCount{"GameEngine.ProgressScene"};
    noCount.Set("SceneName", nrbf::String("s")).Set("LevelCompleted", nrbf::Bool(false)).Set("LevelUnlocked", nrbf::Bool(true));
    nrbf::Object floatCount = scene();
    // The value is a whole number, yet it must still be refused: the stored type decides, not
    // whether the number would fit.
    floatCount.Set("PlayCount", nrbf::Single(1.0f));
    nrbf::Object stringsArray{"GameEngine.Progress"};
    stringsArray.Set("Wings", nrbf::Value(nrbf::Array::OfStrings({nrbf::String("a")})));

    std::vector<Case> cases;
    cases.push_back({"another root class", scene(), "holds a GameEngine.ProgressScene"});
    // The class name is right and the object has no members at all, but the reason must still
    // speak of the library.
    cases.push_back({"another library", nrbf::Object("GameEngine.Progress", "Other, Version=1.0.0.0"), "library"});
    // Spells out the whole path, with both array indexes, the member, its class, the type found
    // and the type expected, so a lost index or a swapped type fails.
    cases.push_back({"a scene name that is a number", rootOf(wingOf(intName)),
                     "Wings[0] Scenes[0] member SceneName of GameEngine.ProgressScene holds Int32 (expected String)"});
    cases.push_back({"a missing member", rootOf(wingOf(noCount)), "member PlayCount of GameEngine.ProgressScene holds missing"});
    cases.push_back({"a float where an int belongs", rootOf(wingOf(floatCount)), "expected Int32"});
    // The inner wing stands as an element of the outer wing's Scenes, so the class check has to
    // work on nested elements as well as on the root.
    cases.push_back({"a wing where a scene belongs", rootOf(wingOf(wingOf(scene()))), "holds a GameEngine.ProgressWing"});
    cases.push_back({"strings where wings belong", stringsArray, "member Wings of GameEngine.Progress"});
    for (const Case& c : cases) {
        // Declared inside the loop so that the text of an earlier case cannot satisfy the search
        // of a later one.
        std::string error;
        EXPECT_FALSE(Progress::FromGraph(c.Root, &error)) << c.What;
        EXPECT_NE(error.find(c.Fragment), std::string::npos) << c.What << ": " << error;
    }
}
