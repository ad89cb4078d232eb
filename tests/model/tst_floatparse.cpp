/*
 * Checks that parseFloat returns exactly the float that QString::toFloat returns, first over a
 * table of edge-case strings and then over a long run of generated decimals. The table covers
 * signs, exponents, malformed text, surrounding whitespace, infinities, NaN, overflow and
 * underflow near the float limits, and digit strings where rounding is sensitive. Both tests
 * compare the raw bits, so 0 and -0 count as different values.
 */
#include "model/floatparse.h"

#include <QTest>

#include <cmath>
#include <cstring>

class TestFloatParse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matchesQt_data();
    void matchesQt();
    void matchesQtOnManyDecimals();
};

void TestFloatParse::matchesQt_data()
{
    QTest::addColumn<QString>("text");

    // Each string is both the row name and the input, so a failing row names the text that failed.
    for (const char* text :
         {"0",
          "-0",
          "1",
          "-12.5",
          "+1.5",
          "+-1",
          "-+1",
          "++1",
          "+",
          "-",
          ".",
          "1.",
          ".5",
          "-.5",
          "1e5",
          "1E-5",
          "2.5e+3",
          "1e",
          "1e+",
          "1.5e3.2",
          "1-2",
          "1.5abc",
          "0x10",
          "1,5",
          "",
          " 1.5",
          "1.5 ",
          "\t2",
          "inf",
          "-inf",
          "+inf",
          "INF",
          "Infinity",
          "nan",
          "NaN",
          "1e38",
          "3.4028235e38",
          "3.4028236e38",
          "1e39",
          "-1e39",
          "1e400",
          "1e-39",
          "1e-46",
          "-1e-46",
          "1e-400",
          "0.1",
          "16777217",
          "123456789012345678901234567890",
          "0.30000000000000004441",
          "00000000000000000000000000000000000000000000000000000000000000000001.5"})
        QTest::newRow(text) << QString::fromLatin1(text);
    // A non-Latin-1 string cannot go through the char* loop above, so it gets its own row.
    QTest::newRow("full width digits") << QStringLiteral("１２");
}

// Bit for bit the value Qt gives, NaN for NaN.
void TestFloatParse::matchesQt()
{
    QFETCH(QString, text);

    const float expected = text.toFloat();
    const float parsed = parseFloat(text);
    // NaN never compares equal and its bit pattern may differ, so any NaN on both sides counts as
    // a match.
    if (std::isnan(expected)) {
        QVERIFY(std::isnan(parsed));
        return;
    }
    // memcmp is used instead of == because 0 and -0 compare equal but must still count as
    // different.
    QVERIFY2(std::memcmp(&parsed, &expected, sizeof parsed) == 0,
             qPrintable(
                 QStringLiteral("%1 against %2").arg(parsed, 0, 'g', 9).arg(expected, 0, 'g', 9)));
}

// Decimals with the digit counts a modelling tool writes, near float rounding boundaries.
void TestFloatParse::matchesQtOnManyDecimals()
{
    quint64 state = 7;
    for (int i = 0; i < 200000; ++i) {
        // A fixed seed and a linear congruential step make every run draw the same 200000 values.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The top 53 bits become a double in [0,1), which is then scaled by 10^0 to 10^8. For
        // example, i = 3 gives a value below 1000.
        const double magnitude = std::ldexp(double(state >> 11), -53) * std::pow(10.0, i % 9);
        // Odd i are negated, and i % 12 gives 0 to 11 decimals, so sign, scale and digit count all
        // vary with i.
        const QString text = QString::number(i % 2 ? -magnitude : magnitude, 'f', i % 12);
        const float expected = text.toFloat();
        const float parsed = parseFloat(text);
        QVERIFY2(std::memcmp(&parsed, &expected, sizeof parsed) == 0, qPrintable(text));
    }
}

QTEST_APPLESS_MAIN(TestFloatParse)
#include "tst_floatparse.moc"
