#pragma once

#include <memory>

class QWidget;

namespace zorvel {

class DisplayPage;
class RandomGenerator;
class ViewHost;

// What the pages are built from: the view, the program's one random generator (it outlives
// the pages) and the widget that owns the pages' modal dialogs.
struct PageContext {
    ViewHost& view;
    RandomGenerator& rng;
    QWidget* dialogParent;
};

// Builds the page of a view mode (0..9); none for any other mode.
std::unique_ptr<DisplayPage> CreatePage(int mode, const PageContext& context);

}  // namespace zorvel
