#pragma once

#include <optional>

// Degrees, north and east positive.
struct GeoPosition {
    float latitude = 0;
    float longitude = 0;
};

// Position of the listed city in the given slot of the site-name table; nullopt when the
// indices name no city.
std::optional<GeoPosition> listedSiteCoordinates(int province, int city);
