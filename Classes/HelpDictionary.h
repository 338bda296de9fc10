#pragma once
// The help's own table of the 81 fans: per entry its name, points text and
// description in the three languages (entry k describes the fan
// HELP_FAN_ORDER[k]), the value it is grouped under and its example hand;
// and the instructions text.
#include <map>
#include <vector>

const int HELP_ENTRY_NUM = 81;
const int HELP_ENTRY_TEXT_NUM = 9;      // name, points, description per language
const int HELP_TEXT_FIELD_SIZE = 256;
const int HELP_EXAMPLE_GROUP_NUM = 7;
const int HELP_EXAMPLE_GROUP_SIZE = 4;
const int LANGUAGE_COLUMN_NUM = 3;      // English, traditional, simplified Chinese
const int HELP_INSTRUCTIONS_SIZE = 2048;

// The texts of an entry in language column c: [3c] name, [3c + 1] points, [3c + 2] description.
extern const char HELP_FAN_DICTIONARY[HELP_ENTRY_NUM][HELP_ENTRY_TEXT_NUM][HELP_TEXT_FIELD_SIZE];
enum EHelpText { HELP_TEXT_NAME = 0, HELP_TEXT_POINTS = 1, HELP_TEXT_DESCRIPTION = 2 };
const char* HelpEntryText(int entry, int languageColumn, EHelpText text);

extern const int HELP_ENTRY_VALUE[HELP_ENTRY_NUM];
extern const int HELP_ENTRY_EXAMPLE[HELP_ENTRY_NUM][HELP_EXAMPLE_GROUP_NUM][HELP_EXAMPLE_GROUP_SIZE];
// The example's groups without their empty slots; none for an entry without example.
std::vector<std::vector<int>> HelpEntryExample(int entry);

// The rules of play, by language column.
extern const char HELP_INSTRUCTIONS[LANGUAGE_COLUMN_NUM][HELP_INSTRUCTIONS_SIZE];

// The entries grouped by value, each group in entry order.
std::map<int, std::vector<int>> HelpEntriesByValue();
// The distinct values, highest first.
std::vector<int> HelpValuesDescending();
