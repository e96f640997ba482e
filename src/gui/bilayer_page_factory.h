#pragma once

#include <memory>

class QWidget;

namespace zorvel {

class DisplayPage;
class RandomGenerator;
class ViewHost;

// The page of view mode 4, "Hypothetical Bilayer". Its "Choose Numbers of Open Channels"
// command opens the channel dialog as a modal child of dialogParent (the view's widget); the
// trace noise comes from rng (the program's one generator), which must outlive the page.
std::unique_ptr<DisplayPage> CreateBilayerPage(ViewHost& view, RandomGenerator& rng,
                                               QWidget* dialogParent);

}  // namespace zorvel
