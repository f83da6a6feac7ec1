#pragma once
// A save folder of its own for each test.
#include <gtest/gtest.h>

#include <string>

#include "core/save/save_status.h"
#include "engine/log.h"
#include "platform/data_dir.h"
#include "platform/files.h"
#include "platform/temp_dir.h"

namespace cw::test {

class SaveFolderTest : public ::testing::Test {
protected:
    SaveFolderTest() {
        platform::SetDataDir(dir.path);
        Log::SetStderr(false);
        SaveStatus::Reset();
    }
    ~SaveFolderTest() override {
        platform::Files::SetFaultHook({});
        SaveStatus::Reset();
        platform::SetDataDir("");
        Log::SetStderr(true);
    }
    std::string Path(const std::string& name) const { return dir / name; }
    // Names in the folder that start with `prefix`.
    std::vector<std::string> NamesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& n : dir.Names())
            if (n.rfind(prefix, 0) == 0) out.push_back(n);
        return out;
    }

    TempDir dir;
    LogCapture log;
};

}  // namespace cw::test
