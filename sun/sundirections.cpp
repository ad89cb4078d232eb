#include "sun/sundirections.h"

#include "model/units.h"

#include <algorithm>
#include <cmath>

namespace
{

// Declinations of the 24 solar terms from the winter solstice on, as degrees and arc-minutes
// converted to radians.
constexpr double termDeclinations[24] = {
    -0.40927970959267024, -0.3941535227420528, -0.3540109499461832,   -0.2871066619530672,
    -0.20158552860534507, -0.1038470904936626, -0.011635528346628862, 0.10093820840700539,
    0.1966404290580278,   0.28507044449240715, 0.3496476268161973,    0.3941535227420528,
    0.40927970959267024,  0.3956079637853813,  0.35313828532018604,   0.2853613327010729,
    0.19838575831002214,  0.10442886691099405, 0.003781546712654381,  -0.10413797870232833,
    -0.20042197577068216, -0.2853613327010729, -0.3522656206941889,   -0.3929899699073898,
};

} // namespace

double declinationForTerm(int code)
{
    if (code < 0 || code >= 24) return -1.0;
    return termDeclinations[code];
}

double latitudeRadians(float degrees)
{
    return double(degrees * 2.0f * degreePi / 360.0f);
}

void buildSunDirections(SunDirectionTable& table, double latitude, int season, int n,
                        double startHour, double endHour)
{
    table.clear();
    if (n <= 0) return;
    const double declination = declinationForTerm(season);
    const double sinLatitude = std::sin(latitude);
    const double cosLatitude = std::cos(latitude);
    const double sinDeclination = std::sin(declination);
    const double p = sinDeclination * sinLatitude;
    const double q = std::cos(declination) * cosLatitude;
    const double step = (endHour - startHour) / n;
    table.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double hour = i * step + startHour;
        const double hourAngle = (hour - 12.0) * 3.141592653589793 / 12.0;
        // Sine of the solar altitude, kept in single precision as the stored tables were.
        const float s = static_cast<float>(std::cos(hourAngle) * q + p);
        double c = (s * sinLatitude - sinDeclination) /
                   (std::cos(static_cast<double>(std::asin(s))) * cosLatitude);
        // Rounding can push the azimuth cosine past either bound (the lower one where the sun
        // culminates north of the site); acos would then give NaN directions.
        c = std::clamp(c, -1.0, 1.0);
        const double azimuth = std::acos(c);
        const float l = std::sqrt(1.0f - s * s);
        const double east = hour < 12.0 ? std::sin(azimuth) * l : std::sin(azimuth) * -l;
        table.emplace_back(static_cast<float>(east), static_cast<float>(-l * c), s);
    }
}
