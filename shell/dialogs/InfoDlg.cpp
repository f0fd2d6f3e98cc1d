/*
 * Three windows that show information: a small pop-up, a larger window with formatted text, and
 * the about box. The first two place and show themselves in their constructors and delete
 * themselves on close, so a caller must not hold a bare pointer to them past that. The about box
 * is only built here and has to be run by its caller. The pop-up hands its owner and position to
 * the opener's action for more detail, while the larger window reads font and margins from the
 * options, or uses defaults when there are none.
 */
#include "shell/dialogs/InfoDlg.h"

#include "engine/settings/PCOptions.h"
#include "platform/widgets/ApplicationTitle.h"
#include "shell/dialogs/DialogCommon.h"
#include "shell/dialogs/QVRICH.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Widest a pop-up line grows before its text wraps, in average characters.
constexpr int kPopupLineChars = 60;

QString lineBreaksOf(const QString& text)
{
    QString out = text;
    // The pair must go first: replacing single "\r" characters beforehand would turn "\r\n" into
    // two line breaks.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

}  // namespace

// --- information pop-up ------------------------------------------------------

TInfoDlg::TInfoDlg(QWidget* owner, int left, int top, tInfoMore onMore, const QString& caption, const QString& text)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      owner_(owner), onMore_(std::move(onMore))
{
    setObjectName(QStringLiteral("InfoDlg"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);

    // Plain text: place names and element texts may hold "<" or "&".
    Label1 = new QLabel(lineBreaksOf(text), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Scales with the label's font: at an average character width of 7 pixels the limit is 420
    // pixels.
    Label1->setMaximumWidth(Label1->fontMetrics().averageCharWidth() * kPopupLineChars);

    Ok = new QPushButton(DialogCommon::Text(222), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setDefault(true);
    connect(Ok, &QPushButton::clicked, this, &TInfoDlg::OkClick);
    InfoBtn = new QPushButton(DialogCommon::Text(206) + QStringLiteral(" +"), this);
    InfoBtn->setObjectName(QStringLiteral("InfoBtn"));
    // Hidden explicitly when there is no action, so the later show of the dialog does not bring
    // the button up.
    InfoBtn->setVisible(bool(onMore_));
    connect(InfoBtn, &QPushButton::clicked, this, &TInfoDlg::InfoBtnClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(InfoBtn);
    buttons->addWidget(Ok);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Label1, 1);
    all->addLayout(buttons);
    // Keeps the window at the size its content asks for, so the user cannot shrink it and cut the
    // text off.
    all->setSizeConstraint(QLayout::SetFixedSize);

    move(left, top);
    show();
}

// Hiding is not closing, so WA_DeleteOnClose does not act and the object stays until it is closed
// or its owner is destroyed.
void TInfoDlg::OkClick() { hide(); }

void TInfoDlg::InfoBtnClick()
{
    if (!onMore_)
        return;
    // The action may close this pop-up; it runs on copies.
    const tInfoMore action = onMore_;
    // The position is read before the action starts, so it is still right if the action moves or
    // closes the pop-up. owner_ yields null if the owner is gone.
    action(owner_.data(), x(), y());
}

// --- extended information window ----------------------------------------------

TExInfoDlg::TExInfoDlg(QWidget* owner, int left, int top, const QString& caption, const QString& rtfText)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ExInfoDlg"));
    setAttribute(Qt::WA_DeleteOnClose);
    move(left, top);
    setWindowTitle(caption);

    RichEdit = new TQVRichEdit(this);
    RichEdit->setObjectName(QStringLiteral("RichEdit"));
    RichEdit->Margins.SetUnits(muMillimeters);
    RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit->setReadOnly(true);
    // Read once, at construction: a font changed in the settings later does not reach a window
    // already open, unlike the margins, which are read at each print.
    const tFontSpec fontSpec = Options ? Options->GetFont() : tFontSpec();
    QFont font(fontSpec.Name);
    // Qt requires a point size above zero, so a stored size of 0 or less gives way to the default
    // one.
    font.setPointSize(fontSpec.Size > 0 ? fontSpec.Size : tFontSpec().Size);
    RichEdit->document()->setDefaultFont(font);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Button1 = new QPushButton(DialogCommon::Text(222), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    CopyBrn = new QPushButton(DialogCommon::Text(47), Panel1);
    CopyBrn->setObjectName(QStringLiteral("CopyBrn"));
    PrintBtn = new QPushButton(DialogCommon::Text(171), Panel1);
    PrintBtn->setObjectName(QStringLiteral("PrintBtn"));
    connect(Button1, &QPushButton::clicked, this, &TExInfoDlg::Button1Click);
    connect(CopyBrn, &QPushButton::clicked, this, &TExInfoDlg::CopyBrnClick);
    connect(PrintBtn, &QPushButton::clicked, this, &TExInfoDlg::PrintBtnClick);
    auto* buttons = new QHBoxLayout(Panel1);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(CopyBrn);
    buttons->addWidget(PrintBtn);

    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addWidget(RichEdit, 1);
    all->addWidget(Panel1);
    resize(480, 360);

    AppendRtf(*RichEdit, rtfText);
    // Puts the cursor back at the beginning after the text is appended, so the window opens on the
    // first lines.
    RichEdit->moveCursor(QTextCursor::Start);
    show();
}

void TExInfoDlg::Button1Click() { close(); }

void TExInfoDlg::CopyBrnClick()
{
    // copy takes only the selection, so the whole text is selected first; it stays selected
    // afterwards, in place of what the user had marked.
    RichEdit->selectAll();
    RichEdit->copy();
}

void TExInfoDlg::PrintBtnClick()
{
    ApplyMargins();
    RichEdit->Print(windowTitle());
}

int TExInfoDlg::PrintOn(QPrinter& printer)
{
    ApplyMargins();
    return RichEdit->PrintTo(printer, windowTitle());
}

// Called ahead of both ways of printing, so margins changed in the settings while the window is
// open count from the next print on. The unit is set before the four values, which are given in
// millimeters.
void TExInfoDlg::ApplyMargins()
{
    const tPageMargins margins = Options ? Options->Margins : tPageMargins();
    RichEdit->Margins.SetUnits(muMillimeters);
    RichEdit->Margins.SetLeft(margins.Left);
    RichEdit->Margins.SetTop(margins.Top);
    RichEdit->Margins.SetRight(margins.Right);
    RichEdit->Margins.SetBottom(margins.Bottom);
}

// --- about box -------------------------------------------------------------------

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(DialogCommon::Text(605));

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    // Falls back to a standard icon of the style when the application has set none, so the label
    // is not left without a picture.
    const QIcon programIcon = QApplication::windowIcon().isNull()
                                  ? style()->standardIcon(QStyle::SP_DesktopIcon)
                                  : QApplication::windowIcon();
    icon->setPixmap(programIcon.pixmap(48, 48));

    const QString version = QCoreApplication::applicationVersion();
    // The space before the version is added only together with it, so a program without a version
    // gets no trailing blank. The order matters: the first line is styled as the heading below.
    const QStringList lines = {
        ApplicationTitle::Get() + (version.isEmpty() ? QString() : QStringLiteral(" ") + version),
        DialogCommon::Text(606),
        DialogCommon::Text(607),
        DialogCommon::Text(608),
    };
    auto* text = new QVBoxLayout;
    // The labels are named from 1, so the heading is Label1 and the last line Label4.
    for (int i = 0; i < lines.size(); ++i) {
        auto* label = new QLabel(lines[i], panel);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        if (i == 0) {
            QFont bold = label->font();
            bold.setBold(true);
            // Enlarges relative to the current font: 10 points become 13.
            bold.setPointSizeF(bold.pointSizeF() * 1.3);
            label->setFont(bold);
        }
        text->addWidget(label);
    }
    auto* panelRow = new QHBoxLayout(panel);
    panelRow->addWidget(icon, 0, Qt::AlignTop);
    panelRow->addLayout(text, 1);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    auto* all = new QVBoxLayout(this);
    all->addWidget(panel, 1);
    all->addLayout(buttons);
    setMinimumWidth(420);
}
