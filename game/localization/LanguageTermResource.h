/*
 * Supplies compile-time text keys for the game's lookups, plus the pieces for keys known only at
 * run time. The constants are views over string literals, so passing one around allocates nothing
 * and it cannot dangle. A fixed-size array repeats them in declaration order, so code can walk
 * them all. Nothing ties the two lists together: a new key must be declared, added to the array
 * and counted in its size. Keys made from a prefix exist as owned strings, which LevelNameTerm
 * builds for scene names; the other two prefixes are left for the caller to extend.
 */
#pragma once
// The term keys the game's code names, each spelled as its own name, so a typo is a compile error and the check
// can ask the language source for every one. Menus build a few more from the prefixes below.

#include <array>
#include <string>
#include <string_view>

namespace GameEngine::LanguageTermResource {

// Stands apart from the achievement pairs further down: it has no matching _Desc key and sits at
// index 0 of All, while the pairs start at index 58.
inline constexpr std::string_view Achievement_Hidden_Title = "Achievement_Hidden_Title";
// This key and the next begin with Options_, not Menu_Options_, so a filter on the "Menu_" prefix
// passes them by.
inline constexpr std::string_view Options_Keyboard_Unmapped = "Options_Keyboard_Unmapped";
inline constexpr std::string_view Options_Keyboard_PressNewKey = "Options_Keyboard_PressNewKey";
// The ControlMap_ keys do not match the Menu_Options_Keyboard_Keybindings_ keys one to one. Here
// the directions are two axes, there they are four separate keys, and Pause has an entry here
// only. Swapping one prefix for the other therefore does not give a valid key in each case.
inline constexpr std::string_view ControlMap_Horizontal = "ControlMap_Horizontal";
inline constexpr std::string_view ControlMap_Vertical = "ControlMap_Vertical";
inline constexpr std::string_view ControlMap_Interact = "ControlMap_Interact";
inline constexpr std::string_view ControlMap_RotateCameraLeft = "ControlMap_RotateCameraLeft";
inline constexpr std::string_view ControlMap_RotateCameraRight = "ControlMap_RotateCameraRight";
inline constexpr std::string_view ControlMap_Pause = "ControlMap_Pause";
inline constexpr std::string_view Menu_Start = "Menu_Start";
inline constexpr std::string_view Menu_Options = "Menu_Options";
inline constexpr std::string_view Menu_Exit = "Menu_Exit";
// Unlike the Video, Audio, Language, Keyboard and Controller keys that follow, this one has no
// longer keys beneath it in the list.
inline constexpr std::string_view Menu_Options_Game = "Menu_Options_Game";
inline constexpr std::string_view Menu_Options_Video = "Menu_Options_Video";
inline constexpr std::string_view Menu_Options_Audio = "Menu_Options_Audio";
inline constexpr std::string_view Menu_Options_Language = "Menu_Options_Language";
inline constexpr std::string_view Menu_Options_Keyboard = "Menu_Options_Keyboard";
inline constexpr std::string_view Menu_Options_Controller = "Menu_Options_Controller";
inline constexpr std::string_view Menu_Back = "Menu_Back";
inline constexpr std::string_view Menu_Options_Video_FullScreen = "Menu_Options_Video_FullScreen";
inline constexpr std::string_view Menu_Options_Video_Resolution = "Menu_Options_Video_Resolution";
// A key in its own right and also the beginning of the five quality level keys below. Code that
// matches by prefix must use QualityTermPrefix, whose added "_Term_" keeps this key out.
inline constexpr std::string_view Menu_Options_Video_Quality = "Menu_Options_Video_Quality";
inline constexpr std::string_view Menu_Apply = "Menu_Apply";
inline constexpr std::string_view Menu_Options_Audio_Master = "Menu_Options_Audio_Master";
inline constexpr std::string_view Menu_Options_Audio_Music = "Menu_Options_Audio_Music";
inline constexpr std::string_view Menu_Options_Audio_Sound = "Menu_Options_Audio_Sound";
// Does not begin with LanguageTermPrefix, because "Language_" is followed by "Language" and not by
// "Term_". A scan for language names by that prefix skips it.
inline constexpr std::string_view Menu_Options_Language_Language = "Menu_Options_Language_Language";
// Equals LanguageTermPrefix + "English", so the constant and a key built at run time must stay
// spelled alike. Changing the prefix or this text alone would split them into two different keys.
inline constexpr std::string_view Menu_Options_Language_Term_English = "Menu_Options_Language_Term_English";
inline constexpr std::string_view Menu_Options_Language_Term_Turkish = "Menu_Options_Language_Term_Turkish";
inline constexpr std::string_view Menu_Options_Video_Quality_Term_Low = "Menu_Options_Video_Quality_Term_Low";
inline constexpr std::string_view Menu_Options_Video_Quality_Term_Medium = "Menu_Options_Video_Quality_Term_Medium";
inline constexpr std::string_view Menu_Options_Video_Quality_Term_High = "Menu_Options_Video_Quality_Term_High";
// The one level here whose name has a blank: "Very High" becomes "Very_High" before it is appended
// to QualityTermPrefix. With the blank left in, the built key would not equal this constant.
inline constexpr std::string_view Menu_Options_Video_Quality_Term_Very_High = "Menu_Options_Video_Quality_Term_Very_High";
inline constexpr std::string_view Menu_Options_Video_Quality_Term_Ultra = "Menu_Options_Video_Quality_Term_Ultra";
// The order is Up, Down, Right, Left, at indexes 34 to 37 of All. Code that pairs these keys with
// directions by position has to follow it, with Right before Left.
inline constexpr std::string_view Menu_Options_Keyboard_Keybindings_Up = "Menu_Options_Keyboard_Keybindings_Up";
inline constexpr std::string_view Menu_Options_Keyboard_Keybindings_Down = "Menu_Options_Keyboard_Keybindings_Down";
inline constexpr std::string_view Menu_Options_Keyboard_Keybindings_Right = "Menu_Options_Keyboard_Keybindings_Right";
inline constexpr std::string_view Menu_Options_Keyboard_Keybindings_Left = "Menu_Options_Keyboard_Keybindings_Left";
inline constexpr std::string_view Menu_Options_Keyboard_Keybindings_Interact = "Menu_Options_Keyboard_Keybindings_Interact";
inline constexpr std::string_view Menu_Options_Keyboard_Keybindings_RotateCameraLeft = "Menu_Options_Keyboard_Keybindings_RotateCameraLeft";
inline constexpr std::string_view Menu_Options_Keyboard_Keybindings_RotateCameraRight = "Menu_Options_Keyboard_Keybindings_RotateCameraRight";
inline constexpr std::string_view Menu_Reset = "Menu_Reset";
inline constexpr std::string_view Menu_Options_Controller_Remap = "Menu_Options_Controller_Remap";
inline constexpr std::string_view Menu_Options_Controller_NoActiveController = "Menu_Options_Controller_NoActiveController";
// The ending is "Desc" with no underscore, unlike the achievement keys. Appending "_Desc" to the
// key above gives a string that is not in this list.
inline constexpr std::string_view Menu_Options_Controller_NoActiveControllerDesc = "Menu_Options_Controller_NoActiveControllerDesc";
inline constexpr std::string_view Menu_Pause_Resume = "Menu_Pause_Resume";
inline constexpr std::string_view Menu_Pause_RestartLevel = "Menu_Pause_RestartLevel";
inline constexpr std::string_view Menu_Pause_QuitToMenu = "Menu_Pause_QuitToMenu";
// Sits between the Menu_Pause_ keys, so those are not one unbroken run in All: they take indexes
// 45 to 47 and then 49, with this key at 48.
inline constexpr std::string_view Menu_Credits = "Menu_Credits";
inline constexpr std::string_view Menu_Pause_SelectLevel = "Menu_Pause_SelectLevel";
inline constexpr std::string_view Game_GUI_Room = "Game_GUI_Room";
inline constexpr std::string_view Librarian_StartCorridor_Dialogue_1 = "Librarian_StartCorridor_Dialogue_1";
inline constexpr std::string_view Librarian_StartCorridor_Dialogue_2 = "Librarian_StartCorridor_Dialogue_2";
inline constexpr std::string_view Librarian_StartCorridor_Dialogue_3 = "Librarian_StartCorridor_Dialogue_3";
inline constexpr std::string_view Librarian_StartCorridor_Dialogue_4 = "Librarian_StartCorridor_Dialogue_4";
inline constexpr std::string_view Librarian_StartCorridor_Dialogue_5 = "Librarian_StartCorridor_Dialogue_5";
inline constexpr std::string_view Librarian_StartCorridor_Dialogue_6 = "Librarian_StartCorridor_Dialogue_6";
inline constexpr std::string_view Librarian_StartCorridor_Dialogue_7 = "Librarian_StartCorridor_Dialogue_7";
// From here on the keys come in pairs, the title first and then the same key with "_Desc". The
// twelve titles take the even indexes of All from 58 to 80 and each description the odd index
// after its title, so a key put between the two would shift that pattern.
inline constexpr std::string_view Achievement_GettingUsedToIt = "Achievement_GettingUsedToIt";
inline constexpr std::string_view Achievement_GettingUsedToIt_Desc = "Achievement_GettingUsedToIt_Desc";
inline constexpr std::string_view Achievement_LetMeOut = "Achievement_LetMeOut";
inline constexpr std::string_view Achievement_LetMeOut_Desc = "Achievement_LetMeOut_Desc";
inline constexpr std::string_view Achievement_WhatHappened = "Achievement_WhatHappened";
inline constexpr std::string_view Achievement_WhatHappened_Desc = "Achievement_WhatHappened_Desc";
inline constexpr std::string_view Achievement_LetMeSee = "Achievement_LetMeSee";
inline constexpr std::string_view Achievement_LetMeSee_Desc = "Achievement_LetMeSee_Desc";
inline constexpr std::string_view Achievement_NotSoEasy = "Achievement_NotSoEasy";
inline constexpr std::string_view Achievement_NotSoEasy_Desc = "Achievement_NotSoEasy_Desc";
inline constexpr std::string_view Achievement_EnvironmentalAwareness = "Achievement_EnvironmentalAwareness";
inline constexpr std::string_view Achievement_EnvironmentalAwareness_Desc = "Achievement_EnvironmentalAwareness_Desc";
inline constexpr std::string_view Achievement_WowWowWow = "Achievement_WowWowWow";
inline constexpr std::string_view Achievement_WowWowWow_Desc = "Achievement_WowWowWow_Desc";
inline constexpr std::string_view Achievement_ThatWasClose = "Achievement_ThatWasClose";
inline constexpr std::string_view Achievement_ThatWasClose_Desc = "Achievement_ThatWasClose_Desc";
inline constexpr std::string_view Achievement_WelcomeToTesmora = "Achievement_WelcomeToTesmora";
inline constexpr std::string_view Achievement_WelcomeToTesmora_Desc = "Achievement_WelcomeToTesmora_Desc";
inline constexpr std::string_view Achievement_ThisLooksFamiliar = "Achievement_ThisLooksFamiliar";
inline constexpr std::string_view Achievement_ThisLooksFamiliar_Desc = "Achievement_ThisLooksFamiliar_Desc";
inline constexpr std::string_view Achievement_EarlyStagesOfTesmora = "Achievement_EarlyStagesOfTesmora";
inline constexpr std::string_view Achievement_EarlyStagesOfTesmora_Desc = "Achievement_EarlyStagesOfTesmora_Desc";
inline constexpr std::string_view Achievement_FloorIsLava = "Achievement_FloorIsLava";
// Last key, at index 81 of All. When one is added, an array entry beyond the stated size fails to
// compile, but a size raised without an entry leaves an empty view at the end, and a constant
// missing from the array goes unnoticed by the compiler.
inline constexpr std::string_view Achievement_FloorIsLava_Desc = "Achievement_FloorIsLava_Desc";

// "Menu_Options_Language_Term_" + a language name; "Menu_Options_Video_Quality_Term_" + a quality level name with
// blanks as "_"; "LevelName_" + a scene name: the level card's name of that level.
inline constexpr std::string_view LanguageTermPrefix = "Menu_Options_Language_Term_";
// Nothing here replaces the blanks; whoever appends the level name must do that first.
inline constexpr std::string_view QualityTermPrefix = "Menu_Options_Video_Quality_Term_";
// Keys with this prefix are not in All, so a walk over that array does not cover the level names.
// They depend on the scene names and are built by LevelNameTerm.
inline constexpr std::string_view LevelNamePrefix = "LevelName_";

// Every key above, in the order written.
inline constexpr std::array<std::string_view, 82> All{
    Achievement_Hidden_Title,
    Options_Keyboard_Unmapped,
    Options_Keyboard_PressNewKey,
    ControlMap_Horizontal,
    ControlMap_Vertical,
    ControlMap_Interact,
    ControlMap_RotateCameraLeft,
    ControlMap_RotateCameraRight,
    ControlMap_Pause,
    Menu_Start,
    Menu_Options,
    Menu_Exit,
    Menu_Options_Game,
    Menu_Options_Video,
    Menu_Options_Audio,
    Menu_Options_Language,
    Menu_Options_Keyboard,
    Menu_Options_Controller,
    Menu_Back,
    Menu_Options_Video_FullScreen,
    Menu_Options_Video_Resolution,
    Menu_Options_Video_Quality,
    Menu_Apply,
    Menu_Options_Audio_Master,
    Menu_Options_Audio_Music,
    Menu_Options_Audio_Sound,
    Menu_Options_Language_Language,
    Menu_Options_Language_Term_English,
    Menu_Options_Language_Term_Turkish,
    Menu_Options_Video_Quality_Term_Low,
    Menu_Options_Video_Quality_Term_Medium,
    Menu_Options_Video_Quality_Term_High,
    Menu_Options_Video_Quality_Term_Very_High,
    Menu_Options_Video_Quality_Term_Ultra,
    Menu_Options_Keyboard_Keybindings_Up,
    Menu_Options_Keyboard_Keybindings_Down,
    Menu_Options_Keyboard_Keybindings_Right,
    Menu_Options_Keyboard_Keybindings_Left,
    Menu_Options_Keyboard_Keybindings_Interact,
    Menu_Options_Keyboard_Keybindings_RotateCameraLeft,
    Menu_Options_Keyboard_Keybindings_RotateCameraRight,
    Menu_Reset,
    Menu_Options_Controller_Remap,
    Menu_Options_Controller_NoActiveController,
    Menu_Options_Controller_NoActiveControllerDesc,
    Menu_Pause_Resume,
    Menu_Pause_RestartLevel,
    Menu_Pause_QuitToMenu,
    Menu_Credits,
    Menu_Pause_SelectLevel,
    Game_GUI_Room,
    Librarian_StartCorridor_Dialogue_1,
    Librarian_StartCorridor_Dialogue_2,
    Librarian_StartCorridor_Dialogue_3,
    Librarian_StartCorridor_Dialogue_4,
    Librarian_StartCorridor_Dialogue_5,
    Librarian_StartCorridor_Dialogue_6,
    Librarian_StartCorridor_Dialogue_7,
    Achievement_GettingUsedToIt,
    Achievement_GettingUsedToIt_Desc,
    Achievement_LetMeOut,
    Achievement_LetMeOut_Desc,
    Achievement_WhatHappened,
    Achievement_WhatHappened_Desc,
    Achievement_LetMeSee,
    Achievement_LetMeSee_Desc,
    Achievement_NotSoEasy,
    Achievement_NotSoEasy_Desc,
    Achievement_EnvironmentalAwareness,
    Achievement_EnvironmentalAwareness_Desc,
    Achievement_WowWowWow,
    Achievement_WowWowWow_Desc,
    Achievement_ThatWasClose,
    Achievement_ThatWasClose_Desc,
    Achievement_WelcomeToTesmora,
    Achievement_WelcomeToTesmora_Desc,
    Achievement_ThisLooksFamiliar,
    Achievement_ThisLooksFamiliar_Desc,
    Achievement_EarlyStagesOfTesmora,
    Achievement_EarlyStagesOfTesmora_Desc,
    Achievement_FloorIsLava,
    Achievement_FloorIsLava_Desc,
};

// "LevelName_" + `sceneName`.
inline std::string LevelNameTerm(std::string_view sceneName) {
    // Starts from an owned copy of the prefix, since a string_view cannot be extended in place.
    std::string term(LevelNamePrefix);
    // The scene name goes in unchanged, with no blank or case conversion, unlike the rule for
    // quality levels. "Library" gives "LevelName_Library", and an empty name gives the bare
    // prefix.
    term.append(sceneName);
    // The caller owns the result. A string_view made from it is valid only while that string
    // lives, so keep the string in a variable if the key is needed later.
    return term;
}

}  // namespace GameEngine::LanguageTermResource
