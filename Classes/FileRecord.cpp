#include "FileRecord.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace {

const char GAME_DIR_NAME[] = "official-mahjong";

std::string& OverriddenWritablePath()
{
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
    std::string base = (xdg && xdg[0] == '/') ? std::string(xdg) : HomeDir() + "/.local/share";
    return WithSeparator(base) + GAME_DIR_NAME + '/';
}

std::string FullPath(const std::string& fileName) { return GetWritablePath() + fileName; }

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
    const std::string& overridden = OverriddenWritablePath();
    std::string dir = overridden.empty() ? PerUserDataDir() : overridden;
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

void SetWritablePath(const std::string& dir) { OverriddenWritablePath() = dir.empty() ? dir : WithSeparator(dir); }

CWriter::~CWriter() { Close(); }

bool CWriter::Open(const std::string& fileName)
{
    Close();
    m_sFileName = fileName;
    m_sPath = FullPath(fileName);
    m_sTempPath = FullPath(TempFileName(fileName));
    m_bFailed = false;
    m_pFile = std::fopen(m_sTempPath.c_str(), "wb");
    if (!m_pFile)
        ++g_nFailedWrites;
    return m_pFile != nullptr;
}

void CWriter::WriteInt(int32_t value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                    static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    WriteData(bytes, sizeof bytes);
}

void CWriter::WriteData(const void* data, int64_t length)
{
    if (!m_pFile || length <= 0)
        return;
    const size_t size = static_cast<size_t>(length);
    if (std::fwrite(data, 1, size, m_pFile) != size)
        m_bFailed = true;
}

bool CWriter::Close()
{
    if (!m_pFile)
        return false;
    // Flushed and renamed, not synced: a killed process never leaves a short
    // file, and the hand is saved at every human turn, where waiting for the
    // disk would stall the frame.
    bool ok = !m_bFailed && std::fflush(m_pFile) == 0;
    ok = std::fclose(m_pFile) == 0 && ok;
    m_pFile = nullptr;
    if (ok)
        ReportSaveStep(m_sFileName, false);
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

std::string TempFileName(const std::string& fileName) { return fileName + ".tmp"; }

void SetSaveStepHook(SaveStepHook hook) { g_pSaveStepHook = hook; }

void UpdateLoading(void* /*context*/, int /*step*/, int /*stepCount*/) {}
