#pragma once
// The folder that holds the player's files: the save, the settings and the logs.
//
// By default $XDG_DATA_HOME/cluckwerk, else $HOME/.local/share/cluckwerk; the --data-dir
// flag replaces it. The folder is created on first use.
#include <string>

namespace cw::platform {

// Uses `dir` from now on (an empty text goes back to the default).
void SetDataDir(const std::string& dir);
// The data folder, created if missing. Never empty: when no home folder is known it falls
// back to "./cluckwerk-data" and says so in the log.
std::string DataDir();
// DataDir() joined with a file name.
std::string DataPath(const std::string& fileName);

}  // namespace cw::platform
