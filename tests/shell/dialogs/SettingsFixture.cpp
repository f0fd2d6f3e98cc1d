/*
 * Prepares the points table, the settings key and the settings object for the dialog tests, and
 * takes them down again. The order in SetUp matters: the rows and the DataBaseDir value must be in
 * place before makeOptions builds the object that reads them. The member options owns that object,
 * while the global Options merely points to it, so the pointer is cleared before the object goes
 * and set only after the databases have opened.
 */
#include "tests/shell/dialogs/SettingsFixture.h"

#include "engine/settings/PCOptions.h"
#include "engine/texts/BuiltinTexts.h"
#include "platform/core/RegistryIni.h"

#include <QFile>
#include <QLocale>

void SettingsFixture::SetUp()
{
    DialogFixture::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so the failure has to be
    // looked for here.
    if (HasFatalFailure())
        return;
    ASSERT_NO_FATAL_FAILURE(seedPoints());
    {
        tRegistryIni registry(Key());
        // An empty name removes the whole key, so this must come before DataBaseDir is written.
        // The block ends before makeOptions, so this registry object is gone when the settings
        // open the same key.
        registry.KeySettings()->remove(QString());
        registry.WriteString(QStringLiteral("Parameters"), QStringLiteral("DataBaseDir"), Dir() + QLatin1Char('/'));
        registry.Flush();
    }
    makeOptions();
}

void SettingsFixture::TearDown()
{
    Options = nullptr;
    // The settings object was given a bare pointer to data_, so it goes before the base fixture is
    // torn down.
    options.reset();
    DialogFixture::TearDown();
}

void SettingsFixture::makeOptions()
{
    // The C locale keeps the regional formats independent of the machine running the test.
    options = std::make_unique<TPCOptions>(nullptr, data_.get(), tRegionalSettings(QLocale::c()), Key());
    ASSERT_TRUE(options->DatabasesOpen()) << options->DatabaseError().toStdString();
    Options = options.get();
}

void SettingsFixture::RestartOptions()
{
    Options = nullptr;
    // Dropping the old object first lets it save; assigning a new one straight away would read the
    // store while the old one still lived.
    options.reset();
    makeOptions();
}

QByteArray SettingsFixture::SettingsFile() const
{
    QFile file(options->Registry().FileName());
    // The marker text tells a file that cannot be opened from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

QVariant SettingsFixture::Point(int num, const char* column)
{
    // A bound parameter cannot name a column, so the name goes into the SQL text and only the
    // number is bound.
    return Scalar(QStringLiteral("select %1 from PLANETS where NUM = ?").arg(QLatin1String(column)), {num});
}

void SettingsFixture::seedPoints()
{
    const QString insert = QStringLiteral(
        "insert into PLANETS (NUM, NAME, SHORTNAME, VISIBLE, ASPECTS, FONTCHAR, FONTNAME, FONTSIZE, COLORNATAL, "
        "COLORUPPER, COLORLOWER, LINEWIDTH, TYP, ORB, TRANSITORB, COMPAREORB) "
        "values (?, ?, ?, ?, 1, ?, 'Quintara', 12, ?, 255, 16711680, ?, ?, ?, ?, ?)");
    // Aspect kinds 1..12 at rows -11..-22: natal, transit and compare orbs.
    const int orbs[12][3] = {{10, 3, 5}, {4, 1, 2}, {6, 1, 3}, {8, 2, 4}, {9, 2, 4}, {2, 1, 1},
                             {2, 1, 1},  {2, 1, 1}, {2, 1, 1}, {2, 1, 1}, {2, 1, 1}, {2, 1, 1}};
    for (int kind = 12; kind >= 1; --kind) {
        // Counting down from kind 12 inserts rows -22 to -11 in rising order. Only kinds 1 and 5
        // are visible, and only kind 12 gets TYP 1.
        const int num = -(kind + 10);
        ASSERT_NO_FATAL_FAILURE(Exec(insert, {num, BuiltinTexts::Text(140 + kind), BuiltinTexts::Text(361 + kind).left(5),
                                              kind == 1 || kind == 5 ? 1 : 0, QString(), 0x808080, 1,
                                              kind == 12 ? 1 : 0, orbs[kind - 1][0], orbs[kind - 1][1],
                                              orbs[kind - 1][2]}));
    }
    for (int num = -10; num <= 0; ++num)
        ASSERT_NO_FATAL_FAILURE(Exec(insert, {num, QStringLiteral("Style %1").arg(-num), QString(), 1, QString(), 0, 1,
                                              0, 0, 0, 0}));
    const struct {
        int num;
        const char* name;
        const char* glyph;
        int colour;
    } points[] = {{1, "Sun", "A", 0x0096C8}, {5, "Mars", "E", 0x000080}, {12, "N node", "L", 0}, {13, "Ascendant", "M", 0}};
    for (const auto& p : points)
        ASSERT_NO_FATAL_FAILURE(Exec(insert, {p.num, QString::fromLatin1(p.name), QString::fromLatin1(p.name).left(3), 1,
                                              QString::fromLatin1(p.glyph), p.colour, 1, 0, 10, 10, 10}));
}
