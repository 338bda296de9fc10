#pragma once
// A fresh save directory for one test, made the writable path while it lives,
// so that no test reads or writes a real home directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FileRecord.h"

class TempSaveDir {
public:
    using Bytes = std::vector<unsigned char>;

    explicit TempSaveDir(const std::string& tag)
    {
        std::string pattern = "/tmp/mj-" + tag + "-XXXXXX";
        if (mkdtemp(pattern.data()))
            m_path = pattern;
        else
            ADD_FAILURE() << "cannot create a temporary save directory";
        SetWritablePath(m_path.empty() ? "/nonexistent-save-dir" : m_path.string());
    }

    ~TempSaveDir()
    {
        SetWritablePath("");
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);  // a test may lock it
        std::filesystem::remove_all(m_path, ignored);
    }

    TempSaveDir(const TempSaveDir&) = delete;
    TempSaveDir& operator=(const TempSaveDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    Bytes Read(const std::string& name) const
    {
        std::ifstream in(m_path / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void Write(const std::string& name, const Bytes& bytes) const
    {
        std::ofstream out(m_path / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path m_path;
};
