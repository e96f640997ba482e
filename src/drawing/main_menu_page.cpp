/*
 * Paints the main menu on a screen or printer surface and supplies its buttons. Draw settles the
 * page size first, derives every position from it, then paints background, title and subtitle, and
 * on screen moves the buttons the constructor added. Buttons and rectangles are matched by index,
 * so the order of kMainMenuButtons has to agree with the order of the computed layout.
 */
#include "drawing/main_menu_page.h"

#include "drawing/main_menu_layout.h"
#include "drawing/shared_drawing_objects.h"
#include "drawing/surface.h"

namespace zorvel {

MainMenuPage::MainMenuPage(ViewHost* viewHost) : DisplayPage(viewHost) {
    for (const MainMenuButton& button : kMainMenuButtons)
        AddButton(button.caption, button.commandId, ButtonFontKind::Button);
}

void MainMenuPage::Draw(Surface& surface) {
    const Brush oldBrush = surface.SelectBrush(brushWhite);
    const Pen oldPen = surface.SelectPen(penBlack);
    MeasureClient();
    const Colour oldBack = surface.SetBackgroundColour(Rgb(192, 255, 255));
    const BackgroundMode oldMode = surface.SetBackgroundMode(BackgroundMode::Transparent);

    const bool printing = surface.IsPrinter();
    if (printing) {
        // Replaces the measured size before the layout is computed, so the same layout function
        // serves paper and screen.
        const Size size =
            MainMenuPrintSize(m_view->PrintWidth(), m_view->PrintHeight(), IsPortrait(surface));
        m_clientWidth = size.cx;
        m_clientHeight = size.cy;
    }
    const MainMenuLayout m_layout = ComputeMainMenuLayout(m_clientWidth, m_clientHeight);

    CreateFonts(surface);
    surface.FillRect(Rect{0, 0, m_layout.width, m_layout.height}, brushLightCyan);

    const TextAlign oldAlign = surface.SetTextAlign(kAlignCentreTop);
    const Font oldFont = surface.SelectFont(m_fontLarge);
    surface.TextOut(m_layout.titleX, m_layout.titleY, kMainMenuTitle);
    surface.SelectFont(m_fontNormal);
    surface.TextOut(m_layout.subtitleX, m_layout.subtitleY, kMainMenuSubtitle);

    if (!printing) {
        const auto& buttons = Buttons();
        // Stops at the shorter list, so differing counts leave buttons unplaced instead of reading
        // past an end.
        for (std::size_t i = 0; i < buttons.size() && i < m_layout.buttons.size(); ++i) {
            const Rect& r = m_layout.buttons[i];
            PlaceButton(*buttons[i], r.left, r.top, r.Width(), r.Height());
        }
    }

    // The old font goes back before DeleteFonts, because a font should not be deleted while it is
    // selected.
    surface.SelectFont(oldFont);
    DeleteFonts();
    surface.SetTextAlign(oldAlign);
    surface.SetBackgroundMode(oldMode);
    surface.SetBackgroundColour(oldBack);
    surface.SelectPen(oldPen);
    surface.SelectBrush(oldBrush);
}

void MainMenuPage::Show(bool show) {
    DisplayPage::Show(show);
}

}  // namespace zorvel
