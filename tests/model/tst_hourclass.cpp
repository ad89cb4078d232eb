/*
 * Checks hourClass, which turns the sunlit step counts of a triangle's three points into a whole
 * number of hours, and topHourClass, which is the class reached when a triangle is lit at every
 * step. The hourClass rows build a window from startHour to 24 - startHour with sampleCount steps;
 * for example, 48 steps over 8:00-16:00 are ten minutes each. The expected values follow the mean
 * of the three counts converted to hours and truncated, with out-of-range counts held to the ends
 * of the table.
 */
#include "model/hourclass.h"

#include <QTest>

class TestHourClass : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hourClass_data();
    void hourClass();
    void topHourClass_data();
    void topHourClass();
};

void TestHourClass::hourClass_data()
{
    QTest::addColumn<int>("stepsA");
    QTest::addColumn<int>("stepsB");
    QTest::addColumn<int>("stepsC");
    QTest::addColumn<int>("sampleCount");
    QTest::addColumn<float>("startHour");
    QTest::addColumn<int>("expected");

    // 48 steps over 8:00-16:00 are 10 minutes each; 36 steps over 9:00-15:00 too.
    QTest::newRow("no sun") << 0 << 0 << 0 << 48 << 8.0f << 0;
    // The mean of 5/3 steps at 10 minutes each is about 0.28 h, which truncates to class 0.
    QTest::newRow("1, 2, 2 of 48 in 8 h: 0.28 h") << 1 << 2 << 2 << 48 << 8.0f << 0;
    // The mean of 18 steps is 180 minutes, exactly 3 h. In the next row, 17.67 steps is about 2.94
    // h, which truncates to 2.
    QTest::newRow("mean of exactly three hours") << 18 << 17 << 19 << 48 << 8.0f << 3;
    QTest::newRow("just below three hours is cut") << 18 << 18 << 17 << 48 << 8.0f << 2;
    QTest::newRow("full great-cold window") << 48 << 48 << 48 << 48 << 8.0f << 8;
    QTest::newRow("full winter-solstice window") << 36 << 36 << 36 << 36 << 9.0f << 6;
    // 60 steps would be 10 h in a window of 48 steps, yet the row expects the top class 8.
    QTest::newRow("over-counted steps stay in the table") << 60 << 60 << 60 << 48 << 8.0f << 8;
    QTest::newRow("negative counts stay in the table") << -5 << 0 << 0 << 48 << 8.0f << 0;
    // With no time steps the row expects class 0, even though the counts are non-zero.
    QTest::newRow("no time steps") << 3 << 3 << 3 << 0 << 8.0f << 0;
}

void TestHourClass::hourClass()
{
    QFETCH(int, stepsA);
    QFETCH(int, stepsB);
    QFETCH(int, stepsC);
    QFETCH(int, sampleCount);
    QFETCH(float, startHour);
    QFETCH(int, expected);

    SceneTriangle triangle(0, 0, true, Point(0, 0, 0), Point(1, 0, 0), Point(0, 1, 0));
    triangle.points[0].sunSteps = stepsA;
    triangle.points[1].sunSteps = stepsB;
    triangle.points[2].sunSteps = stepsC;
    DaruziziParameters parameters;
    parameters.startHour = startHour;
    // endHour mirrors startHour about noon, so 8 gives 16 and 9 gives 15.
    parameters.endHour = 24.0f - startHour;
    parameters.sampleCount = sampleCount;
    QCOMPARE(::hourClass(triangle, SubTriangle(2, 0, 1), parameters), expected);
}

void TestHourClass::topHourClass_data()
{
    QTest::addColumn<float>("startHour");
    QTest::addColumn<float>("endHour");
    QTest::addColumn<int>("expected");
    QTest::newRow("winter solstice, 9:00 to 15:00") << 9.0f << 15.0f << 6;
    QTest::newRow("great cold, 8:00 to 16:00") << 8.0f << 16.0f << 8;
    // A 12-hour window still expects class 8, so the top class does not grow past 8.
    QTest::newRow("a longer window stays in the table") << 6.0f << 18.0f << 8;
}

void TestHourClass::topHourClass()
{
    QFETCH(float, startHour);
    QFETCH(float, endHour);
    QFETCH(int, expected);
    DaruziziParameters parameters;
    parameters.startHour = startHour;
    parameters.endHour = endHour;
    parameters.sampleCount = 36;
    QCOMPARE(::topHourClass(parameters), expected);
    // A triangle sunlit at every step lands in that class.
    SceneTriangle triangle(0, 0, true, Point(0, 0, 0), Point(1, 0, 0), Point(0, 1, 0));
    // Every point is lit for all sampleCount steps, which is the full window.
    for (Point& point : triangle.points)
        point.sunSteps = parameters.sampleCount;
    QCOMPARE(::hourClass(triangle, SubTriangle(0, 1, 2), parameters), expected);
}

QTEST_GUILESS_MAIN(TestHourClass)
#include "tst_hourclass.moc"
