#include "app/view_surfaces.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

#include "platform/recording_surface.h"

namespace zorvel {

// Until the QPainter surfaces exist, pages lay out on a recording surface of the right
// size and resolution (buttons still move; nothing is painted).
std::unique_ptr<Surface> CreateImageSurface(QImage& image) {
    auto surface = std::make_unique<RecordingSurface>();
    surface->SetResolution(image.logicalDpiX(), image.logicalDpiY());
    surface->SetPrintableArea(Rect{0, 0, image.width(), image.height()});
    return surface;
}

std::unique_ptr<Surface> CreatePrinterSurface(QPrinter& printer, QPainter& /*painter*/) {
    auto surface = std::make_unique<RecordingSurface>();
    surface->SetPrinter(true);
    surface->SetResolution(printer.logicalDpiX(), printer.logicalDpiY());
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    surface->SetPrintableArea(Rect{0, 0, area.width(), area.height()});
    return surface;
}

}  // namespace zorvel
