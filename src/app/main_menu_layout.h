#pragma once

#include <array>

#include "platform/geometry.h"

namespace zorvel {

// Captions and command ids of the main menu's seven buttons, top to bottom.
struct MainMenuButtonSpec {
    const char* caption;
    int commandId;
};

inline constexpr int kCmdIntroduction = 1140;
inline constexpr int kCmdBilayer = 1141;
inline constexpr int kCmdRestingExperiment = 1142;
inline constexpr int kCmdActionExperiment = 1143;
inline constexpr int kCmdGraphResting = 1144;
inline constexpr int kCmdGraphAction = 1145;
inline constexpr int kCmdExit = 1146;

inline constexpr std::array<MainMenuButtonSpec, 7> kMainMenuButtons = {{
    {"Introduction", kCmdIntroduction},
    {"Hypothetical Bilayer", kCmdBilayer},
    {"Resting Potential Experiment", kCmdRestingExperiment},
    {"Action Potential Experiment", kCmdActionExperiment},
    {"Graph Resting Potential Results", kCmdGraphResting},
    {"Graph Action Potential Results", kCmdGraphAction},
    {"Exit", kCmdExit},
}};

inline constexpr char kMainMenuTitle[] = "Membrane Potential Simulations - Main Menu";
inline constexpr char kMainMenuSubtitle[] = "Choose the desired Option";

// Where everything of the main menu goes on a page of width x height pixels. The title and
// subtitle points are centre-top text anchors.
struct MainMenuLayout {
    int width = 0;
    int height = 0;
    int titleX = 0, titleY = 0;
    int subtitleX = 0, subtitleY = 0;
    std::array<Rect, 7> buttons{};
};

MainMenuLayout ComputeMainMenuLayout(int width, int height);

// The size the main menu lays itself out in on a printer: 93 % of the printable width, and
// 40 % of the printable height on a portrait sheet (90 % on a landscape one), so that a
// portrait printout keeps roughly the screen's proportions.
Size MainMenuPrintSize(int printWidth, int printHeight, bool portrait);

}  // namespace zorvel
