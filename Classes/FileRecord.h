#pragma once
// Record files: small files of raw bytes in the game's writable directory.
// Integers are 4 bytes, little-endian; blocks are copied unchanged. There is
// no header or framing here: every file's layout belongs to its writer.
#include <cstdint>
#include <cstdio>
#include <string>

// The directory that holds every save file, ending in a path separator and
// created when missing. On the desktop it is $XDG_DATA_HOME/official-mahjong/,
// else ~/.local/share/official-mahjong/.
std::string GetWritablePath();

// Replaces the directory for the rest of the process (tests, the simulator).
// An empty path restores the per-user directory.
void SetWritablePath(const std::string& dir);

// Writes one file. The bytes are gathered in memory and go to "<name>.tmp"
// beside it in one write at Close, which then renames that file over the old
// one, so a save that is cut short (killed process, full disk, write error)
// leaves the previous file intact.
class CWriter {
public:
    CWriter() = default;
    ~CWriter();  // closes like Close
    CWriter(const CWriter&) = delete;
    CWriter& operator=(const CWriter&) = delete;

    bool Open(const std::string& fileName);
    void WriteInt(int32_t value);
    void WriteData(const void* data, int64_t length);
    // Returns whether the file was replaced; false when nothing was open or a
    // write failed (the old file then stays as it was).
    bool Close();

private:
    int m_nFd = -1;
    std::string m_sBytes;
    std::string m_sFileName;
    std::string m_sPath;
    std::string m_sTempPath;
};

// How many writes of this process failed to replace their file (the open or
// the close of a CWriter), for the tools that must not report success
// after saves that never happened.
int FailedWriteCount();

// Reads one file. A read past the end leaves the bytes it could not read
// unchanged in the destination, so callers prepare defaults before reading.
class CReader {
public:
    CReader() = default;
    ~CReader();
    CReader(const CReader&) = delete;
    CReader& operator=(const CReader&) = delete;

    bool Open(const std::string& fileName);
    void ReadInt(int32_t* value);
    void ReadData(void* buffer, uint64_t length);
    void Close();

private:
    FILE* m_pFile = nullptr;
};

// Removes a file of the writable directory; a missing file is not an error.
void DeleteFile(const std::string& fileName);

// The temporary file a CWriter writes before it renames it over fileName.
std::string TempFileName(const std::string& fileName);

// Test hook, null in the game: told of every point at which a kill would cut
// a sequence of saves short: once a file's bytes are complete in its
// temporary file (replaced false), once it has replaced the file or a file
// was deleted (replaced true).
using SaveStepHook = void (*)(const std::string& fileName, bool replaced);
void SetSaveStepHook(SaveStepHook hook);

// Loading-progress hook of the resource loading; it has no effect.
void UpdateLoading(void* context, int step, int stepCount);
