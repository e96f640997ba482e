#pragma once

#include <string>

#include "app/display_page.h"

namespace zorvel {

// A page whose exercise is still to come: white background, its title and a "Menu" button
// back to the main menu.
class CPlaceholderPage : public CDisplayPage {
public:
    CPlaceholderPage(ViewHost* host, std::string title);
    void Draw(Surface& surface) override;

private:
    std::string title_;
    PageButton* menuButton_;
};

}  // namespace zorvel
