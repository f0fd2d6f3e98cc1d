#pragma once

#include <QPointer>
#include <QWidget>

class QAction;
class QComboBox;
class QMenu;
class QSpinBox;
class QToolButton;
class TQVRichEdit;

/// The MDI child that shows formatted text: a TQVRichEdit filling the
/// window under a format bar (font name, font size, font dialog, bold,
/// italic, underline) and a context menu (Info, Copy, Copy all, Paste).
/// The base of every text chart window, which fills the text and overrides
/// the hooks; never shown by itself. Frees itself when closed.
///
/// Construction runs FormCreate, whose SetupEditor hook is this class's
/// (empty) one; a derived window calls its own SetupEditor at the end of
/// its constructor, as C++ does not dispatch to it earlier.
class TTextViewer : public QWidget {
public:
    explicit TTextViewer(QWidget* owner = nullptr);
    ~TTextViewer() override;

    // --- components -------------------------------------------------------
    QWidget* FormatPanel = nullptr;
    QComboBox* FontName = nullptr;
    QSpinBox* FontSize = nullptr;   // 0..256, initially 11
    QToolButton* FontBtn = nullptr;
    QToolButton* BoldBtn = nullptr;
    QToolButton* ItalicBtn = nullptr;
    QToolButton* UnderlineBtn = nullptr;
    TQVRichEdit* RichEdit = nullptr;
    QMenu* ContextMenu = nullptr;
    QAction* InfoPopup = nullptr;
    QAction* CopyPopup = nullptr;
    QAction* CopyallPopup = nullptr;
    QAction* PastePopup = nullptr;

    // --- hooks --------------------------------------------------------------
    /// Per-page footer and header of a printout (empty here).
    virtual void Footer(TQVRichEdit* sender);
    virtual void Header(TQVRichEdit* sender);
    /// Replaces the information window with a new one at (x, y) and gives
    /// the focus back to this window.
    virtual void ShowInfoPopup(int x, int y);
    /// Opens the information window: titled with the caption, empty here.
    virtual void CreateInfoPopup(int x, int y);
    virtual void TranslateMenus();
    /// The font dialog on the selection's font; OK applies it.
    virtual void SelectFont();
    virtual void SetupEditor();

    void ShowFormatBar(bool visible);
    void CopyClick();
    void PasteClick();
    void CopyallClick();
    void InfoPopupClick();
    void FontNameChange(int index);
    void FontSizeChange(int value);
    void FontBtnClick();
    void BoldBtnClick();
    void ItalicBtnClick();
    void UnderlineBtnClick();
    /// Sets the format bar from the selection's format without writing back.
    void RichEditSelectionChange();

    /// The information window opened last, or null.
    QWidget* InfoWindow() const { return FInfoPopup; }

protected:
    void FormCreate();
    /// A text of the current language (the built-in English without one).
    static QString Text(int n);
    /// Opens the information pop-up (TInfoDlg) with a title and text at
    /// (x, y) of this window.
    QWidget* OpenInfoWindow(const QString& title, const QString& text, int x, int y);
    void mousePressEvent(QMouseEvent* event) override;

    bool FUpdating = false;
    QPointer<QWidget> FInfoPopup;

private:
    void applyStyle(QToolButton* button, int property);
};
