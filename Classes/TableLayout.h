#pragma once
// The table's geometry as a pure function of the screen (size, safe-area
// insets, advertising bar) and the pixel sizes of the reference images: the
// four hands, the melds, the discard grids and the front-centre points.
// Nothing here draws, so tests evaluate it at any screen size.
//
// Coordinates: points of the visible screen, origin bottom left, y up. A
// rectangle's (x, y) is its TOP-LEFT corner: an image drawn into it has its
// centre at (x + width / 2, y - height / 2).
#include <eng/Geometry.h>

#include <vector>

#include "Player.h"

struct STableScreen {
    float fWidth = 0, fHeight = 0;
    float fInsetLeft = 0, fInsetRight = 0, fInsetBottom = 0;
    float fAdBarHeight = 0;  // 0 when no bar is shown
    // Width the menu bar's buttons take in the top right corner, left of
    // the right inset: the coin total stands left of them.
    float fTopRightReserved = 0;
};

// Pixel sizes of the images that fix the geometry.
struct STableImageSizes {
    eng::Size handBody;           // "player0_hand_baipai.png"
    eng::Size player0Pushdown;    // "player0_pushdown_baipai.png"
    eng::Size duimianPushdown;    // "duimian_pushdown_baipai.png"
    eng::Size leftRightPushdown;  // "leftright_pushdown_baipai.png"
    eng::Size sideHand;           // "right_hand.png" (the left one is its mirror)
    eng::Size duimianHand;        // "duimian_hand.png"
    eng::Size digit;              // one cell of "number0.png"
    eng::Size coin;               // "coin.png"
    eng::Size windCell;           // one cell of "feng_ju_*.png"
    eng::Size zhuangjia;          // "zhuangjia_*.png"
    // The generated assets' sizes, for a table without its images.
    static STableImageSizes Generated();
    // Any size left 0 takes the generated one.
    STableImageSizes WithDefaults() const;
};

// How a tile lies in a meld, a discard grid or a shown hand.
enum class ETileLook {
    Lying,   // face up, as the seat's own lying tiles
    Turned,  // face up, turned a quarter: the claimed tile of a meld
    Back,    // face down: a concealed kong
};

struct STableTile {
    eng::Rect rect;
    int pai = 0;
    ETileLook look = ETileLook::Lying;
    bool bOnTop = false;  // a kong's fourth tile, lying on the second
    int fromPos = -1;     // of the meld: where its claimed tile came from
};

// The discard grids: rows of N0 tiles for seats 0 and 2 (R0 rows between
// them), columns of N1 tiles for seats 1 and 3 (K1 columns each).
struct SSeabedGrid {
    int nN0 = 8, nN1 = 8, nR0 = 6, nK1 = 3;
    bool bFitted = false;  // false: nothing fitted, the fallback grid
};

// Discards per seat the grids are fitted for.
const int SEABED_FIT_PAI_NUM = 24;

class CTableLayout {
public:
    static CTableLayout Compute(const STableScreen& screen, const STableImageSizes& images);

    // ---- screen metrics ------------------------------------------------------
    const STableScreen& Screen() const { return m_screen; }
    float UIScale() const { return m_fUIScale; }  // H / 1536
    float WidthScale() const { return m_screen.fWidth / 2048.0f; }
    bool IsWideScreen() const { return m_bWideScreen; }  // W / H > 1.7
    float SafeCenterX() const;

    // ---- the human (seat 0) ----------------------------------------------------
    float HumanAreaLeft() const { return m_fHumanAreaLeft; }
    float HumanAreaWidth() const { return m_fHumanAreaWidth; }
    float HandTileWidth() const { return m_fHandW; }
    float HandTileHeight() const { return m_fHandH; }
    float HandTileScale() const { return m_fHandW / m_images.handBody.width; }
    float HandAreaTop() const { return m_screen.fInsetBottom + m_fHandH; }
    float MeldScale0() const { return m_fMeldScale0; }
    // Tile i of a hand of handCount tiles beside meldCount melds; the tile
    // whose index is `raised` is lifted by a third of its height.
    eng::Rect Player0HandPaiRect(int i, int raised, int handCount, int meldCount) const;

    // ---- the other hands --------------------------------------------------------
    // Seat 2's upright backs, laid right to left.
    eng::Rect Player2HandPaiRect(int i, int handCount, int meldCount) const;
    // Seats 1 and 3: the side backs in their columns.
    eng::Rect Player13HandPaiRect(int seat, int i, int handCount, int meldCount) const;
    float SideStep() const { return m_fSideStep; }
    float SideScale() const { return m_fSideScale; }
    // Width of the side hand column and of a side meld tile.
    float SideColumnWidth() const { return m_fSideColumnW; }
    float Player2HandTop() const;
    float Player2HandHeight() const { return m_fOppH; }
    float Player2HandTileWidth() const { return m_fOppW; }

    // ---- melds -------------------------------------------------------------------
    // Every tile of a seat's melds, in drawing order (later on top).
    std::vector<STableTile> getPlayer02CpgRect(int seat, const std::vector<CMjDeadGroup>& groups) const;
    std::vector<STableTile> getPlayer13CpgRect(int seat, const std::vector<CMjDeadGroup>& groups) const;
    std::vector<STableTile> CpgPlaces(int seat, const std::vector<CMjDeadGroup>& groups) const;
    // A face-up hand lying in front of its seat at the end of a hand.
    std::vector<STableTile> ShownHandPlaces(int seat, const std::vector<int>& hand, int meldCount) const;

    // ---- the discard area ------------------------------------------------------------
    eng::Rect SeabedArea() const { return m_seabedArea; }  // top-left corner, as every rect
    const SSeabedGrid& Grid() const { return m_grid; }
    // The place of a seat's discard number `index` (0 = its first).
    eng::Rect SeabedPaiRect(int seat, int index) const;
    int getPlayer0SeabedPaiLastIndexInFirstRow() const;

    // ---- counters, indicators and front centres ----------------------------------------------
    eng::Vec2 getPlayerFrontCenterPoint(int seat) const;
    // A number of `glyphs` digits (and minus) drawn at `scale` (x, y its top-left).
    float GlyphScaleOfCoins() const { return COIN_GLYPH_SCALE * m_fUIScale; }
    eng::Rect CoinNumberRect(int glyphs) const;
    eng::Rect CoinImageRect(int glyphs) const;
    eng::Rect WallCounterRect(int glyphs) const;
    // Cell i (0-3: round wind, round word, hand wind, hand word) of the
    // wind-round indicator in the top left corner.
    eng::Rect WindRoundCellRect(int i, bool english) const;
    // The dealer marker beside the dealer's tiles.
    eng::Rect DealerMarkerRect(int seat) const;

    static constexpr float COIN_GLYPH_SCALE = 1.1f;

private:
    void ComputeSides();
    void ComputeHuman();
    void ComputeOpposite();
    void ComputeSideMelds();
    void ComputeWindRound();
    struct SWindRoundPlace {
        bool bOneLine;
        float fScale;
    };
    void ComputeSeabed();
    void ShrinkSeabedToWidth(float left, float right);
    struct SSeabedMetrics {
        float fTile0W, fTile0H, fStep0X, fStep0Y, fRowStartX, fFirstRowEndX;
        float fTile1W, fTile1H, fStep1X, fStep1Y;
    };
    SSeabedMetrics SeabedMetricsFor(const SSeabedGrid& grid) const;
    bool CoversWallCounter(const SSeabedGrid& grid, const SSeabedMetrics& metrics);
    eng::Rect Seabed0Rect(int index) const;
    eng::Rect Seabed1Rect(int index) const;
    // Half a turn about (safe centre x, centerY), keeping the rectangle's centre.
    eng::Rect PointMirror(const eng::Rect& r, float width, float height, float centerY) const;
    float SeabedCenterY() const { return m_seabedArea.y - m_seabedArea.height / 2; }
    std::vector<STableTile> SideMeldColumn(const std::vector<CMjDeadGroup>& groups) const;
    std::vector<STableTile> FrontMeldRow(const std::vector<CMjDeadGroup>& groups, float scale, float slot) const;

    STableScreen m_screen;
    STableImageSizes m_images;
    float m_fUIScale = 1;
    bool m_bWideScreen = false;
    // Sides.
    float m_fSideStep = 0, m_fSideScale = 0, m_fSideImageH = 0, m_fSideColumnW = 0, m_fSideColumnX1 = 0;
    float m_fSideMeldScale = 0, m_fSideMeldBottom = 0;
    // Human.
    float m_fHumanAreaLeft = 0, m_fHumanAreaWidth = 0, m_fHandW = 0, m_fHandH = 0, m_fHandStep = 0;
    float m_fMeldScale0 = 0;
    // Opposite.
    float m_fOppW = 0, m_fOppH = 0, m_fOppStep = 0, m_fOppScale = 0, m_fOppAreaLeft = 0, m_fMeldScale2 = 0, m_fOppTop = 0;
    // Discards.
    eng::Rect m_seabedArea;
    SSeabedGrid m_grid;
    SSeabedMetrics m_seabed{};
    SWindRoundPlace m_windRound[2]{};  // Chinese, English
};
