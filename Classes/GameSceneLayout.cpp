// The table's geometry: screen metrics, hands, melds, the fitted discard
// grid and the front-centre points; the table scene's layout accessors.
#include <algorithm>
#include <cmath>

#include <eng/Engine.h>

#include "AdmobHelper.h"
#include "GameMainUI.h"
#include "GameScene.h"
#include "TableLayout.h"

namespace {
const float UI_DESIGN_HEIGHT = 1536.0f;
const float WIDESCREEN_ASPECT = 1.7f;
// The human's area holds this many hand tile widths; tiles overlap by 1/41.
const float HAND_AREA_TILES = 14.04065f;
const float HAND_TILE_STEP = 1.0f - 1.0f / 41.0f;
// Side hands: the screen height over this is the step between tiles, each
// showing 36 % of its image.
const float SIDE_STEP_DIVISOR_WIDE = 196.0f / 9.0f;
const float SIDE_STEP_DIVISOR = 214.0f / 9.0f;
const float SIDE_HAND_VISIBLE = 0.36f;
// The opposite hand's tiles are this share of a human meld tile.
const float OPPOSITE_TILE_OF_MELD = 0.9f;
// Neighbouring lying tiles overlap by this many image pixels.
const float IMAGE_OVERLAP_PX = 4.0f;
// Side melds: tiles overlap by this share of a side tile's height; a kong's
// fourth tile is raised by this share of an upright tile's height.
const float SIDE_MELD_OVERLAP = 0.418f;
const float SIDE_KONG_RAISE = 0.286f;
// Seats 0 and 2: a kong's fourth tile is raised by this share of its height,
// its top then level with the hand's top.
const float FRONT_KONG_RAISE = 0.14f;
// Gap between two side melds, as a share of a side tile's height.
const float SIDE_MELD_GAP = 0.12f;
// Lying tiles show their top surface in this share of the image.
const float FRONT_LYING_VISIBLE = 0.716f;
const float SIDE_LYING_VISIBLE = 0.556f;
// Discard rows fill the area height: R0 visible rows plus the margins and the
// overhangs of the rows' last tiles (two, or three when the centre row is split).
const float ROWS_MARGIN = 0.15f;
const float ROWS_EVEN_OVERHANG = 0.79329604f;
const float ROWS_ODD_OVERHANG = 1.189944f;
const float COLUMNS_MARGIN = 0.1f;
const float COLUMNS_OVERHANG = 0.79856116f;
// Gap between seat 0's first row and seat 1's first column, in column tiles.
const float SEABED_COLUMN_GAP = 0.05f;
const int SEABED_FIT_TILES_02 = 2 * SEABED_FIT_PAI_NUM;
// The fit keeps the best product above this (10 x 199).
const float SEABED_FIT_MIN_SCORE = 10.0f * 199.0f;
const float SEABED_FIT_BALANCE = 200.0f;
const SSeabedGrid SEABED_FALLBACK_GRID{8, 8, 6, 3, false};
// The coin total, in UI-scale units at 1.1: 20 from the right plus one
// digit, 12 from the top; the coin 1.2 coin widths left of the number.
const float COIN_RIGHT_MARGIN = 20.0f;
const float COIN_TOP_MARGIN = 12.0f;
const float COIN_GAP_IN_COINS = 1.2f;
// The wind-round indicator in the top left corner, in UI-scale units: 6
// below the top (and further left in English); 0.9 of its size on narrow
// screens; English in two lines overlapping by 16.
const float WIND_ROUND_MARGIN = 6.0f;
const float WIND_ROUND_NARROW_SCALE = 0.9f;
const float WIND_ROUND_LINE_OVERLAP = 16.0f;
const float ZHUANGJIA_SCALE = 1.2f;
// The widest coin total and wall count the corners keep room for.
const int COIN_TOTAL_MAX_GLYPHS = 7;
const int WALL_COUNT_MAX_GLYPHS = 3;
// A little room between neighbours, as a share of a hand tile's height.
const float MARGIN_OF_HAND = 0.08f;
// Front-centre points.
const float FRONT_CENTER_SEAT1_COLUMNS = 3.0f;  // from the safe right edge, in side columns
const float FRONT_CENTER_SEAT2_BELOW = 1.5f;    // below the opposite hand, in its tile heights
const float FRONT_CENTER_SEAT0_ABOVE = 0.9f;    // above the hand's top, in hand tile heights

// The generated assets (tools/assetgen): bodies and hand backs.
const STableImageSizes GENERATED_IMAGE_SIZES{
    {180, 285}, {81, 123}, {81, 123}, {105, 100}, {105, 150}, {81, 112}, {48, 72}, {80, 80}, {140, 110}, {100, 100}};

eng::Size OrDefault(eng::Size size, eng::Size fallback)
{
    return (size.width > 0 && size.height > 0) ? size : fallback;
}

// Lower tiles lie on the ones above them; a kong's fourth on its second.
void SortForDrawing(std::vector<STableTile>& places)
{
    std::stable_sort(places.begin(), places.end(), [](const STableTile& a, const STableTile& b) {
        if (a.bOnTop != b.bOnTop)
            return b.bOnTop;
        return a.rect.y > b.rect.y;
    });
}

float Extent(const std::vector<STableTile>& places)
{
    if (places.empty())
        return 0;
    float top = places.front().rect.y, bottom = places.front().rect.y - places.front().rect.height;
    for (const STableTile& p : places) {
        top = std::max(top, p.rect.y);
        bottom = std::min(bottom, p.rect.y - p.rect.height);
    }
    return top - bottom;
}
}

STableImageSizes STableImageSizes::Generated()
{
    return GENERATED_IMAGE_SIZES;
}

STableImageSizes STableImageSizes::WithDefaults() const
{
    const STableImageSizes& d = GENERATED_IMAGE_SIZES;
    return {OrDefault(handBody, d.handBody),
            OrDefault(player0Pushdown, d.player0Pushdown),
            OrDefault(duimianPushdown, d.duimianPushdown),
            OrDefault(leftRightPushdown, d.leftRightPushdown),
            OrDefault(sideHand, d.sideHand),
            OrDefault(duimianHand, d.duimianHand),
            OrDefault(digit, d.digit),
            OrDefault(coin, d.coin),
            OrDefault(windCell, d.windCell),
            OrDefault(zhuangjia, d.zhuangjia)};
}

// ---- computing the layout ------------------------------------------------------

CTableLayout CTableLayout::Compute(const STableScreen& screen, const STableImageSizes& images)
{
    CTableLayout layout;
    layout.m_screen = screen;
    layout.m_images = images.WithDefaults();
    layout.m_fUIScale = screen.fHeight / UI_DESIGN_HEIGHT;
    layout.m_bWideScreen = screen.fHeight > 0 && screen.fWidth / screen.fHeight > WIDESCREEN_ASPECT;
    layout.ComputeSides();
    layout.ComputeHuman();
    layout.ComputeOpposite();
    layout.ComputeWindRound();
    layout.ComputeSideMelds();
    layout.ComputeSeabed();
    return layout;
}

float CTableLayout::SafeCenterX() const
{
    return m_screen.fInsetLeft + (m_screen.fWidth - m_screen.fInsetLeft - m_screen.fInsetRight) / 2;
}

void CTableLayout::ComputeSides()
{
    const float H = m_screen.fHeight;
    m_fSideStep = H / (m_bWideScreen ? SIDE_STEP_DIVISOR_WIDE : SIDE_STEP_DIVISOR);
    m_fSideImageH = m_fSideStep / SIDE_HAND_VISIBLE;
    m_fSideScale = m_fSideImageH / m_images.sideHand.height;
    m_fSideColumnW = m_images.leftRightPushdown.width * m_fSideScale;
    m_fSideColumnX1 = m_screen.fWidth - m_screen.fInsetRight - m_fSideColumnW;
}

void CTableLayout::ComputeHuman()
{
    const float leftColumnRight = m_screen.fInsetLeft + m_fSideColumnW;
    if (m_bWideScreen) {
        m_fHumanAreaLeft = leftColumnRight + m_fSideColumnW;
        m_fHumanAreaWidth = (m_fSideColumnX1 - m_fSideColumnW) - m_fHumanAreaLeft;
    } else {
        m_fHumanAreaLeft = leftColumnRight;
        m_fHumanAreaWidth = m_screen.fWidth - 2 * leftColumnRight;
    }
    m_fHandW = m_fHumanAreaWidth / HAND_AREA_TILES;
    m_fHandH = m_fHandW * m_images.handBody.height / m_images.handBody.width;
    m_fHandStep = m_fHandW * HAND_TILE_STEP;
    m_fMeldScale0 = m_fHandW * 3 / (2 * m_images.duimianPushdown.width + m_images.leftRightPushdown.width);
}

void CTableLayout::ComputeOpposite()
{
    m_fOppW = m_fMeldScale0 * m_images.duimianPushdown.width * OPPOSITE_TILE_OF_MELD;
    m_fOppScale = m_fOppW / m_images.duimianHand.width;
    m_fOppH = m_images.duimianHand.height * m_fOppScale;
    m_fOppStep = m_fOppW - IMAGE_OVERLAP_PX * m_fOppScale;
    m_fOppAreaLeft = m_fHumanAreaLeft + m_fHumanAreaWidth / 2 - HAND_AREA_TILES * m_fOppW / 2;
    // A meld takes the room of three of its tiles.
    const float meldPixels = 2 * (m_images.duimianPushdown.width - IMAGE_OVERLAP_PX) + m_images.leftRightPushdown.width;
    m_fMeldScale2 = 3 * m_fOppStep / meldPixels;

    m_fOppTop = m_screen.fHeight - (m_screen.fAdBarHeight > 0 ? m_screen.fAdBarHeight : m_fOppH / 3);
    // The row stays below the coin total in the top right corner when it
    // reaches under it.
    const eng::Rect coins = CoinImageRect(COIN_TOTAL_MAX_GLYPHS);
    const float rowRight = m_fOppAreaLeft + HAND_AREA_TILES * m_fOppW;
    if (rowRight > coins.x) {
        const float coinsBottom = std::min(coins.y - coins.height, CoinNumberRect(COIN_TOTAL_MAX_GLYPHS).y -
                                                                       CoinNumberRect(COIN_TOTAL_MAX_GLYPHS).height);
        m_fOppTop = std::min(m_fOppTop, coinsBottom - MARGIN_OF_HAND * m_fHandH);
    }
}

float CTableLayout::Player2HandTop() const
{
    return m_fOppTop;
}

void CTableLayout::ComputeSideMelds()
{
    // Seat 1's melds stack upwards from the bottom of their column, seat 3's
    // (its mirror) downwards from the top. The column must stay clear of the
    // human's raised tiles or melds below it (when the human area reaches
    // under it) and of the coin total and the wind-round indicator above.
    const float H = m_screen.fHeight, margin = MARGIN_OF_HAND * m_fHandH;
    const float humanReach = m_bWideScreen ? 0.0f : m_fHandH * 4 / 3;
    float indicatorBottom = H;
    for (bool english : {false, true})
        for (int i = 0; i < 4; ++i) {
            const eng::Rect cell = WindRoundCellRect(i, english);
            indicatorBottom = std::min(indicatorBottom, cell.y - cell.height);
        }
    const float seat1Bottom = std::max(m_screen.fInsetBottom + humanReach, H - indicatorBottom) + margin;
    const eng::Rect coinNumber = CoinNumberRect(1);
    const float seat1Top = coinNumber.y - coinNumber.height - margin;
    const float seat3Floor = m_screen.fInsetBottom + (m_bWideScreen ? 0.0f : m_fHandH) + margin;
    const float room = std::min(seat1Top, H - seat3Floor) - seat1Bottom;
    m_fSideMeldBottom = seat1Bottom;

    // The side scale, made smaller when four kongs with a turned tile would
    // not fit the room.
    m_fSideMeldScale = m_fSideScale;
    float worst = 0;
    for (int fromPos = 0; fromPos < 3; ++fromPos) {
        CMjDeadGroup kong;
        kong.m_nFromPos = fromPos;
        kong.m_vPai = {1, 1, 1, 1};
        worst = std::max(worst, Extent(SideMeldColumn(std::vector<CMjDeadGroup>(4, kong))));
    }
    if (worst > room && room > 0)
        m_fSideMeldScale = m_fSideScale * room / worst;
}

// ---- the human's hand ---------------------------------------------------------------

eng::Rect CTableLayout::Player0HandPaiRect(int i, int raised, int handCount, int meldCount) const
{
    const float w = m_fHandW, h = m_fHandH, s = m_fHandStep;
    const float areaRight = m_fHumanAreaLeft + m_fHumanAreaWidth;
    float x = areaRight - (12 - 3 * meldCount) * s - 2 * w - w / 3 + i * s;
    if (handCount == 14 - 3 * meldCount && i == handCount - 1)
        x += w / 3;
    float top = m_screen.fInsetBottom + h;
    if (i == raised)
        top += h / 3;
    return eng::Rect(x, top, w, h);
}

// ---- the other hands -----------------------------------------------------------------

eng::Rect CTableLayout::Player2HandPaiRect(int i, int handCount, int meldCount) const
{
    // The human's hand mirrored about the area's centre: its melds at the
    // right, its tiles from there leftwards.
    const float areaRight = m_fOppAreaLeft + HAND_AREA_TILES * m_fOppW;
    float right = areaRight - meldCount * 3 * m_fOppStep - i * m_fOppStep;
    if (handCount == 14 - 3 * meldCount && i == handCount - 1)
        right -= m_fOppW / 3;
    return eng::Rect(right - m_fOppW, Player2HandTop(), m_fOppW, m_fOppH);
}

eng::Rect CTableLayout::Player13HandPaiRect(int seat, int i, int handCount, int meldCount) const
{
    const float H = m_screen.fHeight, c = m_fSideStep, imageH = m_fSideImageH;
    const float width = m_images.sideHand.width * m_fSideScale;
    float top = H - (H - 15 * c - (imageH - c)) / 2 - (13 - 3 * meldCount) * c - c + i * c;
    if (handCount == 14 - 3 * meldCount && i == handCount - 1)
        top += c;
    if (seat == 1)
        return eng::Rect(m_fSideColumnX1, top, width, imageH);
    // Seat 3 mirrors seat 1: x about the safe area's centre, y about the screen's.
    return eng::Rect(2 * SafeCenterX() - m_fSideColumnX1 - width, H - top + imageH, width, imageH);
}

// ---- melds -------------------------------------------------------------------------------

std::vector<STableTile> CTableLayout::FrontMeldRow(const std::vector<CMjDeadGroup>& groups, float scale,
                                                   float slot) const
{
    // Seat 0's row, from the area's left edge rightwards, bottoms on the
    // bottom inset. Seat 2 takes it mirrored.
    const float uprightW = m_images.duimianPushdown.width * scale;
    const float uprightH = m_images.duimianPushdown.height * scale;
    const float turnedW = m_images.leftRightPushdown.width * scale;
    const float turnedH = m_images.leftRightPushdown.height * scale;
    const float overlap = IMAGE_OVERLAP_PX * scale;
    const float bottom = 0;
    std::vector<STableTile> places;
    for (size_t k = 0; k < groups.size(); ++k) {
        const CMjDeadGroup& group = groups[k];
        float x = k * slot;
        STableTile second;
        for (size_t j = 0; j < group.m_vPai.size(); ++j) {
            STableTile place;
            place.pai = group.m_vPai[j];
            place.fromPos = group.m_nFromPos;
            if (j == 3) {
                // A kong's fourth tile lies on the second.
                place = second;
                place.pai = group.m_vPai[j];
                place.bOnTop = true;
                place.rect.y += FRONT_KONG_RAISE * uprightH;
                places.push_back(place);
                continue;
            }
            const bool turned = group.m_bExposed && static_cast<int>(j) == group.m_nFromPos;
            place.look = !group.m_bExposed ? ETileLook::Back : turned ? ETileLook::Turned : ETileLook::Lying;
            const float w = turned ? turnedW : uprightW, h = turned ? turnedH : uprightH;
            place.rect = eng::Rect(x, bottom + h, w, h);
            x += w - overlap;
            if (j == 1)
                second = place;
            places.push_back(place);
        }
    }
    return places;
}

std::vector<STableTile> CTableLayout::getPlayer02CpgRect(int seat, const std::vector<CMjDeadGroup>& groups) const
{
    if (seat == 0) {
        std::vector<STableTile> places = FrontMeldRow(groups, m_fMeldScale0, 3 * m_fHandStep);
        for (STableTile& p : places) {
            p.rect.x += m_fHumanAreaLeft;
            p.rect.y += m_screen.fInsetBottom;
        }
        return places;
    }
    // Seat 2: rotated half a turn about its row, bottoms on its hand's bottom.
    std::vector<STableTile> places = FrontMeldRow(groups, m_fMeldScale2, 3 * m_fOppStep);
    const float areaRight = m_fOppAreaLeft + HAND_AREA_TILES * m_fOppW;
    const float bottom = Player2HandTop() - m_fOppH;
    for (STableTile& p : places) {
        p.rect.x = areaRight - p.rect.x - p.rect.width;
        p.rect.y = std::min(p.rect.y + bottom, Player2HandTop());
    }
    return places;
}

std::vector<STableTile> CTableLayout::SideMeldColumn(const std::vector<CMjDeadGroup>& groups) const
{
    // Seat 1's column, from 0 upwards (seat 1's left to right).
    const float scale = m_fSideMeldScale;
    const float lyingW = m_images.leftRightPushdown.width * scale;
    const float lyingH = m_images.leftRightPushdown.height * scale;
    const float turnedW = m_images.duimianPushdown.width * scale;
    const float turnedH = m_images.duimianPushdown.height * scale;
    const float overlap = SIDE_MELD_OVERLAP * lyingH;
    std::vector<STableTile> places;
    float bottom = 0;
    for (const CMjDeadGroup& group : groups) {
        STableTile second;
        for (size_t j = 0; j < group.m_vPai.size(); ++j) {
            if (j == 3) {
                STableTile fourth = second;
                fourth.pai = group.m_vPai[j];
                fourth.bOnTop = true;
                fourth.rect.y += SIDE_KONG_RAISE * turnedH;
                places.push_back(fourth);
                continue;
            }
            const bool turned = group.m_bExposed && static_cast<int>(j) == group.m_nFromPos;
            STableTile place;
            place.pai = group.m_vPai[j];
            place.fromPos = group.m_nFromPos;
            place.look = !group.m_bExposed ? ETileLook::Back : turned ? ETileLook::Turned : ETileLook::Lying;
            const float w = turned ? turnedW : lyingW, h = turned ? turnedH : lyingH;
            place.rect = eng::Rect((lyingW - w) / 2, bottom + h, w, h);
            bottom += h - overlap;
            if (j == 1)
                second = place;
            places.push_back(place);
        }
        bottom += overlap + SIDE_MELD_GAP * lyingH;
    }
    return places;
}

std::vector<STableTile> CTableLayout::getPlayer13CpgRect(int seat, const std::vector<CMjDeadGroup>& groups) const
{
    std::vector<STableTile> places = SideMeldColumn(groups);
    const float columnX = m_fSideColumnX1 - m_fSideColumnW;
    for (STableTile& p : places) {
        p.rect.x += columnX;
        p.rect.y += m_fSideMeldBottom;
        // Seat 3: half a turn about the screen's centre.
        if (seat == 3)
            p.rect = PointMirror(p.rect, p.rect.width, p.rect.height, m_screen.fHeight / 2);
    }
    SortForDrawing(places);
    return places;
}

std::vector<STableTile> CTableLayout::CpgPlaces(int seat, const std::vector<CMjDeadGroup>& groups) const
{
    return (seat == 0 || seat == 2) ? getPlayer02CpgRect(seat, groups) : getPlayer13CpgRect(seat, groups);
}

std::vector<STableTile> CTableLayout::ShownHandPlaces(int seat, const std::vector<int>& hand, int meldCount) const
{
    const int n = static_cast<int>(hand.size());
    std::vector<STableTile> places;
    for (int i = 0; i < n; ++i) {
        STableTile place;
        place.pai = hand[i];
        if (seat == 0) {
            const eng::Rect r = Player0HandPaiRect(i, -1, n, meldCount);
            const float scale = r.width / m_images.player0Pushdown.width;
            place.rect = eng::Rect(r.x, r.y - r.height + m_images.player0Pushdown.height * scale, r.width,
                                   m_images.player0Pushdown.height * scale);
        } else if (seat == 2) {
            const eng::Rect r = Player2HandPaiRect(i, n, meldCount);
            const float scale = r.width / m_images.duimianPushdown.width;
            place.rect = eng::Rect(r.x, r.y, r.width, m_images.duimianPushdown.height * scale);
        } else {
            const eng::Rect r = Player13HandPaiRect(seat, i, n, meldCount);
            const float w = m_images.leftRightPushdown.width * m_fSideScale;
            const float h = m_images.leftRightPushdown.height * m_fSideScale;
            place.rect = eng::Rect(r.x + (r.width - w) / 2, r.y - (r.height - h) / 2, w, h);
        }
        places.push_back(place);
    }
    SortForDrawing(places);
    return places;
}

// ---- the discard area ---------------------------------------------------------------------

CTableLayout::SSeabedMetrics CTableLayout::SeabedMetricsFor(const SSeabedGrid& grid) const
{
    SSeabedMetrics m{};
    const float areaH = m_seabedArea.height;
    const float rowsOverhang = (grid.nR0 % 2) ? ROWS_ODD_OVERHANG : ROWS_EVEN_OVERHANG;
    m.fStep0Y = areaH / (grid.nR0 + ROWS_MARGIN + rowsOverhang);
    m.fTile0H = m.fStep0Y / FRONT_LYING_VISIBLE;
    const float scale0 = m.fTile0H / m_images.player0Pushdown.height;
    m.fTile0W = m_images.player0Pushdown.width * scale0;
    m.fStep0X = m.fTile0W - IMAGE_OVERLAP_PX * scale0;
    const float rowW = (grid.nN0 - 1) * m.fStep0X + m.fTile0W;
    m.fRowStartX = SafeCenterX() - rowW / 2;
    m.fFirstRowEndX = m.fRowStartX + rowW;

    m.fStep1Y = areaH / (grid.nN1 + COLUMNS_MARGIN + COLUMNS_OVERHANG);
    m.fTile1H = m.fStep1Y / SIDE_LYING_VISIBLE;
    const float scale1 = m.fTile1H / m_images.leftRightPushdown.height;
    m.fTile1W = m_images.leftRightPushdown.width * scale1;
    m.fStep1X = m.fTile1W - IMAGE_OVERLAP_PX * scale1;
    return m;
}

void CTableLayout::ComputeSeabed()
{
    const float bottom = HandAreaTop();
    const float top = Player2HandTop() - m_fOppH;
    const float left = m_screen.fInsetLeft + 2 * m_fSideColumnW;
    const float right = m_fSideColumnX1 - m_fSideColumnW;
    m_seabedArea = eng::Rect(left, top, right - left, top - bottom);

    m_grid = SEABED_FALLBACK_GRID;
    float best = SEABED_FIT_MIN_SCORE;
    for (int r0 = 1; r0 <= SEABED_FIT_TILES_02; ++r0) {
        for (int n1 = 1; n1 <= SEABED_FIT_PAI_NUM; ++n1) {
            const SSeabedGrid grid{(SEABED_FIT_TILES_02 + r0 - 1) / r0, n1, r0, (SEABED_FIT_PAI_NUM + n1 - 1) / n1,
                                   true};
            const SSeabedMetrics m = SeabedMetricsFor(grid);
            const float lastColumnRight =
                m.fFirstRowEndX + SEABED_COLUMN_GAP * m.fTile1W + (grid.nK1 - 1) * m.fStep1X + m.fTile1W;
            if (lastColumnRight > right || m.fFirstRowEndX > right || CoversWallCounter(grid, m))
                continue;
            const float size0 = m.fTile0W + m.fTile0H, size1 = m.fTile1W + m.fTile1H;
            const float score = (size0 + size1) * (SEABED_FIT_BALANCE - std::fabs(size0 - size1));
            if (score > best) {
                best = score;
                m_grid = grid;
            }
        }
    }
    m_seabed = SeabedMetricsFor(m_grid);
    if (!m_grid.bFitted)
        ShrinkSeabedToWidth(left, right);
}

void CTableLayout::ShrinkSeabedToWidth(float left, float right)
{
    // The fallback grid is sized by the area's height alone: on a screen
    // too narrow for it, every tile shrinks until the rows and both seats'
    // columns fit between the meld columns.
    SSeabedMetrics& m = m_seabed;
    const float columns = SEABED_COLUMN_GAP * m.fTile1W + (m_grid.nK1 - 1) * m.fStep1X + m.fTile1W;
    const float needed = (m.fFirstRowEndX - m.fRowStartX) + 2 * columns;
    const float width = right - left;
    if (needed <= width || needed <= 0)
        return;
    const float f = width / needed;
    for (float* v : {&m.fTile0W, &m.fTile0H, &m.fStep0X, &m.fStep0Y, &m.fTile1W, &m.fTile1H, &m.fStep1X, &m.fStep1Y})
        *v *= f;
    const float rowW = (m_grid.nN0 - 1) * m.fStep0X + m.fTile0W;
    m.fRowStartX = SafeCenterX() - rowW / 2;
    m.fFirstRowEndX = m.fRowStartX + rowW;
}

bool CTableLayout::CoversWallCounter(const SSeabedGrid& grid, const SSeabedMetrics& metrics)
{
    // The counter stands in the area's bottom left corner, where seat 3's
    // last column ends: a grid that puts discards there is not taken.
    const SSeabedGrid keptGrid = m_grid;
    const SSeabedMetrics keptMetrics = m_seabed;
    m_grid = grid;
    m_seabed = metrics;
    const eng::Rect counter = WallCounterRect(WALL_COUNT_MAX_GLYPHS);
    bool covers = false;
    for (int i = 0; i < SEABED_FIT_PAI_NUM && !covers; ++i) {
        const eng::Rect r = SeabedPaiRect(3, i);
        covers = r.x < counter.x + counter.width && counter.x < r.x + r.width && r.y - r.height < counter.y &&
                 counter.y - counter.height < r.y;
    }
    m_grid = keptGrid;
    m_seabed = keptMetrics;
    return covers;
}

int CTableLayout::getPlayer0SeabedPaiLastIndexInFirstRow() const
{
    // With an odd number of rows the centre row is split: seat 0 has its right half.
    return ((m_grid.nR0 % 2) ? m_grid.nN0 / 2 : m_grid.nN0) - 1;
}

eng::Rect CTableLayout::Seabed0Rect(int index) const
{
    const SSeabedMetrics& m = m_seabed;
    const int firstRow = getPlayer0SeabedPaiLastIndexInFirstRow() + 1;
    int row = 0, column = 0;
    if (index < firstRow) {
        column = m_grid.nN0 - firstRow + index;
    } else {
        row = 1 + (index - firstRow) / m_grid.nN0;
        column = (index - firstRow) % m_grid.nN0;
    }
    const float centerY = SeabedCenterY();
    const float gap = ROWS_MARGIN / 2 * m.fStep0Y;
    float top;
    if (m_grid.nR0 % 2)
        top = row == 0 ? centerY + m.fTile0H / 2 : centerY - m.fTile0H / 2 - gap - (row - 1) * m.fStep0Y;
    else
        top = centerY - gap - row * m.fStep0Y;
    float x = m.fRowStartX + column * m.fStep0X;
    // The split centre row: seat 0's half and seat 2's meet without overlapping.
    if (row == 0 && (m_grid.nR0 % 2))
        x += (m.fTile0W - m.fStep0X) / 2;
    return eng::Rect(x, top, m.fTile0W, m.fTile0H);
}

eng::Rect CTableLayout::Seabed1Rect(int index) const
{
    // Columns from the centre outwards, each from the bottom up (seat 1's left to right).
    const SSeabedMetrics& m = m_seabed;
    const int column = index / m_grid.nN1, place = index % m_grid.nN1;
    const float stack = (m_grid.nN1 - 1) * m.fStep1Y + m.fTile1H;
    const float top = SeabedCenterY() + stack / 2 - (m_grid.nN1 - 1 - place) * m.fStep1Y;
    const float x = m.fFirstRowEndX + SEABED_COLUMN_GAP * m.fTile1W + column * m.fStep1X;
    return eng::Rect(x, top, m.fTile1W, m.fTile1H);
}

eng::Rect CTableLayout::PointMirror(const eng::Rect& r, float width, float height, float centerY) const
{
    const float mx = 2 * SafeCenterX() - (r.x + r.width / 2), my = 2 * centerY - (r.y - r.height / 2);
    return eng::Rect(mx - width / 2, my + height / 2, width, height);
}

eng::Rect CTableLayout::SeabedPaiRect(int seat, int index) const
{
    switch (seat) {
    case 0:
        return Seabed0Rect(index);
    case 1:
        return Seabed1Rect(index);
    case 2: {
        const eng::Rect r = Seabed0Rect(index);
        const float scale = r.height / m_images.player0Pushdown.height;
        return PointMirror(r, m_images.duimianPushdown.width * scale, m_images.duimianPushdown.height * scale,
                           SeabedCenterY());
    }
    default: {
        const eng::Rect r = Seabed1Rect(index);
        return PointMirror(r, r.width, r.height, SeabedCenterY());
    }
    }
}

// ---- front centres and counters -------------------------------------------------------------

eng::Vec2 CTableLayout::getPlayerFrontCenterPoint(int seat) const
{
    const float W = m_screen.fWidth, H = m_screen.fHeight;
    switch (seat) {
    case 1:
        return {W - m_screen.fInsetRight - FRONT_CENTER_SEAT1_COLUMNS * m_fSideColumnW, H / 2};
    case 2:
        return {W / 2, Player2HandTop() - m_fOppH - FRONT_CENTER_SEAT2_BELOW * m_fOppH};
    case 3:
        return {m_screen.fInsetLeft + FRONT_CENTER_SEAT1_COLUMNS * m_fSideColumnW, H / 2};
    default:
        return {m_fHumanAreaLeft + m_fHumanAreaWidth / 2, HandAreaTop() + FRONT_CENTER_SEAT0_ABOVE * m_fHandH};
    }
}

eng::Rect CTableLayout::CoinNumberRect(int glyphs) const
{
    const float scale = GlyphScaleOfCoins();
    const float w = m_images.digit.width * scale, h = m_images.digit.height * scale;
    const float right =
        m_screen.fWidth - COIN_RIGHT_MARGIN * scale - w - m_screen.fInsetRight - m_screen.fTopRightReserved;
    return eng::Rect(right - glyphs * w, m_screen.fHeight - COIN_TOP_MARGIN * scale, glyphs * w, h);
}

eng::Rect CTableLayout::CoinImageRect(int glyphs) const
{
    const eng::Rect number = CoinNumberRect(glyphs);
    const float scale = GlyphScaleOfCoins();
    const float w = m_images.coin.width * scale, h = m_images.coin.height * scale;
    return eng::Rect(number.x - COIN_GAP_IN_COINS * w, number.y - (number.height - h) / 2, w, h);
}

eng::Rect CTableLayout::WallCounterRect(int glyphs) const
{
    // Just right of the left seat's meld column, a little above the human hand.
    const float margin = MARGIN_OF_HAND * m_fHandH;
    const float w = m_images.digit.width * m_fUIScale, h = m_images.digit.height * m_fUIScale;
    return eng::Rect(m_screen.fInsetLeft + 2 * m_fSideColumnW + margin, HandAreaTop() + margin + h, glyphs * w, h);
}

void CTableLayout::ComputeWindRound()
{
    // The corner left of the opposite hand (with a waiting tile) and above the
    // left hand column. The indicator keeps its size where it fits there;
    // where it does not, it takes the arrangement (one line or two) that
    // loses least and shrinks to the corner.
    const float u = m_fUIScale, margin = WIND_ROUND_MARGIN * u;
    const float cornerW = Player2HandPaiRect(13, 14, 0).x - m_screen.fInsetLeft;
    const float cornerH = m_screen.fHeight - margin - Player13HandPaiRect(3, 0, 14, 0).y - margin;
    const float full = (m_bWideScreen ? 1.0f : WIND_ROUND_NARROW_SCALE) * u;
    const eng::Size cell = m_images.windCell;
    auto fit = [&](bool oneLine) {
        const float w = cell.width * (oneLine ? 4 : 2);
        const float h = oneLine ? cell.height : 2 * cell.height - WIND_ROUND_LINE_OVERLAP;
        return std::min({full, cornerW / w, cornerH / h});
    };
    for (bool english : {false, true}) {
        const bool preferred = !english;  // Chinese in one line, English in two
        SWindRoundPlace place{preferred, fit(preferred)};
        if (place.fScale < full && fit(!preferred) > place.fScale)
            place = {!preferred, fit(!preferred)};
        m_windRound[english ? 1 : 0] = place;
    }
}

eng::Rect CTableLayout::WindRoundCellRect(int i, bool english) const
{
    const SWindRoundPlace& place = m_windRound[english ? 1 : 0];
    const float u = m_fUIScale, scale = place.fScale;
    const float w = m_images.windCell.width * scale, h = m_images.windCell.height * scale;
    // English moves 6 further left, never past the screen's edge.
    const float left = std::max(0.0f, m_screen.fInsetLeft - (english ? WIND_ROUND_MARGIN * u : 0));
    const float top = m_screen.fHeight - WIND_ROUND_MARGIN * u;
    const int line = place.bOneLine ? 0 : i / 2, column = place.bOneLine ? i : i % 2;
    return eng::Rect(left + column * w, top - line * (h - WIND_ROUND_LINE_OVERLAP * scale), w, h);
}

eng::Rect CTableLayout::DealerMarkerRect(int seat) const
{
    // Where the hands leave room: bottom right beside the human's waiting
    // tile and seat 1's column, bottom left below seat 3's column, and for
    // seat 2 above the middle of its row (smaller where that strip is short).
    const float full = m_images.zhuangjia.width * ZHUANGJIA_SCALE * m_fUIScale;
    const float right = m_screen.fWidth - m_screen.fInsetRight;
    const float bottom = m_screen.fInsetBottom;
    switch (seat) {
    case 3:
        return eng::Rect(m_screen.fInsetLeft, bottom + full, full, full);
    case 2: {
        const float top = m_screen.fHeight - m_screen.fAdBarHeight;
        const float strip = top - Player2HandTop();
        const float size = std::max(0.0f, std::min(full, strip - MARGIN_OF_HAND * m_fHandH / 2));
        const float centerX = m_fOppAreaLeft + HAND_AREA_TILES * m_fOppW / 2;
        return eng::Rect(centerX - size / 2, top - (strip - size) / 2, size, size);
    }
    default:
        return eng::Rect(right - full, bottom + full, full, full);
    }
}

// ---- the table scene's layout ----------------------------------------------------------------

void GameScene::initConstData()
{
    eng::Engine* engine = eng::Engine::current();
    STableScreen screen;
    if (engine) {
        screen.fWidth = engine->visibleSize().width;
        screen.fHeight = engine->visibleSize().height;
    }
    screen.fInsetLeft = m_fInsetLeft;
    screen.fInsetRight = m_fInsetRight;
    screen.fInsetBottom = m_fInsetBottom;
    screen.fAdBarHeight = AdmobHelper::getAdViewHeight();
    screen.fTopRightReserved = GameMainUI::CornerButtonsWidth(screen.fWidth, screen.fHeight);
    auto sizeOf = [](const eng::Ref<eng::Sprite>& image) { return image ? image->size() : eng::Size(); };
    STableImageSizes images;
    images.handBody = sizeOf(m_pHandBody);
    images.player0Pushdown = sizeOf(m_pPushdown0Body);
    images.duimianPushdown = sizeOf(m_pPushdownDuimianBody);
    images.leftRightPushdown = sizeOf(m_pPushdownLeftRightBody);
    images.sideHand = sizeOf(m_pHandBack[1]);
    images.duimianHand = sizeOf(m_pHandBack[2]);
    images.digit = sizeOf(m_pDigit[0]);
    images.coin = sizeOf(m_pCoin);
    images.windCell = sizeOf(m_pFengJu[0]);
    images.zhuangjia = sizeOf(m_pZhuangjia);
    m_layout = CTableLayout::Compute(screen, images);
}

eng::Rect GameScene::GetPlayer0HandPaiRect(int i, int raised) const
{
    const CPlayer* human = m_pPlayers[0];
    return m_layout.Player0HandPaiRect(i, raised, static_cast<int>(human->m_vHandPai.size()),
                                       static_cast<int>(human->m_vDeadGroup.size()));
}
