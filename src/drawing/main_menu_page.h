#pragma once

#include "drawing/display_page.h"

namespace zorvel {

// The main menu (m_view mode 5): title, subtitle and a column of seven buttons leading to the
// introduction, the four exercises and the exit. No panes; nothing happens on timer ticks.
class MainMenuPage : public DisplayPage {
public:
    // Creates the seven buttons, hidden, in order, each in the main frame's button font.
    explicit MainMenuPage(ViewHost* viewHost);

    // Screen: fills the client area, draws the texts and moves the buttons into their column.
    // Printer: background, title and subtitle in a m_layout size taken from the printable area
    // (stored as the page's client size); the buttons stay where they are.
    void Draw(Surface& surface) override;
    void Show(bool show) override;
    std::string AccessibleTitle() const override;
};

}  // namespace zorvel
