// Resource and writable directories, and whole-file reading.
#pragma once

#include <string>
#include <vector>

namespace eng {

class Files {
public:
    // The resource folder, ending with '/'. Default: "Resources/" next to the
    // executable when that folder exists (a build tree), else
    // "../share/<app name>/Resources/" from the executable's folder (an
    // installed program in <prefix>/bin), else the executable's own folder.
    static std::string resourceDir();
    static void setResourceDir(const std::string& dir);
    // Absolute paths are returned as they are; other names are taken relative
    // to the resource folder.
    static std::string fullPath(const std::string& name);
    static bool exists(const std::string& name);
    // Reads a whole file (a resource name or a path); false when it cannot.
    static bool readFile(const std::string& name, std::vector<unsigned char>& bytes);
    // The same for a path taken as it is, in one read: only regular files (a
    // directory or a pipe is no file to read).
    static bool readPath(const std::string& path, std::vector<unsigned char>& bytes);

    // The application name used for the default writable directory.
    static void setAppName(const std::string& name);
    static std::string appName();
    // Where the application may write, ending with '/', created when missing.
    // Default: $XDG_DATA_HOME/<app>/, else ~/.local/share/<app>/.
    static std::string writableDir();
    static void setWritableDir(const std::string& dir);
};

}  // namespace eng
