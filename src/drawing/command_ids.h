#pragma once

namespace zorvel {

// Command ids shared by the menus, the toolbar and the page buttons. The view routes each
// to the current page or to a page switch.
namespace cmd {

// Standard file, edit, view and help commands.
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintPreview = 57609;
inline constexpr int kFileMru1 = 57616;
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditPaste = 57637;
inline constexpr int kEditUndo = 57643;
inline constexpr int kViewToolbar = 59392;
inline constexpr int kViewStatusBar = 59393;

// The program's own menu commands.
inline constexpr int kGraphScaling = 32768;
inline constexpr int kRedraw = 32770;
inline constexpr int kModeBilayer = 32772;
inline constexpr int kModeGraphResting = 32773;
inline constexpr int kModeResting = 32774;
inline constexpr int kModeAction = 32775;
inline constexpr int kSoundNone = 32776;
inline constexpr int kSoundBeep = 32777;
inline constexpr int kSoundFull = 32778;
inline constexpr int kModeMenu = 32779;
inline constexpr int kPreferences = 32780;
inline constexpr int kModeGraphAction = 32781;

// Page buttons.
inline constexpr int kUp = 1100;
inline constexpr int kDown = 1101;
inline constexpr int kLeft = 1102;
inline constexpr int kRight = 1103;
inline constexpr int kStop = 1104;
inline constexpr int kStartExpt = 1110;
inline constexpr int kMenu = 1111;
inline constexpr int kFinishExpt = 1112;
inline constexpr int kClearData = 1113;
inline constexpr int kChooseChannels = 1120;
inline constexpr int kEnterEditData = 1130;
inline constexpr int kTryCurveFit = 1131;
inline constexpr int kClearTrials = 1132;
inline constexpr int kShowIdealCurve = 1133;
inline constexpr int kIntroduction = 1140;
inline constexpr int kMainBilayer = 1141;
inline constexpr int kMainResting = 1142;
inline constexpr int kMainAction = 1143;
inline constexpr int kMainGraphResting = 1144;
inline constexpr int kMainGraphAction = 1145;
inline constexpr int kMainExit = 1146;
inline constexpr int kShowReport = 1160;
inline constexpr int kReturnFromReport = 1161;
inline constexpr int kScrollBar = 1200;

// The speed selector of the toolbar strip.
inline constexpr int kSpeedCombo = 100;

}  // namespace cmd

// The page index of the view.
enum ViewMode : int {
    kModeRestingExpt = 0,
    kModeActionExpt = 1,
    kModeRestingGraph = 2,
    kModeActionGraph = 3,
    kModeBilayerPage = 4,
    kModeMainMenu = 5,
    kModeRestingReport = 6,
    kModeActionReport = 7,
    kModeRestingFitReport = 8,
    kModeActionFitReport = 9,
};
inline constexpr int kPageCount = 10;

}  // namespace zorvel
