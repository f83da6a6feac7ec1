/*
 * Finds the folder with the game's art by trying candidate places in a fixed order and stopping at
 * the first that fits. FindAssets works only from the values in its AssetLookup and the disk,
 * while ProgramAssets fills that lookup from SDL and the environment and keeps the result for the
 * whole process. The list of tried folders travels with the result, so that a failed search can be
 * explained to the player.
 */
#include "platform/asset_root.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifndef CW_INSTALL_ASSETS_REL
#define CW_INSTALL_ASSETS_REL "../share/cluckwerk"
#endif

namespace cw::platform {
namespace {

namespace fs = std::filesystem;

std::string Clean(const fs::path& p) {
    // Works on the text alone, without touching the disk: /opt/game/bin/../share becomes
    // /opt/game/share. Together with the stripped slashes this lets equal folders compare equal.
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

bool HoldsArt(const std::string& dir) {
    std::error_code ec;
    // The error code overload makes a missing or unreadable folder count as false instead of
    // throwing.
    return fs::is_directory(fs::path(dir) / "sprites", ec);
}

// The first line of the build tree's pointer file, or "" when there is none.
std::string ReadPointer(const fs::path& file) {
    std::ifstream f(file);
    std::string line;
    if (!f || !std::getline(f, line)) return {};
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    return line;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

AssetSearch FindAssets(const AssetLookup& in) {
    AssetSearch out;
    auto consider = [&](const fs::path& dir) {
        std::string d = Clean(dir);
        // A folder already listed did not hold the art, or the search would have ended there, so
        // it is not checked twice.
        for (auto& t : out.tried)
            if (t == d) return false;
        out.tried.push_back(d);
        if (!HoldsArt(d)) return false;
        out.dir = d;
        return true;
    };
    if (!in.programDir.empty()) {
        fs::path program(in.programDir);
        if (!in.installRelative.empty() && consider(program / in.installRelative)) return out;
        std::string pointer = ReadPointer(program / kAssetsPointerFile);
        // Joining with an absolute path replaces the left side, so a pointer file may also name an
        // absolute folder.
        if (!pointer.empty() && consider(program / pointer)) return out;
    }
    // XDG base directories: only absolute entries count.
    if (!in.xdgDataHome.empty() && in.xdgDataHome[0] == '/') {
        if (consider(fs::path(in.xdgDataHome) / "cluckwerk")) return out;
    } else if (!in.home.empty()) {
        if (consider(fs::path(in.home) / ".local/share/cluckwerk")) return out;
    }
    std::string dirs = in.xdgDataDirs.empty() ? "/usr/local/share/:/usr/share/" : in.xdgDataDirs;
    size_t start = 0;
    // The <= lets the last entry be handled: for "/a:/b" start goes 0, 3, 6, and 6 is past the
    // length of 5. Empty and relative entries are skipped.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string entry = dirs.substr(start, end - start);
        if (!entry.empty() && entry[0] == '/' && consider(fs::path(entry) / "cluckwerk")) return out;
        start = end + 1;
    }
    return out;
}

const AssetSearch& ProgramAssets() {
    static const AssetSearch search = [] {
        AssetLookup in;
        // SDL allocates this string and the caller must free it. On null programDir stays empty,
        // which skips the installed and build tree places.
        if (char* base = SDL_GetBasePath()) {
            in.programDir = base;
            SDL_free(base);
        }
        in.installRelative = CW_INSTALL_ASSETS_REL;
        in.xdgDataHome = Env("XDG_DATA_HOME");
        in.home = Env("HOME");
        in.xdgDataDirs = Env("XDG_DATA_DIRS");
        return FindAssets(in);
    }();
    return search;
}

std::string AssetsNotFoundMessage(const AssetSearch& search) {
    std::string m = "The game's art was not found: no folder with sprites/ in ";
    if (search.tried.empty()) m += "any known place (the program's own folder is unknown)";
    for (size_t i = 0; i < search.tried.size(); ++i) m += (i ? ", " : "") + search.tried[i];
    m += ". Reinstall the game, or run the program from its build folder.";
    return m;
}

}  // namespace cw::platform
