/*
 * Cuts single fonts out of a TrueType collection and queues the job that stores them through the
 * sink. A face in a collection is a directory of records pointing at tables anywhere in the file,
 * so extraction copies the directory, appends each table and redirects its record to the new
 * place. The checksum over the whole file is computed last, since it depends on everything written
 * before.
 */
#include "FontFiles.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace assetgen {

namespace {

std::uint32_t read32(const std::vector<unsigned char>& b, std::size_t at) {
    // Numbers are big-endian, and each read checks its bounds, so a short file throws here.
    if (at + 4 > b.size()) throw std::runtime_error("truncated font file");
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}
std::uint16_t read16(const std::vector<unsigned char>& b, std::size_t at) {
    if (at + 2 > b.size()) throw std::runtime_error("truncated font file");
    return std::uint16_t(b[at] << 8 | b[at + 1]);
}
void put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

// Sums big-endian 32-bit words, wrapping on overflow. A last partial word is filled with zeros: 5
// bytes count as two words, the second holding one byte and three zeros.
std::uint32_t tableChecksum(const std::vector<unsigned char>& b, std::size_t at, std::size_t length) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < (length + 3) / 4 * 4; i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k) word = word << 8 | (i + k < length ? b[at + i + k] : 0);
        sum += word;
    }
    return sum;
}

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

constexpr std::uint32_t TAG_TTCF = 0x74746366;  // 'ttcf'
constexpr std::uint32_t TAG_HEAD = 0x68656164;  // 'head'

}  // namespace

std::vector<unsigned char> extractCollectionFace(const std::vector<unsigned char>& collection, unsigned face) {
    // Without the collection tag the input is taken as a single font, which has just face 0.
    if (read32(collection, 0) != TAG_TTCF) {
        if (face != 0) throw std::runtime_error("not a font collection");
        return collection;
    }
    if (face >= read32(collection, 8)) throw std::runtime_error("font collection has no face " + std::to_string(face));
    // Offsets of the faces start at byte 12, four bytes each, so that of face 2 is at byte 20.
    std::size_t directory = read32(collection, 12 + 4 * face);
    unsigned tables = read16(collection, directory + 4);

    // Offset table and records keep their layout; the tables follow, each
    // aligned to four bytes.
    std::size_t headerSize = 12 + 16 * std::size_t(tables);
    std::vector<unsigned char> font(collection.begin() + long(directory), collection.begin() + long(directory + headerSize));
    std::size_t headAt = 0;
    for (unsigned t = 0; t < tables; ++t) {
        std::size_t record = 12 + 16 * std::size_t(t);
        std::uint32_t tag = read32(font, record);
        // Table offsets count from the start of the collection, not from the face's directory.
        std::size_t offset = read32(font, record + 8), length = read32(font, record + 12);
        if (offset + length > collection.size()) throw std::runtime_error("font table out of range");
        while (font.size() % 4) font.push_back(0);
        // Only the offset changes. The record's checksum and length remain valid because the table
        // is copied as it is.
        put32(font, record + 8, std::uint32_t(font.size()));
        // Zero can stand for "no head table", since tables begin after a header of at least 12
        // bytes.
        if (tag == TAG_HEAD) headAt = font.size();
        font.insert(font.end(), collection.begin() + long(offset), collection.begin() + long(offset + length));
    }
    while (font.size() % 4) font.push_back(0);
    if (headAt) {
        // head.checkSumAdjustment makes the whole file sum to 0xB1B0AFBA.
        put32(font, headAt + 8, 0);
        // The field must be zero while the sum is taken, or its old value would enter the result.
        put32(font, headAt + 8, 0xB1B0AFBAu - tableChecksum(font, 0, font.size()));
    }
    return font;
}

void addFontJobs(JobList& jobs, const std::string& collectionPath, const std::string& fallbackPath) {
    // The paths are captured by value because the job runs after this function has returned.
    jobs.push_back({"fonts", [collectionPath, fallbackPath](AssetSink& sink) {
                        bool haveCollection = std::filesystem::exists(collectionPath);
                        if (!haveCollection && fallbackPath.empty())
                            throw std::runtime_error("font " + collectionPath + " is missing and there is no fallback");
                        std::vector<unsigned char> source = readFile(haveCollection ? collectionPath : fallbackPath);
                        sink.file("fonts/fangzheng_beiwei_jianti.ttf", extractCollectionFace(source, 0));
                        // A fallback supplies its face 0 for both files, so they then have the
                        // same content.
                        sink.file("fonts/fangzheng_beiwei_fanti.ttf", extractCollectionFace(source, haveCollection ? 2 : 0));
                    }});
}

}  // namespace assetgen
