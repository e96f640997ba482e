#include "drawing/main_menu_page.h"

#include "drawing/main_menu_layout.h"
#include "drawing/shared_drawing_objects.h"
#include "drawing/surface.h"

namespace zorvel {

CMainMenuPage::CMainMenuPage(ViewHost* viewHost) : CDisplayPage(viewHost) {
    for (const MainMenuButton& button : kMainMenuButtons)
        AddButton(button.caption, button.commandId, ButtonFontKind::Button);
}

void CMainMenuPage::Draw(Surface& surface) {
    const Brush oldBrush = surface.SelectBrush(brushWhite);
    const Pen oldPen = surface.SelectPen(penBlack);
    MeasureClient();
    const Colour oldBack = surface.SetBackgroundColour(Rgb(192, 255, 255));
    const BackgroundMode oldMode = surface.SetBackgroundMode(BackgroundMode::Transparent);

    const bool printing = surface.IsPrinter();
    if (printing) {
        const Size size =
            MainMenuPrintSize(view->PrintWidth(), view->PrintHeight(), IsPortrait(surface));
        clientWidth = size.cx;
        clientHeight = size.cy;
    }
    const MainMenuLayout layout = ComputeMainMenuLayout(clientWidth, clientHeight);

    CreateFonts(surface);
    surface.FillRect(Rect{0, 0, layout.width, layout.height}, brushLightCyan);

    const TextAlign oldAlign = surface.SetTextAlign(kAlignCentreTop);
    const Font oldFont = surface.SelectFont(fontLarge);
    surface.TextOut(layout.titleX, layout.titleY, kMainMenuTitle);
    surface.SelectFont(fontNormal);
    surface.TextOut(layout.subtitleX, layout.subtitleY, kMainMenuSubtitle);

    if (!printing) {
        const auto& buttons = Buttons();
        for (std::size_t i = 0; i < buttons.size() && i < layout.buttons.size(); ++i) {
            const Rect& r = layout.buttons[i];
            PlaceButton(*buttons[i], r.left, r.top, r.Width(), r.Height());
        }
    }

    surface.SelectFont(oldFont);
    DeleteFonts();
    surface.SetTextAlign(oldAlign);
    surface.SetBackgroundMode(oldMode);
    surface.SetBackgroundColour(oldBack);
    surface.SelectPen(oldPen);
    surface.SelectBrush(oldBrush);
}

void CMainMenuPage::Show(bool show) {
    CDisplayPage::Show(show);
}

}  // namespace zorvel
