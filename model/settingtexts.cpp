#include "model/settingtexts.h"

QString decimalText(float value)
{
    return QString::number(static_cast<double>(value), 'g', 6);
}

QString sweepAngleText(const DaruziziParameters& parameters)
{
    if (!(parameters.min_angle > 0)) return QStringLiteral("无要求");
    return QStringLiteral("%1 度").arg(decimalText(parameters.min_angle));
}

QString sampleSpacingText(const DaruziziParameters& parameters)
{
    // The mesh uses unitsPerMetre × least_span model units, so least_span is the spacing in metres.
    return QStringLiteral("%1 米").arg(decimalText(parameters.least_span));
}
