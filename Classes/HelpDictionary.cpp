/*
 * Keeps the help screen's fan list, example hands and playing instructions as constant tables, and
 * answers lookups on them. One entry number ties the tables together: the same index selects an
 * entry's texts, its points value and its example, so a row inserted, removed or moved in one
 * table must be moved in the others too. A caller can take the point values in falling order, find
 * the entries under each value in the grouped map, and then fetch the texts and example of each
 * entry by its number. The functions only read the constants and build fresh results, so they
 * share no changing state and may be called in any order.
 */
#include "HelpDictionary.h"

// Entry k describes the fan HELP_FAN_ORDER[k]: its name, points text and
// description in English, traditional and simplified Chinese.
const char HELP_FAN_DICTIONARY[HELP_ENTRY_NUM][HELP_ENTRY_TEXT_NUM][HELP_TEXT_FIELD_SIZE] = {
    {  // 0: fan 41
        "Four quads", "88 points",
        "A hand containing four quads, melded or concealed.",
        "四槓", "88番",
        "胡牌時有四副槓，明槓、暗槓均可。",
        "四杠", "88番",
        "胡牌时有四副杠，明杠、暗杠均可。",
    },
    {  // 1: fan 42
        "Three quads", "32 points",
        "A hand containing three quads, melded or concealed.",
        "三槓", "32番",
        "胡牌時有三副槓，明槓、暗槓均可。",
        "三杠", "32番",
        "胡牌时有三副杠，明杠、暗杠均可。",
    },
    {  // 2: fan 43
        "Two closed quads", "8 points",
        "A hand containing two closed quad. The points of Two closed triplets are counted as well.",
        "雙暗槓", "8番",
        "胡牌時有兩副暗槓，同時計雙暗刻的番。",
        "双暗杠", "8番",
        "胡牌时有两副暗杠，同时计双暗刻的番。",
    },
    {  // 3: fan 44
        "Two open quads", "4 points",
        "A hand with two open quads, or one open and one closed quads",
        "雙明槓", "4番",
        "胡牌時有兩副明槓，或一副明槓加一副暗槓。",
        "双明杠", "4番",
        "胡牌时有两副明杠，或一副明杠加一副暗杠。",
    },
    {  // 4: fan 45
        "Closed quad", "2 points",
        "A quad of four identical tiles that the player drew himself.",
        "暗槓", "2番",
        "自己摸到四張相同的牌開槓。",
        "暗杠", "2番",
        "自己摸到四张相同的牌开杠。",
    },
    {  // 5: fan 46
        "Open quad", "1 points",
        "A quad made with another player's discard, or by adding a drawn tile to a melded triplet.",
        "明槓", "1番",
        "用別人打出的牌開槓，或把摸到的牌加在已碰出的刻子上開槓。",
        "明杠", "1番",
        "用别人打出的牌开杠，或把摸到的牌加在已碰出的刻子上开杠。",
    },
    {  // 6: fan 47
        "All closed triplets", "64 points",
        "Four triplets or quads, all concealed: none of them made with a claimed tile.",
        "四暗刻", "64番",
        "四副刻子（或槓）都是自己摸成的，沒有碰牌。",
        "四暗刻", "64番",
        "四副刻子（或杠）都是自己摸成的，没有碰牌。",
    },
    {  // 7: fan 48
        "Three closed triplets", "16 points",
        "Three concealed triplets or quads.",
        "三暗刻", "16番",
        "有三副自己摸成的刻子（或暗槓）。",
        "三暗刻", "16番",
        "有三副自己摸成的刻子（或暗杠）。",
    },
    {  // 8: fan 49
        "Two closed triplets", "2 points",
        "Two concealed triplets or quads.",
        "雙暗刻", "2番",
        "有兩副自己摸成的刻子（或暗槓）。",
        "双暗刻", "2番",
        "有两副自己摸成的刻子（或暗杠）。",
    },
    {  // 9: fan 18
        "Big four winds", "88 points",
        "Triplets or quads of all four winds, plus any pair.",
        "四風會", "88番",
        "東南西北四種風牌都成刻子或槓，另加任意一對將。",
        "四风会", "88番",
        "东南西北四种风牌都成刻子或杠，另加任意一对将。",
    },
    {  // 10: fan 19
        "Little four winds", "64 points",
        "Triplets or quads of three winds and a pair of the fourth wind.",
        "小四風會", "64番",
        "三種風牌成刻子或槓，第四種風牌作將。",
        "小四风会", "64番",
        "三种风牌成刻子或杠，第四种风牌作将。",
    },
    {  // 11: fan 20
        "Three winds", "12 points",
        "Triplets or quads of three of the four winds.",
        "三風刻", "12番",
        "有三種風牌的刻子或槓。",
        "三风刻", "12番",
        "有三种风牌的刻子或杠。",
    },
    {  // 12: fan 63
        "Prevailing wind triple", "2 points",
        "A triplet or quad of the wind of the current round.",
        "圈風刻", "2番",
        "與本圈風相同的風牌刻子或槓。",
        "圈风刻", "2番",
        "与本圈风相同的风牌刻子或杠。",
    },
    {  // 13: fan 64
        "Game wind triple", "2 points",
        "A triplet or quad of the player's own seat wind.",
        "門風刻", "2番",
        "與本人門風相同的風牌刻子或槓。",
        "门风刻", "2番",
        "与本人门风相同的风牌刻子或杠。",
    },
    {  // 14: fan 21
        "Big three dragons", "88 points",
        "Triplets or quads of all three dragons.",
        "大三元", "88番",
        "中、發、白三種箭牌都成刻子或槓。",
        "大三元", "88番",
        "中、发、白三种箭牌都成刻子或杠。",
    },
    {  // 15: fan 22
        "Little three dragons", "64 points",
        "Triplets or quads of two dragons and a pair of the third dragon.",
        "小三元", "64番",
        "兩種箭牌成刻子或槓，第三種箭牌作將。",
        "小三元", "64番",
        "两种箭牌成刻子或杠，第三种箭牌作将。",
    },
    {  // 16: fan 66
        "Two dragon triplets", "6 points",
        "Triplets or quads of two dragons.",
        "雙箭刻", "6番",
        "有兩種箭牌的刻子或槓。",
        "双箭刻", "6番",
        "有两种箭牌的刻子或杠。",
    },
    {  // 17: fan 65
        "Dragon triplet", "2 points",
        "A triplet or quad of the red, the green or the white dragon.",
        "箭刻", "2番",
        "中、發、白任意一種的刻子或槓。",
        "箭刻", "2番",
        "中、发、白任意一种的刻子或杠。",
    },
    {  // 18: fan 40
        "Seven pairs", "24 points",
        "A hand with seven pairs.Four identical tiles can be treated as two pairs",
        "七對", "24番",
        "由七個對子組成的胡牌。四張相同的牌可以當作兩對。",
        "七对", "24番",
        "由七个对子组成的胡牌。四张相同的牌可以当作两对。",
    },
    {  // 19: fan 36
        "All triplets", "6 points",
        "Four triplets or quads and a pair.",
        "碰碰和", "6番",
        "由四副刻子（或槓）和一對將組成的胡牌。",
        "碰碰和", "6番",
        "由四副刻子（或杠）和一对将组成的胡牌。",
    },
    {  // 20: fan 38
        "Simple sequence hand", "2 points",
        "Four sequences and a pair of suit tiles; no honor tiles.",
        "平和", "2番",
        "由四副順子和一對序數牌作將組成，沒有字牌。",
        "平和", "2番",
        "由四副顺子和一对序数牌作将组成，没有字牌。",
    },
    {  // 21: fan 58
        "Two suits sequences", "1 points",
        "Two sequences of the same numbers in two different suits.",
        "喜相逢", "1番",
        "兩種花色中數字相同的兩副順子。",
        "喜相逢", "1番",
        "两种花色中数字相同的两副顺子。",
    },
    {  // 22: fan 29
        "Large three only", "24 points",
        "A hand made only of the suit tiles 7, 8 and 9.",
        "全大", "24番",
        "只由序數牌7、8、9組成的胡牌。",
        "全大", "24番",
        "只由序数牌7、8、9组成的胡牌。",
    },
    {  // 23: fan 30
        "Medium three only", "24 points",
        "A hand made only of the suit tiles 4, 5 and 6.",
        "全中", "24番",
        "只由序數牌4、5、6組成的胡牌。",
        "全中", "24番",
        "只由序数牌4、5、6组成的胡牌。",
    },
    {  // 24: fan 31
        "Small three only", "24 points",
        "A hand made only of the suit tiles 1, 2 and 3.",
        "全小", "24番",
        "只由序數牌1、2、3組成的胡牌。",
        "全小", "24番",
        "只由序数牌1、2、3组成的胡牌。",
    },
    {  // 25: fan 34
        "More than five", "12 points",
        "A hand made only of the suit tiles 6 to 9.",
        "大於五", "12番",
        "只由序數牌6至9組成的胡牌。",
        "大于五", "12番",
        "只由序数牌6至9组成的胡牌。",
    },
    {  // 26: fan 32
        "Less than five", "12 points",
        "A hand made only of the suit tiles 1 to 4.",
        "小於五", "12番",
        "只由序數牌1至4組成的胡牌。",
        "小于五", "12番",
        "只由序数牌1至4组成的胡牌。",
    },
    {  // 27: fan 33
        "Number 5 in each set", "16 points",
        "Every sequence, every triplet and the pair contain a 5.",
        "全帶五", "16番",
        "每副順子、刻子和將牌都含有5。",
        "全带五", "16番",
        "每副顺子、刻子和将牌都含有5。",
    },
    {  // 28: fan 37
        "Terminals or honors in each set", "4 points",
        "Every set and the pair contain a terminal (a 1 or a 9) or an honor tile.",
        "全帶幺", "4番",
        "每副牌和將牌都含有幺九牌或字牌。",
        "全带幺", "4番",
        "每副牌和将牌都含有幺九牌或字牌。",
    },
    {  // 29: fan 54
        "All simples", "2 points",
        "No terminals and no honor tiles: only the suit tiles 2 to 8.",
        "斷幺", "2番",
        "胡牌中沒有幺九牌和字牌，只有2至8的序數牌。",
        "断幺", "2番",
        "胡牌中没有幺九牌和字牌，只有2至8的序数牌。",
    },
    {  // 30: fan 55
        "No honor", "1 points",
        "A hand without any honor tile.",
        "無字", "1番",
        "胡牌中沒有任何字牌。",
        "无字", "1番",
        "胡牌中没有任何字牌。",
    },
    {  // 31: fan 52
        "Five types", "6 points",
        "A hand containing characters, dots, bamboo, winds and dragons.",
        "五門齊", "6番",
        "胡牌中萬、筒、條、風、箭五種牌都有。",
        "五门齐", "6番",
        "胡牌中万、筒、条、风、箭五种牌都有。",
    },
    {  // 32: fan 53
        "Lack of one suit", "1 points",
        "A hand that lacks one of the three suits.",
        "缺一門", "1番",
        "胡牌中缺少萬、筒、條中的一種。",
        "缺一门", "1番",
        "胡牌中缺少万、筒、条中的一种。",
    },
    {  // 33: fan 26
        "All terminals", "64 points",
        "Triplets or quads and a pair made only of the 1s and 9s of the suits.",
        "清幺九", "64番",
        "只由序數牌1和9的刻子（或槓）和將牌組成。",
        "清幺九", "64番",
        "只由序数牌1和9的刻子（或杠）和将牌组成。",
    },
    {  // 34: fan 28
        "All even", "24 points",
        "Triplets or quads and a pair made only of the even suit tiles 2, 4, 6 and 8.",
        "全雙刻", "24番",
        "由2、4、6、8序數牌的刻子（或槓）和將牌組成。",
        "全双刻", "24番",
        "由2、4、6、8序数牌的刻子（或杠）和将牌组成。",
    },
    {  // 35: fan 23
        "Three suits triplets", "16 points",
        "Three triplets or quads of the same number, one in each suit.",
        "三同刻", "16番",
        "三種花色中數字相同的三副刻子（或槓）。",
        "三同刻", "16番",
        "三种花色中数字相同的三副刻子（或杠）。",
    },
    {  // 36: fan 61
        "Two suits triplets", "2 points",
        "Two triplets or quads of the same number in two suits.",
        "雙同刻", "2番",
        "兩種花色中數字相同的兩副刻子（或槓）。",
        "双同刻", "2番",
        "两种花色中数字相同的两副刻子（或杠）。",
    },
    {  // 37: fan 27
        "All terminals or honors", "32 points",
        "Triplets or quads and a pair made only of terminals and honor tiles.",
        "混幺九", "32番",
        "只由幺九牌和字牌的刻子（或槓）和將牌組成。",
        "混幺九", "32番",
        "只由幺九牌和字牌的刻子（或杠）和将牌组成。",
    },
    {  // 38: fan 67
        "terminal or non-special wind triplet", "1 points",
        "A triplet or quad of 1s or 9s, or of a wind that is neither the prevailing nor the seat wind.",
        "幺九刻", "1番",
        "序數牌1或9的刻子（或槓），或既非圈風也非門風的風牌刻子。",
        "幺九刻", "1番",
        "序数牌1或9的刻子（或杠），或既非圈风也非门风的风牌刻子。",
    },
    {  // 39: fan 25
        "All honors", "64 points",
        "Triplets or quads and a pair made only of winds and dragons.",
        "字一色", "64番",
        "只由風牌和箭牌的刻子（或槓）和將牌組成。",
        "字一色", "64番",
        "只由风牌和箭牌的刻子（或杠）和将牌组成。",
    },
    {  // 40: fan 50
        "One suit only", "24 points",
        "A hand made of the tiles of one suit, with no honor tiles.",
        "清一色", "24番",
        "只由一種花色的序數牌組成，沒有字牌。",
        "清一色", "24番",
        "只由一种花色的序数牌组成，没有字牌。",
    },
    {  // 41: fan 51
        "One suit plus honors", "6 points",
        "A hand made of the tiles of one suit and honor tiles.",
        "混一色", "6番",
        "由一種花色的序數牌加字牌組成。",
        "混一色", "6番",
        "由一种花色的序数牌加字牌组成。",
    },
    {  // 42: fan 1
        "Nine gates", "88 points",
        "1112345678999 of one suit held concealed, completed by any tile of that suit.",
        "九連寶燈", "88番",
        "同一花色1112345678999門前清聽牌，可胡該花色任意一張牌。",
        "九连宝灯", "88番",
        "同一花色1112345678999门前清听牌，可胡该花色任意一张牌。",
    },
    {  // 43: fan 24
        "All green", "88 points",
        "A hand made only of the green tiles: bamboo 2, 3, 4, 6, 8 and the green dragon.",
        "綠一色", "88番",
        "只由條子2、3、4、6、8和發財組成的胡牌。",
        "绿一色", "88番",
        "只由条子2、3、4、6、8和发财组成的胡牌。",
    },
    {  // 44: fan 17
        "All suit through", "16 points",
        "The sequences 123, 456 and 789 of one suit.",
        "清龍", "16番",
        "同一花色的123、456、789三副順子。",
        "清龙", "16番",
        "同一花色的123、456、789三副顺子。",
    },
    {  // 45: fan 59
        "chain six", "1 points",
        "Two sequences of one suit that follow each other, six tiles in a row, such as 123 and 456.",
        "連六", "1番",
        "同一花色相連的兩副順子，如123和456。",
        "连六", "1番",
        "同一花色相连的两副顺子，如123和456。",
    },
    {  // 46: fan 60
        "Edge sequences pair", "1 points",
        "The sequences 123 and 789 of one suit.",
        "老少副", "1番",
        "同一花色的123和789兩副順子。",
        "老少副", "1番",
        "同一花色的123和789两副顺子。",
    },
    {  // 47: fan 57
        "Two same sequences", "1 points",
        "Two identical sequences of one suit.",
        "一般高", "1番",
        "同一花色完全相同的兩副順子。",
        "一般高", "1番",
        "同一花色完全相同的两副顺子。",
    },
    {  // 48: fan 39
        "Chained seven pairs", "88 points",
        "Seven pairs of consecutive numbers in one suit.",
        "連七對", "88番",
        "同一花色數字相連的七個對子。",
        "连七对", "88番",
        "同一花色数字相连的七个对子。",
    },
    {  // 49: fan 3
        "Twin edge sequences plus center pair", "64 points",
        "Two 123 sequences and two 789 sequences of one suit, with a pair of 5 of the same suit.",
        "一色雙龍會", "64番",
        "同一花色的兩副123順子、兩副789順子和一對5作將。",
        "一色双龙会", "64番",
        "同一花色的两副123顺子、两副789顺子和一对5作将。",
    },
    {  // 50: fan 10
        "Four same sequences", "48 points",
        "Four identical sequences of one suit.",
        "一色四同順", "48番",
        "同一花色完全相同的四副順子。",
        "一色四同顺", "48番",
        "同一花色完全相同的四副顺子。",
    },
    {  // 51: fan 11
        "Three same sequences", "24 points",
        "Three identical sequences of one suit.",
        "一色三同順", "24番",
        "同一花色完全相同的三副順子。",
        "一色三同顺", "24番",
        "同一花色完全相同的三副顺子。",
    },
    {  // 52: fan 7
        "Four Step triplets", "48 points",
        "Four triplets or quads of one suit with consecutive numbers.",
        "一色四節高", "48番",
        "同一花色數字依次相連的四副刻子（或槓）。",
        "一色四节高", "48番",
        "同一花色数字依次相连的四副刻子（或杠）。",
    },
    {  // 53: fan 8
        "Three step triplets", "24 points",
        "Three triplets or quads of one suit with consecutive numbers.",
        "一色三節高", "24番",
        "同一花色數字依次相連的三副刻子（或槓）。",
        "一色三节高", "24番",
        "同一花色数字依次相连的三副刻子（或杠）。",
    },
    {  // 54: fan 13
        "Four step sequences", "32 points",
        "Four sequences of one suit, each starting one higher (or each two higher) than the one before.",
        "一色四步高", "32番",
        "同一花色的四副順子，起始數字依次遞增一或依次遞增二。",
        "一色四步高", "32番",
        "同一花色的四副顺子，起始数字依次递增一或依次递增二。",
    },
    {  // 55: fan 14
        "Three step sequences", "16 points",
        "Three sequences of one suit, each starting one higher (or each two higher) than the one before.",
        "一色三步高", "16番",
        "同一花色的三副順子，起始數字依次遞增一或依次遞增二。",
        "一色三步高", "16番",
        "同一花色的三副顺子，起始数字依次递增一或依次递增二。",
    },
    {  // 56: fan 0
        "Knitted through", "12 points",
        "The nine tiles 147, 258 and 369, each group in a different suit, plus one set and a pair.",
        "組合龍", "12番",
        "三種花色的147、258、369共九張牌，再加一副牌和一對將。",
        "组合龙", "12番",
        "三种花色的147、258、369共九张牌，再加一副牌和一对将。",
    },
    {  // 57: fan 16
        "Three suits through", "8 points",
        "The sequences 123, 456 and 789, each in a different suit.",
        "花龍", "8番",
        "三種花色分別組成123、456、789三副順子。",
        "花龙", "8番",
        "三种花色分别组成123、456、789三副顺子。",
    },
    {  // 58: fan 4
        "Three suits edge sequences plus center pair", "16 points",
        "The sequences 123 and 789 in two suits, with a pair of 5 of the third suit.",
        "三色雙龍會", "16番",
        "兩種花色各有123和789兩副順子，第三種花色的5作將。",
        "三色双龙会", "16番",
        "两种花色各有123和789两副顺子，第三种花色的5作将。",
    },
    {  // 59: fan 12
        "Three suits same sequences", "8 points",
        "Three sequences of the same numbers, one in each suit.",
        "三色三同順", "8番",
        "三種花色中數字相同的三副順子。",
        "三色三同顺", "8番",
        "三种花色中数字相同的三副顺子。",
    },
    {  // 60: fan 9
        "Three suits step triplets", "8 points",
        "Three triplets or quads of consecutive numbers, one in each suit.",
        "三色三節高", "8番",
        "三種花色各一副刻子（或槓），數字依次相連。",
        "三色三节高", "8番",
        "三种花色各一副刻子（或杠），数字依次相连。",
    },
    {  // 61: fan 15
        "Three suits step sequences", "6 points",
        "Three sequences, one in each suit, each starting one higher than the one before.",
        "三色三步高", "6番",
        "三種花色各一副順子，起始數字依次遞增一。",
        "三色三步高", "6番",
        "三种花色各一副顺子，起始数字依次递增一。",
    },
    {  // 62: fan 2
        "Thirteen orphans", "88 points",
        "One each of the 1 and the 9 of every suit and of the seven honors, plus a second copy of any of them.",
        "十三幺", "88番",
        "三種花色的1和9及七種字牌各一張，再加其中任意一張。",
        "十三幺", "88番",
        "三种花色的1和9及七种字牌各一张，再加其中任意一张。",
    },
    {  // 63: fan 5
        "Seven honors and knitted", "24 points",
        "All seven honor tiles, plus seven tiles from 147, 258 and 369 in three different suits.",
        "七星不靠", "24番",
        "七種字牌各一張，加三種花色147、258、369中的七張。",
        "七星不靠", "24番",
        "七种字牌各一张，加三种花色147、258、369中的七张。",
    },
    {  // 64: fan 6
        "Honors and knitted", "12 points",
        "Fourteen single tiles from the seven honors and 147, 258 and 369 in three different suits.",
        "全不靠", "12番",
        "由七種字牌及三種花色147、258、369中的十四張單牌組成。",
        "全不靠", "12番",
        "由七种字牌及三种花色147、258、369中的十四张单牌组成。",
    },
    {  // 65: fan 35
        "Symmetric tiles only", "8 points",
        "Only tiles that look the same upside down: dots 1, 2, 3, 4, 5, 8, 9, bamboo 2, 4, 5, 6, 8, 9 and the white dragon.",
        "推不倒", "8番",
        "只由上下對稱的牌組成：筒子1234589、條子245689和白板。",
        "推不倒", "8番",
        "只由上下对称的牌组成：筒子1234589、条子245689和白板。",
    },
    {  // 66: fan 56
        "Four tiles collection", "2 points",
        "Four identical tiles used in the sets of the hand without making a quad.",
        "四歸一", "2番",
        "胡牌中有四張相同的牌，但沒有開槓。",
        "四归一", "2番",
        "胡牌中有四张相同的牌，但没有开杠。",
    },
    {  // 67: fan 62
        "Avoid points", "8 points",
        "Hand completion with no points other than Flower tiles points",
        "無番和", "8番",
        "胡牌時除花牌外沒有任何番。",
        "无番和", "8番",
        "胡牌时除花牌外没有任何番。",
    },
    {  // 68: fan 74
        "Appended tile to melded triplet", "8 points",
        "Winning on the tile another player adds to his melded triplet to make a quad (robbing the quad).",
        "搶槓和", "8番",
        "和別人加槓（在碰出的刻子上補成槓）的那張牌。",
        "抢杠和", "8番",
        "和别人加杠（在碰出的刻子上补成杠）的那张牌。",
    },
    {  // 69: fan 68
        "Last drawn tile", "8 points",
        "Winning by self-drawing the last tile of the wall.",
        "妙手回春", "8番",
        "自摸牌牆上的最後一張牌胡牌。",
        "妙手回春", "8番",
        "自摸牌墙上的最后一张牌胡牌。",
    },
    {  // 70: fan 69
        "Supplemental tile of melding quad", "8 points",
        "Winning on the replacement tile drawn after a quad.",
        "槓上開花", "8番",
        "用開槓後摸到的補牌胡牌。",
        "杠上开花", "8番",
        "用开杠后摸到的补牌胡牌。",
    },
    {  // 71: fan 70
        "Last discarded tiles", "8 points",
        "Winning on the discard made after the last tile of the wall was drawn.",
        "海底撈月", "8番",
        "和牌牆最後一張牌摸完後打出的那張牌。",
        "海底捞月", "8番",
        "和牌墙最后一张牌摸完后打出的那张牌。",
    },
    {  // 72: fan 71
        "Others` tiles in each set", "6 points",
        "Every set is made with claimed tiles and the win comes on a discard, a single wait for the pair.",
        "全求人", "6番",
        "全部牌都是吃、碰、明槓得來，手中只剩一張，和別人打出的牌單釣將。",
        "全求人", "6番",
        "全部牌都是吃、碰、明杠得来，手中只剩一张，和别人打出的牌单钓将。",
    },
    {  // 73: fan 73
        "Last tile other than revealed", "4 points",
        "Winning on a tile whose other three copies are already showing on the table.",
        "和絕張", "4番",
        "所和的牌另外三張已經在桌面上亮明。",
        "和绝张", "4番",
        "所和的牌另外三张已经在桌面上亮明。",
    },
    {  // 74: fan 72
        "Self tiles only", "4 points",
        "A concealed hand (nothing claimed) completed by self-drawing.",
        "不求人", "4番",
        "沒有吃、碰、明槓，自摸胡牌。",
        "不求人", "4番",
        "没有吃、碰、明杠，自摸胡牌。",
    },
    {  // 75: fan 75
        "No melding", "2 points",
        "A concealed hand (nothing claimed) completed on another player's discard.",
        "門前清", "2番",
        "沒有吃、碰、明槓，和別人打出的牌。",
        "门前清", "2番",
        "没有吃、碰、明杠，和别人打出的牌。",
    },
    {  // 76: fan 76
        "Self-draw", "1 points",
        "Completing the hand with a tile you draw yourself.",
        "自摸", "1番",
        "用自己摸到的牌胡牌。",
        "自摸", "1番",
        "用自己摸到的牌胡牌。",
    },
    {  // 77: fan 77
        "One tile wait for a edge sequence", "1 points",
        "Waiting only for the 3 that completes 12, or only for the 7 that completes 89.",
        "邊張", "1番",
        "只聽12後的3或89前的7。",
        "边张", "1番",
        "只听12后的3或89前的7。",
    },
    {  // 78: fan 78
        "One tile wait for a holed sequence", "1 points",
        "Waiting only for the middle tile of a sequence, such as a 5 for 46.",
        "坎張", "1番",
        "只聽順子中間的一張，如46聽5。",
        "坎张", "1番",
        "只听顺子中间的一张，如46听5。",
    },
    {  // 79: fan 79
        "One tile wait for a pair", "1 points",
        "Waiting only for the tile that makes the pair.",
        "單調將", "1番",
        "只聽組成將牌的那一張。",
        "单调将", "1番",
        "只听组成将牌的那一张。",
    },
    {  // 80: fan 80
        "Flower tile", "1 points",
        "Whenever a player have or draw a flower tile and get supplemental tile. This is counted as 1 point",
        "花牌", "1番",
        "每有一張花牌（摸到花牌後亮出並補牌），計1番。",
        "花牌", "1番",
        "每有一张花牌（摸到花牌后亮出并补牌），计1番。",
    },
};

// The value an entry is grouped under: the fan's points, but 1 for Flower
// tile (one point per flower).
const int HELP_ENTRY_VALUE[HELP_ENTRY_NUM] = {
    88, 32, 8, 4, 2, 1, 64, 16, 2, 88, 64, 12, 2, 2, 88, 64, 6, 2, 24, 6,
    2, 1, 24, 24, 24, 12, 12, 16, 4, 2, 1, 6, 1, 64, 24, 16, 2, 32, 1, 64,
    24, 6, 88, 88, 16, 1, 1, 1, 88, 64, 48, 24, 48, 24, 32, 16, 12, 8, 16, 8,
    8, 6, 88, 24, 12, 8, 2, 8, 8, 8, 8, 8, 6, 4, 4, 2, 1, 1, 1, 1,
    1,
};

// Example hands as groups of tile codes; 0 = empty slot.
const int HELP_ENTRY_EXAMPLE[HELP_ENTRY_NUM][HELP_EXAMPLE_GROUP_NUM][HELP_EXAMPLE_GROUP_SIZE] = {
    {{3, 3, 3, 3}, {14, 14, 14, 14}, {27, 27, 27, 27}, {33, 33, 33, 33}},  // 0
    {{4, 4, 4, 4}, {15, 15, 15, 15}, {27, 27, 27, 27}},  // 1
    {{15, 15, 15, 15}, {22, 22, 22, 22}},  // 2
    {{11, 11, 11, 11}, {22, 22, 22, 22}},  // 3
    {{11, 11, 11, 11}},  // 4
    {{22, 22, 22, 22}},  // 5
    {{3, 3, 3}, {14, 14, 14}, {27, 27, 27}, {33, 33, 33}},  // 6
    {{3, 3, 3}, {14, 14, 14}, {33, 33, 33}},  // 7
    {{3, 3, 3}, {27, 27, 27}},  // 8
    {{30, 30, 30}, {31, 31, 31}, {32, 32, 32}, {33, 33, 33}},  // 9
    {{30, 30, 30}, {31, 31, 31}, {32, 32, 32}, {33, 33}},  // 10
    {{30, 30, 30}, {31, 31, 31}, {33, 33, 33}},  // 11
    {{30, 30, 30}},  // 12
    {{30, 30, 30}},  // 13
    {{34, 34, 34}, {35, 35, 35}, {36, 36, 36}},  // 14
    {{34, 34, 34}, {35, 35, 35}, {36, 36}},  // 15
    {{35, 35, 35}, {36, 36, 36}},  // 16
    {{34, 34, 34}},  // 17
    {{2, 2}, {4, 4}, {11, 11}, {16, 16}, {23, 23}, {32, 32}, {35, 35}},  // 18
    {{2, 2, 2}, {4, 4, 4}, {11, 11, 11}, {16, 16, 16}},  // 19
    {{1, 2, 3}, {14, 15, 16}, {16, 17, 18}, {23, 24, 25}},  // 20
    {{1, 2, 3}, {21, 22, 23}},  // 21
    {{7, 8, 9}, {17, 17, 17}, {18, 18, 18}, {27, 28, 29}, {19, 19}},  // 22
    {{4, 5, 6}, {14, 14, 14}, {15, 15, 15}, {24, 25, 26}, {16, 16}},  // 23
    {{1, 2, 3}, {11, 11, 11}, {12, 12, 12}, {21, 22, 23}, {13, 13}},  // 24
    {{6, 7, 8}, {16, 16, 16}, {18, 18, 18}, {27, 28, 29}, {19, 19}},  // 25
    {{1, 2, 3}, {11, 11, 11}, {12, 12, 12}, {22, 23, 24}, {14, 14}},  // 26
    {{3, 4, 5}, {5, 5, 5}, {13, 14, 15}, {25, 25, 25}, {15, 15}},  // 27
    {{1, 2, 3}, {11, 12, 13}, {29, 29, 29}, {31, 31, 31}, {36, 36}},  // 28
    {{2, 3, 4}, {16, 17, 18}, {23, 24, 25}, {25, 26, 27}, {8, 8}},  // 29
    {{5, 5, 5}, {13, 14, 15}, {17, 17, 17}, {26, 27, 28}, {29, 29}},  // 30
    {{3, 3, 3}, {14, 15, 16}, {26, 27, 28}, {32, 32, 32}, {34, 34}},  // 31
    {{3, 3, 3}, {6, 6, 6}, {7, 8, 9}, {22, 23, 24}, {25, 25}},  // 32
    {{1, 1, 1}, {9, 9, 9}, {11, 11, 11}, {29, 29, 29}, {21, 21}},  // 33
    {{2, 2, 2}, {14, 14, 14}, {18, 18, 18}, {26, 26, 26}, {28, 28}},  // 34
    {{3, 3, 3}, {13, 13, 13}, {23, 23, 23}},  // 35
    {{5, 5, 5}, {25, 25, 25}},  // 36
    {{1, 1, 1}, {9, 9, 9}, {11, 11, 11}, {29, 29, 29}, {31, 31}},  // 37
    {{1, 1, 1}, {9, 9, 9}, {11, 11, 11}, {32, 32, 32}, {29, 29}},  // 38
    {{30, 30, 30}, {32, 32, 32}, {34, 34, 34}, {36, 36, 36}, {31, 31}},  // 39
    {{11, 11, 11}, {12, 13, 14}, {16, 16, 16}, {16, 17, 18}, {19, 19}},  // 40
    {{1, 1, 1}, {2, 3, 4}, {6, 6, 6}, {6, 7, 8}, {35, 35}},  // 41
    {{1, 1, 1}, {2, 3, 4}, {5, 6, 7}, {8, 9, 9, 9}},  // 42
    {{12, 12, 12}, {12, 13, 14}, {16, 16, 16}, {18, 18, 18}, {35, 35}},  // 43
    {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}},  // 44
    {{11, 12, 13}, {14, 15, 16}},  // 45
    {{11, 12, 13}, {17, 18, 19}},  // 46
    {{26, 27, 28}, {26, 27, 28}},  // 47
    {{12, 12}, {13, 13}, {14, 14}, {15, 15}, {16, 16}, {17, 17}, {18, 18}},  // 48
    {{21, 22, 23}, {27, 28, 29}, {21, 22, 23}, {27, 28, 29}, {25, 25}},  // 49
    {{6, 7, 8}, {6, 7, 8}, {6, 7, 8}, {6, 7, 8}},  // 50
    {{14, 15, 16}, {14, 15, 16}, {14, 15, 16}},  // 51
    {{23, 23, 23}, {24, 24, 24}, {25, 25, 25}, {26, 26, 26}},  // 52
    {{2, 2, 2}, {3, 3, 3}, {4, 4, 4}},  // 53
    {{11, 12, 13}, {12, 13, 14}, {13, 14, 15}, {14, 15, 16}},  // 54
    {{22, 23, 24}, {24, 25, 26}, {26, 27, 28}},  // 55
    {{1, 4, 7}, {12, 15, 18}, {23, 26, 29}},  // 56
    {{1, 2, 3}, {14, 15, 16}, {27, 28, 29}},  // 57
    {{1, 2, 3}, {7, 8, 9}, {11, 12, 13}, {17, 18, 19}, {25, 25}},  // 58
    {{1, 2, 3}, {11, 12, 13}, {21, 22, 23}},  // 59
    {{2, 2, 2}, {13, 13, 13}, {24, 24, 24}},  // 60
    {{1, 2, 3}, {12, 13, 14}, {23, 24, 25}},  // 61
    {{1, 9}, {11, 19}, {21, 29}, {30, 31, 32, 33}, {34, 35, 36}},  // 62
    {{1, 4, 7}, {12, 15, 18}, {23}, {30, 31, 32, 33}, {34, 35, 36}},  // 63
    {{1, 4, 7}, {12, 15, 18}, {23, 29}, {30, 31, 33}, {34, 35, 36}},  // 64
    {{12, 12, 12}, {14, 15, 16}, {23, 24, 25}, {29, 29, 29}, {36, 36}},  // 65
    {{2, 3, 4}, {3, 3, 3}},  // 66
    {},  // 67
    {},  // 68
    {},  // 69
    {},  // 70
    {},  // 71
    {},  // 72
    {},  // 73
    {},  // 74
    {},  // 75
    {},  // 76
    {},  // 77
    {},  // 78
    {},  // 79
    {},  // 80
};

// One string per language, in the column order of the dictionary: English, traditional, simplified
// Chinese. Adjacent literals join into one string, and only the comma after a language's last line
// ends it; without that comma two languages would run together and the last column would be left
// without text. Each line but the last ends in a newline, so the text closes without a blank line.
// The size counts bytes with the terminator, not characters: in UTF-8 a Chinese character here
// takes three bytes, and an initialiser that is too long does not compile.
const char HELP_INSTRUCTIONS[LANGUAGE_COLUMN_NUM][HELP_INSTRUCTIONS_SIZE] = {
    "Four players play: you at the bottom and three computer players. A match has 16 hands: four wind rounds (East, South, West, North) of four hands each, and after every hand the deal passes to the next player. Each player starts with 13 tiles; the dealer takes a 14th and discards first.\n"
    "Goal: complete a hand of 14 tiles made of four sets and a pair, or one of the special hands such as Seven pairs or Thirteen orphans. A set is a chow (three consecutive tiles of one suit), a pung (three identical tiles) or a kong (four identical tiles).\n"
    "On your turn draw a tile from the wall and discard one. You may claim another player's discard: a chow only from the player before you, a pung or a kong from anyone. A win goes before a pung or a kong, and a pung or a kong before a chow. After a kong you draw a replacement tile from the end of the wall; flowers are put aside and replaced the same way.\n"
    "When one more tile would complete your hand, your hand is ready. A win needs at least the match's minimum points, counted from the combinations below; every flower adds 1 point.\n"
    "Score of a hand:\n"
    "Winner:Win by self-drawing: (8+ points) ×3, Win through chucking by others: 8×3+points\n"
    "Loser:Win by self-drawing: -(8+points), Chucker: -(8+points), Non-chucker: -8",
    "四人對局：你坐在下方，另外三家由電腦控制。一局共16盤，分東、南、西、北四圈，每圈4盤，每盤結束後由下家坐莊。每人起手13張牌，莊家多摸一張並先出牌。\n"
    "目標：湊成由四副牌和一對將組成的14張胡牌，或七對、十三幺等特殊牌型。一副牌可以是吃（同一花色三張相連的牌）、碰（三張相同的牌）或槓（四張相同的牌）。\n"
    "輪到你時從牌牆摸一張牌，再打出一張。別人打出的牌可以吃（只能吃上家的牌）、碰或槓（任何一家的牌都可以）。胡牌優先於碰和槓，碰和槓優先於吃。開槓後從牌牆尾部補摸一張牌；花牌亮出後也同樣補牌。\n"
    "再有一張牌就能胡時稱為聽牌。胡牌的番數（按下面的番型計算，每張花牌加1番）必須達到本局的起胡番數。\n"
    "每盤的計分：\n"
    "贏家：自摸：(8+番數)×3，點炮胡：8×3+番數\n"
    "輸家：自摸時每家：-(8+番數)，點炮者：-(8+番數)，未點炮者：-8",
    "四人对局：你坐在下方，另外三家由电脑控制。一局共16盘，分东、南、西、北四圈，每圈4盘，每盘结束后由下家坐庄。每人起手13张牌，庄家多摸一张并先出牌。\n"
    "目标：凑成由四副牌和一对将组成的14张胡牌，或七对、十三幺等特殊牌型。一副牌可以是吃（同一花色三张相连的牌）、碰（三张相同的牌）或杠（四张相同的牌）。\n"
    "轮到你时从牌墙摸一张牌，再打出一张。别人打出的牌可以吃（只能吃上家的牌）、碰或杠（任何一家的牌都可以）。胡牌优先于碰和杠，碰和杠优先于吃。开杠后从牌墙尾部补摸一张牌；花牌亮出后也同样补牌。\n"
    "再有一张牌就能胡时称为听牌。胡牌的番数（按下面的番型计算，每张花牌加1番）必须达到本局的起胡番数。\n"
    "每盘的计分：\n"
    "赢家：自摸：(8+番数)×3，点炮胡：8×3+番数\n"
    "输家：自摸时每家：-(8+番数)，点炮者：-(8+番数)，未点炮者：-8",
};

// Finds one string of an entry by arithmetic on a flat row. A row holds nine strings: name, points
// text and description for each of three languages, one language after the other. The result
// points into constant storage that lasts for the whole run, so the caller neither frees it nor
// needs to copy it to keep it. The points text is a literal of its own and is not made from
// HELP_ENTRY_VALUE, so a changed value has to be entered there and in the points text of all three
// languages.
const char* HelpEntryText(int entry, int languageColumn, EHelpText text)
{
    // Both numbers are checked before the table is touched, since the index below is built from
    // them and a negative or too large one would read outside the row or the table. A bad entry or
    // column gives an empty string, not a null pointer, so the result can be handed to string code
    // without a test. The check covers entry and languageColumn; text has to be one of the three
    // fields 0 to 2, because a larger offset would run into the next language.
    if (entry < 0 || entry >= HELP_ENTRY_NUM || languageColumn < 0 || languageColumn >= LANGUAGE_COLUMN_NUM)
        return "";
    // The factor 3 is the number of strings per language, so it must change together with the
    // layout of the rows. For entry 18, column 0 with offset 0 gives index 0, "Seven pairs";
    // column 1 with offset 0 gives index 3, the traditional name; column 2 with offset 1 gives
    // index 7, the simplified points text "24番". The last string of a row is column 2 with offset
    // 2, index 8.
    return HELP_FAN_DICTIONARY[entry][3 * languageColumn + text];
}

// Turns an entry's fixed grid of slots into lists of just the tiles it uses, keeping the order of
// the groups and of the tiles in them. The grid has the same size for each entry, while the
// examples differ: entry 0 gives four groups of four, entry 18 seven groups of two, and entry 4 a
// single group. An example need not be a whole hand; many show just the sets that earn the fan,
// and entry 62 shows 2 + 2 + 2 + 4 + 3 = 13 tiles, so a caller must not count on 14.
std::vector<std::vector<int>> HelpEntryExample(int entry)
{
    // Made before the range check so that the early return and the normal one hand back the same
    // object, empty in the first case.
    std::vector<std::vector<int>> groups;
    // An entry out of range gives no groups, which is also the answer for entries 67 to 80, whose
    // examples are written as {}. Those fans depend on how the hand is won or waits, on flowers,
    // or on the lack of other points, not on a set of tiles that could be drawn. A caller
    // therefore has to accept an empty list as a normal answer and can't tell from it that the
    // number was wrong.
    if (entry < 0 || entry >= HELP_ENTRY_NUM)
        return groups;
    // Slots is bound by reference so that it stays an array of known length. Taken by value with
    // auto it would decay to a pointer, and the inner loop over it would not compile. The loop
    // visits each group of the grid, also the ones an example leaves out: the language fills slots
    // without an initialiser with 0, which is why short rows in the table need no padding.
    for (const auto& slots : HELP_ENTRY_EXAMPLE[entry]) {
        // A new list for each group, so that tiles of one group can't carry over into the next.
        std::vector<int> group;
        // Zero marks an unused slot, so 0 can never serve as a tile code in the examples. Each
        // slot is tested by itself and the loop does not stop at the first zero, so a tile written
        // after a gap would still be kept. For entry 10 the last used group is {33, 33}: its two
        // tiles are taken and the zeros that fill up the slots after them are dropped.
        for (int tile : slots)
            if (tile != 0)
                group.push_back(tile);
        // Groups with no tile are left out, so each list returned has at least one element and a
        // caller may read its first tile without a test. Entry 8 shows the effect: its row names
        // {3, 3, 3} and {27, 27, 27}, the groups after them are all zeros, and the result has
        // exactly two lists. Without this test the caller would get an empty list for each unused
        // group and might leave room for it on the screen.
        if (!group.empty())
            groups.push_back(group);
    }
    // Returned by value and built anew on each call, so the caller may sort or change the lists
    // without touching the table.
    return groups;
}

// Groups the entry numbers by points value, taking the values from HELP_ENTRY_VALUE and not from
// the points texts. Each entry lands in exactly one group, and the groups together hold all
// entries. With the present table 88 leads to entries 0, 9, 14, 42, 43, 48 and 62, and 48 to
// entries 50 and 52. The lists hold entry numbers, as HelpEntryText and HelpEntryExample take
// them, and not fan ids: entry 0 describes fan 41.
std::map<int, std::vector<int>> HelpEntriesByValue()
{
    // A std::map keeps its keys in rising order, and HelpValuesDescending relies on that order; an
    // unordered container here would leave its result unsorted.
    std::map<int, std::vector<int>> byValue;
    // The subscript creates an empty list the first time a value is met, so no value has to be set
    // up beforehand and no group is ever empty. Entries are visited in rising order, so within a
    // group they keep the order of the dictionary: for 32 points the list grows from 1 to 1, 37
    // and then 1, 37, 54. If HELP_ENTRY_NUM grew and the value table did not, the new entries
    // would read as 0 and gather in a group of their own under the value 0.
    for (int entry = 0; entry < HELP_ENTRY_NUM; ++entry)
        byValue[HELP_ENTRY_VALUE[entry]].push_back(entry);
    // The map is built again on each call and belongs to the caller. A caller that looks up
    // several values should keep one result and not call this for each of them. It should also
    // look them up with find or at, since the subscript would add an empty group for a value no
    // entry has.
    return byValue;
}

// Lists each points value once, the highest first, by reversing the key order of the grouped map.
// The values come from the table itself, so a new value appears here as soon as an entry uses it,
// and a value that no entry has any more disappears. The present table gives the twelve values 88,
// 64, 48, 32, 24, 16, 12, 8, 6, 4, 2, 1. Each of them is a key of the map from HelpEntriesByValue,
// so a lookup there finds at least one entry.
std::vector<int> HelpValuesDescending()
{
    // Needs no removal of duplicates later, since a map holds each key once: the many entries
    // worth 1 point add a single 1.
    std::vector<int> values;
    // Each value goes in front of those already there, which turns the map's rising order into a
    // falling one: after 1, 2 and 4 the list reads 4, 2, 1. Each insertion moves all earlier
    // values, which costs little for a dozen of them. The loop runs over a temporary map, which
    // stays alive until the loop ends because it is itself the range; a reference to group must
    // not be kept beyond that, and so the number is copied out.
    for (const auto& group : HelpEntriesByValue())
        values.insert(values.begin(), group.first);
    // Strictly falling, without repeats, and never empty while the dictionary has an entry.
    return values;
}
