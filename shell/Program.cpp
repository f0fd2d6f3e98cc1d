#include "shell/Program.h"

#include "engine/data/Data.h"
#include "engine/settings/PCOptions.h"
#include "engine/texts/PCLanguage.h"
#include "engine/texts/PlanetNameProvider.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/gif/GifBitmap.h"
#include "platform/core/RegistryIni.h"
#include "platform/widgets/AccessibleNames.h"
#include "platform/widgets/ApplicationTitle.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/ProgramPrinter.h"
#include "platform/widgets/QuitSignals.h"
#include "shell/CheckDataFiles.h"
#include "platform/widgets/MenuRef.h"
#include "shell/qn_main.h"
#include "web/pages/GeneratedFiles.h"

#include <QApplication>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>

#include <cstdlib>

int DeleteGeneratedPages(const QString& htmlRoot)
{
    if (htmlRoot.isEmpty())
        return 0;
    const QString html = QDir::cleanPath(htmlRoot);
    if (!QDir::isAbsolutePath(html) || QFileInfo(html).fileName().compare(QLatin1String("html"), Qt::CaseInsensitive) != 0)
        return 0;
    const QFileInfo tmp(html + QStringLiteral("/tmp"));
    if (!tmp.isDir() || tmp.isSymLink())
        return 0;
    // A "tmp" reached through a linked "html" folder still has to be the
    // html folder's own sub-folder once every link is resolved.
    const QString canonicalHtml = QFileInfo(html).canonicalFilePath();
    if (canonicalHtml.isEmpty() || tmp.canonicalFilePath() != canonicalHtml + QStringLiteral("/tmp"))
        return 0;

    int deleted = 0;
    const QFileInfoList entries =
        QDir(tmp.canonicalFilePath()).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // Only what the program wrote: a file of the user's stays.
        if (!entry.isFile() || entry.isSymLink() || entry.isHidden()
            || !GeneratedFiles::IsGeneratedName(entry.fileName()))
            continue;
        if (QFile::remove(entry.absoluteFilePath()))
            ++deleted;
    }
    return deleted;
}

void FinishRun(TMainForm*& form)
{
    if (Options) {
        DeleteGeneratedPages(Options->GetDocumentRoot());
        Options->SetLanguageObject(nullptr);
    }
    UninstallPlanetNameProvider();
    delete Language;
    Language = nullptr;
    if (Data)
        Data->SetOptions(nullptr);
    // The chart graphics read the settings until now: they must not keep
    // a pointer to freed ones.
    ChartElementEnv() = tChartElementEnv();
    delete Options;  // saves every setting first
    Options = nullptr;
    delete MenuRef;
    MenuRef = nullptr;
    delete form;
    form = nullptr;
}

void InstallSettingsWriteReport()
{
    tRegistryIni::SetWriteFailureHandler([](const QString& fileName) {
        MessageBox::Warning(QStringLiteral("The settings cannot be saved: %1 cannot be written.\n\n"
                                           "Changes of the settings made in this session will be lost.")
                                .arg(QDir::toNativeSeparators(fileName)));
    });
}

void UninstallSettingsWriteReport() { tRegistryIni::SetWriteFailureHandler({}); }

void ShowMainForm(TMainForm& form)
{
    // Without a window manager a maximised window keeps its own size: give
    // it the whole screen first, which also centres it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        form.setGeometry(screen->availableGeometry());
    form.showMaximized();
}

int QuintaraMain(int argc, char** argv)
{
    // SIGTERM and SIGINT end the run through the main form's close, so that
    // the settings are saved and the generated pages deleted. Set before
    // anything else, so that no signal finds the default action that kills
    // the process; one that arrives before the message loop waits for it.
    QuitSignals::Install();

    // What the units did at their start: the picture format of GIF files
    // (the calculation object is made on first use).
    RegisterGifBitmap();

    // The page view's renderer refuses to start under the root account with
    // its sandbox on, and ends the whole program: as root the sandbox (which
    // cannot protect anything there) is off.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quintara"));
    QCoreApplication::setApplicationName(QStringLiteral("Quintara"));
    ApplicationTitle::Set(QStringLiteral("Quintara 8.2"));
    // Every window shown names its fields after their labels for screen readers.
    AccessibleNames::Install();
    // The settings object names the help file of the user's language.
    app.setProperty("helpFile", QStringLiteral("Quinten.hlp"));
    // A signal met before the main form is shown (inside a message box of
    // the start) closes it as soon as it is. Whenever it comes, no box or
    // dialog may hold the end: the open ones close as Cancel, later ones
    // answer at once, so a start that fails behind its error box ends too.
    bool closeWhenShown = false;
    QuitSignals::SetHandler([&closeWhenShown](int signalNumber) {
        if (MainForm == nullptr)
            std::_Exit(128 + signalNumber);  // nothing to save before the main form exists
        QuitSignals::EndModalWindows();
        if (MainForm->isVisible())
            MainForm->close();
        else
            closeWhenShown = true;
    });

    InstallSettingsWriteReport();
    if (!CheckDataFiles()) {
        QuitSignals::Uninstall();
        UninstallSettingsWriteReport();
        UnregisterGifBitmap();
        return 1;
    }

    // Qt's own buttons and dialogs speak the program's language from the
    // moment the settings choose it, and follow every later choice.
    tQtTranslation qtTexts;
    tPCLanguage::SetLanguageListener([&qtTexts](int number) { qtTexts.Select(number); });
    // A print that cannot be written is told in the program's language.
    ProgramPrinter::SetTexts([](int n) { return Language ? Language->GetText(n) : QString(); });

    TData data;
    Data = &data;
    MainForm = new TMainForm(data);
    if (!MainForm->FormCreate())
        std::_Exit(1);  // halt: nothing may be saved after a failed start
    // The database client sets its own handlers when it first attaches a
    // database; ours take their place again.
    QuitSignals::Install();
    ShowMainForm(*MainForm);
    if (closeWhenShown)
        QMetaObject::invokeMethod(MainForm, &QWidget::close, Qt::QueuedConnection);
    const int result = app.exec();

    HelpViewer::CloseWindow();
    FinishRun(MainForm);
    tPCLanguage::SetLanguageListener({});
    ProgramPrinter::SetTexts({});
    UninstallSettingsWriteReport();
    QuitSignals::Uninstall();
    Data = nullptr;
    UnregisterGifBitmap();
    return result;
}
