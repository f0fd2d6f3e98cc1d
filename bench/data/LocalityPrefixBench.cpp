// The locality dialog's search as the user types a prefix: the locality
// query starts on its first 300 rows in the language's collation and
// LocatePrefix must find the first place that begins with the text.
// Run on a copy of the data set's astro.adb; repetitions give the median.

#include "engine/data/Data.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The directory is declared before the database object, so on destruction the object goes first
// and the directory with its copied file after it. An empty data pointer means that opening
// failed, and error then holds the reason.
struct tAtlas {
    QTemporaryDir dir;
    std::unique_ptr<TData> data;
    QString error;
};

tAtlas& atlas()
{
    static tAtlas a;
    // Set before the work starts, so a failed attempt is remembered too: later benchmarks get the
    // same error text at once instead of copying again.
    static bool done = false;
    if (done)
        return a;
    done = true;
    // The environment variable names a directory and replaces the built-in one whenever it is set,
    // even to an empty text.
    QString source = qEnvironmentVariable("QUINTARA_DATASET_DIR", QStringLiteral(QUINTARA_DATASET_DEFAULT));
    source += QStringLiteral("/astro.adb");
    const QString copy = a.dir.filePath(QStringLiteral("astro.adb"));
    if (!QFile::copy(source, copy)) {
        a.error = QStringLiteral("no data set at ") + source;
        return a;
    }
    // QFile::copy carries the source's permissions over, so a read-only data set would give a copy
    // that cannot be opened for writing.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    a.data = std::make_unique<TData>();
    a.data->AstroDatabase.SetFileName(copy);
    // Dropping the object leaves a null data pointer as the one sign of failure that LocatePrefix
    // has to test.
    if (!a.data->AstroDatabase.Open(a.error))
        a.data.reset();
    return a;
}

void LocatePrefix(benchmark::State& state, const char* prefix, int language)
{
    tAtlas& a = atlas();
    if (!a.data) {
        state.SkipWithError(a.error.toStdString().c_str());
        return;
    }
    tIBQuery2& q = a.data->CityQuery;
    a.data->SetLanguage(language, {});
    const QString text = QString::fromUtf8(prefix);
    const int options = tDataSet::loCaseInsensitive | tDataSet::loPartialKey;
    bool found = false;
    for (auto _ : state) {
        state.PauseTiming();
        // Closing and reopening the query outside the timing gives each search a freshly opened
        // query, not the position and rows left by the search before.
        q.Close();
        q.ClearBaseCondition();
        q.Open();
        state.ResumeTiming();
        found = q.LocatePrefix(QStringLiteral("CITY"), text, options);
        benchmark::DoNotOptimize(found);
    }
    // Looks at the last search only, after the loop, so the check costs no measured time. The row
    // must really begin with the prefix, in either case of letters: a quick search that stops on a
    // wrong row counts as an error, not as a good time.
    if (!found || !q.AsString(QStringLiteral("CITY")).startsWith(text, Qt::CaseInsensitive))
        state.SkipWithError("prefix not found");
    state.counters["rows"] = q.RecordCount();
}

}  // namespace

BENCHMARK_CAPTURE(LocatePrefix, Par, "Par", 33)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(LocatePrefix, L_A, "L'A", 33)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(LocatePrefix, Zur, "Zür", 49)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(LocatePrefix, Sao, "São", 351)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(LocatePrefix, zur_lower, "zür", 49)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
