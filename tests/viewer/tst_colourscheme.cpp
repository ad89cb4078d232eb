/*
 * Checks the hour-class colour tables in two ways. A data-driven test picks each scheme by its
 * flag, 1 for modern and 0 for classic, and compares every pair of entries. A second test reads
 * the material library beside the program line by line, files each Kd diffuse colour under the
 * newmtl name before it, and requires time_N to equal modern entry N and time_line to equal the
 * neutral grey.
 */
#include "viewer/colourscheme.h"

#include <QFile>
#include <QMap>
#include <QtTest>

// The colours of the hour classes: none stands for two classes, and the OBJ's material
// library paints each class as the view's first scheme does.
class TestColourScheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyClassHasItsOwnColour_data();
    void everyClassHasItsOwnColour();
    void materialsAreTheViewColours();
};

void TestColourScheme::everyClassHasItsOwnColour_data()
{
    QTest::addColumn<int>("schemeFlag");
    QTest::newRow("modern") << 1;
    QTest::newRow("classic") << 0;
}

void TestColourScheme::everyClassHasItsOwnColour()
{
    QFETCH(int, schemeFlag);
    const ColourTable& table = colourTableFor(static_cast<std::uint8_t>(schemeFlag));
    // Each pair is compared once, with other below hour, so a table of n entries gives n(n-1)/2
    // checks; the failure message names both classes.
    for (std::size_t hour = 0; hour < table.size(); ++hour)
        for (std::size_t other = 0; other < hour; ++other)
            QVERIFY2(table[hour] != table[other],
                     qPrintable(QStringLiteral("classes %1 and %2").arg(other).arg(hour)));
}

void TestColourScheme::materialsAreTheViewColours()
{
    QFile file(QStringLiteral(PROGRAM_DIR "/daruzizi.mtl"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QMap<QString, Rgb> diffuse;
    QString material;
    while (!file.atEnd()) {
        const QStringList words =
            QString::fromUtf8(file.readLine()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A newmtl line only sets the current name; the Kd lines after it are filed under that
        // name until the next newmtl.
        if (words.size() == 2 && words[0] == QLatin1String("newmtl")) material = words[1].trimmed();
        // Each component is scaled to 0..255 and rounded, e.g. Kd 0.5 gives qRound(127.5) = 128,
        // so the file's values must round back exactly to the table's bytes.
        if (words.size() == 4 && words[0] == QLatin1String("Kd"))
            diffuse[material] = {qRound(words[1].toDouble() * 255),
                                 qRound(words[2].toDouble() * 255),
                                 qRound(words[3].toDouble() * 255)};
    }
    for (std::size_t hour = 0; hour < modernScheme.size(); ++hour) {
        const QString name = QStringLiteral("time_%1").arg(hour);
        QVERIFY2(diffuse.contains(name), qPrintable(name));
        QCOMPARE(diffuse[name], modernScheme[hour]);
    }
    // The grey is looked up without a contains check, so a missing time_line material fails the
    // comparison against a default-made colour.
    QCOMPARE(diffuse[QStringLiteral("time_line")], neutralGrey);
}

QTEST_APPLESS_MAIN(TestColourScheme)
#include "tst_colourscheme.moc"
