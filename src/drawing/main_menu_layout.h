#pragma once

#include <array>

#include "drawing/command_ids.h"
#include "drawing/geometry.h"

namespace zorvel {

// Captions and command ids of the main menu's seven buttons, top to bottom.
struct MainMenuButton {
    const char* caption;
    int commandId;
};

inline constexpr std::array<MainMenuButton, 7> kMainMenuButtons = {{
    {"Introduction", cmd::kIntroduction},
    {"Hypothetical Bilayer", cmd::kMainBilayer},
    {"Resting Potential Experiment", cmd::kMainResting},
    {"Action Potential Experiment", cmd::kMainAction},
    {"Graph Resting Potential Results", cmd::kMainGraphResting},
    {"Graph Action Potential Results", cmd::kMainGraphAction},
    {"Exit", cmd::kMainExit},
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
