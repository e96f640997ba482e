// Writes the document the AT-SPI check opens: three resting results, the second -82.2 mV.
#include <iostream>
#include <memory>

#include "core/document.h"
#include "core/document_file.h"
#include "core/sample_documents.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        // Status 2 means a wrong argument count and 1 a failed save, so the caller can tell them
        // apart.
        std::cerr << "usage: zorvel_atspi_document PATH.zv\n";
        return 2;
    }
    zorvel::Document doc(zorvel::DefaultPreferences());
    const double ko[] = {2.5, 5.0, 20.0};
    const double vm[] = {-90.4, -82.2, -51.0};
    // ko and vm are read in step: i = 1 pairs 5.0 with -82.2, and both arrays need three entries.
    for (int i = 0; i < 3; ++i) {
        doc.resting.results.push_back(std::make_unique<zorvel::RestingResult>(
            zorvel::RestingResult{ko[i], vm[i], 0.4, 5, -90.0, 58.0, 150.0}));
    }
    if (const auto error = zorvel::SaveDocument(argv[1], doc)) {
        std::cerr << *error << "\n";
        return 1;
    }
    return 0;
}
