#pragma once
// The fan catalogue: the 81 scoring patterns of Chinese Official Mahjong by
// fan id (0-80), their points and their names in the three interface
// languages, the display ordering and the help dictionary's layout.
#include <string>
#include <vector>

const int FAN_NUM = 81;
const int FAN_NAME_COLUMN_NUM = 3;   // English, traditional Chinese, simplified Chinese
const int FAN_NAME_FIELD_SIZE = 64;  // bytes per name, NUL included

// Name columns.
const int FAN_NAME_ENGLISH = 0;
const int FAN_NAME_TRADITIONAL = 1;
const int FAN_NAME_SIMPLIFIED = 2;

// Fan ids. 0-40 are hand shapes (also the hand-model ids, with 50 and 51),
// 62 marks a complete hand without any pattern.
enum EFanId {
    FAN_ZUHELONG = 0,             // Knitted through
    FAN_JIULIANBAODENG = 1,       // Nine gates
    FAN_SHISANYAO = 2,            // Thirteen orphans
    FAN_YISESHUANGLONGHUI = 3,    // Twin edge sequences plus center pair
    FAN_SANSESHUANGLONGHUI = 4,   // Three suits edge sequences plus center pair
    FAN_QIXINGBUKAO = 5,          // Seven honors and knitted
    FAN_QUANBUKAO = 6,            // Honors and knitted
    FAN_YISESIJIEGAO = 7,         // Four step triplets
    FAN_YISESANJIEGAO = 8,        // Three step triplets
    FAN_SANSESANJIEGAO = 9,       // Three suits step triplets
    FAN_YISESITONGSHUN = 10,      // Four same sequences
    FAN_YISESANTONGSHUN = 11,     // Three same sequences
    FAN_SANSESANTONGSHUN = 12,    // Three suits sequences
    FAN_YISESIBUGAO = 13,         // Four step sequences
    FAN_YISESANBUGAO = 14,        // Three step sequences
    FAN_SANSESANBUGAO = 15,       // Three suits step sequences
    FAN_HUALONG = 16,             // Three suits through
    FAN_QINGLONG = 17,            // All suit through
    FAN_SIFENGHUI = 18,           // Big four winds
    FAN_XIAOSIFENGHUI = 19,       // Little four winds
    FAN_SANFENGKE = 20,           // Three winds
    FAN_DASANYUAN = 21,           // Big three dragons
    FAN_XIAOSANYUAN = 22,         // Little three dragons
    FAN_SANTONGKE = 23,           // Three suits triplets
    FAN_LVYISE = 24,              // All green
    FAN_ZIYISE = 25,              // All honors
    FAN_QINGYAOJIU = 26,          // All terminals
    FAN_HUNYAOJIU = 27,           // All terminals or honors
    FAN_QUANSHUANGKE = 28,        // All even
    FAN_QUANDA = 29,              // Large three only
    FAN_QUANZHONG = 30,           // Medium three only
    FAN_QUANXIAO = 31,            // Small three only
    FAN_XIAOYUWU = 32,            // Less than five
    FAN_QUANDAIWU = 33,           // Number 5 in each set
    FAN_DAYUWU = 34,              // More than five
    FAN_TUIBUDAO = 35,            // Symmetric tiles only
    FAN_PENGPENGHU = 36,          // All triplets
    FAN_QUANDAIYAO = 37,          // Terminals or honors in each set
    FAN_PINGHU = 38,              // Simple sequence hand
    FAN_LIANQIDUI = 39,           // Chained seven pairs
    FAN_QIDUI = 40,               // Seven pairs
    FAN_SIGANG = 41,              // Four quads
    FAN_SANGANG = 42,             // Three quads
    FAN_SHUANGANGANG = 43,        // Two closed quads
    FAN_SHUANGMINGGANG = 44,      // Two open quads
    FAN_ANGANG = 45,              // Closed quad
    FAN_MINGGANG = 46,            // Open quad
    FAN_SIANKE = 47,              // All closed triplets
    FAN_SANANKE = 48,             // Three closed triplets
    FAN_SHUANGANKE = 49,          // Two closed triplets
    FAN_QINGYISE = 50,            // One suit only
    FAN_HUNYISE = 51,             // One suit plus honors
    FAN_WUMENQI = 52,             // Five types
    FAN_QUEYIMEN = 53,            // Lack of one suit
    FAN_DUANYAO = 54,             // All simples
    FAN_WUZI = 55,                // No honor
    FAN_SIGUIYI = 56,             // Four tiles collection
    FAN_YIBANGAO = 57,            // Two same sequences
    FAN_XIXIANGFENG = 58,         // Two suits sequences
    FAN_LIANLIU = 59,             // Chain six
    FAN_LAOSHAOFU = 60,           // Edge sequences pair
    FAN_SHUANGTONGKE = 61,        // Two suits triplets
    FAN_WUFANHU = 62,             // Avoid points
    FAN_QUANFENGKE = 63,          // Prevailing wind triplet
    FAN_MENFENGKE = 64,           // Game wind triplet
    FAN_JIANKE = 65,              // Dragon triplet
    FAN_SHUANGJIANKE = 66,        // Two dragon triplets
    FAN_YAOJIUKE = 67,            // Terminal or non-special wind triplet
    FAN_MIAOSHOUHUICHUN = 68,     // Last drawn tile
    FAN_GANGSHANGKAIHUA = 69,     // Supplemental tile of melding quad
    FAN_HAIDILAOYUE = 70,         // Last discarded tile
    FAN_QUANQIUREN = 71,          // Others' tiles in each set
    FAN_BUQIUREN = 72,            // Self tiles only
    FAN_HUJUEZHANG = 73,          // Last tile other than revealed
    FAN_QIANGGANGHU = 74,         // Appended tile to melded triplet
    FAN_MENQIANQING = 75,         // No melding
    FAN_ZIMO = 76,                // Self-drawn
    FAN_BIANZHANG = 77,           // Edge wait
    FAN_KANZHANG = 78,            // Closed wait
    FAN_DANDIAOJIANG = 79,        // Single wait for the pair
    FAN_HUAPAI = 80,              // Flower tile (scored one point per flower)
};

// Points per occurrence; Flower tile is 0 here, flowers are counted one
// point each at the win check.
extern const int FAN_POINTS_TABLE[FAN_NUM];
// Display names, NUL-terminated UTF-8, by fan id and name column.
extern const char FAN_NAME_TABLE[FAN_NUM][FAN_NAME_COLUMN_NUM][FAN_NAME_FIELD_SIZE];

// The help dictionary lists the fans grouped by kind: entry k describes the
// fan HELP_FAN_ORDER[k].
extern const int HELP_FAN_ORDER[FAN_NUM];

// Whether id names a fan (0-80).
inline bool IsFanId(int id) { return id >= 0 && id < FAN_NUM; }

// Points of a fan; 0 for an id outside the catalogue.
int points(int id);
// Name of a fan in a column (0 English, 1 traditional, 2 simplified Chinese);
// "" for an id or a column outside the table.
const char* name(int id, int column);
// The name column the views show for a language setting (0 English,
// 1 traditional, 2 simplified): the views show the simplified names for
// either Chinese setting.
int FanNameColumnOfLanguage(int language);

// Sum of the points of a fan list, a fan present n times counting n times.
int FanListPoints(const std::vector<int>& fans);

// Display order: true when a is worth more than b. Use with a stable sort
// (SortFansByValue) so that fans of equal points keep their order.
bool SFanId_Sort_byValue(int a, int b);
void SortFansByValue(std::vector<int>& fans);

// The help dictionary's points text of a fan in a column: "24 points" in
// English (also "1 points"), "24番" in Chinese.
std::string HelpFanPointsText(int id, int column);
