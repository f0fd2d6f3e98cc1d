/*
 * A text viewer widget: a formatting bar above a rich edit, with a context menu and a separate
 * information window. Control runs both ways between bar and text. Using the bar merges a format
 * into the current selection, and moving the cursor sets the bar to the format found there; the
 * flag FUpdating keeps the second path from setting off the first. The menu and the middle mouse
 * button lead to ShowInfoPopup, which replaces any information window opened before.
 */
#include "shell/Scroller.h"

#include "engine/settings/PCOptions.h"
#include "engine/texts/BuiltinTexts.h"
#include "engine/texts/Language.h"
#include "platform/widgets/DialogRunner.h"
#include "shell/dialogs/InfoDlg.h"
#include "shell/dialogs/QVRICH.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TTextViewer::TTextViewer(QWidget* owner) : QWidget(owner)
{
    // Closing the viewer deletes it, so it has to be created with new, and pointers to it end with
    // the close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FormatPanel = new QWidget(this);
    FormatPanel->setObjectName(QStringLiteral("FormatPanel"));
    auto* bar = new QHBoxLayout(FormatPanel);
    bar->setContentsMargins(2, 2, 2, 2);
    FontName = new QComboBox(FormatPanel);
    FontName->setObjectName(QStringLiteral("FontName"));
    FontSize = new QSpinBox(FormatPanel);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    // The minimum of 0 leaves room for fonts without a point size, which RichEditSelectionChange
    // shows as 0.
    FontSize->setRange(0, 256);
    FontSize->setValue(11);
    // Buttons enter the bar in the order of the calls, so moving a call moves its button.
    const auto makeButton = [this, bar](const char* name, const QString& label, bool checkable) {
        auto* button = new QToolButton(FormatPanel);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(label);
        button->setCheckable(checkable);
        bar->addWidget(button);
        return button;
    };
    bar->addWidget(FontName);
    bar->addWidget(FontSize);
    FontBtn = makeButton("FontBtn", QStringLiteral("F"), false);
    BoldBtn = makeButton("BoldBtn", QStringLiteral("B"), true);
    ItalicBtn = makeButton("ItalicBtn", QStringLiteral("I"), true);
    UnderlineBtn = makeButton("UnderlineBtn", QStringLiteral("U"), true);
    bar->addStretch();
    layout->addWidget(FormatPanel);

    RichEdit = new TQVRichEdit(this);
    RichEdit->setObjectName(QStringLiteral("RichEdit"));
    RichEdit->Margins.SetUnits(muMillimeters);
    RichEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(RichEdit);

    ContextMenu = new QMenu(this);
    ContextMenu->setObjectName(QStringLiteral("ContextMenu"));
    // Menu entries start without a caption; TranslateMenus gives them one in the current language.
    const auto makeItem = [this](const char* name) {
        QAction* action = ContextMenu->addAction(QString());
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    InfoPopup = makeItem("InfoPopup");
    CopyPopup = makeItem("CopyPopup");
    CopyallPopup = makeItem("CopyallPopup");
    PastePopup = makeItem("PastePopup");

    connect(InfoPopup, &QAction::triggered, this, [this] { InfoPopupClick(); });
    connect(CopyPopup, &QAction::triggered, this, [this] { CopyClick(); });
    connect(CopyallPopup, &QAction::triggered, this, [this] { CopyallClick(); });
    connect(PastePopup, &QAction::triggered, this, [this] { PasteClick(); });
    connect(RichEdit, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ContextMenu->popup(RichEdit->mapToGlobal(at)); });
    // Qt sends activated only for a choice by the user, but valueChanged also when code sets the
    // number, so the size box is the one that depends on FUpdating.
    connect(FontName, &QComboBox::activated, this, [this](int index) { FontNameChange(index); });
    connect(FontSize, &QSpinBox::valueChanged, this, [this](int value) { FontSizeChange(value); });
    connect(FontBtn, &QToolButton::clicked, this, [this] { FontBtnClick(); });
    connect(BoldBtn, &QToolButton::clicked, this, [this] { BoldBtnClick(); });
    connect(ItalicBtn, &QToolButton::clicked, this, [this] { ItalicBtnClick(); });
    connect(UnderlineBtn, &QToolButton::clicked, this, [this] { UnderlineBtnClick(); });
    // Both signals are needed: the cursor can move with nothing selected, and a selection can be
    // dropped while the cursor stays where it is.
    connect(RichEdit, &QTextEdit::cursorPositionChanged, this, [this] { RichEditSelectionChange(); });
    connect(RichEdit, &QTextEdit::selectionChanged, this, [this] { RichEditSelectionChange(); });

    RichEdit->OnHeader = [this](TQVRichEdit* sender) { Header(sender); };
    RichEdit->OnFooter = [this](TQVRichEdit* sender) { Footer(sender); };
    FormCreate();
}

TTextViewer::~TTextViewer()
{
    // Deleting a null pointer does nothing, so a viewer that never opened an information window
    // needs no test.
    delete FInfoPopup.data();
}

QString TTextViewer::Text(int n)
{
    if (Options && Options->Language())
        return Options->Language()->GetText(n);
    return BuiltinTexts::Text(n);
}

void TTextViewer::FormCreate()
{
    FUpdating = true;
    FontName->addItems(QFontDatabase::families());
    FUpdating = false;
    // The qualified name calls the empty version of this class; a SetupEditor of a derived class
    // does not run from here.
    TTextViewer::SetupEditor();
}

void TTextViewer::Footer(TQVRichEdit*) {}
void TTextViewer::Header(TQVRichEdit*) {}
void TTextViewer::SetupEditor() {}

void TTextViewer::TranslateMenus()
{
    CopyPopup->setText(Text(47));
    PastePopup->setText(Text(48));
    CopyallPopup->setText(Text(205));
    InfoPopup->setText(Text(206));
    FontBtn->setToolTip(Text(192));
    BoldBtn->setToolTip(Text(212));
    ItalicBtn->setToolTip(Text(214));
    UnderlineBtn->setToolTip(Text(213));
    FontName->setToolTip(Text(192));
    FontSize->setToolTip(Text(320));
}

void TTextViewer::ShowFormatBar(bool visible)
{
    FormatPanel->setVisible(visible);
}

// Brings the bar into line with the text at the cursor. Attributes the character format leaves
// open are taken from the document's default font, so the bar shows what is really displayed.
void TTextViewer::RichEditSelectionChange()
{
    if (RichEdit->isHidden())
        return;
    // Setting the size box below calls FontSizeChange. Without the flag, merely moving the cursor
    // into text of 10.5 points would reformat it to 11.
    FUpdating = true;
    const QTextCharFormat format = RichEdit->currentCharFormat();
    const QFont font = format.font().resolve(RichEdit->document()->defaultFont());
    BoldBtn->setChecked(font.bold());
    ItalicBtn->setChecked(font.italic());
    UnderlineBtn->setChecked(font.underline());
    // Adding 0.5 and cutting off rounds to the nearest whole size: 10.5 gives 11 and 11.4 gives
    // 11. A font sized in pixels reports -1, which ends up as 0.
    FontSize->setValue(static_cast<int>(font.pointSizeF() + 0.5));
    const int index = FontName->findText(font.family());
    if (index >= 0)
        FontName->setCurrentIndex(index);
    else
        FontName->setEditText(font.family());
    FUpdating = false;
}

void TTextViewer::FontNameChange(int index)
{
    if (FUpdating || index < 0)
        return;
    // For a starred entry the star and the blank after it are cut off, so "* Symbol" asks for the
    // family "Symbol".
    QString name = FontName->itemText(index);
    // "* Name" entries are symbol fonts; Qt needs no character set for them.
    if (name.startsWith(QLatin1Char('*')))
        name = name.mid(2);
    // Only the family is set in this format, so the merge leaves size, weight and style of the
    // selected text as they are.
    QTextCharFormat format;
    format.setFontFamilies({name});
    RichEdit->mergeCurrentCharFormat(format);
}

void TTextViewer::FontSizeChange(int value)
{
    if (FUpdating)
        return;
    QTextCharFormat format;
    // Sizes below 8 are applied as 8, though the box accepts them. This matters while typing: 12
    // arrives first as 1, which sets 8 points, and then as 12.
    format.setFontPointSize(std::max(value, 8));
    RichEdit->mergeCurrentCharFormat(format);
}

// Property 0 is bold, 1 is italic and any other number is underline. Qt toggles a checkable button
// before it sends clicked, so isChecked already gives the state wanted.
void TTextViewer::applyStyle(QToolButton* button, int property)
{
    if (FUpdating)
        return;
    const bool on = button->isChecked();
    QTextCharFormat format;
    switch (property) {
    case 0: format.setFontWeight(on ? QFont::Bold : QFont::Normal); break;
    case 1: format.setFontItalic(on); break;
    default: format.setFontUnderline(on); break;
    }
    RichEdit->mergeCurrentCharFormat(format);
}

void TTextViewer::BoldBtnClick() { applyStyle(BoldBtn, 0); }
void TTextViewer::ItalicBtnClick() { applyStyle(ItalicBtn, 1); }
void TTextViewer::UnderlineBtnClick() { applyStyle(UnderlineBtn, 2); }
void TTextViewer::FontBtnClick() { SelectFont(); }

void TTextViewer::SelectFont()
{
    // The dialog opens with the font in effect at the cursor, completed from the document's
    // default font.
    const QFont start = RichEdit->currentCharFormat().font().resolve(RichEdit->document()->defaultFont());
    QFontDialog dialog(start, this);
    if (DialogRunner::Exec(dialog) != QDialog::Accepted)
        return;
    QTextCharFormat format;
    // Carries over the whole font, so family, size and style all change together, unlike the
    // single-property merges above. Cancel has returned before this point.
    format.setFont(dialog.selectedFont());
    RichEdit->mergeCurrentCharFormat(format);
}

void TTextViewer::CopyClick() { RichEdit->copy(); }
void TTextViewer::PasteClick() { RichEdit->paste(); }

// The whole text stays selected afterwards, and the user's earlier selection is lost.
void TTextViewer::CopyallClick()
{
    RichEdit->selectAll();
    RichEdit->copy();
}

// A menu action carries no mouse position, so a fixed point inside the viewer is used.
void TTextViewer::InfoPopupClick() { ShowInfoPopup(100, 100); }

void TTextViewer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton)
        ShowInfoPopup(event->position().toPoint().x(), event->position().toPoint().y());
    QWidget::mousePressEvent(event);
}

// The old window is deleted before the new one is made, so at most one is open for each viewer.
// Activation and focus then go back to the viewer, letting the user carry on there.
void TTextViewer::ShowInfoPopup(int x, int y)
{
    delete FInfoPopup.data();
    CreateInfoPopup(x, y);
    activateWindow();
    setFocus();
}

void TTextViewer::CreateInfoPopup(int x, int y)
{
    FInfoPopup = OpenInfoWindow(windowTitle(), QString(), x, y);
}

// Takes a point relative to the viewer and converts it, as the window is placed in screen
// coordinates. The caller must keep the returned pointer; CreateInfoPopup stores it in FInfoPopup,
// through which it is deleted later.
QWidget* TTextViewer::OpenInfoWindow(const QString& title, const QString& text, int x, int y)
{
    const QPoint at = mapToGlobal(QPoint(x, y));
    return new TInfoDlg(this, at.x(), at.y(), {}, title, text);
}
