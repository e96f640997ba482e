/*
 * Joins the page to its chooser: the chooser is handed over inside the page's constructor call,
 * and callers see just the abstract page type.
 */
#include "gui/bilayer_page_factory.h"

#include "drawing/bilayer_page.h"
#include "gui/bilayer_dialog.h"

namespace zorvel {

std::unique_ptr<DisplayPage> CreateBilayerPage(ViewHost& view, RandomGenerator& rng,
                                               QWidget* dialogParent) {
    return std::make_unique<BilayerPage>(&view, rng,
                                         std::make_unique<DialogChannelChooser>(dialogParent));
}

}  // namespace zorvel
