/*
 * Holds the fan data as constant tables and the small lookups built on them. The points and name
 * tables are indexed directly by fan id, so a row's position is its meaning, while the help order
 * maps dictionary positions back to ids. Totals, sorting and the help text all take a fan's worth
 * from one bounds-checked lookup, so an unknown id counts as 0 points everywhere. Nothing here
 * changes after start-up, and only the sort modifies its argument.
 */
#include "FanTable.h"

#include <algorithm>

// Rows must stay in EFanId order, ten to a line. An initializer that is too short still compiles
// and leaves 0 for the missing ids, so a new fan needs its entry here and in the two tables below.
// The extern declaration in the header gives this const array external linkage.
const int FAN_POINTS_TABLE[FAN_NUM] = {
    12, 88, 88, 64, 16, 24, 12, 48, 24, 8,  // 0-9
    48, 24, 8, 32, 16, 6, 8, 16, 88, 64,  // 10-19
    12, 88, 64, 16, 88, 64, 64, 32, 24, 24,  // 20-29
    24, 24, 12, 16, 12, 8, 6, 4, 2, 88,  // 30-39
    24, 88, 32, 8, 4, 2, 1, 64, 16, 2,  // 40-49
    24, 6, 6, 1, 2, 1, 2, 1, 1, 1,  // 50-59
    1, 2, 8, 2, 2, 2, 6, 1, 8, 8,  // 60-69
    8, 6, 4, 4, 8, 2, 1, 1, 1, 1,  // 70-79
    0,  // 80
};

// Columns follow FAN_NAME_ENGLISH, FAN_NAME_TRADITIONAL and FAN_NAME_SIMPLIFIED. The field size
// counts UTF-8 bytes, not characters: these Chinese characters take three bytes each, and one byte
// is kept for the NUL.
const char FAN_NAME_TABLE[FAN_NUM][FAN_NAME_COLUMN_NUM][FAN_NAME_FIELD_SIZE] = {
    {"Knitted through", "組合龍", "组合龙"},  // 0
    {"Nine gates", "九蓮寶燈", "九莲宝灯"},  // 1
    {"Thirteen orphans", "十三幺", "十三幺"},  // 2
    {"Twin edge sequences plus center pair", "一色雙龍會", "一色双龙会"},  // 3
    {"Three suits edge sequences plus center pair", "三色雙龍會", "三色双龙会"},  // 4
    {"Seven honors and knitted", "七星不靠", "七星不靠"},  // 5
    {"Honors and knitted", "全不靠", "全不靠"},  // 6
    {"Four step triplets", "一色四節高", "一色四节高"},  // 7
    {"Three step triplets", "一色三節高", "一色三节高"},  // 8
    {"Three suits step triplets", "三色三節高", "三色三节高"},  // 9
    {"Four same sequences", "一色四同順", "一色四同顺"},  // 10
    {"Three same sequences", "一色三同順", "一色三同顺"},  // 11
    {"Three suits sequences", "三色三同順", "三色三同顺"},  // 12
    {"Four step sequences", "一色四步高", "一色四步高"},  // 13
    {"Three step sequences", "一色三步高", "一色三步高"},  // 14
    {"Three suits step sequences", "三色三步高", "三色三步高"},  // 15
    {"Three suits through", "花龍", "花龙"},  // 16
    {"All suit through", "清龍", "清龙"},  // 17
    {"Big four winds", "四風會", "四风会"},  // 18
    {"Little four winds", "小四風會", "小四风会"},  // 19
    {"Three winds", "三風刻", "三风刻"},  // 20
    {"Big three dragons", "大三元", "大三元"},  // 21
    {"Little three dragons", "小三元", "小三元"},  // 22
    {"Three suits triplets", "三同刻", "三同刻"},  // 23
    {"All green", "綠一色", "绿一色"},  // 24
    {"All honors", "字一色", "字一色"},  // 25
    {"All ternimals", "清幺九", "清幺九"},  // 26
    {"All terminals or honors", "混幺九", "混幺九"},  // 27
    {"All even", "全雙刻", "全双刻"},  // 28
    {"Large three only", "全大", "全大"},  // 29
    {"Medium three only", "全中", "全中"},  // 30
    {"Small three only", "全小", "全小"},  // 31
    {"Less than five", "小於五", "小于五"},  // 32
    {"Number 5 in each set", "全帶五", "全带五"},  // 33
    {"More than five", "大於五", "大于五"},  // 34
    {"Symmetric tiles only", "推不倒", "推不倒"},  // 35
    {"All triplets", "碰碰和", "碰碰和"},  // 36
    {"Terminals or honors in each set", "全帶幺", "全带幺"},  // 37
    {"Simple sequence hand", "平和", "平和"},  // 38
    {"Chained seven pairs", "連七對", "连七对"},  // 39
    {"Seven pairs", "七對", "七对"},  // 40
    {"Four quads", "四槓", "四杠"},  // 41
    {"Three quads", "三槓", "三杠"},  // 42
    {"Two closed quads", "雙暗槓", "双暗杠"},  // 43
    {"Two open quads", "雙明槓", "双明杠"},  // 44
    {"Closed quad", "暗槓", "暗杠"},  // 45
    {"Open quad", "明槓", "明杠"},  // 46
    {"All closed triplets", "四暗刻", "四暗刻"},  // 47
    {"Three closed triplets", "三暗刻", "三暗刻"},  // 48
    {"Two closed triplets", "雙暗刻", "双暗刻"},  // 49
    {"One suit only", "清一色", "清一色"},  // 50
    {"One suit plus honors", "混一色", "混一色"},  // 51
    {"Five types", "五門齊", "五门齐"},  // 52
    {"Lack of one suit", "缺一門", "缺一门"},  // 53
    {"All simples", "斷幺", "断幺"},  // 54
    {"No honor", "無字", "无字"},  // 55
    {"Four tiles collection", "四歸一", "四归一"},  // 56
    {"Two same sequences", "一般高", "一般高"},  // 57
    {"Two suits sequences", "喜相逢", "喜相逢"},  // 58
    {"Chain six", "連六", "连六"},  // 59
    {"Edge sequences pair", "老少副", "老少副"},  // 60
    {"Two suits triplets", "雙同刻", "双同刻"},  // 61
    {"Avoid points", "無番和", "无番和"},  // 62
    {"Prevailing wind triplet", "圈風刻", "圈风刻"},  // 63
    {"Game wind triplet", "門風刻", "门风刻"},  // 64
    {"Dragon triplet", "箭刻", "箭刻"},  // 65
    {"Two dragon triplets", "雙箭刻", "双箭刻"},  // 66
    {"Terminal or non-special wind triplet", "幺九刻", "幺九刻"},  // 67
    {"Last drawn tile", "妙手回春", "妙手回春"},  // 68
    {"Supplemental tile of melding quad", "槓上開花", "杠上开花"},  // 69
    {"Last discarded tile", "海底撈月", "海底捞月"},  // 70
    {"Others' tiles in each set", "全求人", "全求人"},  // 71
    {"Self tiles only", "不求人", "不求人"},  // 72
    {"Last tile other than revealed", "和絕張", "和绝张"},  // 73
    {"Appended tile to melded triplet", "搶槓和", "抢杠和"},  // 74
    {"No melding", "門前清", "门前清"},  // 75
    {"Self- draw", "自摸", "自摸"},  // 76
    {"One tile wait for a edge sequence", "邊張", "边张"},  // 77
    {"One tile wait for a holed sequence", "坎張", "坎张"},  // 78
    {"One tile wait for a pair", "單調將", "单调将"},  // 79
    {"Flower tile", "花牌", "花牌"},  // 80
};

// A permutation of 0 to 80: each id appears exactly once, so every fan has one dictionary entry.
// For example, entry 0 describes fan 41, Four quads.
const int HELP_FAN_ORDER[FAN_NUM] = {
    41, 42, 43, 44, 45, 46, 47, 48, 49, 18, 19, 20, 63, 64, 21, 22, 66, 65, 40, 36, 38,
    58, 29, 30, 31, 34, 32, 33, 37, 54, 55, 52, 53, 26, 28, 23, 61, 27, 67, 25, 50, 51,
    1,  24, 17, 59, 60, 57, 39, 3,  10, 11, 7,  8,  13, 14, 0,  16, 4,  12, 9,  15, 2,
    5,  6,  35, 56, 62, 74, 68, 69, 70, 71, 73, 72, 75, 76, 77, 78, 79, 80,
};

int points(int id)
{
    return IsFanId(id) ? FAN_POINTS_TABLE[id] : 0;
}

// The returned pointer refers to static storage, so it stays valid for the whole run and must not
// be freed.
const char* name(int id, int column)
{
    if (!IsFanId(id) || column < 0 || column >= FAN_NAME_COLUMN_NUM)
        return "";
    return FAN_NAME_TABLE[id][column];
}

int FanNameColumnOfLanguage(int language)
{
    // Any value other than 0 selects the simplified column, including values outside the known
    // settings.
    return language == 0 ? FAN_NAME_ENGLISH : FAN_NAME_SIMPLIFIED;
}

// Flower tile adds nothing here, so flower points must be added separately. For example, {36, 54,
// 54} gives 6 + 2 + 2 = 10, and an empty list gives 0.
int FanListPoints(const std::vector<int>& fans)
{
    int total = 0;
    for (int fan : fans)
        total += points(fan);
    return total;
}

bool SFanId_Sort_byValue(int a, int b)
{
    // The comparison must stay strict: with >=, equal fans would compare as before each other,
    // which breaks the ordering std sorts require and would reverse ties in SortFansByValue.
    return points(a) > points(b);
}

void SortFansByValue(std::vector<int>& fans)
{
    // Insertion keeps equal fans in order, as a stable sort does, without
    // a buffer: fan lists are short.
    for (size_t i = 1; i < fans.size(); ++i) {
        const int fan = fans[i];
        size_t j = i;
        // Shifts cheaper fans right until one worth at least as much is met; j > 0 is tested first
        // so that fans[j - 1] is never read before the start. {54, 36, 56}, worth 2, 6 and 2,
        // becomes {36, 54, 56}: 36 passes 54, then 56 stops behind its equal.
        for (; j > 0 && SFanId_Sort_byValue(fan, fans[j - 1]); --j)
            fans[j] = fans[j - 1];
        fans[j] = fan;
    }
}

std::string HelpFanPointsText(int id, int column)
{
    std::string value = std::to_string(points(id));
    // Flower tile reads "1 points": one point per flower, though the table holds 0.
    if (id == FAN_HUAPAI)
        value = "1";
    // Every column except English gets the Chinese suffix, and an id outside the catalogue reads
    // as 0 points.
    return column == FAN_NAME_ENGLISH ? value + " points" : value + "番";
}
