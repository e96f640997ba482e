#pragma once

#include <memory>

namespace zorvel {

class CDisplayPage;
class ViewHost;

// Builds the page of a view mode (0..9).
std::unique_ptr<CDisplayPage> CreatePage(int mode, ViewHost& view);

}  // namespace zorvel
