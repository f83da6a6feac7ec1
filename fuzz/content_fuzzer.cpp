// Fuzzes the content loader with whole content files. What must hold: no crash, no
// undefined behaviour, no exception out of LoadFromText, a message for every refusal
// that names the file, and never more than the message cap (plus its "... and N more").
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/content/content_reader.h"
#include "core/content/item_database.h"
#include "engine/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cw::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    auto db = cw::ItemDatabase::LoadFromText(text, "fuzz.json", errors);
    if (!db && errors.empty()) abort();  // refused without a word
    if (db && !errors.empty()) abort();  // loaded despite problems
    if (errors.size() > cw::ContentErrors::kMaxMessages + 1) abort();
    for (const auto& e : errors)
        if (e.rfind("fuzz.json: ", 0) != 0) abort();
    if (db) {
        // A database that loads passes its own rules again.
        std::vector<std::string> again;
        if (!db->CheckRules("fuzz.json", again)) abort();
    }
    return 0;
}
