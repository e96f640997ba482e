#include "gui/bilayer_page_factory.h"

#include "gui/bilayer_dialog.h"
#include "drawing/bilayer_page.h"

namespace zorvel {

std::unique_ptr<CDisplayPage> CreateBilayerPage(ViewHost& view, RandomGenerator& rng,
                                                QWidget* dialogParent) {
    return std::make_unique<CBilayerPage>(&view, rng,
                                          std::make_unique<DialogChannelChooser>(dialogParent));
}

}  // namespace zorvel
