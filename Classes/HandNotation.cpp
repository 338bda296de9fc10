/*
 * Turns the text notation of a hand into tile codes and melds, and turns single codes back into
 * text. A reader walks the text once with one cursor: bracketed melds first, then concealed tiles,
 * then the checks on copies and tile count that need the whole hand. ReadTiles serves both parts
 * and leaves the cursor on whatever it could not take, so its caller decides whether that is a
 * meld source or an error. The first failure fills the error and ends the reading. Tile lists live
 * in per-thread buffers that each reading overwrites.
 */
#include "HandNotation.h"

#include <algorithm>
#include <array>

#include "MjPai.h"

namespace {
const int MAX_MELDS = 4;
const int OWNER_SEAT = 0;
const int PLAYER_COUNT = 4;

// A letter's index plus 30 is its code, for reading and writing alike. The order must also match
// 1z to 7z, which ReadTiles computes as 29 + rank without this table.
const char HONOR_LETTERS[] = "ESWNCFP";  // 30-36 in code order

// A tile with the position of its first character.
struct STileAt {
    int pai;
    int position;
};

// The base is added to a rank of 1 to 9, so m gives 1-9, s 11-19 and p 21-29: "5p" is 25. Since m
// has base 0, callers must test for >= 0 and not for nonzero.
int SuitBase(char letter)
{
    switch (letter) {
    case 'm': return 0;
    case 's': return 10;
    case 'p': return 20;
    default: return -1;
    }
}

// A decimal digit, as std::isdigit has it in every locale.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether c ends the tiles of a meld (only a meld's tiles stop early).
bool IsStop(bool inMeld, char c)
{
    return inMeld && (c == ',' || c == ']');
}

// The honour a letter stands for (30-36), 0 for another character.
int HonorOfLetter(char c)
{
    // Built once on first use. Entries left at 0 can mean "no honour" because honour codes start
    // at 30; the unsigned char casts keep bytes above 127 from becoming negative indexes.
    static const auto HONORS = [] {
        std::array<int, 256> honors{};
        for (int i = 0; HONOR_LETTERS[i] != '\0'; ++i)
            honors[static_cast<unsigned char>(HONOR_LETTERS[i])] = 30 + i;
        return honors;
    }();
    return HONORS[static_cast<unsigned char>(c)];
}

// The tile lists of one reading; kept across readings (per thread) so that
// a batch of hands reads without allocating.
struct SReadBuffers {
    std::vector<STileAt> concealed;
    std::vector<STileAt> meld;
    CMjDeadGroup spareMeld;  // a meld read beyond the hand's own
};

SReadBuffers& ReadBuffers()
{
    static thread_local SReadBuffers buffers;
    return buffers;
}

// One reader serves one reading: Read resets only the meld count, while the cursor, the copy
// counts and the excess flag start fresh only with a new object. The text and the error are held
// by reference and must outlive the reader.
class CNotationReader {
public:
    CNotationReader(const std::string& text, SNotationError& error) : m_text(text), m_error(error) {}

    bool Read(int handTiles, SNotationHand& hand);

private:
    bool ReadHand(int handTiles, SNotationHand& hand);
    bool Fail(size_t index, const std::string& message)
    {
        // The index is a 0-based byte offset, so after a multi-byte character the reported
        // position counts its bytes. Returning false lets callers fail in one return statement.
        m_error.position = static_cast<int>(index) + 1;
        m_error.message = message;
        return false;
    }
    bool AtEnd() const { return m_pos >= m_text.size(); }
    // The character at index: one byte, or a whole UTF-8 sequence, so that
    // a message never quotes half a character.
    std::string CharacterAt(size_t index) const
    {
        // A lead byte (0xC0 and up) takes the continuation bytes (10xxxxxx) after it, up to four
        // bytes in all. For C3 A9 both bytes are quoted; any other byte is quoted alone.
        size_t end = index + 1;
        if (static_cast<unsigned char>(m_text[index]) >= 0xC0)
            while (end < m_text.size() && (static_cast<unsigned char>(m_text[end]) & 0xC0) == 0x80 &&
                   end - index < 4)
                ++end;
        return m_text.substr(index, end - index);
    }
    // Reads without a bounds check, so AtEnd must have been ruled out first.
    char Peek() const { return m_text[m_pos]; }

    // Tiles up to the end of the text, or of the meld's tiles when inMeld;
    // trailing digits without a suit letter are left unread.
    bool ReadTiles(bool inMeld, std::vector<STileAt>& tiles);
    bool ReadMeld(SNotationHand& hand);
    // Counts the copies of tiles placed in the hand, in reading order,
    // noting the first one of a kind already held four times.
    void Place(const std::vector<STileAt>& tiles)
    {
        for (const STileAt& t : tiles) {
            // Only the first excess tile is kept, because its position is the one reported.
            // ReadHand raises the error after all tiles are read, so a notation error anywhere in
            // the text is reported ahead of a fifth copy.
            if (m_hasExcess)
                return;
            if (m_seen[t.pai] == MJPAI_COPY_NUM) {
                m_hasExcess = true;
                m_excess = t;
            } else {
                ++m_seen[t.pai];
            }
        }
    }
    bool MakeMeld(const std::vector<STileAt>& tiles, int source, bool hasSource, size_t open, CMjDeadGroup& meld);

    const std::string& m_text;
    SNotationError& m_error;
    size_t m_pos = 0;
    int m_seen[HUA_1] = {};  // copies placed so far, by tile code
    bool m_hasExcess = false;
    STileAt m_excess{};
    // Melds read so far: the hand's melds are read over those of the hand
    // read before, so that their tile lists keep their storage.
    size_t m_meldNum = 0;
};

// Appends to tiles without clearing them, so the caller empties the list first. Returns true with
// the cursor at the end, on a meld's ',' or ']', or on the first of some digits that have no
// letter.
bool CNotationReader::ReadTiles(bool inMeld, std::vector<STileAt>& tiles)
{
    while (!AtEnd() && !IsStop(inMeld, Peek())) {
        const char c = Peek();
        if (IsDigit(c)) {
            const size_t start = m_pos;
            size_t end = m_pos;
            // The suit letter comes after its digits, so the whole run is scanned before any digit
            // can become a tile.
            while (end < m_text.size() && IsDigit(m_text[end]))
                ++end;
            // The cursor still stands on the first digit here. In "[123m2]" the run "123" is
            // consumed with its m, then "2" meets ']' and is left for ReadMeld as the source.
            if (end == m_text.size() || IsStop(inMeld, m_text[end]))
                return true;  // a meld source, or digits the caller rejects
            const char letter = m_text[end];
            if (letter == 'z') {
                for (size_t i = start; i < end; ++i) {
                    const int rank = m_text[i] - '0';
                    if (rank < 1 || rank > 7)
                        return Fail(i, std::string("unknown tile '") + m_text[i] + "z'");
                    // Each tile keeps the position of its own digit, not of the suit letter, so
                    // that a later error can point at that very tile.
                    tiles.push_back({29 + rank, static_cast<int>(i) + 1});
                }
            } else if (SuitBase(letter) >= 0) {
                for (size_t i = start; i < end; ++i) {
                    const int rank = m_text[i] - '0';
                    if (rank < 1 || rank > 9)
                        return Fail(i, std::string("unknown tile '") + m_text[i] + letter + "'");
                    tiles.push_back({SuitBase(letter) + rank, static_cast<int>(i) + 1});
                }
            } else {
                return Fail(end, std::string("unknown suit letter '") + letter + "' after digits");
            }
            m_pos = end + 1;
        } else if (const int honor = HonorOfLetter(c)) {
            tiles.push_back({honor, static_cast<int>(m_pos) + 1});
            ++m_pos;
        } else if (c == '[') {
            return Fail(m_pos, !inMeld ? "melds must come before the concealed tiles" : "'[' inside a meld");
        } else if (c == ']') {
            return Fail(m_pos, "']' without a matching '['");
        } else if (SuitBase(c) >= 0 || c == 'z') {
            return Fail(m_pos, std::string("suit letter '") + c + "' without digits");
        } else {
            return Fail(m_pos, "unknown tile '" + CharacterAt(m_pos) + "'");
        }
    }
    return true;
}

// Expects at least one tile, which ReadMeld ensures. Every successful path sets the same five
// fields, because meld may still hold the values of a hand read earlier.
bool CNotationReader::MakeMeld(const std::vector<STileAt>& tiles, int source, bool hasSource, size_t open,
                               CMjDeadGroup& meld)
{
    const size_t n = tiles.size();
    // Must come before the copies below, whose arrays have room for four tiles.
    if (n > 4)
        return Fail(open, "impossible meld: a meld is a chow, a pung or a kong");
    int pai[4];
    for (size_t i = 0; i < n; ++i)
        pai[i] = tiles[i].pai;
    int sorted[4];
    std::copy(pai, pai + n, sorted);
    std::sort(sorted, sorted + n);
    const bool allEqual = sorted[0] == sorted[n - 1];

    if (n == 3 && !allEqual) {
        const bool chow = IsSuitPai(sorted[0]) && sorted[1] == sorted[0] + 1 && sorted[2] == sorted[1] + 1;
        if (!chow)
            return Fail(open, "impossible meld: three tiles that are neither a chow nor a pung");
        if (hasSource && (source < 1 || source > 3))
            return Fail(open, "a chow's source digit is the claimed tile's place, 1 to 3");
        // A chow is claimed from the previous seat; the claimed tile stands
        // first, the other two ascending behind it.
        const int claimed = pai[hasSource ? source - 1 : 0];
        int others[2];
        // The three tiles are distinct here, so exactly one is left out and the other two fill the
        // array.
        std::remove_copy(sorted, sorted + 3, others, claimed);
        meld.m_vPai = {claimed, others[0], others[1]};
        meld.m_nDropPai = claimed;
        meld.m_bExposed = true;
        meld.m_nFromPos = 0;
        meld.m_nFromId = (OWNER_SEAT + 3) % PLAYER_COUNT;
        return true;
    }
    if ((n != 3 && n != 4) || !allEqual)
        return Fail(open, "impossible meld: a meld is a chow, a pung or a kong");

    meld.m_vPai.assign(pai, pai + n);
    // Four equal tiles without a digit are a concealed kong: no claimed tile, no source place, and
    // the owner as its origin. A pung without a digit falls through and defaults to source 1.
    if (n == 4 && !hasSource) {
        meld.m_nDropPai = 0;
        meld.m_bExposed = false;
        meld.m_nFromPos = -1;
        meld.m_nFromId = OWNER_SEAT;
        return true;
    }
    const int k = hasSource ? source : 1;
    // 5 to 7 name the same three seats as 1 to 3, for kongs only. "[7777s6]" gives place 6 - 5 =
    // 1, hence offset 2, the opposite seat; "[777s6]" is refused.
    const bool added = n == 4 && k >= 5 && k <= 7;
    if (!(k >= 1 && k <= 3) && !added)
        return Fail(open, n == 3 ? "a pung's source digit is 1, 2 or 3"
                                 : "a kong's source digit is 1, 2, 3, or 5, 6, 7 for an added kong");
    meld.m_nFromPos = (added ? k - 5 : k - 1);
    // Previous seat, opposite, next seat.
    const int offsets[] = {3, 2, 1};
    meld.m_nFromId = (OWNER_SEAT + offsets[meld.m_nFromPos]) % PLAYER_COUNT;
    meld.m_nDropPai = pai[0];
    meld.m_bExposed = true;
    return true;
}

bool CNotationReader::ReadMeld(SNotationHand& hand)
{
    const size_t open = m_pos;
    ++m_pos;  // '['
    std::vector<STileAt>& tiles = ReadBuffers().meld;
    tiles.clear();
    if (!ReadTiles(true, tiles))
        return false;
    // Catches "[12]", where the digits would otherwise be taken for a source and the message would
    // be about that instead of the absent suit letter.
    if (tiles.empty() && !AtEnd() && IsDigit(Peek()))
        return Fail(m_pos, "digits without a suit letter");
    int source = 0;
    bool hasSource = false;
    if (!AtEnd() && (Peek() == ',' || IsDigit(Peek()))) {
        if (Peek() == ',')
            ++m_pos;
        const size_t start = m_pos;
        while (!AtEnd() && IsDigit(Peek()))
            ++m_pos;
        if (m_pos == start)
            return Fail(start, "expected the meld's source digit");
        if (m_pos - start > 1)
            return Fail(start, "the meld's source is one digit");
        source = m_text[start] - '0';
        hasSource = true;
    }
    // Has to precede the Peek below, which may not be called at the end of the text.
    if (AtEnd())
        return Fail(open, "'[' without a matching ']'");
    if (Peek() != ']')
        return Fail(m_pos, std::string("unexpected '") + Peek() + "' in a meld");
    if (tiles.empty())
        return Fail(open, "empty meld");
    ++m_pos;  // ']'
    // While the vector still has an entry at this index, that entry is overwritten in place.
    // Otherwise the meld is built in the spare and appended only once it has passed the checks, so
    // a fifth meld is never added.
    const bool overHand = m_meldNum < hand.vMeld.size();
    CMjDeadGroup& meld = overHand ? hand.vMeld[m_meldNum] : ReadBuffers().spareMeld;
    if (!MakeMeld(tiles, source, hasSource, open, meld))
        return false;
    if (m_meldNum == MAX_MELDS)
        return Fail(open, "more than four melds");
    if (!overHand)
        hand.vMeld.push_back(meld);
    ++m_meldNum;
    Place(tiles);
    return true;
}

bool CNotationReader::Read(int handTiles, SNotationHand& hand)
{
    m_meldNum = 0;
    const bool read = ReadHand(handTiles, hand);
    // Runs on failure too. It drops melds left from a longer earlier hand as well as an entry that
    // was half written when MakeMeld failed, so only the melds counted in this reading remain.
    hand.vMeld.resize(m_meldNum);
    return read;
}

bool CNotationReader::ReadHand(int handTiles, SNotationHand& hand)
{
    hand.vConcealed.clear();
    SReadBuffers& buffers = ReadBuffers();
    while (!AtEnd() && Peek() == '[')
        if (!ReadMeld(hand))
            return false;

    std::vector<STileAt>& concealed = buffers.concealed;
    concealed.clear();
    if (!ReadTiles(false, concealed))
        return false;
    if (!AtEnd()) {
        // Only digits without a suit letter stop the reading here.
        return Fail(m_pos, "digits without a suit letter");
    }
    hand.vConcealed.reserve(concealed.size());
    for (const STileAt& t : concealed)
        hand.vConcealed.push_back(t.pai);
    // Called after the melds have been placed, so when a kong already holds all four copies, the
    // same tile among the concealed ones is the one reported.
    Place(concealed);
    if (m_hasExcess)
        return Fail(m_excess.position - 1, "more than four copies of " + TileNotation(m_excess.pai));

    // A meld stands for three tiles even when it is a kong, so a 14-tile hand with two melds needs
    // 14 - 6 = 8 concealed tiles.
    const int needed = handTiles - 3 * static_cast<int>(m_meldNum);
    const int have = static_cast<int>(concealed.size());
    if (have != needed) {
        const size_t at = have > needed ? concealed[needed].position - 1 : m_text.size();
        return Fail(at, "wrong number of tiles: " + std::to_string(m_meldNum) + " meld(s) need " +
                            std::to_string(needed) + " concealed tiles, found " + std::to_string(have));
    }
    return true;
}
}

std::string SNotationError::Text() const
{
    return "position " + std::to_string(position) + ": " + message;
}

// Counts real tiles, so a kong adds four here although TileCount takes it as three.
int SNotationHand::CopiesOf(int pai) const
{
    int copies = static_cast<int>(std::count(vConcealed.begin(), vConcealed.end(), pai));
    for (const CMjDeadGroup& meld : vMeld)
        copies += static_cast<int>(std::count(meld.m_vPai.begin(), meld.m_vPai.end(), pai));
    return copies;
}

// On failure the hand may be partly filled, so its contents mean something only when this returns
// true. Passing the same hand again reuses its storage.
bool ParseHandNotation(const std::string& text, int handTiles, SNotationHand& hand, SNotationError& error)
{
    CNotationReader reader(text, error);
    return reader.Read(handTiles, hand);
}

int ParseTileNotation(const std::string& text)
{
    SNotationHand hand;
    SNotationError error;
    CNotationReader reader(text, error);
    if (!reader.Read(1, hand) || hand.vConcealed.size() != 1)
        return 0;
    return hand.vConcealed[0];
}

std::string TileNotation(int pai)
{
    if (IsHonorPai(pai))
        return std::string(1, HONOR_LETTERS[pai - 30]);
    // Picking the letter by index needs PaiSuit to number the suits in the order of the bases in
    // SuitBase: m, s, p.
    if (IsSuitPai(pai))
        return std::to_string(PaiRank(pai)) + "msp"[PaiSuit(pai)];
    // Not a tile the reader accepts, so a code that is neither suit nor honour does not read back
    // as some other tile.
    return "?";
}
