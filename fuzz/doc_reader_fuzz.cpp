// Feeds arbitrary bytes to the document reader. Whatever it accepts must write out and read
// back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/document.h"
#include "core/document_file.h"
#include "core/preferences.h"


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zorvel::Document doc(zorvel::DefaultPreferences());
    if (zorvel::ParseDocument(std::span(data, size), doc)) {
        return 0;
    }
    const auto once = zorvel::SerializeDocument(doc);
    zorvel::Document again(zorvel::DefaultPreferences());
    if (zorvel::ParseDocument(once, again) || zorvel::SerializeDocument(again) != once) {
        __builtin_trap();
    }
    return 0;
}
