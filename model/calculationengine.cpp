/*
 * Maps the engine enum to its text name and back with the same two exact, case-sensitive names, so
 * a name written by engineName reads back through engineNamed.
 */
#include "model/calculationengine.h"

QString engineName(CalculationEngine engine)
{
    return engine == CalculationEngine::raycast ? QStringLiteral("raycast")
                                                : QStringLiteral("itembuffer");
}

std::optional<CalculationEngine> engineNamed(QStringView name)
{
    if (name == u"itembuffer") return CalculationEngine::itemBuffer;
    if (name == u"raycast") return CalculationEngine::raycast;
    return std::nullopt;
}
