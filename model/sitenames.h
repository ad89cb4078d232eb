#pragma once

#include <QString>

// Rows and slots of the listed-city table; "province" picks the row, "city" the slot.
constexpr int siteRowCount = 34;
constexpr int siteSlotCount = 8;

// "自定义" for a user-defined site, else the listed city's name; empty for an empty slot or
// indices outside the table.
QString buildSiteName(bool userDefined, int province, int city);
