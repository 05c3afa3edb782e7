// The keys of the word tables (assets/resources/WORDS/<code>.txt), for LabelWordSelector.key in
// scene files and for Words::GetWords in code. Every table carries every key (a test checks it).
// "{0}" in a word is filled from LabelWordSelector.arg (or FillPattern).
//
//   key                  English               where it shows
//   game_title           Isopaint              the main menu's title (the name stays in Latin letters)
//   play                 Play                  main menu
//   levels               Levels                level-selection title
//   train                TRAIN                 free-painting mode button (no target figure)
//   free_paint_hint      Paint freely, no target shape     subtitle in free painting
//   level_n              Level {0}             level buttons and the level's title; arg = number
//   level_locked         Locked                a locked level button
//   level_locked_hint    Complete the previous level first
//   goal                 Goal                  caption of the target figure preview
//   level_goal           Paint this shape      hint on the level screen
//   undo / redo / clear  Undo / Redo / Clear   painting tools
//   clear_confirm        Clear the whole grid?
//   yes / no / ok / cancel   Yes / No / OK / Cancel   dialog buttons
//   color_top / color_left / color_right   Top / Left / Right   the three shade buttons
//   eraser               Eraser                the clear-material button
//   level_complete       Level complete!       win panel title
//   next_level           Next level            win panel
//   replay               Play again            win panel
//   menu                 Menu                  back to the level menu
//   back                 Back
//   all_complete_title   Congratulations!      end-of-game panel title
//   all_complete         You've completed every level!   end-of-game panel text
//   settings             Settings
//   music                Music                 volume slider
//   effects              Sound effects         volume slider
//   mute                 Mute                  toggle
//   language             Language              settings: language picker caption
//   lang_EN … lang_NB    English, Deutsch, Italiano, Español, Português, Polski, Français, 中文,
//                        日本語, Русский, 한국어, Türkçe, Dansk, Norsk: each language's own name,
//                        the same in every table
//   exit                 Exit
//   exit_confirm         Do you really want to quit?
//   resume               Continue
//   how_to_play          How to play           replays the tutorial
//   privacy_policy       Privacy policy
//   share                Share                 screenshot sharing button
//   share_text           Look what I painted in Isopaint!   text sent with the screenshot
//   loading              Loading…
//   no_internet          No internet connection
//   colorblind           Colour-blind friendly shades   the settings' palette toggle
//   progress_read_only   New progress cannot be saved on this device   StoreNotice, once a run
//   progress_not_saved   Progress could not be saved; the game will try again   StoreNotice, a failed write
//   Tutorial prompts, in the order of the lessons:
//   tut_tap              Tap a cell to paint it
//   tut_pick_color       Pick this shade       the hand points at a shade button
//   tut_paint_top        Paint the top faces
//   tut_paint_left       Paint the left faces
//   tut_paint_right      Paint the right faces
//   tut_drag             Drag across cells to paint them
//   tut_move             Move the grid with two fingers
//   tut_zoom             Pinch to zoom
//   tut_done             Well done!
//   tut_skip             Skip
//   content_loading      Downloading bonus levels   the content package's loading screen
//   content_speed        Speed                 loading screen: caption of the download speed
//   content_time_left    Time left             loading screen: caption of the time estimate
//   bonus_levels         Bonus levels          the bonus pack's menu title and loading screen title
//   bonus                Bonus                 main menu: the button to the bonus pack's menu
//   start_loading        LOADING {0}%          start scene: the percentage; arg = percent
//   start_launch         Application will be launched in {0}   start scene: the countdown; arg = steps left
//   ads_question         Are you tired of all these ads? Do you want to remove them right now?
//                                              the window offered before an interstitial
//   get_pro              Get Pro               that window: the button to the paid edition
#pragma once

#include <array>
#include <string_view>

namespace localization {

inline constexpr std::array<std::string_view, 79> kWordKeys = {
    "game_title", "play", "levels", "train", "free_paint_hint", "level_n", "level_locked", "level_locked_hint",
    "goal", "level_goal", "undo", "redo", "clear", "clear_confirm", "yes", "no", "ok", "cancel", "color_top",
    "color_left", "color_right", "eraser", "level_complete", "next_level", "replay", "menu", "back",
    "all_complete_title", "all_complete", "settings", "music", "effects", "mute", "language", "exit",
    "exit_confirm", "resume", "how_to_play", "privacy_policy", "share", "share_text", "loading", "no_internet",
    "tut_tap", "tut_pick_color", "tut_paint_top", "tut_paint_left", "tut_paint_right", "tut_drag", "tut_move",
    "tut_zoom", "tut_done", "tut_skip", "lang_EN", "lang_DE", "lang_IT", "lang_ES", "lang_PT", "lang_PL",
    "lang_FR", "lang_ZH", "lang_JA", "lang_RU", "lang_KO", "lang_TR", "lang_DA", "lang_NB",
    "progress_read_only", "progress_not_saved", "content_loading", "content_speed", "content_time_left",
    "bonus_levels", "bonus", "colorblind", "start_loading", "start_launch", "ads_question",
    "get_pro"};

}  // namespace localization
