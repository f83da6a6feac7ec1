#pragma once
// Where the game's art and sound definitions are at run time. They are found relative to
// the running program, so an installed copy works from any prefix (and after being moved),
// and a build tree works from its source folder. No path of the build machine is compiled in.
//
// Looked for in this order; the first folder that holds `sprites/` wins:
//  1. <program folder>/<installRelative>: the installed layout, <prefix>/bin/../share/cluckwerk
//     (the relative step comes from the install directories the build was configured with);
//  2. the folder named in <program folder>/cluckwerk-assets.path, relative to that file: the
//     build tree writes this file next to its programs and never installs it;
//  3. $XDG_DATA_HOME/cluckwerk, then <each of $XDG_DATA_DIRS>/cluckwerk (default
//     /usr/local/share:/usr/share): a program copied away from its data, with the data
//     installed where the desktop looks for it.
#include <string>
#include <vector>

namespace cw::platform {

inline constexpr const char* kAssetsPointerFile = "cluckwerk-assets.path";

struct AssetLookup {
    std::string programDir;       // folder of the running program ("" when unknown)
    std::string installRelative;  // from the program folder to the installed data folder
    std::string xdgDataHome;      // $XDG_DATA_HOME ("" when unset)
    std::string home;             // $HOME, for the XDG default
    std::string xdgDataDirs;      // $XDG_DATA_DIRS ("" when unset: the XDG default)
};

struct AssetSearch {
    std::string dir;                 // the folder found; "" when none holds the art
    std::vector<std::string> tried;  // every folder looked at, in order
};

AssetSearch FindAssets(const AssetLookup& lookup);
// The search for this process (program folder from SDL, the environment), done once.
const AssetSearch& ProgramAssets();
// A message for a player that names every folder looked at.
std::string AssetsNotFoundMessage(const AssetSearch& search);

}  // namespace cw::platform
