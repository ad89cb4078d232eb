/*
 * Checks buildSiteName, which maps a user-defined flag and province and city indices to a site
 * name. A user-defined site gets one fixed name, whatever its indices. A listed slot gets its
 * table name, and an empty slot or any index outside the table gives an empty string.
 */
#include "model/sitenames.h"

#include <QTest>

class TestSiteNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void siteName_data();
    void siteName();
};

void TestSiteNames::siteName_data()
{
    QTest::addColumn<bool>("userDefined");
    QTest::addColumn<int>("province");
    QTest::addColumn<int>("city");
    QTest::addColumn<QString>("name");

    QTest::newRow("first slot") << false << 0 << 0 << QStringLiteral("北京");
    QTest::newRow("middle of a row") << false << 12 << 4 << QStringLiteral("齐齐哈尔");
    QTest::newRow("last row") << false << 33 << 0 << QStringLiteral("重庆");
    // Row 22 is full at six cities, so index 5 is its last.
    QTest::newRow("last city of a full row") << false << 22 << 5 << QStringLiteral("淄博");
    QTest::newRow("former name kept") << false << 25 << 1 << QStringLiteral("渡口");
    QTest::newRow("user site, default indices") << true << -1 << -1 << QStringLiteral("自定义");
    // Listed indices do not override the user-defined name.
    QTest::newRow("user site, listed indices") << true << 0 << 0 << QStringLiteral("自定义");
    // Row 0 holds only slot 0, so slot 1 is empty.
    QTest::newRow("empty slot") << false << 0 << 1 << QString();
    QTest::newRow("default indices") << false << -1 << -1 << QString();
    // Rows run from 0 to 33.
    QTest::newRow("row past the table") << false << 34 << 0 << QString();
    QTest::newRow("slot past the row") << false << 6 << 8 << QString();
}

void TestSiteNames::siteName()
{
    QFETCH(bool, userDefined);
    QFETCH(int, province);
    QFETCH(int, city);
    QFETCH(QString, name);

    QCOMPARE(buildSiteName(userDefined, province, city), name);
}

QTEST_APPLESS_MAIN(TestSiteNames)
#include "tst_sitenames.moc"
