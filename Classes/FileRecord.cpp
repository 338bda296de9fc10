/*
 * Stores and reads small files of raw bytes in one directory, which is per user unless
 * SetWritablePath replaces it. CWriter gathers bytes in memory between Open and Close, and Close
 * writes them to a temporary file and renames it over the target. CReader reads straight from the
 * file and leaves the caller's bytes alone where the file ends early. Failed writes add to a
 * process-wide counter, and an optional hook hears of each completed save step and of deletions.
 */
#include "FileRecord.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace {

const char GAME_DIR_NAME[] = "official-mahjong";

std::string& OverriddenWritablePath()
{
    // Built on first use, so a path set from another file's static initialisation is kept.
    static std::string path;
    return path;
}

std::string WithSeparator(std::string dir)
{
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

std::string HomeDir()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    const passwd* pw = getpwuid(getuid());
    return (pw && pw->pw_dir) ? pw->pw_dir : ".";
}

std::string PerUserDataDir()
{
    // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // With XDG_DATA_HOME=/data the result is /data/official-mahjong/; with "data" or nothing set
    // it falls back to .local/share under HomeDir.
    std::string base = (xdg && xdg[0] == '/') ? std::string(xdg) : HomeDir() + "/.local/share";
    return WithSeparator(base) + GAME_DIR_NAME + '/';
}

// The directory without making it: a writer makes it when its file cannot
// be created there, so that a save does not look it up every time.
std::string WritableDir()
{
    const std::string& overridden = OverriddenWritablePath();
    return overridden.empty() ? PerUserDataDir() : overridden;
}

std::string FullPath(const std::string& fileName) { return WritableDir() + fileName; }

int CreateForWriting(const std::string& path)
{
    int fd;
    do
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool WriteAll(int fd, const std::string& bytes)
{
    const char* next = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as a failure too, as retrying it could loop forever.
        if (written <= 0)
            return false;
        next += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

int g_nFailedWrites = 0;
SaveStepHook g_pSaveStepHook = nullptr;

void ReportSaveStep(const std::string& fileName, bool replaced)
{
    if (g_pSaveStepHook)
        g_pSaveStepHook(fileName, replaced);
}

}  // namespace

std::string GetWritablePath()
{
    std::string dir = WritableDir();
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

// Empty stays empty, because WithSeparator would turn it into "/" and WritableDir would no longer
// fall back to the per-user directory.
void SetWritablePath(const std::string& dir) { OverriddenWritablePath() = dir.empty() ? dir : WithSeparator(dir); }

CWriter::~CWriter() { Close(); }

bool CWriter::Open(const std::string& fileName)
{
    // A file still open in this writer is finished first, so its gathered bytes replace their own
    // target before the names change.
    Close();
    const std::string dir = WritableDir();
    m_sFileName = fileName;
    m_sPath = dir + fileName;
    m_sTempPath = dir + TempFileName(fileName);
    m_sBytes.clear();
    m_nFd = CreateForWriting(m_sTempPath);
    // Just a missing directory earns a second try; other errors, such as a denied permission,
    // count as a failed write at once.
    if (m_nFd < 0 && errno == ENOENT) {
        std::error_code ignored;
        std::filesystem::create_directories(dir, ignored);
        m_nFd = CreateForWriting(m_sTempPath);
    }
    if (m_nFd < 0)
        ++g_nFailedWrites;
    return m_nFd >= 0;
}

void CWriter::WriteInt(int32_t value)
{
    // Shifting the unsigned value fixes the byte order: 0x444C5453 is written as 53 54 4C 44.
    const uint32_t bits = static_cast<uint32_t>(value);
    const char bytes[4] = {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
                           static_cast<char>(bits >> 24)};
    WriteData(bytes, sizeof bytes);
}

void CWriter::WriteData(const void* data, int64_t length)
{
    // Data given while nothing is open is dropped silently, so callers learn of trouble from Open
    // or Close.
    if (m_nFd < 0 || length <= 0)
        return;
    m_sBytes.append(static_cast<const char*>(data), static_cast<size_t>(length));
}

bool CWriter::Close()
{
    // Also reached by the destructor after an explicit Close, so one failure is not counted twice.
    if (m_nFd < 0)
        return false;
    // Written and renamed, not synced: a killed process never leaves a short
    // file, and the hand is saved at every human turn, where waiting for the
    // disk would stall the frame.
    bool ok = WriteAll(m_nFd, m_sBytes);
    // close stands before ok so that the descriptor is released even when the write failed.
    ok = ::close(m_nFd) == 0 && ok;
    m_nFd = -1;
    m_sBytes.clear();
    if (ok)
        ReportSaveStep(m_sFileName, false);
    // The rename is skipped after a failed write; otherwise a short file would replace the good
    // one.
    ok = ok && std::rename(m_sTempPath.c_str(), m_sPath.c_str()) == 0;
    if (!ok) {
        ++g_nFailedWrites;
        std::remove(m_sTempPath.c_str());
        return false;
    }
    ReportSaveStep(m_sFileName, true);
    return true;
}

int FailedWriteCount() { return g_nFailedWrites; }

CReader::~CReader() { Close(); }

bool CReader::Open(const std::string& fileName)
{
    Close();
    m_pFile = std::fopen(FullPath(fileName).c_str(), "rb");
    return m_pFile != nullptr;
}

void CReader::ReadInt(int32_t* value)
{
    // Byte by byte, so that a file ending inside the integer replaces only the
    // low-order bytes it holds (the leading bytes of a little-endian image).
    unsigned char bytes[4];
    const size_t got = m_pFile ? std::fread(bytes, 1, sizeof bytes, m_pFile) : 0;
    // Starts from the caller's value: with 0xAABBCCDD and a file holding just 34 12, the result is
    // 0xAABB1234.
    uint32_t bits = static_cast<uint32_t>(*value);
    for (size_t i = 0; i < got; ++i)
        bits = (bits & ~(0xFFu << (8 * i))) | (static_cast<uint32_t>(bytes[i]) << (8 * i));
    *value = static_cast<int32_t>(bits);
}

void CReader::ReadData(void* buffer, uint64_t length)
{
    if (m_pFile && length > 0)
        std::fread(buffer, 1, static_cast<size_t>(length), m_pFile);
}

void CReader::Close()
{
    if (m_pFile)
        std::fclose(m_pFile);
    m_pFile = nullptr;
}

void DeleteFile(const std::string& fileName)
{
    std::remove(FullPath(fileName).c_str());
    ReportSaveStep(fileName, true);
}

// Staying in the target's directory keeps both names on one file system, which rename needs.
std::string TempFileName(const std::string& fileName) { return fileName + ".tmp"; }

void SetSaveStepHook(SaveStepHook hook) { g_pSaveStepHook = hook; }

void UpdateLoading(void* /*context*/, int /*step*/, int /*stepCount*/) {}
