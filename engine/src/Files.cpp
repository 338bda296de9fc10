/*
 * Turns file names into paths and reads whole files. Relative names are joined to the resource
 * folder, which is either set explicitly or searched for near the executable; data to be written
 * gets a folder of its own under the user's data directory. Both depend on one shared settings
 * object, and its folders end in a slash so that names can simply be appended.
 */
#include <eng/Files.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace eng {
namespace {

struct FileSettings {
    std::string resourceDir;  // set by setResourceDir; empty: the default rule
    std::string foundDir;     // what the default rule found
    std::string foundForApp;  // the application name it was found for
    std::string writableDir;  // empty: the default rule
    std::string appName = "game";
};

// Where the default rule looks, relative to the executable's folder: beside
// it (a build tree), then the installed layout (bin/ and share/<app>/).
std::vector<std::string> resourceCandidates(const std::string& exe, const std::string& app) {
    return {exe + "Resources/", exe + "../share/" + app + "/Resources/"};
}

FileSettings& settings() {
    static FileSettings s;
    return s;
}

std::string withSlash(std::string dir) {
    // An empty string becomes "/", the root folder, which is why the setters test for empty before
    // calling this.
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string executableDir() {
    char* base = SDL_GetBasePath();
    if (!base) return "./";
    std::string dir = base;
    SDL_free(base);
    return withSlash(dir);
}

}  // namespace

std::string Files::resourceDir() {
    auto& s = settings();
    if (!s.resourceDir.empty()) return s.resourceDir;
    // The search result is cached together with the application name it used, since that name is
    // part of the installed path; a new name starts a new search. If no candidate exists, the
    // executable's own folder is the answer.
    if (s.foundDir.empty() || s.foundForApp != s.appName) {
        std::string exe = executableDir();
        s.foundDir = exe;
        s.foundForApp = s.appName;
        for (const std::string& dir : resourceCandidates(exe, s.appName)) {
            std::error_code ec;
            if (std::filesystem::is_directory(dir, ec)) {
                s.foundDir = dir;
                break;
            }
        }
    }
    return s.foundDir;
}

void Files::setResourceDir(const std::string& dir) { settings().resourceDir = dir.empty() ? std::string() : withSlash(dir); }

std::string Files::fullPath(const std::string& name) {
    if (!name.empty() && name[0] == '/') return name;
    return resourceDir() + name;
}

bool Files::exists(const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(fullPath(name), ec);
}

bool Files::readFile(const std::string& name, std::vector<unsigned char>& bytes) {
    return readPath(fullPath(name), bytes);
}

bool Files::readPath(const std::string& path, std::vector<unsigned char>& bytes) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Checked before opening, because a directory can be opened as a stream on some systems and
    // would fail only later.
    if (ec || !std::filesystem::is_regular_file(status)) return false;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.resize(std::size_t(size));
    // An empty file is a success with no bytes. A file that shrank after its size was taken gives
    // a short read and false.
    return size == 0 ||
           (in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size)) && in.gcount() == std::streamsize(size));
}

void Files::setAppName(const std::string& name) { settings().appName = name; }
std::string Files::appName() { return settings().appName; }

std::string Files::writableDir() {
    auto& s = settings();
    std::string dir = s.writableDir;
    if (dir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // With XDG_DATA_HOME set to /data and the name "game" this gives /data/game/. An empty
        // variable counts as unset.
        if (xdg && *xdg)
            dir = withSlash(xdg) + s.appName + "/";
        else if (home && *home)
            dir = withSlash(home) + ".local/share/" + s.appName + "/";
        else
            dir = "./" + s.appName + "/";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

void Files::setWritableDir(const std::string& dir) { settings().writableDir = dir.empty() ? std::string() : withSlash(dir); }

}  // namespace eng
