#include "HandHistory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>

#include "FanTable.h"
#include "FileRecord.h"
#include "HandScore.h"
#include "HandNotation.h"
#include "MjPai.h"

namespace {
const char WIND_LETTERS[] = "ESWN";
// The options of the situation's flags, in the calculator's spelling.
struct SFlagOption {
    bool SFanSituation::*flag;
    const char* option;
};
const SFlagOption FLAG_OPTIONS[] = {
    {&SFanSituation::selfDrawn, "--self-drawn"},     {&SFanSituation::wallEmpty, "--wall-empty"},
    {&SFanSituation::kongReplacement, "--kong-replacement"}, {&SFanSituation::robbing, "--robbing"},
    {&SFanSituation::lastCopy, "--last-copy"},
};
const char DATE_FORMAT[] = "%Y-%m-%d %H:%M:%S";
// The calculator reads nothing after this.
const char COMMENT_MARK[] = "# ";

// Sorted tiles with each run of one suit written once: "1123m55pEE".
std::string TilesNotation(std::vector<int> tiles)
{
    std::sort(tiles.begin(), tiles.end());
    std::string text;
    std::string ranks;
    char suit = 0;
    auto flush = [&] {
        if (!ranks.empty())
            text += ranks + suit;
        ranks.clear();
    };
    for (int pai : tiles) {
        const std::string one = TileNotation(pai);
        if (!IsSuitPai(pai)) {
            flush();
            text += one;
            continue;
        }
        if (one.back() != suit)
            flush();
        suit = one.back();
        ranks += one.front();
    }
    flush();
    return text;
}

// Where an exposed pung or kong came from, as the notation's digit: 1 the
// previous seat, 2 opposite, 3 the next seat.
int SourceDigit(const CMjDeadGroup& meld, int owner)
{
    if (meld.m_nFromPos >= 0 && meld.m_nFromPos <= 2)
        return meld.m_nFromPos + 1;
    const int offset = (meld.m_nFromId - owner + PLAYER_NUM) % PLAYER_NUM;
    return offset == 2 ? 2 : offset == 1 ? 3 : 1;
}

std::string MeldNotation(const CMjDeadGroup& meld, int owner)
{
    std::vector<int> tiles = meld.m_vPai;
    std::sort(tiles.begin(), tiles.end());
    std::string text = "[" + TilesNotation(tiles);
    if (meld.IsChi()) {
        // The claimed tile's place among the tiles as written.
        const auto at = std::find(tiles.begin(), tiles.end(), meld.m_nDropPai);
        text += std::to_string(at == tiles.end() ? 1 : static_cast<int>(at - tiles.begin()) + 1);
    } else if (meld.m_bExposed) {
        text += std::to_string(SourceDigit(meld, owner));
    }
    return text + "]";
}

std::string DateText(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    return std::strftime(text, sizeof text, DATE_FORMAT, &local) ? text : "?";
}

// The fans as the calculator lists them, so that the two lines compare.
std::string FansText(const SHandRecord& r)
{
    SHuFanResult result;
    result.vFan = r.vFan;
    result.flowers = r.situation.flowers;
    result.total = r.nTotal;
    result.points = r.nTotal - r.situation.flowers;
    return FanListText(result, FAN_NAME_ENGLISH);
}

std::string CommentText(const SHandRecord& r)
{
    std::ostringstream out;
    out << DateText(r.when) << " hand " << r.nHandNumber;
    if (r.bWon)
        out << " winner " << r.nWinner << " from " << r.nChunker << " total " << r.nTotal;
    else
        out << " drawn";
    out << " scores";
    for (int score : r.nHandScore)
        out << ' ' << score;
    if (r.bWon)
        out << " fans: " << FansText(r);
    return out.str();
}

// What the last append knew of the file, so that the next one need not read
// it again to count its lines while its size is unchanged.
struct SFileShape {
    std::string path;
    long long size = -1;
    size_t lines = 0;
    bool torn = false;  // the last line has no newline
};

SFileShape& KnownShape()
{
    static SFileShape shape;
    return shape;
}

bool ReadWholeFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// One write at the end of the file; cut short, the file gets its old length back.
bool AppendAtEnd(const std::string& path, const std::string& text)
{
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    struct stat before {};
    bool ok = fstat(fd, &before) == 0;
    if (ok) {
        ssize_t written;
        do
            written = write(fd, text.data(), text.size());
        while (written < 0 && errno == EINTR);
        ok = written == static_cast<ssize_t>(text.size());
        if (!ok && written > 0 && ftruncate(fd, before.st_size) != 0)
            ok = false;
    }
    return close(fd) == 0 && ok;
}

// The newest complete lines of text and the new one, written beside the
// file and renamed over it.
bool Rewrite(const std::string& fileName, const std::string& text, const std::string& line, size_t maxLines)
{
    const size_t lastEnd = text.rfind('\n');
    const size_t complete = lastEnd == std::string::npos ? 0 : lastEnd + 1;  // a torn tail is left out
    size_t start = complete;
    for (size_t kept = 0; kept + 1 < maxLines && start > 0; ++kept) {
        // text[start - 1] ends the line before; the one before that ends at:
        const size_t before = start >= 2 ? text.rfind('\n', start - 2) : std::string::npos;
        start = before == std::string::npos ? 0 : before + 1;
    }
    CWriter writer;
    if (!writer.Open(fileName))
        return false;
    writer.WriteData(text.data() + start, static_cast<int64_t>(complete - start));
    writer.WriteData(line.data(), static_cast<int64_t>(line.size()));
    return writer.Close();
}
}

std::string FormatHandNotation(const std::vector<CMjDeadGroup>& melds, std::vector<int> concealed, int winningTile,
                               int owner)
{
    std::string text;
    for (const CMjDeadGroup& meld : melds)
        text += MeldNotation(meld, owner);
    return text + TilesNotation(concealed) + TileNotation(winningTile);
}

std::string FanSituationOptions(const SFanSituation& s)
{
    std::string text = std::string("--seat-wind ") + WIND_LETTERS[s.seatWind & 3] + " --round-wind " +
                       WIND_LETTERS[s.prevailingWind & 3];
    if (s.flowers > 0)
        text += " --flowers " + std::to_string(s.flowers);
    for (const SFlagOption& f : FLAG_OPTIONS)
        if (s.*(f.flag))
            text += std::string(" ") + f.option;
    return text;
}

std::string HandHistoryLine(const SHandRecord& r)
{
    std::string line;
    if (r.bWon)
        line = FormatHandNotation(r.vMeld, r.vConcealed, r.nWinningTile, r.nWinner) + " " +
               FanSituationOptions(r.situation) + " ";
    return line + COMMENT_MARK + CommentText(r);
}

bool AppendHandHistoryLine(const std::string& fileName, const std::string& line, size_t maxLines)
{
    std::string text = line;
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    text += '\n';
    maxLines = std::max<size_t>(maxLines, 1);

    const std::string path = GetWritablePath() + fileName;
    SFileShape& known = KnownShape();
    struct stat now {};
    const long long size = stat(path.c_str(), &now) == 0 ? static_cast<long long>(now.st_size) : 0;
    std::string old;
    if (known.path != path || known.size != size) {
        // Changed behind our back (or first seen): count again.
        ReadWholeFile(path, old);
        known = {path, static_cast<long long>(old.size()), static_cast<size_t>(std::count(old.begin(), old.end(), '\n')),
                 !old.empty() && old.back() != '\n'};
    }
    if (!known.torn && known.lines < maxLines) {
        if (!AppendAtEnd(path, text)) {
            known.size = -1;
            return false;
        }
        known.size += static_cast<long long>(text.size());
        ++known.lines;
        return true;
    }
    if (old.empty())
        ReadWholeFile(path, old);
    known.size = -1;  // counted again next time
    return Rewrite(fileName, old, text, maxLines);
}
