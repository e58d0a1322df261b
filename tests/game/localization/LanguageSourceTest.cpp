// The language source as content writes it: what the checked reader keeps, what it reports (one line each, in
// the reader's shape) and the term dictionary that lookups go through.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/localization/LanguageSource.h"
#include "tests/support/TempFolder.h"

using GameEngine::LanguageSource;
using GameEngine::TermType;
using platform::Language;

namespace {

// A content folder with one texture, one clip and one template, so asset values have something to name.
class SourceFolder {
public:
    // The files hold a single letter and not real image or sound data. That is enough, because the
    // reader checks only that a named asset exists.
    SourceFolder() {
        Touch("resources/Textures/Flag_en.png");
        Touch("resources/Audio/Hello_tr.wav");
        Touch("templates/Sign.template.json");
    }
    // Errors is emptied first, so after each call it holds that call's lines alone and a test may
    // parse twice with one folder. The name passed in becomes the prefix of every line that the
    // tests compare.
    std::optional<LanguageSource> Parse(const std::string& json) {
        Errors.clear();
        return LanguageSource::Parse(json, "LanguageSource.json", Folder.Path(), Errors);
    }
    // Writes to the place where Load looks, below resources/Localization, which the constructor
    // does not create. The stream closes at the end of its statement, so Load can read the file
    // straight afterwards.
    void Write(const std::string& json) {
        std::filesystem::create_directories(Folder / "resources/Localization");
        std::ofstream(Folder / "resources/Localization/LanguageSource.json") << json;
    }
    tesmora::test::TempFolder Folder;
    std::vector<std::string> Errors;

private:
    // Creates the parent folders first, since opening a stream does not make them and would fail
    // quietly.
    void Touch(const std::string& path) {
        std::filesystem::create_directories((Folder / path).parent_path());
        std::ofstream(Folder / path) << "x";
    }
};

// Two languages and `terms` (a JSON list body).
std::string Source(const std::string& terms, const std::string& head = "") {
    // `head` goes in front of "Languages" and so must end with a comma when it is not empty.
    // `terms` is the inside of the list without its brackets. Because two languages are written, a
    // complete term needs two values, English first.
    return "{ " + head +
           R"("Languages": [ { "Language": "English", "Font": "DejaVu Sans:Book", "RichTextFont": "DejaVu Sans:Bold" },
                              { "Language": "Turkish" } ],
              "Terms": [ )" + terms + " ] }";
}

}  // namespace

TEST(LanguageSource, ReadsLanguagesFlagsAndTermsOfEveryKind) {
    SourceFolder f;
    const auto source = f.Parse(Source(R"(
        { "Term": "Menu_Start", "Type": "Text", "Languages": [ { "TextData": "Start" }, { "TextData": "Başla" } ] },
        { "Term": "Font_Title", "Type": "Font",
          "Languages": [ { "ObjectData": "DejaVu Sans:Bold" }, { "ObjectData": "DejaVu Sans" } ] },
        { "Term": "Flag", "Type": "Texture",
          "Languages": [ { "ObjectData": "Textures/Flag_en.png" }, { "ObjectData": "Textures/Flag_en.png" } ] },
        { "Term": "Hello", "Type": "AudioClip",
          "Languages": [ { "ObjectData": "Audio/Hello_tr.wav" }, { "ObjectData": "Audio/Hello_tr.wav" } ] },
        { "Term": "Sign", "Type": "SceneObject", "Languages": [ { "ObjectData": "Sign" }, { "ObjectData": "Sign" } ] },
        { "Term": "Shown", "Type": "Child", "Languages": [ { "ObjectData": "English" }, { "ObjectData": "Türkçe" } ] }
    )", R"("version": 1, "IgnoreDeviceLanguage": true, "CaseInsensitiveTerms": false, )"));
    ASSERT_TRUE(source);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(f.Errors.empty()) << f.Errors.front();
    ASSERT_EQ(source->Languages.size(), 2u);
    EXPECT_EQ(source->Languages[0].Language, Language::English);
    EXPECT_EQ(source->Languages[0].Font, "DejaVu Sans:Book");
    EXPECT_EQ(source->Languages[0].RichTextFont, "DejaVu Sans:Bold");
    EXPECT_EQ(source->Languages[1].Language, Language::Turkish);
    // Turkish is written without fonts, which reads as empty strings and is no error.
    EXPECT_TRUE(source->Languages[1].Font.empty());
    EXPECT_TRUE(source->IgnoreDeviceLanguage);
    // Terms ignore case unless the source says otherwise, so false here shows that the setting was
    // read.
    EXPECT_FALSE(source->CaseInsensitiveTerms);
    ASSERT_EQ(source->Terms.size(), 6u);
    // Values belong to languages by position alone: index 1 is Turkish because Turkish is the
    // second entry in Languages.
    EXPECT_EQ(source->Terms[0].Languages[1].TextData, "Başla");
    EXPECT_EQ(source->Terms[1].Type, TermType::Font);
    EXPECT_EQ(source->Terms[1].Languages[0].ObjectData, "DejaVu Sans:Bold");
    EXPECT_EQ(source->Terms[2].Type, TermType::Texture);
    EXPECT_EQ(source->Terms[4].Type, TermType::SceneObject);
    // A Child value is kept as written and not looked up among the content files, unlike a Texture
    // or SceneObject value.
    EXPECT_EQ(source->Terms[5].Languages[1].ObjectData, "Türkçe");
    EXPECT_EQ(source->GetLanguageNames(), (std::vector<std::string>{"English", "Turkish"}));
}

// Each case holds one mistake and gives the full line expected for it, so a change to the reader's
// wording has to be made here as well.
TEST(LanguageSource, EachProblemIsOneLineAndTheSourceKeepsWhatItCould) {
    struct Case {
        const char* terms;
        const char* error;      // the whole line after "LanguageSource.json: "
        size_t termsKept;
    };
    // What is lost depends on where the mistake is. A bad key, a bad type or an entry that is no
    // object drops the whole term (0 kept), a bad value costs only that language its text (1
    // kept), and a repeated key keeps both entries (2). The dropped terms with an empty Languages
    // list also show that their values are not counted, as that would add a second line. Cases
    // without a Type are read as Text, which is why they expect TextData.
    const Case cases[] = {
        // A short term is kept: the languages it has values for still show them.
        {R"({ "Term": "A", "Languages": [ { "TextData": "a" } ] })",
         "Terms[0].Languages: expected 2 values (one per language), got 1; the languages after them have no value", 1},
        {R"({ "Term": "A", "Languages": [ { "TextData": "a" }, { "TextData": "b" }, { "TextData": "c" } ] })",
         "Terms[0].Languages: expected 2 values (one per language), got 3; the values after them are not used", 1},
        {R"({ "Term": "", "Languages": [] })",
         "Terms[0].Term: expected a non-empty term key, got \"\"; the term is left out", 0},
        {R"({ "Term": "A", "Type": "Picture", "Languages": [] })",
         "Terms[0].Type: expected a term type (Text, Font, Texture, AudioClip, SceneObject, Sprite, Material, Child, "
         "Object), got \"Picture\"; the term is left out", 0},
        {R"({ "Term": "A", "Languages": [ { "ObjectData": "x" }, { "TextData": "b" } ] })",
         "Terms[0].Languages[0].ObjectData: expected one of the fields TextData, got \"ObjectData\"; this language has "
         "no value for the term", 1},
        {R"({ "Term": "A", "Languages": [ { "TextData": "" }, { "TextData": "b" } ] })",
         "Terms[0].Languages[0].TextData: expected a value, got \"\"; this language has no value for the term", 1},
        {R"({ "Term": "A", "Type": "Texture", "Languages": [ { "ObjectData": "Textures/None.png" },
                                                           { "ObjectData": "Textures/Flag_en.png" } ] })",
         "Terms[0].Languages[0].ObjectData: expected a file under content/resources, got \"Textures/None.png\"; this "
         "language has no value for the term", 1},
        {R"({ "Term": "A", "Type": "Material", "Languages": [ { "ObjectData": "../secret" },
                                                            { "ObjectData": "Textures/Flag_en.png" } ] })",
         "Terms[0].Languages[0].ObjectData: expected a file under content/resources, got \"../secret\"; this language "
         "has no value for the term", 1},
        {R"({ "Term": "A", "Type": "SceneObject", "Languages": [ { "ObjectData": "Sign" }, { "ObjectData": "Nope" } ] })",
         "Terms[0].Languages[1].ObjectData: expected a template under content/templates, got \"Nope\"; this language "
         "has no value for the term", 1},
        {R"({ "Term": "A", "Type": "Font", "Languages": [ { "ObjectData": ":Bold" }, { "ObjectData": "DejaVu Sans" } ] })",
         "Terms[0].Languages[0].ObjectData: expected a font name \"Family\" or \"Family:Style\", got \":Bold\"; this "
         "language has no value for the term", 1},
        // Case-insensitive by default, so "menu_back" repeats "Menu_Back".
        {R"({ "Term": "Menu_Back", "Languages": [ { "TextData": "a" }, { "TextData": "b" } ] },
            { "Term": "menu_back", "Languages": [ { "TextData": "c" }, { "TextData": "d" } ] })",
         "Terms[1].Term: term \"menu_back\" is written twice (first at Terms[0]); the later one is used", 2},
        {R"("A")", "Terms[0]: expected a term object, got \"A\"", 0},
    };
    for (const Case& c : cases) {
        SourceFolder f;
        const auto source = f.Parse(Source(c.terms));
        // Problems in the terms never make Parse fail; it still returns a source.
        ASSERT_TRUE(source) << c.terms;
        // The message checks for an empty list itself, because this ASSERT can fail with no line
        // at all.
        ASSERT_EQ(f.Errors.size(), 1u) << c.terms << (f.Errors.empty() ? "" : "\n" + f.Errors[0]);
        EXPECT_EQ(f.Errors[0], std::string("LanguageSource.json: ") + c.error);
        EXPECT_EQ(source->Terms.size(), c.termsKept) << c.terms;
    }
}

TEST(LanguageSource, BadLanguagesAreLeftOutWithOneLineEach) {
    SourceFolder f;
    // Four of the five entries are refused: an unknown name, a second English, a Turkish entry
    // lost only because of its font, and "Unknown", which does not count as a language to list.
    // That leaves one language and four lines. Leaving out Terms adds no line of its own.
    const auto source = f.Parse(R"({ "Languages": [ { "Language": "English" }, { "Language": "Klingon" },
        { "Language": "English" }, { "Language": "Turkish", "Font": ":" }, { "Language": "Unknown" } ] })");
    ASSERT_TRUE(source);
    ASSERT_EQ(source->Languages.size(), 1u);
    EXPECT_EQ(source->Languages[0].Language, Language::English);
    ASSERT_EQ(f.Errors.size(), 4u);
    // The index in a line is the position in the text, not among the languages kept, so the author
    // can find the entry.
    EXPECT_EQ(f.Errors[0], "LanguageSource.json: Languages[1].Language: expected a language name (English, Turkish, "
                           "...), got \"Klingon\"; the language is left out");
    EXPECT_EQ(f.Errors[1], "LanguageSource.json: Languages[2].Language: language \"English\" is listed twice; the "
                           "language is left out");
}

TEST(LanguageSource, NotAnObjectOrMalformedLoadsNothing) {
    SourceFolder f;
    // This is valid JSON with the wrong kind of root, while the next text cannot be parsed at all.
    // Both return nothing, unlike a source with bad entries.
    EXPECT_FALSE(f.Parse("[1, 2]"));
    ASSERT_EQ(f.Errors.size(), 1u);
    EXPECT_FALSE(f.Parse("{ \"Languages\": [ }"));
    // Still one line after two failed parses, because the helper clears the list before each.
    ASSERT_EQ(f.Errors.size(), 1u);
    EXPECT_NE(f.Errors[0].find("malformed JSON at line 1"), std::string::npos) << f.Errors[0];
}

TEST(LanguageSource, LoadReadsTheResourceAndSaysWhenItIsMissing) {
    SourceFolder f;
    std::vector<std::string> errors;
    // The constructor makes no language source, so this first Load runs against a folder that
    // lacks it. The result is a null pointer plus one line.
    EXPECT_EQ(LanguageSource::Load(f.Folder.Path(), errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Localization/LanguageSource.json: language source not found"), std::string::npos)
        << errors[0];
    f.Write(Source(R"({ "Term": "A", "Languages": [ { "TextData": "a" }, { "TextData": "b" } ] })"));
    // Cleared by hand, since Load is called directly here and not through the helper, and the
    // second call must be judged by its own lines.
    errors.clear();
    const auto source = LanguageSource::Load(f.Folder.Path(), errors);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(source->ContainsTerm("A"));
}

TEST(LanguageSource, LookupsFoldAsciiCaseOnlyWhenTheSourceSaysSo) {
    LanguageSource source;
    source.Languages.push_back({Language::English, {}, {}});
    source.AddTerm({"Menu_Back", TermType::Text, {{"Back", {}}}});
    // This key is here for its letter I. Under Turkish case rules "I" and "i" are not a pair, so a
    // fold that followed the language would miss MENU_ITEMS below.
    source.AddTerm({"Menu_Items", TermType::Text, {{"Items", {}}}});
    ASSERT_NE(source.GetTermData("menu_back"), nullptr);
    // The lookup ignores case, but the term keeps the spelling it was added with.
    EXPECT_EQ(source.GetTermData("MENU_BACK")->Term, "Menu_Back");
    EXPECT_NE(source.GetTermData("MENU_ITEMS"), nullptr);
    // Folding is ASCII only: a dotless ı (U+0131) or a dotted İ (U+0130) is another letter, never "i" or "I".
    EXPECT_EQ(source.GetTermData("Menu_\xC4\xB1tems"), nullptr);
    EXPECT_EQ(source.GetTermData("MENU_\xC4\xB0TEMS"), nullptr);
    EXPECT_EQ(source.GetTermData(""), nullptr);
    // The whole key has to match; a known key with one character more finds nothing.
    EXPECT_EQ(source.GetTermData("Menu_Back_"), nullptr);

    // A plain field assignment that calls nothing, made after the lookups above have already used
    // the folded dictionary. The next lookup has to notice the change by itself.
    source.CaseInsensitiveTerms = false;
    EXPECT_EQ(source.GetTermData("menu_back"), nullptr) << "an ordinal source must rebuild its dictionary";
    EXPECT_NE(source.GetTermData("Menu_Back"), nullptr);
}

TEST(LanguageSource, ALaterTermReplacesAnEarlierOneWithTheSameKey) {
    LanguageSource source;
    source.Languages.push_back({Language::English, {}, {}});
    // These go straight into Terms, past AddTerm, so the duplicate is settled only when a lookup
    // builds the dictionary.
    source.Terms.push_back({"Greeting", TermType::Text, {{"Hello", {}}}});
    source.Terms.push_back({"Other", TermType::Text, {{"x", {}}}});
    source.Terms.push_back({"GREETING", TermType::Text, {{"Hi", {}}}});
    ASSERT_NE(source.GetTermData("greeting"), nullptr);
    // "Greeting" and "GREETING" fold to one key, and the data comes from the later entry. The list
    // of terms below nevertheless shows the earlier spelling in its first place, so spelling and
    // data come from different entries.
    EXPECT_EQ(source.GetTermData("greeting")->Languages[0].TextData, "Hi");
    // One key per distinct term, in the order first written.
    EXPECT_EQ(source.GetTermsList(), (std::vector<std::string>{"Greeting", "Other"}));
}

TEST(LanguageSource, TermsAndLanguagesAddedOrRemovedByCodeAreSeenAtOnce) {
    LanguageSource source;
    source.Languages.push_back({Language::English, {}, {}});
    // Adding by key and type makes an empty place for each language there is, here one, so that
    // positions in the term match positions in Languages.
    source.AddTerm("New", TermType::Font);
    ASSERT_NE(source.GetTermData("new"), nullptr);
    EXPECT_EQ(source.GetTermData("new")->Type, TermType::Font);
    EXPECT_EQ(source.GetTermData("new")->Languages.size(), 1u);
    source.AddLanguage(Language::Turkish);
    EXPECT_EQ(source.GetLanguageIndex(Language::Turkish), 1);
    EXPECT_EQ(source.GetTermData("New")->Languages.size(), 2u) << "every term gets a place for the new language";
    // Removing index 0 moves Turkish from 1 to 0. Each term must lose its value at the same index,
    // or Turkish would then read the place that belonged to English.
    source.RemoveLanguage(Language::English);
    EXPECT_EQ(source.GetLanguageIndex(Language::Turkish), 0);
    EXPECT_EQ(source.GetTermData("New")->Languages.size(), 1u);
    // Removal follows the same case rule as lookup, so "NEW" takes out the term added as "New".
    source.RemoveTerm("NEW");
    EXPECT_EQ(source.GetTermData("New"), nullptr);
    EXPECT_EQ(source.GetLanguageFileName(Language::Turkish), "Turkish");
}
