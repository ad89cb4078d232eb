#pragma once

// The statutory standard days: the season code of the model file and the window of local solar
// time in which sunshine counts, one minute per possible time step.
struct StandardDay {
    int season;
    int minutes;
    float startHour;
    float endHour;
};

constexpr StandardDay standardDays[] = {
    {0, 360, 9.0f, 15.0f}, // winter solstice
    {2, 480, 8.0f, 16.0f}, // great cold
};
inline constexpr const StandardDay& greatColdDay = standardDays[1];

// The day of a season code; any other code gets the great-cold day, the longer window.
constexpr const StandardDay& standardDayOf(int season)
{
    for (const StandardDay& day : standardDays)
        if (day.season == season) return day;
    return greatColdDay;
}
