#pragma once

#include <memory>

class QImage;
class QPainter;
class QPrinter;

namespace zorvel {

class Surface;

// A screen surface drawing on the view's backing image (or any image).
std::unique_ptr<Surface> CreateImageSurface(QImage& image);
// A printer surface on a print job that has begun; `painter` is active on `printer`.
std::unique_ptr<Surface> CreatePrinterSurface(QPrinter& printer, QPainter& painter);

}  // namespace zorvel
