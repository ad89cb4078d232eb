/*
 * Checks listedSiteCoordinates against the site-name table. It requires a position exactly where
 * buildSiteName gives a non-user name, inside a latitude and longitude box, and different for each
 * slot. It also checks a few slots against reference values.
 */
#include "model/sitecoordinates.h"
#include "model/sitenames.h"

#include <QSet>
#include <QTest>

#include <cmath>

class TestSiteCoordinates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyListedCityIsPlaced();
    void knownCities_data();
    void knownCities();
};

// Coordinates exist exactly for the named slots, lie within China's bounding box and differ
// from city to city (a shifted or repeated row would break one of these).
void TestSiteCoordinates::everyListedCityIsPlaced()
{
    QSet<QPair<float, float>> seen;
    // Both loops start at -1 and run one past the counts, so default and out-of-range indices are
    // checked as well; their names are empty, so they must have no position.
    for (int province = -1; province <= siteRowCount; ++province)
        for (int city = -1; city <= siteSlotCount; ++city) {
            const QString name = buildSiteName(false, province, city);
            const std::optional<GeoPosition> position = listedSiteCoordinates(province, city);
            QVERIFY2(position.has_value() == !name.isEmpty(),
                     qPrintable(QStringLiteral("%1 %2 %3").arg(province).arg(city).arg(name)));
            if (!position) continue;
            QVERIFY2(position->latitude > 18 && position->latitude < 54, qPrintable(name));
            QVERIFY2(position->longitude > 73 && position->longitude < 135, qPrintable(name));
            // The key is the exact float pair, so two slots clash only on identical values.
            const QPair<float, float> key(position->latitude, position->longitude);
            QVERIFY2(!seen.contains(key), qPrintable(name));
            seen.insert(key);
        }
}

void TestSiteCoordinates::knownCities_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<int>("city");
    QTest::addColumn<float>("latitude");
    QTest::addColumn<float>("longitude");

    // Province and city indices are the same slots as in the site-name table (12,4 is 齐齐哈尔 in
    // both).
    QTest::newRow("北京") << 0 << 0 << 39.9f << 116.4f;
    QTest::newRow("哈尔滨") << 12 << 0 << 45.8f << 126.6f;
    QTest::newRow("齐齐哈尔") << 12 << 4 << 47.3f << 124.0f;
    QTest::newRow("渡口, now 攀枝花") << 25 << 1 << 26.6f << 101.7f;
    QTest::newRow("沙市, in 荆州") << 13 << 2 << 30.3f << 112.2f;
    QTest::newRow("乌鲁木齐") << 30 << 0 << 43.8f << 87.6f;
    QTest::newRow("海口") << 9 << 0 << 20.0f << 110.3f;
    QTest::newRow("温州") << 32 << 2 << 28.0f << 120.7f;
}

// Reference positions from an atlas, to a tenth of a degree.
void TestSiteCoordinates::knownCities()
{
    QFETCH(int, province);
    QFETCH(int, city);
    QFETCH(float, latitude);
    QFETCH(float, longitude);

    const std::optional<GeoPosition> position = listedSiteCoordinates(province, city);
    QVERIFY(position);
    // Each coordinate may be off by at most a tenth of a degree.
    QVERIFY2(std::abs(position->latitude - latitude) <= 0.1f,
             qPrintable(QString::number(position->latitude)));
    QVERIFY2(std::abs(position->longitude - longitude) <= 0.1f,
             qPrintable(QString::number(position->longitude)));
}

QTEST_APPLESS_MAIN(TestSiteCoordinates)
#include "tst_sitecoordinates.moc"
