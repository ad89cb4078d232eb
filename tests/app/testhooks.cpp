/*
 * Test-only hooks steered by environment variables: one closes a message box with Yes after 300
 * ms, the other writes the sample points as CSV to the path the variable names.
 */
#include "app/testhooks.h"

#include "app/analysisoutputs.h"

#include <QTimer>

void answerMessageForTests(QMessageBox& box)
{
    if (qEnvironmentVariableIsSet("DARUZIZI_TEST_ANSWER_MESSAGES"))
        QTimer::singleShot(300, &box, [&box] { box.done(QMessageBox::Yes); });
}

void writePointsForTests(const SceneStore& store, const DaruziziParameters& parameters,
                         const std::vector<int>& samplePointCounts)
{
    const QString path = qEnvironmentVariable("DARUZIZI_TEST_POINTS");
    QString error;
    if (!path.isEmpty()) writePointsCsv(path, store, parameters, samplePointCounts, error);
}
