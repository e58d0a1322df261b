// Environment tables: named skies, fogs and ambient lights read from one content file, each broken field reported
// on one line and replaced by its default, and a lookup that falls back to the "Default" entry.

#include <gtest/gtest.h>

#include <string>

#include "platform/log/Log.h"
#include "platform/render/RenderAssets.h"

using namespace platform;

namespace {

// Feeds short JSON texts through Parse and checks both results of the parser: the table it returns
// and the error lines it logs. Tests that count errors create a LogCapture before calling Parse,
// so that it is already there when the messages are written. Where is only the path that heads
// each message; the content itself comes from the literals.
constexpr const char* Where = "content/resources/Environments/W.environments.json";

std::shared_ptr<EnvironmentTable> Parse(const char* text) {
    return RenderAssets::ParseEnvironments(ContentJson::parse(text), Where, "W");
}

TEST(EnvironmentTable, EntriesKeepTheirOrderAndEveryField) {
    Log::SetPrintEnabled(false);
    LogCapture log;
    auto table = Parse(R"({"Environments": {
        "Wing_1": {"SkyTop": "#3C78C8", "SkyHorizon": [1, 0.5, 0.25], "SkyBottom": "#000000", "HorizonSharpness": 2,
                   "FogColor": "#FF0000", "FogStart": 5, "FogEnd": 9, "FogDensity": 0.25, "AmbientSky": "#808080",
                   "AmbientGround": "#404040", "SunTint": "#FFC898", "Enabled": false},
        "Default": {}}})");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    ASSERT_EQ(table->Entries.size(), 2u);
    // The order must be that of the text: sorting by name would put "Default" ahead of "Wing_1"
    // and fail here.
    EXPECT_EQ(table->Entries[0].first, "Wing_1");
    EXPECT_EQ(table->Entries[1].first, "Default");
    const EnvironmentSettings& e = table->Entries[0].second;
    EXPECT_FALSE(e.Enabled);
    // The last hex pair of "#3C78C8" is blue: C8 is 200, so the channel is 200 / 255, about 0.784.
    EXPECT_NEAR(e.SkyTop.b, 200.0f / 255.0f, 1e-4f);
    EXPECT_FLOAT_EQ(e.SkyHorizon.g, 0.5f);
    EXPECT_FLOAT_EQ(e.HorizonSharpness, 2.0f);
    EXPECT_FLOAT_EQ(e.FogStart, 5.0f);
    EXPECT_FLOAT_EQ(e.FogEnd, 9.0f);
    EXPECT_FLOAT_EQ(e.FogDensity, 0.25f);
    EXPECT_NEAR(e.SunTint.g, 200.0f / 255.0f, 1e-4f);
    EXPECT_EQ(table->Entries[1].second, EnvironmentSettings{}) << "an empty entry is all defaults";
}

TEST(EnvironmentTable, ALookupFallsBackToTheDefaultEntryAndElseFindsNone) {
    auto table = Parse(R"({"Environments": {"Wing_1": {"FogStart": 1, "FogEnd": 2}, "Default": {"FogStart": 3, "FogEnd": 4}}})");
    ASSERT_NE(table->Find("Wing_1"), nullptr);
    EXPECT_FLOAT_EQ(table->Find("Wing_1")->FogStart, 1.0f);
    ASSERT_NE(table->Find("Wing_9"), nullptr);
    EXPECT_FLOAT_EQ(table->Find("Wing_9")->FogStart, 3.0f);
    // An empty name matches no entry, so it takes the same path to "Default" as an unknown one.
    EXPECT_FLOAT_EQ(table->Find("")->FogStart, 3.0f);
    auto without = Parse(R"({"Environments": {"Wing_1": {}}})");
    // With no "Default" entry the result is null, so a caller has to check it before use.
    EXPECT_EQ(without->Find("Wing_2"), nullptr);
}

TEST(EnvironmentTable, BrokenFieldsAreReportedAndTakeTheirDefaults) {
    Log::SetPrintEnabled(false);
    const EnvironmentSettings defaults;
    struct Case {
        const char* Entry;
        // Matched as a substring, so it may stop short: the "Fog" case gives only the start of the
        // list of accepted names.
        const char* Message;
    };
    // The two fog distances are judged as a pair: a negative FogStart is reported under FogEnd,
    // and both fall back together.
    const Case cases[] = {
        {R"({"HorizonSharpness": 0})", "Environments.E.HorizonSharpness: expected a number above 0, got 0"},
        {R"({"HorizonSharpness": -2})", "Environments.E.HorizonSharpness: expected a number above 0, got -2"},
        {R"({"FogStart": 50, "FogEnd": 20})", "Environments.E.FogEnd: expected a distance beyond FogStart"},
        {R"({"FogStart": -1})", "Environments.E.FogEnd: expected a distance beyond FogStart"},
        {R"({"FogDensity": 1.5})", "Environments.E.FogDensity: expected a number from 0 to 1, got 1.5"},
        {R"({"FogDensity": "thick"})", "Environments.E.FogDensity: expected a number"},
        {R"({"SkyTop": "#12345"})", "Environments.E.SkyTop: expected a colour"},
        {R"({"Enabled": 1})", "Environments.E.Enabled: expected true or false"},
        {R"({"Fog": 3})", "Environments.E.Fog: expected one of AmbientGround, AmbientSky, Enabled, FogColor"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // The joined string is a temporary that lives until the full expression ends, so its
        // c_str() stays valid throughout Parse.
        auto table = Parse((std::string(R"({"Environments": {"E": )") + c.Entry + "}}").c_str());
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, std::string(Where) + ": " + c.Message)) << c.Entry;
        // Exactly one error: a broken field must not set off a second message.
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.Entry;
        ASSERT_EQ(table->Entries.size(), 1u) << c.Entry;
        EXPECT_EQ(table->Entries[0].second, defaults) << c.Entry << ": every broken field keeps its default";
    }
}

TEST(EnvironmentTable, AFileThatIsNoTableGivesAnEmptyOneWithAnError) {
    Log::SetPrintEnabled(false);
    // In turn: no "Environments" key, an array in place of the object, and an entry that is a
    // number, which is dropped rather than kept with defaults.
    for (const char* text : {R"({"Wing_1": {}})", R"({"Environments": [1, 2]})", R"({"Environments": {"E": 3}})"}) {
        LogCapture log;
        auto table = Parse(text);
        ASSERT_NE(table, nullptr) << text;
        EXPECT_TRUE(table->Entries.empty()) << text;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << text;
    }
}

}  // namespace
