// Localize on each kind of object: what a term does to a label, an image, a renderer, an audio source, an object
// with children, any other object (a template); and when it does it (at creation, when enabled, on the frame
// after a language change) or leaves the object alone (a missing term, a language already applied).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/localization/Localize.h"
#include "game/localization/LocalizeLanguageFont.h"
#include "game/localization/LocalizationController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RichLabel.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestLanguageSource.h"
#include "tests/support/TestWorld.h"

using GameEngine::LocalizationController;
using GameEngine::Localize;
using GameEngine::TermType;
using platform::GameObject;
using platform::Language;

namespace {

// Fills the source with terms of several kinds, each with its English value first and its Turkish
// value second, and starts every test in English. A test that needs another term adds it itself.
class LocalizeTest : public ::testing::Test {
protected:
    LocalizeTest() {
        Source.Text("Menu_Back", {"Back", "Geri"});
        Source.Text("Game_GUI_Room", {"Room {0}", "Oda {0}"});
        Source.Text("Greeting", {"Hello"});   // no Turkish value
        Source.Object("Flag", TermType::Sprite, {"Flags/en.png", "Flags/tr.png"});
        Source.Object("Flag_Texture", TermType::Texture, {"Flags/en_big.png", "Flags/tr_big.png"});
        Source.Object("Title_Font", TermType::Font, {"DejaVu Sans:Bold", "DejaVu Sans:Oblique"});
        Source.Object("Shown_Sign", TermType::Child, {"Sign_en", "Sign_tr"});
        Source.Object("Material_Term", TermType::Material, {"Materials/Level/Crate.material.json",
                                                            "Materials/Level/Door.material.json"});
        Source.Object("Prop", TermType::SceneObject, {"Crate", "PushBlock"});
        LocalizationController::SetLanguage(Language::English);
    }
    // An object with a component C and a Localize of `term`, created as a scene creates it.
    template <class C>
    C& Make(const std::string& name, const std::string& term) {
        // While the batch is open, Awake and OnEnable are held back. Term can therefore be set
        // after AddComponent and still be there when the Localize wakes. The batch closes as Make
        // returns, so the caller receives an object that already shows its term.
        platform::Engine::CreationBatch batch(World.Engine());
        GameObject& object = World.Create(name);
        C& c = object.AddComponent<C>();
        object.AddComponent<Localize>().Term = term;
        return c;
    }
    // Goes straight through the pointer, so it is meant for objects that carry a Localize, such as
    // those from Make.
    static Localize& LocalizeOf(platform::Component& c) { return *c.GetGameObject().GetComponent<Localize>(); }
    // A change and the one frame it needs to take effect. Tests that look at the moment between
    // the two call SetLanguage and Step themselves.
    void Switch(Language language) {
        LocalizationController::SetLanguage(language);
        World.Step();
    }

    // The world is declared last, so it is built after the content and the source it draws on and
    // is destroyed before them.
    tesmora::test::ShippedContent Content;   // the templates and materials the terms name
    tesmora::test::TestLanguageSource Source;
    tesmora::test::TestWorld World;
};

}  // namespace

TEST_F(LocalizeTest, LabelsShowTheTermAtCreationAndFollowTheLanguageOnTheNextFrame) {
    platform::Label& label = Make<platform::Label>("label", "Menu_Back");
    // The key is written in lower case here and still finds Menu_Back, so a Localize gets the same
    // case folding as a direct lookup.
    platform::RichLabel& rich = Make<platform::RichLabel>("rich", "menu_back");
    EXPECT_EQ(label.Text, "Back");
    EXPECT_EQ(rich.Text, "Back");
    LocalizationController::SetLanguage(Language::Turkish);
    EXPECT_EQ(label.Text, "Back") << "nothing changes within the frame of the change";
    World.Step();
    EXPECT_EQ(label.Text, "Geri");
    EXPECT_EQ(rich.Text, "Geri");
}

TEST_F(LocalizeTest, DynamicValuesFillThePlaceholdersAndWithoutThemTheTextStaysAsWritten) {
    platform::RichLabel& card = Make<platform::RichLabel>("card", "Game_GUI_Room");
    EXPECT_EQ(card.Text, "Room {0}");
    // The first value takes the place of {0}: "Room {0}" becomes "Room Lava Pool" with no frame in
    // between. After the switch the values are put into "Oda {0}", so filling starts from the
    // term's text and not from what the label shows.
    LocalizeOf(card).SetDynamicTermValues({"Lava Pool"});
    EXPECT_EQ(card.Text, "Room Lava Pool") << "new values apply at once";
    Switch(Language::Turkish);
    EXPECT_EQ(card.Text, "Oda Lava Pool") << "and stay through a language change";
}

// A term that does not exist and a term without a value for the language are treated alike: the
// label is not written to. Blanking it instead would turn "Hello" into an empty label on the
// switch to Turkish.
TEST_F(LocalizeTest, AMissingTermOrValueLeavesTheTextAsItWas) {
    platform::Label& missing = Make<platform::Label>("missing", "No_Such_Term");
    EXPECT_EQ(missing.Text, "");
    platform::Label& greeting = Make<platform::Label>("greeting", "Greeting");
    EXPECT_EQ(greeting.Text, "Hello");
    Switch(Language::Turkish);
    EXPECT_EQ(greeting.Text, "Hello") << "Greeting has no Turkish value: the label keeps what it shows";
}

TEST_F(LocalizeTest, AFontTermSetsTheFontAndWinsOverTheLanguagesFont) {
    // Both languages name the Book font, which neither value of Title_Font uses. If the language's
    // font won over the term, the label would show Book and the checks below would fail.
    Source.Source().Languages[0].Font = "DejaVu Sans:Book";
    Source.Source().Languages[1].Font = "DejaVu Sans:Book";
    // The optional lets the batch be closed in the middle of the test: reset() ends it before the
    // checks. Make is not used because it adds a single Localize, and this object needs two.
    std::optional<platform::Engine::CreationBatch> batch(std::in_place, World.Engine());
    GameObject& object = World.Create("title");
    platform::Label& label = object.AddComponent<platform::Label>();
    object.AddComponent<Localize>().Term = "Menu_Back";
    // Two Localize components drive the same label, one for its text and one for its font. Neither
    // may undo the work of the other, at creation or after the switch.
    object.AddComponent<Localize>().Term = "Title_Font";
    batch.reset();   // the batch closes: Awake, then OnEnable, as a scene load does
    EXPECT_EQ(label.Text, "Back");
    EXPECT_EQ(label.Font, "DejaVu Sans:Bold");
    Switch(Language::Turkish);
    EXPECT_EQ(label.Font, "DejaVu Sans:Oblique");
    EXPECT_EQ(label.Text, "Geri");
}

TEST_F(LocalizeTest, TextsTakeTheFontsOfTheirLanguage) {
    Source.Source().Languages[0].Font = "DejaVu Sans:Book";
    // In English both fonts are the same, so the plain and the rich font can be told apart only
    // after the switch to Turkish, where the two names differ.
    Source.Source().Languages[0].RichTextFont = "DejaVu Sans:Book";
    Source.Source().Languages[1].Font = "DejaVu Sans Mono:Book";
    Source.Source().Languages[1].RichTextFont = "DejaVu Serif:Book";
    platform::Label& label = Make<platform::Label>("label", "Menu_Back");
    platform::RichLabel& rich = Make<platform::RichLabel>("rich", "Menu_Back");
    platform::Label& plain = World.CreateWith<platform::Label>("plain");
    // Added outside a batch and checked without a step, so the component applies the current
    // language's font as soon as it is added.
    plain.GetGameObject().AddComponent<GameEngine::LocalizeLanguageFont>();
    EXPECT_EQ(label.Font, "DejaVu Sans:Book");
    EXPECT_EQ(plain.Font, "DejaVu Sans:Book");
    Switch(Language::Turkish);
    EXPECT_EQ(label.Font, "DejaVu Sans Mono:Book");
    EXPECT_EQ(rich.Font, "DejaVu Serif:Book") << "rich text takes the rich-text font";
    EXPECT_EQ(plain.Font, "DejaVu Sans Mono:Book") << "a font swapper without a term follows too";
}

TEST_F(LocalizeTest, PicturesTakeTheirLanguagesFileAndAWrongKindIsLoggedOnce) {
    platform::Image& image = Make<platform::Image>("image", "Flag");
    platform::RawImage& raw = Make<platform::RawImage>("raw", "Flag_Texture");
    platform::SpriteRenderer& sprite = Make<platform::SpriteRenderer>("sprite", "Flag");
    EXPECT_EQ(image.Sprite, "Flags/en.png");
    EXPECT_EQ(raw.Texture, "Flags/en_big.png");
    EXPECT_EQ(sprite.Sprite, "Flags/en.png");
    Switch(Language::Turkish);
    EXPECT_EQ(image.Sprite, "Flags/tr.png");
    EXPECT_EQ(raw.Texture, "Flags/tr_big.png");
    EXPECT_EQ(sprite.Sprite, "Flags/tr.png");

    // The capture starts after the pictures above are done, so the count of one belongs to the
    // wrong kind alone.
    platform::LogCapture log;
    platform::Image& wrong = Make<platform::Image>("wrong", "Flag_Texture");
    // Set after creation, so that a write by the next call would show. Forcing makes Localize try
    // the term again instead of stopping because English is already applied.
    wrong.Sprite = "Flags/keep.png";
    LocalizeOf(wrong).LocalizeTerm(true);
    EXPECT_EQ(wrong.Sprite, "Flags/keep.png") << "a texture term is not a sprite";
    // Creation and the forced call are two tries at the same term, and together they log one
    // error.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.HasContaining(platform::LogLevel::Error, "term \"Flag_Texture\" holds a Texture value"));
}

TEST_F(LocalizeTest, ARendererTakesItsLanguagesMaterial) {
    platform::MeshRenderer& renderer = Make<platform::MeshRenderer>("renderer", "Material_Term");
    ASSERT_TRUE(renderer.SharedMaterial());
    // Kept from before the switch. Without it the test could not tell a changed material from one
    // that merely exists.
    const platform::MaterialPtr english = renderer.SharedMaterial();
    Switch(Language::Turkish);
    ASSERT_TRUE(renderer.SharedMaterial());
    EXPECT_NE(renderer.SharedMaterial(), english);
    // This holds because loading the same path again gives a material that compares equal to the
    // one the renderer took.
    EXPECT_EQ(renderer.SharedMaterial(),
              platform::RenderAssets::LoadMaterial(platform::AssetPath{"Materials/Level/Door.material.json"}));
}

namespace {

// One second of 8 kHz mono silence.
void WriteWav(const std::filesystem::path& file) {
    std::vector<unsigned char> b;
    // Writes a number lowest byte first, as WAV requires. With 4 bytes, 8000 (hex 1F40) becomes 40
    // 1F 00 00.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    // Takes exactly four characters, so a tag has to be padded to that length, as "fmt " is with
    // its space.
    auto text = [&](const char* s) { b.insert(b.end(), s, s + 4); };
    const uint32_t frames = 8000;
    // The RIFF size leaves out its own tag and size field. 8000 frames of 2 bytes are 16000 bytes
    // of sound, so 36 + 16000 = 16036 is written and the file is 16044 bytes long.
    text("RIFF"); put(36 + frames * 2, 4); text("WAVE");
    // The format block is 16 bytes: PCM, one channel, 8000 frames a second, 16000 bytes a second,
    // 2 bytes a frame, 16 bits a sample. The values depend on each other, so changing the rate or
    // the sample size means changing the byte rate as well.
    text("fmt "); put(16, 4); put(1, 2); put(1, 2); put(8000, 4); put(16000, 4); put(2, 2); put(16, 2);
    text("data"); put(frames * 2, 4);
    b.resize(b.size() + frames * 2, 0);
    // The stream does not create folders. Without this the Voice folder would be missing and the
    // file would not be written.
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is ready to be read when the function returns.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

}  // namespace

TEST_F(LocalizeTest, APlayingAudioSourceGoesOnInTheNewLanguage) {
    tesmora::test::TempFolder folder;
    WriteWav(folder / "Voice/Hello_en.wav");
    WriteWav(folder / "Voice/Hello_tr.wav");
    // The resource root is shared by every clip, so the old one is kept here and restored at the
    // end of the test.
    const std::filesystem::path oldRoot = platform::AudioClip::ResourceRoot();
    platform::AudioClip::SetResourceRoot(folder.Path());
    Source.Object("Hello", TermType::AudioClip, {"Voice/Hello_en.wav", "Voice/Hello_tr.wav"});

    std::optional<platform::Engine::CreationBatch> batch(std::in_place, World.Engine());
    GameObject& object = World.Create("voice");
    platform::AudioSource& voice = object.AddComponent<platform::AudioSource>();
    // Has to be set while the batch is open. Otherwise the source could start by itself on waking,
    // and the check that a term does not start it would prove nothing.
    voice.PlayOnAwake = false;
    object.AddComponent<Localize>().Term = "Hello";
    batch.reset();   // the batch closes: Awake, then OnEnable, as a scene load does
    ASSERT_TRUE(voice.Clip);
    EXPECT_EQ(voice.Clip->ResourcePath(), "Voice/Hello_en.wav");
    EXPECT_FALSE(voice.IsPlaying()) << "a silent source is not started by its term";
    // Here the source is started before the language changes. Together with the check above, this
    // shows that a new clip keeps the state it finds: silent stays silent, playing goes on
    // playing.
    voice.Play();
    World.Step();
    Switch(Language::Turkish);
    EXPECT_EQ(voice.Clip->ResourcePath(), "Voice/Hello_tr.wav");
    EXPECT_TRUE(voice.IsPlaying());
    platform::AudioClip::SetResourceRoot(oldRoot);
    // The clips loaded here came from the temporary folder, so they are dropped from the cache
    // before another test can be given them.
    platform::AudioClip::ClearCache();
}

TEST_F(LocalizeTest, AnObjectWithChildrenShowsTheOneTheTermNames) {
    std::optional<platform::Engine::CreationBatch> batch(std::in_place, World.Engine());
    GameObject& signs = World.Create("signs");
    GameObject* children[3];
    const char* names[] = {"Sign_en", "Sign_tr", "Sign_de"};
    // The children are attached before the batch closes, because Localize looks at the object when
    // it wakes and chooses the child kind on finding them.
    for (int i = 0; i < 3; ++i) {
        children[i] = &World.Create(names[i]);
        children[i]->GetTransform().SetParent(&signs.GetTransform());
    }
    Localize& localize = signs.AddComponent<Localize>();
    localize.Term = "Shown_Sign";
    batch.reset();   // the batch closes: Awake, then OnEnable, as a scene load does
    // Localize writes the name of the kind it chose into this field, which the test left unset.
    EXPECT_EQ(localize.LocalizeTargetName, "Child");
    EXPECT_TRUE(children[0]->ActiveSelf());
    EXPECT_FALSE(children[1]->ActiveSelf());
    EXPECT_FALSE(children[2]->ActiveSelf());
    Switch(Language::Turkish);
    EXPECT_FALSE(children[0]->ActiveSelf());
    EXPECT_TRUE(children[1]->ActiveSelf());
    // A value naming no child hides them all.
    Source.Object("Shown_Sign", TermType::Child, {"Sign_en", "Sign_fr"});
    // Turkish is already applied and changing the source does not refresh anything by itself, so
    // the new values are seen only through a forced call. The Turkish value is now Sign_fr, which
    // matches none of the three children.
    localize.LocalizeTerm(true);
    for (GameObject* child : children) EXPECT_FALSE(child->ActiveSelf()) << child->Name();
}

TEST_F(LocalizeTest, AnyOtherObjectGetsTheTemplateAsItsOnlyChildWhereThePreviousOneStood) {
    std::optional<platform::Engine::CreationBatch> batch(std::in_place, World.Engine());
    GameObject& holder = World.Create("holder");
    // A position away from the origin, so that a template left at the origin would not pass the
    // check below.
    holder.GetTransform().SetPosition({1, 2, 3});
    Localize& localize = holder.AddComponent<Localize>();
    localize.Term = "Prop";
    batch.reset();   // the batch closes: Awake, then OnEnable, as a scene load does
    EXPECT_EQ(localize.LocalizeTargetName, "Template");
    ASSERT_EQ(holder.GetTransform().Children().size(), 1u);
    GameObject& crate = holder.GetTransform().Children()[0]->GetGameObject();
    EXPECT_EQ(crate.Name(), "Crate");
    EXPECT_EQ(crate.GetTransform().Position(), (platform::Vector3{1, 2, 3}));
    // The child is moved away from its holder. The next template then has two possible places, (1,
    // 2, 3) and (4, 0, 4), and the test can tell which one is used.
    crate.GetTransform().SetPosition({4, 0, 4});
    Switch(Language::Turkish);
    // The crate is destroyed (gone from the children at once), the block stands where the crate was.
    std::vector<GameObject*> alive;
    // Counts only living children, so the check does not depend on when a destroyed one leaves the
    // list.
    for (const platform::Transform* t : holder.GetTransform().Children())
        if (!t->GetGameObject().IsDestroyed()) alive.push_back(&t->GetGameObject());
    ASSERT_EQ(alive.size(), 1u);
    EXPECT_EQ(alive[0]->Name(), "PushBlock");
    EXPECT_EQ(alive[0]->GetTransform().Position(), (platform::Vector3{4, 0, 4}));
}

// Both objects carry a label and an image, so two kinds could drive each of them. The first leaves
// the choice to the order of registration and gets Text; the second names Image and keeps it.
TEST_F(LocalizeTest, TheFirstRegisteredKindWinsUnlessTheNamedOneCanDriveTheObject) {
    std::optional<platform::Engine::CreationBatch> batch(std::in_place, World.Engine());
    GameObject& both = World.Create("both");
    platform::Label& label = both.AddComponent<platform::Label>();
    platform::Image& image = both.AddComponent<platform::Image>();
    Localize& byOrder = both.AddComponent<Localize>();
    byOrder.Term = "Menu_Back";
    GameObject& named = World.Create("named");
    platform::Label& namedLabel = named.AddComponent<platform::Label>();
    platform::Image& namedImage = named.AddComponent<platform::Image>();
    Localize& byName = named.AddComponent<Localize>();
    byName.Term = "Flag";
    // Set before the batch closes, because the kind is chosen as the Localize wakes. The term has
    // to fit the named kind, so this object uses the sprite term Flag.
    byName.LocalizeTargetName = "Image";
    batch.reset();   // the batch closes: Awake, then OnEnable, as a scene load does
    EXPECT_EQ(byOrder.LocalizeTargetName, "Text") << "the text kind registers before the image kind";
    EXPECT_EQ(label.Text, "Back");
    EXPECT_EQ(image.Sprite, "");
    EXPECT_EQ(byName.LocalizeTargetName, "Image");
    EXPECT_EQ(namedImage.Sprite, "Flags/en.png");
    // The component that was not chosen stays untouched: one Localize drives one target.
    EXPECT_EQ(namedLabel.Text, "");
}

TEST_F(LocalizeTest, ADisabledLocalizeCatchesUpWhenEnabledAgain) {
    platform::Label& label = Make<platform::Label>("label", "Menu_Back");
    Localize& localize = LocalizeOf(label);
    localize.SetEnabled(false);
    Switch(Language::Turkish);
    // The refresh has run by now and the label still shows English, so a disabled Localize leaves
    // its target alone.
    EXPECT_EQ(label.Text, "Back");
    // Enabling applies the current language at once; no step stands between this line and the
    // check.
    localize.SetEnabled(true);
    EXPECT_EQ(label.Text, "Geri");

    // The same rule by another route: the component stays enabled, but its object is inactive, and
    // activating the object brings the label up to date.
    label.GetGameObject().SetActive(false);
    Switch(Language::English);
    EXPECT_EQ(label.Text, "Geri") << "an inactive object is brought up to date when it shows";
    label.GetGameObject().SetActive(true);
    EXPECT_EQ(label.Text, "Back");
}

TEST_F(LocalizeTest, ALanguageAlreadyAppliedIsNotAppliedAgainUnlessForced) {
    platform::Label& label = Make<platform::Label>("label", "Menu_Back");
    // A mark that applying the term would overwrite. As long as the label reads "edited", nothing
    // has been applied again.
    label.Text = "edited";
    // There and back in one frame: one refresh, and the language it finds is the one already applied.
    LocalizationController::SetLanguage(Language::Turkish);
    LocalizationController::SetLanguage(Language::English);
    World.Step();
    EXPECT_EQ(label.Text, "edited");
    // The language is unchanged, so it is the force flag alone that makes this refresh write
    // "Back" over the mark.
    LocalizationController::SetLanguage(Language::English, true);
    World.Step();
    EXPECT_EQ(label.Text, "Back");
    label.Text = "edited";
    LocalizeOf(label).AlwaysForceLocalize = true;
    // The call itself does not force and English is already applied, so the text comes back only
    // because AlwaysForceLocalize is set on the component.
    LocalizeOf(label).LocalizeTerm(false);
    EXPECT_EQ(label.Text, "Back");
}

TEST_F(LocalizeTest, SetTermAppliesTheNewTermAtOnce) {
    platform::Label& label = Make<platform::Label>("label", "Menu_Back");
    // The language is already applied, but the term is new, so it is shown without a forced call
    // and without waiting for a frame.
    LocalizeOf(label).SetTerm("Greeting");
    EXPECT_EQ(label.Text, "Hello");
}
