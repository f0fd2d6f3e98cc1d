/*
 * Edits the texts of one section, either row by row in a form or in a raw table view. In
 * TAnaEditDlg the key lists, grid and text field follow AnaTable through its signals, and loading_
 * keeps the form's own changes from feeding back. A chosen key without a row waits in missing_
 * until AcceptBtnClick appends one, while ValueTable is filtered to the key on show. Changes in
 * both tables belong to work_, which accept keeps and reject or the destructor undoes.
 * TAnalysisTable has no such unit: it posts and commits when it closes.
 */
#include "shell/dialogs/AnaEdDlg.h"

#include "engine/data/AnalysisTexts.h"
#include "engine/data/Data.h"
#include "engine/settings/PCOptions.h"
#include "engine/texts/AnalysisExchange.h"
#include "engine/texts/Markup.h"
#include "engine/texts/PCLanguage.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/MessageBox.h"
#include "shell/dialogs/DBControls.h"
#include "shell/dialogs/DialogCommon.h"
#include "shell/dialogs/htmltags.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 108;
// Locate pairs these names with its values by position, so KeyChanged must pass type, first
// number, second number and aspect in this order.
const QString kKeyFields = QStringLiteral("TYP;PLANET1;PLANET2;ASPECT");

// The selection of an edit field as plain text with LF line breaks.
QString selectedText(const QTextCursor& cursor)
{
    // QTextCursor marks paragraph breaks in a selection with U+2029, which would otherwise be
    // inserted into the text as a character of its own.
    return cursor.selectedText().replace(QChar(0x2029), QLatin1Char('\n'));
}

}  // namespace

// Language 1 is used while no Language object exists, so the table filters always get a number.
std::int32_t AnalysisLanguage() { return Language ? Language->LanguageNumber() : 1; }

// Opens the rows of one language and section. The table runs in AnaTrans, so rows posted through
// it stay uncommitted until that transaction is committed. Null options mean the program's own. On
// false the error has already been shown.
bool OpenAnalysisSection(TIBTable2& table, std::int32_t language, std::int32_t section, TOptions* options)
{
    table.setObjectName(QStringLiteral("AnaTable"));
    table.SetTableName(tAnalysisTexts(*Data, options ? options : Options).TableName());
    table.SetTransaction(Data->AnaTrans);
    table.SetFilter(QStringLiteral("Language=%1 and Section=%2").arg(language).arg(section));
    table.SetFiltered(true);
    if (table.Open())
        return true;
    DialogCommon::ShowDatabaseError(table.LastError());
    return false;
}

// Without a running transaction this does nothing, so a dialog can call it at closing without
// knowing whether changes are pending.
void CommitAnalysisTexts()
{
    QString error;
    if (Data->AnaTrans->InTransaction() && !Data->AnaTrans->Commit(&error))
        DialogCommon::ShowDatabaseError(error);
}

// Type 3 counts up the aspect and the other types the second number: 3/1/2/5 becomes 3/1/2/6, and
// 1/1/2/0 becomes 1/1/3/0.
tAnalysisKey tAnalysisKey::Next() const
{
    tAnalysisKey next = *this;
    if (Typ == 3)
        ++next.Aspect;
    else
        ++next.Planet2;
    return next;
}

QStringList TAnaEditDlg::Macros()
{
    QStringList macros = {QStringLiteral("[|]"),  QStringLiteral("[$N]"), QStringLiteral("[$F]"),
                          QStringLiteral("[$B]"), QStringLiteral("[$C]"), QStringLiteral("[$S]"),
                          QStringLiteral("[$D]"), QStringLiteral("[$T]")};
    const QList<int> points = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 22};
    // Each form is written out for all 14 points before the next one starts, which adds 56 entries
    // to the 8 fixed ones: [$PS1] to [$PS22], then [$HS1] and so on.
    for (const char* form : {"[$PS%1]", "[$HS%1]", "[?PS%1,1 text]", "[?HS%1,1 text]"})
        for (int n : points)
            macros << QString::fromLatin1(form).arg(n);
    return macros;
}

TAnaEditDlg::TAnaEditDlg(QWidget* owner, std::int32_t section, TOptions* options)
    : QDialog(owner), options_(options ? options : Options), section_(section), language_(AnalysisLanguage()),
      work_({Data->AnaTrans, Data->ValueTrans})
{
    setObjectName(QStringLiteral("AnaEditDlg"));
    AnaTable.setObjectName(QStringLiteral("AnaTable"));
    ValueTable.setObjectName(QStringLiteral("ValueTable"));
    ValueTable.SetTableName(Data->ValueTable.TableName());
    ValueTable.SetTransaction(Data->ValueTrans);
    QString error;
    // The work begins before either table is opened, so that rows posted in both can be kept or
    // undone together.
    if (!work_.Begin(error))
        DialogCommon::ShowDatabaseError(error);
    OpenAnalysisSection(AnaTable, language_, section_, options_);
    buildForm();
    showRow();
    // The signals are connected last. One sent while the table opens would reach showRow before
    // the lists and the text field exist.
    connect(&AnaTable, &tDataSet::CurrentChanged, this, &TAnaEditDlg::showRow);
    connect(&AnaTable, &tDataSet::DataChanged, this, &TAnaEditDlg::showRow);
    connect(&AnaTable, &tDataSet::StateChanged, this, &TAnaEditDlg::stateChanged);
    connect(&ValueTable, &tDataSet::StateChanged, this, &TAnaEditDlg::valueStateChanged);
}

TAnaEditDlg::~TAnaEditDlg()
{
    // An editor destroyed without accept or reject gives up its changes.
    if (!closed_)
        work_.Undo();
}

void TAnaEditDlg::buildForm()
{
    setWindowTitle(DialogCommon::Text(168));
    const auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setMinimumContentsLength(14);
        return c;
    };
    TypeCB = combo("TypeCB");
    Planet1CB = combo("Planet1CB");
    Planet2CB = combo("Planet2CB");
    AspectCB = combo("AspectCB");
    const QList<QPair<int, int>> types = {{1, 321}, {2, 322}, {3, 74}, {4, 324}, {5, 325}, {6, 323}};
    // The type number is kept as item data, so ListKey and showKey do not depend on the order of
    // the entries.
    for (const auto& [typ, text] : types)
        TypeCB->addItem(DialogCommon::Text(text), typ);
    for (int n = 1; n <= 12; ++n) {
        QString name = options_ ? options_->AspectItem(n).NAME : QString();
        // An aspect that has no name, or still has the default item's name, gets a built-in text:
        // aspect 3 shows Text(143).
        if (name.isEmpty() || name == TOptions::DefaultItem().NAME)
            name = DialogCommon::Text(140 + n);
        AspectCB->addItem(name, n);
    }

    // A hint may hold two parts divided by a bar: the first becomes the tool tip and the last the
    // status tip. Without a bar both get the whole text.
    const auto tool = [this](const char* name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
        b->setStatusTip(hint.section(QLatin1Char('|'), -1));
        return b;
    };
    using DialogCommon::Text;
    CutBtn = tool("CutBtn", Text(46), Text(46) + QLatin1Char('|') + Text(49));
    CopyBtn = tool("CopyBtn", Text(47), Text(47) + QLatin1Char('|') + Text(50));
    PasteBtn = tool("PasteBtn", Text(48), Text(48) + QLatin1Char('|') + Text(132));
    FontBtn = tool("FontBtn", Text(192), Text(192));
    BoldBtn = tool("BoldBtn", QStringLiteral("B"), Text(212));
    ItalicBtn = tool("ItalicBtn", QStringLiteral("I"), Text(214));
    QFont bold = BoldBtn->font();
    bold.setBold(true);
    BoldBtn->setFont(bold);
    QFont italic = ItalicBtn->font();
    italic.setItalic(true);
    ItalicBtn->setFont(italic);
    ComboBox1 = combo("ComboBox1");
    ComboBox1->addItems(Macros());
    // Adding items to an empty combo box selects the first one; -1 leaves the box blank until a
    // macro is chosen.
    ComboBox1->setCurrentIndex(-1);

    Edit = new QPlainTextEdit(this);
    Edit->setObjectName(QStringLiteral("Edit"));
    Edit->setAccessibleName(DialogCommon::Text(112));
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(&AnaTable);
    DBGrid1->SetColumns({{QStringLiteral("TYP"), 40}, {QStringLiteral("PLANET1"), 60}, {QStringLiteral("PLANET2"), 60},
                         {QStringLiteral("ASPECT"), 60}});
    // The grid is locked at first. A double click or an inserted row opens it for typing, and a
    // successful AcceptBtnClick locks it again.
    DBGrid1->SetReadOnly(true);
    DBGrid1->setMinimumWidth(280);
    DBGrid2 = new TDBGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->SetDataSet(&ValueTable);
    DBGrid2->SetColumns({{QStringLiteral("INTELLECT"), 60}, {QStringLiteral("ACT"), 50},
                         {QStringLiteral("SENSIBILITY"), 70}, {QStringLiteral("LOVE"), 50},
                         {QStringLiteral("HEALTH"), 55}, {QStringLiteral("SOCIAL"), 55}, {QStringLiteral("JOB"), 45},
                         {QStringLiteral("MONEY"), 55}});
    DBGrid2->setMaximumHeight(90);
    DBNavigator1 = new TDBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->SetDataSet(&AnaTable);
    DBNavigator1->SetHints(DialogCommon::NavigatorHints());

    AcceptBtn = new QPushButton(Text(319), this);
    AcceptBtn->setObjectName(QStringLiteral("AcceptBtn"));
    OkBtn = new QPushButton(Text(173), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    HelpBtn = new QPushButton(Text(45), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    DialogCommon::BindHelpButton(HelpBtn, this, kHelpContext);
    AcceptBtn->setDefault(false);
    AcceptBtn->setAutoDefault(false);
    OkBtn->setAutoDefault(false);

    // activated is sent for the user's choices only, so lists set from code do not call
    // TypeChanged or KeyChanged.
    connect(TypeCB, &QComboBox::activated, this, &TAnaEditDlg::TypeChanged);
    for (QComboBox* c : {Planet1CB, Planet2CB, AspectCB})
        connect(c, &QComboBox::activated, this, &TAnaEditDlg::KeyChanged);
    connect(ComboBox1, &QComboBox::activated, this, &TAnaEditDlg::MacroChosen);
    connect(BoldBtn, &QToolButton::clicked, this, &TAnaEditDlg::BoldBtnClick);
    connect(ItalicBtn, &QToolButton::clicked, this, &TAnaEditDlg::ItalicBtnClick);
    connect(FontBtn, &QToolButton::clicked, this, &TAnaEditDlg::FontBtnClick);
    connect(CutBtn, &QToolButton::clicked, Edit, &QPlainTextEdit::cut);
    connect(CopyBtn, &QToolButton::clicked, Edit, &QPlainTextEdit::copy);
    connect(PasteBtn, &QToolButton::clicked, Edit, &QPlainTextEdit::paste);
    // These buttons need a selection; PasteBtn does not and stays enabled. copyAvailable reports
    // changes only, so the initial state is set by hand.
    for (QToolButton* b : {CutBtn, CopyBtn, FontBtn, BoldBtn, ItalicBtn}) {
        b->setEnabled(false);
        connect(Edit, &QPlainTextEdit::copyAvailable, b, &QToolButton::setEnabled);
    }
    connect(AcceptBtn, &QPushButton::clicked, this, &TAnaEditDlg::AcceptBtnClick);
    connect(OkBtn, &QPushButton::clicked, this, &TAnaEditDlg::accept);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1->SetReadOnly(false); });

    // Each key list after its caption, which also names it for screen readers.
    auto* keys = new QHBoxLayout;
    const std::pair<QString, QComboBox*> keyLists[] = {{DialogCommon::Text(352), TypeCB},
                                                       {DialogCommon::Text(301) + QStringLiteral(" 1"), Planet1CB},
                                                       {DialogCommon::Text(301) + QStringLiteral(" 2"), Planet2CB},
                                                       {DialogCommon::Text(298), AspectCB}};
    for (const auto& [caption, list] : keyLists) {
        keys->addWidget(new QLabel(caption, this));
        keys->addWidget(list);
    }
    keys->addStretch(1);
    auto* tools = new QHBoxLayout;
    for (QToolButton* b : {CutBtn, CopyBtn, PasteBtn, FontBtn, BoldBtn, ItalicBtn})
        tools->addWidget(b);
    tools->addWidget(new QLabel(DialogCommon::Text(588), this));
    tools->addWidget(ComboBox1);
    tools->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(Edit, 3);
    body->addWidget(DBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DBNavigator1);
    buttons->addStretch(1);
    buttons->addWidget(AcceptBtn);
    buttons->addWidget(OkBtn);
    buttons->addWidget(HelpBtn);
    auto* all = new QVBoxLayout(this);
    all->addLayout(keys);
    all->addLayout(tools);
    all->addLayout(body, 1);
    all->addWidget(DBGrid2);
    all->addLayout(buttons);
    resize(900, 600);
}

// Type 1 pairs a point with a sign, 2 a point with a cusp, 3 two points, 4 a cusp with a sign and
// 5 two signs. Any other type, such as 6, leaves both lists empty, so ListKey reads 0 for them.
// The aspect can be chosen for type 3 alone.
void TAnaEditDlg::fillLists(std::int32_t typ)
{
    const auto points = [this](QComboBox* c) {
        if (!options_)
            return;
        for (const tOptionItem& item : options_->BodyItems())
            c->addItem(item.NAME, item.NUM);
    };
    // Cusps have the option items 13 to 24 but are numbered 1 to 12 in the key: cusp 3 shows the
    // name of item 15 and carries 3 as its data.
    const auto cusps = [this](QComboBox* c) {
        for (int n = 1; n <= 12; ++n)
            c->addItem(options_ ? options_->BodyItem(12 + n).NAME : QString::number(n), n);
    };
    const auto signs = [](QComboBox* c) {
        for (int n = 1; n <= 12; ++n)
            c->addItem(DialogCommon::Text(n), n);
    };
    Planet1CB->clear();
    Planet2CB->clear();
    if (typ >= 1 && typ <= 3)
        points(Planet1CB);
    else if (typ == 4)
        cusps(Planet1CB);
    else if (typ == 5)
        signs(Planet1CB);
    if (typ == 1 || typ == 4 || typ == 5)
        signs(Planet2CB);
    else if (typ == 2)
        cusps(Planet2CB);
    else if (typ == 3)
        points(Planet2CB);
    AspectCB->setEnabled(typ == 3);
}

// Reads the item data, not the list positions. A list without a choice gives 0, and so does the
// aspect for every type but 3, whatever AspectCB shows.
tAnalysisKey TAnaEditDlg::ListKey() const
{
    const auto number = [](const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentData().toInt(); };
    tAnalysisKey key;
    key.Typ = number(TypeCB);
    key.Planet1 = number(Planet1CB);
    key.Planet2 = number(Planet2CB);
    key.Aspect = key.Typ == 3 ? number(AspectCB) : 0;
    return key;
}

tAnalysisKey TAnaEditDlg::rowKey() const
{
    return {AnaTable.AsInteger(QStringLiteral("TYP")), AnaTable.AsInteger(QStringLiteral("PLANET1")),
            AnaTable.AsInteger(QStringLiteral("PLANET2")), AnaTable.AsInteger(QStringLiteral("ASPECT"))};
}

void TAnaEditDlg::showKey(const tAnalysisKey& key)
{
    // The former value is put back at the end, so a call made during a longer load would not end
    // that load early.
    const bool wasLoading = loading_;
    loading_ = true;
    TypeCB->setCurrentIndex(TypeCB->findData(key.Typ));
    // The entries of both number lists depend on the type, so they are refilled before the numbers
    // are looked up. A number without an entry gives -1 and leaves its list blank.
    fillLists(key.Typ);
    Planet1CB->setCurrentIndex(Planet1CB->findData(key.Planet1));
    Planet2CB->setCurrentIndex(Planet2CB->findData(key.Planet2));
    AspectCB->setCurrentIndex(key.Typ == 3 ? AspectCB->findData(key.Aspect) : -1);
    loading_ = wasLoading;
}

void TAnaEditDlg::showRow()
{
    // During an insert the lists and the text field belong to the new row and must not be
    // overwritten from the table.
    if (loading_ || AnaTable.State() == tDataSetState::Insert)
        return;
    // Showing a row drops a key that was still waiting for one; otherwise AcceptBtnClick would
    // append a row instead of changing the one on show.
    missing_.reset();
    if (!AnaTable.Active() || AnaTable.IsEmpty()) {
        // An empty section: the first key of the lists is the one a text
        // typed now goes to.
        if (TypeCB->currentIndex() < 0) {
            TypeCB->setCurrentIndex(0);
            fillLists(1);
            Planet1CB->setCurrentIndex(0);
            Planet2CB->setCurrentIndex(0);
        }
        missing_ = ListKey();
        Edit->clear();
        lookUpValues(*missing_);
        return;
    }
    // stateChanged derives the key of an inserted row from this one.
    lastKey_ = rowKey();
    showKey(lastKey_);
    Edit->setPlainText(BrToEditText(AnaTable.AsString(QStringLiteral("TEXT"))));
    // accept uses the modified flag to tell whether a typed text still has to be stored, so
    // loading a row must leave it cleared.
    Edit->document()->setModified(false);
    lookUpValues(lastKey_);
}

void TAnaEditDlg::TypeChanged()
{
    if (loading_)
        return;
    // The lists are refilled and reset under loading_, so KeyChanged runs once, with the complete
    // key, at the end.
    loading_ = true;
    fillLists(ListKey().Typ);
    // Type 6 has empty lists, for which -1 keeps the box without a choice.
    Planet1CB->setCurrentIndex(Planet1CB->count() > 0 ? 0 : -1);
    Planet2CB->setCurrentIndex(Planet2CB->count() > 0 ? 0 : -1);
    AspectCB->setCurrentIndex(ListKey().Typ == 3 ? 0 : -1);
    loading_ = false;
    KeyChanged();
}

// Takes the chosen key in one of three ways: into the row being inserted, by moving to the row
// that has it, or by remembering it in missing_.
void TAnaEditDlg::KeyChanged()
{
    if (loading_)
        return;
    const tAnalysisKey key = ListKey();
    if (AnaTable.State() == tDataSetState::Insert) {
        // The row being inserted takes the key chosen for it.
        setKeyFields(AnaTable, key);
        lookUpValues(key);
        return;
    }
    // A pending change belongs to the row about to be left. If it cannot be posted, the table does
    // not move.
    if (!PostPending(&AnaTable))
        return;
    if (AnaTable.Active() && AnaTable.Locate(kKeyFields, {key.Typ, key.Planet1, key.Planet2, key.Aspect}, 0)) {
        // Shown directly, because after a missing key the wanted row may still be the current one
        // and the display must not depend on the table moving.
        showRow();
        return;
    }
    // No row has this key: Accept makes one, and the row the table stays on
    // is left alone.
    missing_ = key;
    Edit->clear();
    Edit->document()->setModified(false);
    lookUpValues(key);
}

// Serves AnaTable and ValueTable, which name their key fields alike. It stops at the first field
// that is refused, and the fields before it stay set.
bool TAnaEditDlg::setKeyFields(tDataSet& table, const tAnalysisKey& key)
{
    return table.SetValue(QStringLiteral("TYP"), key.Typ) && table.SetValue(QStringLiteral("PLANET1"), key.Planet1)
           && table.SetValue(QStringLiteral("PLANET2"), key.Planet2)
           && table.SetValue(QStringLiteral("ASPECT"), key.Aspect);
}

void TAnaEditDlg::stateChanged()
{
    if (loading_)
        return;
    if (AnaTable.State() == tDataSetState::Insert) {
        // A row inserted with the navigator proposes the key after the row
        // last shown.
        const tAnalysisKey key = lastKey_.Next();
        // Signals sent while the key is only partly written are ignored.
        loading_ = true;
        AnaTable.SetValue(QStringLiteral("LANGUAGE"), language_);
        AnaTable.SetValue(QStringLiteral("SECTION"), section_);
        setKeyFields(AnaTable, key);
        loading_ = false;
        missing_.reset();
        showKey(key);
        Edit->clear();
        lookUpValues(key);
        DBGrid1->SetReadOnly(false);
        DBGrid1->setFocus();
    } else if (AnaTable.State() == tDataSetState::Edit) {
        // A changed row is stamped with this editor's language and section, so that it stays
        // within the filter of the table.
        loading_ = true;
        AnaTable.SetValue(QStringLiteral("LANGUAGE"), language_);
        AnaTable.SetValue(QStringLiteral("SECTION"), section_);
        loading_ = false;
    } else if (AnaTable.State() == tDataSetState::Browse) {
        // After a post or a cancel the form is read again from the row the table now stands on.
        showRow();
    }
}

void TAnaEditDlg::lookUpValues(const tAnalysisKey& key)
{
    // A pending value row still belongs to the previous key, so it is posted before the filter
    // changes. If that fails, both valueKey_ and the filter stay as they were.
    if (!PostPending(&ValueTable))
        return;
    valueKey_ = key;
    // The filter names no language, so the languages of a section share one set of values for each
    // key.
    ValueTable.SetFilter(QStringLiteral("SECTION=%1 and TYP=%2 and PLANET1=%3 and PLANET2=%4 and ASPECT=%5")
                             .arg(section_)
                             .arg(key.Typ)
                             .arg(key.Planet1)
                             .arg(key.Planet2)
                             .arg(key.Aspect));
    ValueTable.SetFiltered(true);
    // The table is opened on the first call; later calls change only its filter.
    if (!ValueTable.Active() && !ValueTable.Open())
        DialogCommon::ShowDatabaseError(ValueTable.LastError());
}

// A value row inserted by the user gets the section and key of the current filter, without which
// it would not match that filter.
void TAnaEditDlg::valueStateChanged()
{
    if (ValueTable.State() != tDataSetState::Insert)
        return;
    ValueTable.SetValue(QStringLiteral("SECTION"), section_);
    setKeyFields(ValueTable, valueKey_);
}

// Stores the text in the row being inserted, in a new row for missing_, or in the current row,
// tested in that order. Returns false, with a message shown, when the text was not stored.
bool TAnaEditDlg::AcceptBtnClick()
{
    const tLatin1Text fitted = FitTextToLatin1(Edit->toPlainText());
    if (!fitted.Fits()) {
        MessageBox::Warning(DialogCommon::Text(589).arg(fitted.Refused) + QLatin1Char('\n') + DialogCommon::Text(590));
        return false;
    }
    // Fitting can change the text, so the field is made to show what is about to be stored.
    if (fitted.Text != Edit->toPlainText())
        Edit->setPlainText(fitted.Text);
    const QString text = EditTextToBr(fitted.Text);
    // Append, Edit and Post change the state of the table. loading_ keeps stateChanged from
    // proposing a key of its own, and showRow from replacing the text, before the row is complete.
    loading_ = true;
    bool ok = false;
    bool next = false;
    if (AnaTable.State() == tDataSetState::Insert) {
        ok = AnaTable.SetValue(QStringLiteral("TEXT"), text) && AnaTable.Post();
    } else if (missing_) {
        ok = AnaTable.Append() && AnaTable.SetValue(QStringLiteral("LANGUAGE"), language_)
             && AnaTable.SetValue(QStringLiteral("SECTION"), section_) && setKeyFields(AnaTable, *missing_)
             && AnaTable.SetValue(QStringLiteral("TEXT"), text) && AnaTable.Post();
    } else if (AnaTable.Active() && !AnaTable.IsEmpty()) {
        if (AnaTable.State() == tDataSetState::Browse)
            AnaTable.Edit();
        ok = AnaTable.SetValue(QStringLiteral("TEXT"), text) && AnaTable.Post();
        next = ok;
    }
    if (!ok) {
        // The error is read before Cancel, so that the message is the one of the step that failed.
        const QString error = AnaTable.LastError();
        AnaTable.Cancel();
        loading_ = false;
        DialogCommon::ShowDatabaseError(error);
        showRow();
        return false;
    }
    loading_ = false;
    DBGrid1->SetReadOnly(true);
    // Only a change to an existing row leads on to the next: at 5 of 8 the table moves, at 8 of 8
    // it stays. A new row stays on show too, and showRow is called because loading_ had silenced
    // the signals.
    if (next && AnaTable.RecNo() < AnaTable.RecordCount())
        AnaTable.Next();
    else
        showRow();
    return true;
}

void TAnaEditDlg::wrapSelection(const QString& open, const QString& close)
{
    QTextCursor cursor = Edit->textCursor();
    if (!cursor.hasSelection())
        return;
    // Inserting at a cursor with a selection replaces it, so the selected text is put back between
    // the two tags.
    cursor.insertText(open + selectedText(cursor) + close);
}

void TAnaEditDlg::FontBtnClick()
{
    QTextCursor cursor = Edit->textCursor();
    if (!cursor.hasSelection())
        return;
    const tFontSpec textFont = options_ ? options_->GetFont() : tFontSpec();
    QFont base(textFont.Name);
    // QFont takes only point sizes above 0, so 11 is used when the settings give none.
    base.setPointSize(textFont.Size > 0 ? textFont.Size : 11);
    QFontDialog fontDialog(base, this);
    fontDialog.setObjectName(QStringLiteral("FontDialog1"));
    if (DialogRunner::Exec(fontDialog) != QDialog::Accepted)
        return;
    // Qt's font dialog has no colour: the colour is chosen next, and
    // cancelling it keeps the text colour.
    QColorDialog colorDialog(Qt::black, this);
    colorDialog.setObjectName(QStringLiteral("ColorDialog1"));
    const QColor color = DialogRunner::Exec(colorDialog) == QDialog::Accepted ? colorDialog.selectedColor()
                                                                               : QColor(Qt::black);
    tHtmlTagFont tag(base);
    tag.SetFont(fontDialog.selectedFont());
    tag.SetColor(color.isValid() ? color : QColor(Qt::black));
    tag.SetText(selectedText(cursor));
    cursor.insertText(tag.Render());
}

void TAnaEditDlg::MacroChosen(int index)
{
    if (index < 0 || index >= ComboBox1->count())
        return;
    // The macro replaces a selection or goes in at the cursor, and the focus returns to the text
    // so that typing can continue behind it.
    Edit->insertPlainText(ComboBox1->itemText(index));
    Edit->setFocus();
}

// Stores the typed text, posts the open rows of both tables and then keeps the work. The dialog
// stays open when a step fails, so the user can correct the input or cancel.
void TAnaEditDlg::accept()
{
    // A text typed and not yet accepted is kept as well.
    if (Edit->document()->isModified() && !AcceptBtnClick())
        return;
    // A row still being edited is not yet in its transaction, so posting has to come before Keep.
    if (!PostPending(&AnaTable) || !PostPending(&ValueTable))
        return;
    QString error;
    if (!work_.Keep(error)) {
        DialogCommon::ShowDatabaseError(error);
        return;
    }
    // Set only after Keep has succeeded; it stops the destructor from calling Undo on kept work.
    closed_ = true;
    QDialog::accept();
}

// Escape and the window's close button lead here as well, so they undo the changes in both tables.
void TAnaEditDlg::reject()
{
    work_.Undo();
    closed_ = true;
    QDialog::reject();
}

// --- raw view ------------------------------------------------------------------

TAnalysisTable::TAnalysisTable(QWidget* owner, std::int32_t section) : QDialog(owner)
{
    setObjectName(QStringLiteral("AnalysisTable"));
    setWindowTitle(DialogCommon::Text(168));
    OpenAnalysisSection(AnaTable, AnalysisLanguage(), section, nullptr);
    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("DBGrid1"));
    Grid->SetDataSet(&AnaTable);
    Grid->SetColumns({{QStringLiteral("LANGUAGE"), 70}, {QStringLiteral("SECTION"), 60}, {QStringLiteral("TYP"), 40},
                      {QStringLiteral("PLANET1"), 60}, {QStringLiteral("PLANET2"), 60},
                      {QStringLiteral("ASPECT"), 60}});
    TextField = new QPlainTextEdit(this);
    TextField->setObjectName(QStringLiteral("DBMemo1"));
    TextField->setAccessibleName(DialogCommon::Text(112));
    OkBtn = new QPushButton(DialogCommon::Text(222), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    HelpBtn = new QPushButton(DialogCommon::Text(45), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    DialogCommon::BindHelpButton(HelpBtn, this, kHelpContext);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(&AnaTable, &tDataSet::CurrentChanged, this, &TAnalysisTable::showText);
    connect(&AnaTable, &tDataSet::DataChanged, this, &TAnalysisTable::showText);
    connect(&AnaTable, &tDataSet::StateChanged, this, &TAnalysisTable::showText);
    connect(TextField, &QPlainTextEdit::textChanged, this, &TAnalysisTable::textEdited);

    auto* body = new QHBoxLayout;
    body->addWidget(Grid, 1);
    body->addWidget(TextField, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(HelpBtn);
    auto* all = new QVBoxLayout(this);
    all->addLayout(body, 1);
    all->addLayout(buttons);
    resize(860, 520);
    // The table was opened before its signals were connected, so the first text is fetched by
    // hand.
    showText();
}

TAnalysisTable::~TAnalysisTable()
{
    // A view deleted while still open posts and commits through done.
    if (!closed_)
        done(QDialog::Rejected);
}

// Shows the text as it is stored, without the line break conversion that TAnaEditDlg applies.
void TAnalysisTable::showText()
{
    if (loading_)
        return;
    loading_ = true;
    const QString text = AnaTable.Active() && !AnaTable.IsEmpty() ? AnaTable.AsString(QStringLiteral("TEXT")) : QString();
    // Setting the same text again would move the cursor to the start and clear the undo history,
    // so it is skipped.
    if (TextField->toPlainText() != text)
        TextField->setPlainText(text);
    TextField->setReadOnly(!AnaTable.Active() || AnaTable.IsEmpty());
    loading_ = false;
}

// Writes the field into the current row at each change. The row is not posted here, but when the
// table leaves it or the window closes.
void TAnalysisTable::textEdited()
{
    if (loading_ || !AnaTable.Active() || AnaTable.IsEmpty())
        return;
    const tLatin1Text fitted = FitTextToLatin1(TextField->toPlainText());
    if (!fitted.Fits()) {
        MessageBox::Warning(DialogCommon::Text(589).arg(fitted.Refused));
        // Brings back the text the row holds, which drops the input that could not be fitted.
        showText();
        return;
    }
    loading_ = true;
    // A row already in the Insert or Edit state takes values as it is; only one in Browse has to
    // be opened first.
    if (AnaTable.State() == tDataSetState::Browse)
        AnaTable.Edit();
    AnaTable.SetValue(QStringLiteral("TEXT"), fitted.Text);
    loading_ = false;
}

void TAnalysisTable::done(int result)
{
    if (!closed_) {
        closed_ = true;
        // The row edited last may still be pending, and a commit without this post would leave it
        // out.
        PostPending(&AnaTable);
        CommitAnalysisTexts();
    }
    // For a window that is not visible, the destructor's call ends here, before QDialog::done
    // would send its signals.
    if (isVisible() || result != QDialog::Rejected)
        QDialog::done(result);
}
