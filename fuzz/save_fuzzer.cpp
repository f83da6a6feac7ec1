// Fuzzes the way a save comes back: deciphered bytes from the disk -> usable-state check ->
// game state -> range checks. The input is the plain JSON text (enciphering it first would
// only make the fuzzer learn AES); the first byte picks whether it also goes through the
// cipher and the files, as at start-up.
//
// What must hold for every input: no crash, no undefined behaviour, no exception; and a
// state that loads saves back and loads again to the very same state.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/save/game_state_serializer.h"
#include "core/state/game_state.h"
#include "core/state/state_check.h"
#include "engine/log.h"
#include "platform/data_dir.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& a, const std::string& b) {
    fprintf(stderr, "%s\n--- first\n%s\n--- second\n%s\n", what, a.c_str(), b.c_str());
    abort();
}

std::string Dump(const cw::GameState& s) {
    return cw::Json(s).dump(-1, ' ', false, cw::Json::error_handler_t::replace);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cw::Log::SetStderr(false);
    // Memory-backed when there is one: the file path flushes every save to the disk.
    std::string pattern =
        access("/dev/shm", W_OK) == 0 ? "/dev/shm/cw-fuzz-save-XXXXXX" : "/tmp/cw-fuzz-save-XXXXXX";
    if (!mkdtemp(pattern.data())) abort();
    cw::platform::SetDataDir(pattern);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool throughFiles = data[0] & 1;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::unique_ptr<cw::GameState> loaded;
    if (throughFiles) {
        // The whole start-up path: cipher, file, backup rotation, usable check, load.
        cw::GameStateSerializer::DeleteSerializedState("fuzz");
        if (!cw::GameStateSerializer::SerializeJson(text, "fuzz")) return 0;
        loaded = cw::GameStateSerializer::DeserializeGameState("fuzz");
    } else {
        cw::Json doc;
        try {
            doc = cw::Json::parse(text);
        } catch (const cw::Json::exception&) {
            return 0;
        }
        if (cw::StateCheck::WhyUnusable(doc)) return 0;
        loaded = std::make_unique<cw::GameState>();
        doc.get_to(*loaded);  // must not throw: the record helpers keep defaults instead
        cw::StateCheck::ClampLoadedValues(*loaded);
    }
    if (!loaded) return 0;

    // Saves back and loads again to the same state: the text a save writes, then the steps
    // of a load (usable check, reading, range checks). Through the files too when asked.
    const std::string first = Dump(*loaded);
    std::unique_ptr<cw::GameState> again;
    if (throughFiles) {
        if (!cw::GameStateSerializer::SerializeGameState(loaded.get(), "fuzz-again", loaded->gameVersion))
            Fail("a loaded state could not be saved", first, "");
        again = cw::GameStateSerializer::DeserializeGameState("fuzz-again");
        cw::GameStateSerializer::DeleteSerializedState("fuzz-again");
    } else {
        cw::Json doc = cw::Json::parse(first);
        if (auto why = cw::StateCheck::WhyUnusable(doc)) Fail("a saved state is not usable", first, *why);
        again = std::make_unique<cw::GameState>();
        doc.get_to(*again);
        if (cw::StateCheck::ClampLoadedValues(*again) != 0)
            Fail("a saved state was out of range", first, Dump(*again));
    }
    if (!again) Fail("a saved state did not load again", first, "");
    const std::string second = Dump(*again);
    if (first != second) Fail("a state changed on its way through the save", first, second);
    return 0;
}
