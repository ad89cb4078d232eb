/*
 * Checks sweepAngleText and sampleSpacingText, which turn min_angle and least_span of
 * DaruziziParameters into the texts with units shown to the user.
 */
#include "model/settingtexts.h"

#include <QTest>

// The settings' values read the same in the view and in the report.
class TestSettingTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sweepAngle_data();
    void sweepAngle();
    void sampleSpacing_data();
    void sampleSpacing();
};

void TestSettingTexts::sweepAngle_data()
{
    QTest::addColumn<float>("minAngle");
    QTest::addColumn<QString>("expected");
    // A min_angle of 0 gets its own text, not "0 度".
    QTest::newRow("no min_angle line: every direction counts") << 0.0f << "无要求";
    QTest::newRow("the least angle is applied") << 1.0f << "1 度";
    QTest::newRow("thirty degrees") << 30.0f << "30 度";
    // The value is cut to six significant digits: 12.345678 reads 12.3457.
    QTest::newRow("six digits") << 12.345678f << "12.3457 度";
}

void TestSettingTexts::sweepAngle()
{
    QFETCH(float, minAngle);
    QFETCH(QString, expected);
    DaruziziParameters parameters;
    parameters.min_angle = minAngle;
    QCOMPARE(sweepAngleText(parameters), expected);
}

void TestSettingTexts::sampleSpacing_data()
{
    QTest::addColumn<float>("leastSpan");
    QTest::addColumn<QString>("expected");
    // Whole values print without a fractional part.
    QTest::newRow("one metre, not half of it") << 1.0f << "1 米";
    QTest::newRow("the least spacing") << 0.5f << "0.5 米";
    // 0.7f is not exactly 0.7 in float but still prints as 0.7, so the text is rounded rather than
    // showing every digit of the float.
    QTest::newRow("typed as 0.7") << 0.7f << "0.7 米";
}

void TestSettingTexts::sampleSpacing()
{
    QFETCH(float, leastSpan);
    QFETCH(QString, expected);
    DaruziziParameters parameters;
    parameters.least_span = leastSpan;
    QCOMPARE(sampleSpacingText(parameters), expected);
}

QTEST_GUILESS_MAIN(TestSettingTexts)
#include "tst_settingtexts.moc"
