// What `tesmora check` says about paths: a mover naming a path the scene lacks, a path of fewer than 2 waypoints,
// Bezier handles that are not the waypoint's first two children; and nothing about a sound path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/paths/PathContentRule.h"
#include "platform/scene/ContentCheck.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/TypeRegistry.h"
#include "tests/support/ShippedContent.h"

namespace {

// Wraps a comma-separated run of scene objects in an objects array, reads it as a scene and runs
// only the path rule over it. The reader and CheckScenePaths get the same vector, so a complaint
// from reading the text comes back along with those of the rule and would break a caller's count.
std::vector<std::string> Check(const std::string& objects) {
    tesmora::test::ShippedContent content;
    std::vector<std::string> errors;
    platform::SceneReader reader(platform::TypeRegistry::Global(), TESMORA_CONTENT_DIR);
    const auto scene = reader.ReadText("{\"objects\": [" + objects + "]}", "test.scene.json", "test", false, errors);
    EXPECT_TRUE(scene.has_value()) << (errors.empty() ? "" : errors.front());
    // EXPECT_TRUE above records a failure but lets the function go on, so the scene is tested
    // again before it is dereferenced.
    if (scene) GameEngine::CheckScenePaths(*scene, errors);
    return errors;
}

// The tail shared by the fragments: two waypoints under route, each with its in handle listed
// before its out handle, which makes that the child order the rule compares cp with. It neither
// starts nor ends with a comma, so the text put before it must end in one, and that text must
// supply the object with id route.
const std::string Waypoints = R"(
    {"id": "w0", "parent": "route"}, {"id": "w1", "parent": "route", "position": [4, 0, 0]},
    {"id": "w0-in", "parent": "w0"}, {"id": "w0-out", "parent": "w0"},
    {"id": "w1-in", "parent": "w1"}, {"id": "w1-out", "parent": "w1"})";

// The mover's pathName matches the route's name, Route, and not its id, route; both cp lists
// follow the child order.
TEST(PathContentRule, ASoundSceneSaysNothing) {
    const auto errors = Check(R"(
        {"id": "route", "name": "Route", "components": [{"type": "RouteBezierPathManager", "fields": {"bPoints": [
            {"wp": "w0", "cp": ["w0-in", "w0-out"]}, {"wp": "w1", "cp": ["w1-in", "w1-out"]}]}}]},
        {"id": "mover", "components": [
            {"type": "RoutePathedMovement", "fields": {"pathName": "Route"}}]},)" + Waypoints);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Every case breaks one thing in an otherwise sound scene, so exactly one line is expected and its
// whole text is compared.
TEST(PathContentRule, EachFaultIsOneLineNamingTheField) {
    struct Case {
        std::string objects;
        std::string says;
    };
    // The second case still has w1 as a child of route, yet the message says 1: the waypoints
    // field is counted, not the children. The third swaps the handles of w0, which shows that
    // order matters as well as parentage. The last borrows w0-in for w1, so the index in the
    // message moves to [1].
    const Case cases[] = {
        {R"({"id": "route", "name": "Route", "components": [
                {"type": "RoutePathManager", "fields": {"waypoints": ["w0", "w1"]}}]},
            {"id": "mover", "components": [
                {"type": "RoutePathedMovement", "fields": {"pathName": "Rout"}}]},)" + Waypoints,
         "test.scene.json: object 'mover' component 'RoutePathedMovement' field 'pathName': expected the name of a "
         "path in the scene, got \"Rout\"; the mover does not move"},
        {R"({"id": "route", "components": [
                {"type": "RoutePathManager", "fields": {"waypoints": ["w0"]}}]},)" + Waypoints,
         "test.scene.json: object 'route' component 'RoutePathManager' field 'waypoints': expected at least 2 "
         "waypoints, got 1; the path moves nothing and draws nothing"},
        {R"({"id": "route", "components": [{"type": "RouteBezierPathManager", "fields": {"bPoints": [
            {"wp": "w0", "cp": ["w0-out", "w0-in"]}, {"wp": "w1", "cp": ["w1-in", "w1-out"]}]}}]},)" + Waypoints,
         "test.scene.json: object 'route' component 'RouteBezierPathManager' field 'bPoints'[0]: expected handles cp "
         "that are the first two children of 'w0' (in and out); the curve would not follow its waypoint"},
        {R"({"id": "route", "components": [{"type": "RouteBezierPathManager", "fields": {"bPoints": [
            {"wp": "w0", "cp": ["w0-in", "w0-out"]}, {"wp": "w1", "cp": ["w0-in", "w1-out"]}]}}]},)" + Waypoints,
         "test.scene.json: object 'route' component 'RouteBezierPathManager' field 'bPoints'[1]: expected handles cp "
         "that are the first two children of 'w1' (in and out); the curve would not follow its waypoint"},
    };
    for (const Case& c : cases) {
        const auto errors = Check(c.objects);
        // ASSERT_EQ leaves the test on a wrong count, so front() below is not reached with an
        // empty vector; says tells which case it was.
        ASSERT_EQ(errors.size(), 1u) << c.says;
        EXPECT_EQ(errors.front(), c.says);
    }
}

TEST(PathContentRule, TheShippedContentPassesTheCheckWithTheRuleInPlace) {
    tesmora::test::ShippedContent content;
    const auto errors = platform::ContentCheck::Run(TESMORA_CONTENT_DIR);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
