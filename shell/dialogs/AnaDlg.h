#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <cstdint>

class QAction;
class QButtonGroup;
class QFileDialog;
class QGroupBox;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class TOptions;

/// The "Analysis files" dialog: the sections of the interpretation texts in
/// the current language, which section each technique module reads, the
/// editors of a section, and the export of a section to an exchange file and
/// its import from one.
///
/// The list holds every section that has rows (named by its 0.0.0 row, or
/// asking for one), then "<>", which starts a new section with the lowest
/// number no row uses. An import is committed when it ends and tells how
/// many texts it could not store.
class TAnalyseDlg : public QDialog {
    Q_OBJECT
public:
    /// options: the settings that keep each module's section (null: the
    /// program's).
    explicit TAnalyseDlg(QWidget* owner, TOptions* options = nullptr);
    ~TAnalyseDlg() override;

    void done(int result) override;

    /// The name of section n; "" when the section has no name row.
    QString SectionName(std::int32_t n);
    void FillSections();
    /// Reads an exchange file into the current section and commits.
    void ImportText(const QString& fileName);
    /// Writes the current section into an exchange file; false, with a
    /// message, when the file cannot be written.
    bool ExportText(const QString& fileName);

    void ModuleChosen(int module);
    void SectionChosen(int row);
    void EditBtnClick();
    void Edit2btnClick();
    void Import1Click();
    void Export1Click();

    std::int32_t CurrentSection() const { return current_; }
    /// The section numbers of the list's entries, "<>" left out.
    const QList<std::int32_t>& Sections() const { return sections_; }

    /// The modules' caption texts, in list order.
    static const QList<int>& ModuleTexts();

    QGroupBox* ModuleRG = nullptr;
    QButtonGroup* ModuleButtons = nullptr;
    QListWidget* SectionLB = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* EditBtn = nullptr;
    QPushButton* Edit2btn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QMenuBar* MenuBar = nullptr;
    QMenu* File1 = nullptr;
    QAction* Import1 = nullptr;
    QAction* Export1 = nullptr;
    QAction* Edit1 = nullptr;

private:
    void buildForm();
    void selectSectionOf(int module);
    int module() const;

    TOptions* options_;
    std::int32_t language_;
    std::int32_t current_ = 0;
    QList<std::int32_t> sections_;
    bool filling_ = false;
    bool closed_ = false;
};
